#include "appmodel.h"
#include "credentialstore.h"
#include "kitserver.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>

namespace {

// The longest time the event loop went without running a 20 ms timer while
// `work` ran: how long the window would have stood frozen.
template <typename Work>
qint64 longestStall(Work work)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start();
    work();
    return std::max(longest, sinceTick.elapsed());
}

} // namespace

// Runs against a keyring daemon that is stopped: every call to it goes
// unanswered. Nothing of the app waits for it on the event loop's thread, at
// start or at the exit; a bounded wait ends in asking for the password.
class TestKeyringFrozen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    }

    // First, while the keyring has not yet been found silent: a start with a
    // stored account waits for its password without freezing, then asks for
    // it instead of sending an empty one, saying it could not be read: the
    // keyring may well hold it.
    void startWaitsWithoutFreezing()
    {
        KitServer xtream;
        QVERIFY(xtream.start(QStringLiteral("xtream_server.py")));
        Preferences::store().setValue(
            SessionStore::Keys::session,
            QStringLiteral(R"({"server":"%1","username":"ana","password":"","displayName":"ana","status":"",)"
                           R"("expDate":"","maxConnections":"","activeCons":"","isTrial":"","createdAt":"",)"
                           R"("timezone":""})")
                .arg(xtream.url())
                .toUtf8());
        AppModel model;
        QElapsedTimer clock;
        clock.start();
        const qint64 stall = longestStall([&] { QCoro::waitFor(model.bootTask()); });
        QCOMPARE(model.route(), AppRoute::login);
        QCOMPARE(model.sessionService()->passwordNotice(),
                 QStringLiteral("The password could not be read from the system keyring. Type it to sign in."));
        QVERIFY(xtream.requestLog().isEmpty());
        // The keyring's own bound (5 s) ends the wait, not the window.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(stall < 1500, qPrintable(QString::number(stall)));
        Preferences::store().remove(SessionStore::Keys::session);
    }

    // A process that found the keyring silent does not wait for it when it
    // quits, though a write is still pending.
    void quitDoesNotWaitForTheKeyring()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-and-quit")});
        QVERIFY(child.waitForStarted(10000));
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readAllStandardOutput(), QByteArray("QUITTING"));
        QElapsedTimer quitting;
        quitting.start();
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(quitting.elapsed() < 2000, qPrintable(QString::number(quitting.elapsed())));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--write-and-quit") == 0) {
        StorageSandbox::enter();
        auto &keyring = CredentialStore::instance();
        // The read finds the keyring silent; the write then waits for good.
        QCoro::waitFor(keyring.readLater(QStringLiteral("quit.read")));
        keyring.write(QStringLiteral("quit.write"), QStringLiteral("pending"));
        fputs("QUITTING", stdout);
        fflush(stdout);
        return 0;
    }
    TestKeyringFrozen test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyring_frozen.moc"
