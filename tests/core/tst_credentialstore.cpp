#include "credentialstore.h"
#include "heldkeyringanswers.h"
#include "storagesandbox.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QProcess>
#include <QTest>

#include <cstdio>

// Runs against the real Secret Service of the test session (gnome-keyring).
class TestCredentialStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StorageSandbox::enter(); }

    void passwordSurvivesRestart_data();
    void passwordSurvivesRestart();
    void emptyPasswordDeletesItem();
    void keystrokeWritesCoalesceAndReadsStayCurrent();
    void accountsAreIndependent();
    void readsAnsweredTogether();
    void writeJustBeforeExitIsKept();

private:
    // Reads the account in a fresh process: no pending write, no shared memory.
    static QString readInChild(const QString &account);
    // Lets the finished writes report back, so the next read asks the keyring.
    static void settle()
    {
        QVERIFY(CredentialStore::instance().flush());
        QCoreApplication::processEvents();
    }
};

QString TestCredentialStore::readInChild(const QString &account)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), account});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("<timeout>");
    }
    return QString::fromUtf8(child.readAllStandardOutput());
}

void TestCredentialStore::passwordSurvivesRestart_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QStringLiteral("hunter2");
    QTest::newRow("unicode-and-separators") << QStringLiteral("p\u00e4 ss|w\u00f6rd:\u2713\n\"x\"");
    QTest::newRow("long") << QString(2000, QLatin1Char('k'));
}

void TestCredentialStore::passwordSurvivesRestart()
{
    QFETCH(QString, password);
    auto &store = CredentialStore::instance();
    const QString account = QStringLiteral("restart.") + QTest::currentDataTag();
    store.write(account, password);
    QCOMPARE(store.read(account), std::optional<QString>(password));

    settle();
    QCOMPARE(store.read(account), std::optional<QString>(password));
    QCOMPARE(readInChild(account), QStringLiteral("FOUND ") + password);
}

void TestCredentialStore::emptyPasswordDeletesItem()
{
    auto &store = CredentialStore::instance();
    const QString account = QStringLiteral("delete.me");
    store.write(account, QStringLiteral("gone-soon"));
    settle();
    QCOMPARE(readInChild(account), QStringLiteral("FOUND gone-soon"));

    store.write(account, QString());
    QCOMPARE(store.read(account), std::nullopt);
    settle();
    QCOMPARE(store.read(account), std::nullopt);
    QCOMPARE(readInChild(account), QStringLiteral("NONE"));
}

void TestCredentialStore::keystrokeWritesCoalesceAndReadsStayCurrent()
{
    auto &store = CredentialStore::instance();
    const QString account = QStringLiteral("zlv.draft.typing");
    const int before = store.keyringWriteCount();
    QString typed;
    for (int i = 0; i < 200; ++i) {
        typed += QChar(u'a' + i % 26);
        store.write(account, typed);
        QCOMPARE(store.read(account), std::optional<QString>(typed));
    }
    settle();
    const int reached = store.keyringWriteCount() - before;
    QVERIFY2(reached >= 1 && reached < 200, qPrintable(QString::number(reached)));
    QCOMPARE(store.read(account), std::optional<QString>(typed));
    QCOMPARE(readInChild(account), QStringLiteral("FOUND ") + typed);
}

void TestCredentialStore::accountsAreIndependent()
{
    auto &store = CredentialStore::instance();
    store.write(QStringLiteral("zlv.profiles|a|u"), QStringLiteral("pa"));
    store.write(QStringLiteral("zlv.profiles|b|u"), QStringLiteral("pb"));
    store.remove(QStringLiteral("zlv.profiles|a|u"));
    settle();
    QCOMPARE(store.read(QStringLiteral("zlv.profiles|a|u")), std::nullopt);
    QCOMPARE(store.read(QStringLiteral("zlv.profiles|b|u")), std::optional<QString>(QStringLiteral("pb")));
}

// Two reads awaited at once whose answers both came in before this thread
// looked (a busy machine): each gets its own answer, and neither answer
// reaches a read that has already finished (that crashed the process).
void TestCredentialStore::readsAnsweredTogether()
{
    auto &store = CredentialStore::instance();
    store.write(QStringLiteral("together.a"), QStringLiteral("first"));
    store.write(QStringLiteral("together.b"), QStringLiteral("second"));
    settle();
    HeldKeyringAnswers held;
    auto first = store.readLater(QStringLiteral("together.a"));
    auto second = store.readLater(QStringLiteral("together.b"));
    // Both reads wait: the first answer is held, the second read is behind it.
    QVERIFY(held.waitUntilAnswerHeld());
    held.release();
    // The keyring thread answers in order: once this blocking read has its
    // answer, both answers above wait, unhandled, in this thread's queue.
    QCOMPARE(store.read(QStringLiteral("together.none")), std::nullopt);
    QCOMPARE(QCoro::waitFor(std::move(first)), std::optional<QString>(QStringLiteral("first")));
    QCOMPARE(QCoro::waitFor(std::move(second)), std::optional<QString>(QStringLiteral("second")));
    QCoreApplication::processEvents();
    QCOMPARE(QCoro::waitFor(store.readLater(QStringLiteral("together.b"))),
             std::optional<QString>(QStringLiteral("second")));
}

void TestCredentialStore::writeJustBeforeExitIsKept()
{
    // The child writes and leaves main at once; the write must not be lost.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write-and-exit"), QStringLiteral("exit.account"), QStringLiteral("typed-last")});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(CredentialStore::instance().read(QStringLiteral("exit.account")),
             std::optional<QString>(QStringLiteral("typed-last")));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--write-and-exit") == 0) {
        StorageSandbox::enter();
        CredentialStore::instance().write(QString::fromUtf8(argv[2]), QStringLiteral("first"));
        CredentialStore::instance().write(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--read") == 0) {
        StorageSandbox::enter();
        const auto value = CredentialStore::instance().read(QString::fromUtf8(argv[2]));
        const QByteArray out = value ? "FOUND " + value->toUtf8() : QByteArray("NONE");
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    TestCredentialStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_credentialstore.moc"
