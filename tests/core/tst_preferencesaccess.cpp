#include "preferences.h"
#include "preferencessession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace PreferencesSession;

namespace {

// What a user had before the session: a language and a parental PIN.
const QByteArray kStored = R"({"zlv.lang": {"text": "de"}, "zlv.pin": {"text": "4321"}})";

} // namespace

// What the store writes and what it leaves alone: the file is only written
// when it could be read, could be written, and through the links it is;
// changes of a session only ever touch what that session changed.
class TestPreferencesAccess : public QObject
{
    Q_OBJECT
private slots:
    void fileTheSessionMayNotTouchIsLeftAsItIs_data();
    void fileTheSessionMayNotTouchIsLeftAsItIs();
    void storeThatIsALinkIsWrittenThroughIt_data();
    void storeThatIsALinkIsWrittenThroughIt();
    void removalLeavesWhatAnotherInstanceWrote_data();
    void removalLeavesWhatAnotherInstanceWrote();
    void emptyFileReadsAsEmpty();
};

// The store a session may not read or may not write: its changes stay in
// memory and the file stays as it is, however often the session syncs; once
// the user makes the file readable and writable again, the next sync writes
// the changes on top of what the file held.
void TestPreferencesAccess::fileTheSessionMayNotTouchIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("file");     // what the store is
    QTest::addColumn<QString>("fix");      // what the user does during the session; empty: nothing
    QTest::addColumn<QString>("finally");  // the store's settings after the session

    QTest::newRow("unreadable (mode 0000), then readable")
        << "mode 0000" << "chmod 0600" << "zlv.lang=it zlv.pin=4321";
    QTest::newRow("root's after a start with sudo, then given back")
        << "root's" << "chown" << "zlv.lang=it zlv.pin=4321";
    // Writable all along: only the rule never to write what did not read holds it.
    QTest::newRow("write-only (mode 0200), then readable")
        << "mode 0200" << "chmod 0600" << "zlv.lang=it zlv.pin=4321";
    QTest::newRow("read-only (mode 0444), then writable")
        << "mode 0444" << "chmod 0644" << "zlv.lang=it zlv.pin=4321";
    QTest::newRow("link to a read-only file in a read-only folder")
        << "managed" << "" << "zlv.lang=de zlv.pin=4321";
}

void TestPreferencesAccess::fileTheSessionMayNotTouchIsLeftAsItIs()
{
    QFETCH(QString, file);
    QFETCH(QString, fix);
    QFETCH(QString, finally);
    if (file == QLatin1String("root's") && ::geteuid() != 0)
        QSKIP("only root makes a file of another user");

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = home.filePath(QStringLiteral(".config/Zelvane/Zelvane.json"));
    const QString managed = home.filePath(QStringLiteral("managed"));
    const auto reopen = qScopeGuard([&] { ::chmod(native(managed).constData(), 0755); });
    if (file == QLatin1String("managed")) {
        writeFile(managed + QStringLiteral("/Zelvane.json"), kStored);
        QCOMPARE(::symlink("../../managed/Zelvane.json", native(store).constData()), 0);
        QCOMPARE(::chmod(native(managed + QStringLiteral("/Zelvane.json")).constData(), 0444), 0);
        QCOMPARE(::chmod(native(managed).constData(), 0555), 0);
    } else {
        writeFile(store, kStored);
        if (file != QLatin1String("root's"))
            giveToSessionUser(store);
        const mode_t mode = file == QLatin1String("mode 0000") ? 0000
                          : file == QLatin1String("mode 0200") ? 0200
                          : file == QLatin1String("mode 0444") ? 0444
                                                               : 0600;
        QCOMPARE(::chmod(native(store).constData(), mode), 0);
    }
    const QString before = looks(store);

    const QStringList steps{"set:zlv.lang=it", "sync", "report", "sync", "report", "pause", "sync", "report"};
    const QStringList reports = run(home.path(), steps, As::SessionUser, [&] {
        QCOMPARE(looks(store), before);
        const QByteArray path = native(store);
        if (fix == QLatin1String("chmod 0600"))
            QCOMPARE(::chmod(path.constData(), 0600), 0);
        else if (fix == QLatin1String("chmod 0644"))
            QCOMPARE(::chmod(path.constData(), 0644), 0);
        else if (fix == QLatin1String("chown"))
            QCOMPARE(::chown(path.constData(), kSessionUser, kSessionGroup), 0);
    });
    if (QTest::currentTestFailed())
        return;
    // The session's change reads back from memory all along.
    QCOMPARE(reports, QStringList({"AccessError lang=it", "AccessError lang=it", "AccessError lang=it"}));
    if (fix.isEmpty())
        QCOMPARE(looks(store), before);
    QCOMPARE(storedText(store), finally);
}

