#include "preferences.h"
#include "storagesandbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <climits>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A run of this program that works through a user's session, one step per
// argument: "set:<key>=<text>", "remove:<key>", "clear", "sync"; "report"
// prints the store's status and the value of zlv.lang as the session sees
// them; "pause" prints "paused" and waits for a line on its input, so the test
// can act on the files while the session still holds its changes.
constexpr char sessionMode[] = "--session";

// Root reads and writes any file whatever its mode: where a case needs the
// modes to count and the test runs as root, its session runs as nobody.
constexpr uid_t kSessionUser = 65534;
constexpr gid_t kSessionGroup = 65534;

// What a user had before the session: a language and a parental PIN.
const QByteArray kStored = R"({"zlv.lang": {"text": "de"}, "zlv.pin": {"text": "4321"}})";

QString statusName(QSettings::Status status)
{
    switch (status) {
    case QSettings::NoError:
        return QStringLiteral("NoError");
    case QSettings::AccessError:
        return QStringLiteral("AccessError");
    case QSettings::FormatError:
        return QStringLiteral("FormatError");
    }
    return QStringLiteral("(unknown status)");
}

int runSessionSteps(const QStringList &steps)
{
    StorageSandbox::enter(); // the parent's case home, from the environment
    Preferences::Store &store = Preferences::store();
    QTextStream out(stdout);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("set:"))) {
            const QString assignment = step.mid(4);
            const qsizetype equals = assignment.indexOf(u'=');
            store.setValue(assignment.left(equals), assignment.mid(equals + 1));
        } else if (step.startsWith(QLatin1String("remove:"))) {
            store.remove(step.mid(7));
        } else if (step == QLatin1String("clear")) {
            store.clear();
        } else if (step == QLatin1String("sync")) {
            store.sync();
        } else if (step == QLatin1String("report")) {
            out << statusName(store.status()) << " lang=" << store.value(QStringLiteral("zlv.lang")).toString()
                << Qt::endl;
        } else if (step == QLatin1String("pause")) {
            out << "paused" << Qt::endl;
            std::string line;
            if (!std::getline(std::cin, line))
                return 5;
        } else {
            return 6;
        }
    }
    return 0;
}

enum class As { TestUser, SessionUser };

// Runs a session in the storage of `home` and returns the lines it reported.
// At each pause `between` runs, then the session goes on. Bounded: a session
// that does not end is killed and reported so.
QStringList runSession(const QString &home, const QStringList &steps, As user,
                       const std::function<void()> &between = {})
{
    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZLV_TEST_STORAGE_HOME"), home);
    session.setProcessEnvironment(env);
    session.setWorkingDirectory(home);
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QString program = QCoreApplication::applicationFilePath();
    if (user == As::SessionUser && ::geteuid() == 0) {
        session.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kSessionGroup) != 0 || ::setuid(kSessionUser) != 0)
                ::_exit(126);
        });
        // The build may lie in a folder that user may not enter (a clone in a
        // private temporary folder): the process's own link to its program
        // reaches it all the same.
        program = QStringLiteral("/proc/self/exe");
    }
    session.start(program, QStringList{QLatin1String(sessionMode)} + steps);
    QStringList reports;
    const QDeadlineTimer deadline(60000);
    for (;;) {
        while (session.canReadLine()) {
            const QString line = QString::fromUtf8(session.readLine()).trimmed();
            if (line != QLatin1String("paused")) {
                reports.append(line);
                continue;
            }
            if (between)
                between();
            session.write("go\n");
        }
        if (session.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            session.kill();
            session.waitForFinished(10000);
            reports.append(QStringLiteral("(did not end)"));
            return reports;
        }
        session.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (session.exitStatus() != QProcess::NormalExit || session.exitCode() != 0)
        reports.append(QStringLiteral("(ended with %1)").arg(session.exitCode()));
    return reports;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void giveToSessionUser(const QString &path)
{
    if (::geteuid() == 0)
        QCOMPARE(::chown(native(path).constData(), kSessionUser, kSessionGroup), 0);
}

// Where a case's home lies: the system's temporary folder, which every user
// may pass through, when a session may run as another user (the test user's
// own temporary folder can be private to it).
QString homeTemplate()
{
    const QString folder = ::geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath();
    return folder + QStringLiteral("/zlv-prefs-XXXXXX");
}

// A case's home, with its config folder; the session user's where a session
// runs as that user.
void prepareHome(const QString &home)
{
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Zelvane")));
    for (const QString &folder : {home, home + QStringLiteral("/.config"), home + QStringLiteral("/.config/Zelvane")})
        giveToSessionUser(folder);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QString linkText(const QString &path)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(native(path).constData(), target, sizeof target);
    return size < 0 ? QStringLiteral("(no link)") : QFile::decodeName(QByteArray(target, size));
}

// What a user sees of the store: the link it is, if it is one, and the file
// it leads to (inode, mode, size, time, content). Equal before and after a
// session: the session left the store as it was.
QString looks(const QString &path)
{
    QString text;
    struct stat st {};
    if (::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        text += QStringLiteral("link to %1; ").arg(linkText(path));
    if (::stat(native(path).constData(), &st) != 0)
        return text + QStringLiteral("no file");
    text += QStringLiteral("inode %1, mode %2, %3 bytes, modified %4.%5")
                .arg(st.st_ino)
                .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                .arg(st.st_size)
                .arg(st.st_mtim.tv_sec)
                .arg(st.st_mtim.tv_nsec);
    QFile file(path);
    text += file.open(QIODevice::ReadOnly) ? QStringLiteral(", content ") + QString::fromUtf8(file.readAll())
                                           : QStringLiteral(", content not readable here");
    return text;
}

// The settings a file holds, as "key=text" in key order, read from its bytes.
QString storedText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(not readable)");
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QStringList items;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it)
        items.append(it.key() + u'=' + it.value().toObject().value(QLatin1String("text")).toString());
    return items.join(u' ');
}

// What a write leaves beside a file when it does not finish: its temporary
// file or its note.
QStringList writeLeftovers(const QString &folder)
{
    static const QRegularExpression shape(QStringLiteral("^Zelvane\\.json\\.([A-Za-z0-9]{6}|lastwrite)$"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(shape);
}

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
                          : file == QLatin1String("mode 0444") ? 0444
                                                               : 0600;
        QCOMPARE(::chmod(native(store).constData(), mode), 0);
    }
    const QString before = looks(store);

    const QStringList steps{"set:zlv.lang=it", "sync", "report", "sync", "report", "pause", "sync", "report"};
    const QStringList reports = runSession(home.path(), steps, As::SessionUser, [&] {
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

    QCOMPARE(runSession(home.path(), {"set:zlv.lang=it", "sync", "report"}, As::TestUser),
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

    const QStringList reports = runSession(home.path(), steps + QStringList{"pause", "sync", "report"},
                                           As::TestUser, [&] {
        QCOMPARE(runSession(home.path(), {"set:zlv.favs=7", "sync", "report"}, As::TestUser),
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

    QCOMPARE(runSession(home.path(), {"report", "set:zlv.lang=it", "sync", "report"}, As::TestUser),
             QStringList({"NoError lang=", "NoError lang=it"}));
    QVERIFY(!QFile::exists(store + QStringLiteral(".unreadable")));
    QCOMPARE(storedText(store), QStringLiteral("zlv.lang=it"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], sessionMode) == 0)
        return runSessionSteps(app.arguments().mid(2));
    TestPreferencesAccess test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preferencesaccess.moc"