// A store that is a link (a dotfiles folder, a chain of links, a link to a
// file not made yet): the file at the end of the links gets the change, the
// links stay, and no write leaves anything beside either.
void TestPreferencesAccess::storeThatIsALinkIsWrittenThroughIt_data()
{
    QTest::addColumn<QStringList>("links"); // "<link>=<what it points at>", in the home; %1 is the home
    QTest::addColumn<bool>("made");         // the file at the end exists before the session

    QTest::newRow("link into a dotfiles folder")
        << QStringList{".config/Zelvane/Zelvane.json=../../dotfiles/zelvane/Zelvane.json"} << true;
    QTest::newRow("chain of two links, the last one absolute")
        << QStringList{".config/Zelvane/Zelvane.json=../../dotfiles/current.json",
                       "dotfiles/current.json=%1/dotfiles/zelvane/Zelvane.json"}
        << true;
    QTest::newRow("link to a file not made yet")
        << QStringList{".config/Zelvane/Zelvane.json=../../dotfiles/zelvane/Zelvane.json"} << false;
}

void TestPreferencesAccess::storeThatIsALinkIsWrittenThroughIt()
{
    QFETCH(QStringList, links);
    QFETCH(bool, made);

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString target = home.filePath(QStringLiteral("dotfiles/zelvane/Zelvane.json"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    if (made) {
        writeFile(target, kStored);
        QCOMPARE(::chmod(native(target).constData(), 0640), 0);
    }
    const auto linkAt = [&](const QString &link) { return home.filePath(link.section(u'=', 0, 0)); };
    const auto pointsAt = [&](const QString &link) {
        return link.section(u'=', 1).replace(QLatin1String("%1"), home.path());
    };
    QStringList folders{QFileInfo(target).path()};
    for (const QString &link : std::as_const(links)) {
        QCOMPARE(::symlink(native(pointsAt(link)).constData(), native(linkAt(link)).constData()), 0);
        folders.append(QFileInfo(linkAt(link)).path());
    }

    QCOMPARE(run(home.path(), {"set:zlv.lang=it", "sync", "report"}, As::TestUser),
             QStringList{"NoError lang=it"});
    for (const QString &link : std::as_const(links))
        QCOMPARE(linkText(linkAt(link)), pointsAt(link));
    QCOMPARE(storedText(target), made ? QStringLiteral("zlv.lang=it zlv.pin=4321") : QStringLiteral("zlv.lang=it"));
    if (made) {
        struct stat st {};
        QCOMPARE(::stat(native(target).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }
    for (const QString &folder : std::as_const(folders))
        QVERIFY2(writeLeftovers(folder).isEmpty(), qPrintable(folder + u':' + writeLeftovers(folder).join(u' ')));
}

// Two instances on one file: the first removes (or clears) a key it never
// read nor wrote while the second adds it. The second's key stays; what the
// first did see (the PIN) it does remove.
void TestPreferencesAccess::removalLeavesWhatAnotherInstanceWrote_data()
{
    QTest::addColumn<QStringList>("steps"); // the first instance's, before the second one writes

    QTest::newRow("removes a key it never had")
        << QStringList{"remove:zlv.favs", "remove:zlv.pin", "set:zlv.lang=it"};
    QTest::newRow("removes a key it set but never wrote")
        << QStringList{"set:zlv.favs=mine", "remove:zlv.favs", "remove:zlv.pin", "set:zlv.lang=it"};
    QTest::newRow("clears, having set a key it never wrote")
        << QStringList{"set:zlv.favs=mine", "clear", "set:zlv.lang=it"};
}

void TestPreferencesAccess::removalLeavesWhatAnotherInstanceWrote()
{
    QFETCH(QStringList, steps);

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = home.filePath(QStringLiteral(".config/Zelvane/Zelvane.json"));
    writeFile(store, kStored);

    const QStringList reports = run(home.path(), steps + QStringList{"pause", "sync", "report"},
                                           As::TestUser, [&] {
        QCOMPARE(run(home.path(), {"set:zlv.favs=7", "sync", "report"}, As::TestUser),
                 QStringList{"NoError lang=de"});
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reports, QStringList{"NoError lang=it"});
    QCOMPARE(storedText(store), QStringLiteral("zlv.favs=7 zlv.lang=it"));
}

// A file of no bytes (a user's `touch`, a program that emptied it) holds no
// settings, as QSettings read it: no error, nothing kept aside.
void TestPreferencesAccess::emptyFileReadsAsEmpty()
{
    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = home.filePath(QStringLiteral(".config/Zelvane/Zelvane.json"));
    writeFile(store, QByteArray());

    QCOMPARE(run(home.path(), {"report", "set:zlv.lang=it", "sync", "report"}, As::TestUser),
             QStringList({"NoError lang=", "NoError lang=it"}));
    QVERIFY(!QFile::exists(store + QStringLiteral(".unreadable")));
    QCOMPARE(storedText(store), QStringLiteral("zlv.lang=it"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], kMode) == 0)
        return runSteps(app.arguments().mid(2));
    TestPreferencesAccess test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preferencesaccess.moc"
