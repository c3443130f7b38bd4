#include "preferences.h"
#include "storagesandbox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QMetaType::Type)

namespace {

// A run whose write of "zlv.lang" is killed at the point named after it:
// "before its name" (the temporary file is not named yet), "at its rename"
// (named, not renamed) or "after its rename" (the store replaced, its note
// not yet removed).
constexpr char killedWriteMode[] = "--write-killed";
// A run that writes "zlv.lang" and ends normally; the write is made the way
// named after it: "sync" (asked for), "events" (when the event loop comes
// round, as typing in the app does) or "exit" (when the process ends).
constexpr char finishedWriteMode[] = "--write";
// A run that only starts: it opens the store and ends.
constexpr char startMode[] = "--start";
// A run that writes "zlv.lang" and ends with 0 only when the folder named after
// it was flushed after the rename onto the store.
constexpr char flushedWriteMode[] = "--write-flushed";
QByteArray s_killPoint;
QByteArray s_flushWatch;
bool s_renamedOntoStore = false;
bool s_flushedAfterRename = false;

bool isStoreTemporary(const char *path)
{
    static const QRegularExpression shape(QStringLiteral("/Zelvane\\.json\\.[A-Za-z0-9]{6}$"));
    return shape.match(QFile::decodeName(path)).hasMatch();
}

} // namespace

// A write of the store names its finished temporary file and then renames it
// over the store. The helper runs below die at the point they are asked to, as
// an OOM kill or a power cut would take them.
extern "C" int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (s_killPoint == "before its name" && isStoreTemporary(to))
        raise(SIGKILL);
    using Linkat = int (*)(int, const char *, int, const char *, int);
    static const auto next = reinterpret_cast<Linkat>(dlsym(RTLD_NEXT, "linkat"));
    return next(fromDir, from, toDir, to, flags);
}

extern "C" int rename(const char *from, const char *to)
{
    const bool ontoStore = QByteArray(to).endsWith("/Zelvane.json");
    if (ontoStore && s_killPoint == "at its rename")
        raise(SIGKILL);
    using Rename = int (*)(const char *, const char *);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = next(from, to);
    if (ontoStore && result == 0 && s_killPoint == "after its rename")
        raise(SIGKILL);
    if (ontoStore && result == 0)
        s_renamedOntoStore = true;
    return result;
}

namespace {
void noteFlush(int fd)
{
    struct stat flushed {};
    struct stat watched {};
    if (s_renamedOntoStore && !s_flushWatch.isEmpty() && ::fstat(fd, &flushed) == 0 && S_ISDIR(flushed.st_mode)
        && ::stat(s_flushWatch.constData(), &watched) == 0 && flushed.st_dev == watched.st_dev
        && flushed.st_ino == watched.st_ino)
        s_flushedAfterRename = true;
}
}

// Either call flushes a folder on Linux.
extern "C" int fsync(int fd)
{
    noteFlush(fd);
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    noteFlush(fd);
    using Fdatasync = int (*)(int);
    static const auto next = reinterpret_cast<Fdatasync>(dlsym(RTLD_NEXT, "fdatasync"));
    return next(fd);
}

// The preferences file keeps the kind of every value across a restart. A
// restart is simulated by opening a copy of the file, which QSettings has never
// seen, so the values come from the bytes on disk.
class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void leftoverOfKilledWriteRemovedAtStart();
    void leftoverOfAnotherInstanceRemovedAtTheNextWrite();
    void filesMadeFromAFinishedWriteSurviveStarts_data();
    void filesMadeFromAFinishedWriteSurviveStarts();
    void killedWriteTouchesNoFileOfTheUser_data();
    void killedWriteTouchesNoFileOfTheUser();
    void noteNamingNoTemporaryFileRemovesNothing_data();
    void noteNamingNoTemporaryFileRemovesNothing();
    void startIsNotHeldByAFifo_data();
    void startIsNotHeldByAFifo();
    void killedWriteThroughALinkIsCleanedBesideItsTarget();
    void folderIsFlushedAfterTheRename_data();
    void folderIsFlushedAfterTheRename();

    void storeLivesInXdgConfig();
    void valueKeepsKindAcrossRestart_data();
    void valueKeepsKindAcrossRestart();
    void nonFiniteRealsSurvive();
    void malformedEntriesAreDroppedOthersKept();
    void partlyReadableFileIsKeptAside_data();
    void partlyReadableFileIsKeptAside();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void everyUnreadableVersionIsKept();

private:
    QTemporaryDir m_dir;
    QString m_leftover;
    QString freshCopyOfStore();
};

namespace {
// Files someone put next to the store, among them names of the very shape the
// store's own temporary files have: a start leaves every one of them alone.
const QStringList kKeptFiles{QStringLiteral("Zelvane.json.BACKUP"), QStringLiteral("Zelvane.json.copy01"),
                             QStringLiteral("Zelvane.json.bak123"), QStringLiteral("Zelvane.json.202612"),
                             QStringLiteral("Zelvane.json.backup"), QStringLiteral("Zelvane.json.Xy7Qa2"),
                             QStringLiteral("Zelvane.json.unreadable"), QStringLiteral("Zelvane.json.Ab12"),
                             QStringLiteral("Other.json.Ab12Cd"), QStringLiteral("Zelvane.jsonXAb12Cd")};

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
}

// Before this process first uses the store: a run of the app whose write is
// killed before its rename, then copies made by hand.
void TestPreferences::initTestCase()
{
    StorageSandbox::enter();
    const QDir folder(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Zelvane"));
    writeFile(folder.filePath(QStringLiteral("Zelvane.json")), R"({"zlv.lang": {"text": "de"}})");
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);

    QProcess killed;
    killed.setProcessChannelMode(QProcess::ForwardedChannels);
    killed.start(QCoreApplication::applicationFilePath(), {QLatin1String(killedWriteMode), QStringLiteral("at its rename")});
    QVERIFY(killed.waitForFinished(30000));
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

    const QRegularExpression temporary(QStringLiteral("^Zelvane\\.json\\.[A-Za-z0-9]{6}$"));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!before.contains(name) && temporary.match(name).hasMatch())
            m_leftover = folder.filePath(name);
    }
    QVERIFY2(!m_leftover.isEmpty(), qPrintable(folder.entryList(QDir::Files | QDir::Hidden).join(u' ')));
    QVERIFY(fileContent(m_leftover).contains("\"it\""));

    for (const QString &name : kKeptFiles)
        writeFile(folder.filePath(name), "keep");
}

void TestPreferences::leftoverOfKilledWriteRemovedAtStart()
{
    QCOMPARE(Preferences::store().value(QStringLiteral("zlv.lang")), QVariant(QStringLiteral("de")));
    const QDir folder = QFileInfo(Preferences::store().fileName()).dir();
    QVERIFY2(!QFile::exists(m_leftover), qPrintable(m_leftover));
    for (const QString &name : kKeptFiles)
        QVERIFY2(fileContent(folder.filePath(name)) == "keep", qPrintable(name));
}

namespace {
// Runs this test program in one of its helper modes, in the storage of `home`.
bool runHelper(const QString &home, const QStringList &arguments, QProcess::ExitStatus expected);

QStringList temporaryFiles(const QDir &folder);
}

// Another instance's write killed at its rename while this one runs: this
// one's next write removes what it left, before its own note takes the
// note's place; the files of the user's beside it stay.
void TestPreferences::leftoverOfAnotherInstanceRemovedAtTheNextWrite()
{
    const QString store = Preferences::store().fileName();
    const QDir folder = QFileInfo(store).dir();
    const QStringList before = temporaryFiles(folder);
    QVERIFY(runHelper(StorageSandbox::home(), {QLatin1String(killedWriteMode), QStringLiteral("at its rename")},
                      QProcess::CrashExit));
    QCOMPARE(temporaryFiles(folder).size(), before.size() + 1);

    Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("fr"));
    Preferences::sync();
    QCOMPARE(temporaryFiles(folder), before);
    QVERIFY(!QFile::exists(store + QStringLiteral(".lastwrite")));
    QVERIFY(fileContent(store).contains("\"fr\""));
    for (const QString &name : kKeptFiles)
        QVERIFY2(fileContent(folder.filePath(name)) == "keep", qPrintable(name));
}

namespace {
bool runHelper(const QString &home, const QStringList &arguments, QProcess::ExitStatus expected)
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZLV_TEST_STORAGE_HOME"), home);
    helper.setProcessEnvironment(env);
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start(QCoreApplication::applicationFilePath(), arguments);
    if (!helper.waitForFinished(30000)) {
        helper.kill();
        helper.waitForFinished();
        qWarning() << "helper did not end:" << arguments;
        return false;
    }
    return helper.exitStatus() == expected && (expected == QProcess::CrashExit || helper.exitCode() == 0);
}
}

// A write that reached its rename made the store; whatever the user then makes
// of that file by hand (moves it aside, copies it back, links it) is the
// user's, and no later start removes it.
void TestPreferences::filesMadeFromAFinishedWriteSurviveStarts_data()
{
    QTest::addColumn<QString>("writeMode");
    QTest::addColumn<QString>("byHand"); // "move", "move+copy back", "link", "link+remove"
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("killedWriteAfter");

    QTest::newRow("moved aside as .backup") << "events" << "move" << "Zelvane.json.backup" << false;
    QTest::newRow("moved aside as .BACKUP") << "exit" << "move" << "Zelvane.json.BACKUP" << false;
    QTest::newRow("moved aside as .old123") << "sync" << "move" << "Zelvane.json.old123" << false;
    QTest::newRow("moved aside, copied back") << "events" << "move+copy back" << "Zelvane.json.backup" << false;
    QTest::newRow("hard link beside the store") << "events" << "link" << "Zelvane.json.backup" << false;
    QTest::newRow("hard link, store removed") << "exit" << "link+remove" << "Zelvane.json.bak001" << false;
    QTest::newRow("copied back, a later write killed") << "events" << "move+copy back" << "Zelvane.json.backup" << true;
}

void TestPreferences::filesMadeFromAFinishedWriteSurviveStarts()
{
    QFETCH(QString, writeMode);
    QFETCH(QString, byHand);
    QFETCH(QString, name);
    QFETCH(bool, killedWriteAfter);

    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral(".config/Zelvane")));
    const QString store = folder.filePath(QStringLiteral("Zelvane.json"));
    QVERIFY(runHelper(home.path(), {QLatin1String(finishedWriteMode), writeMode}, QProcess::NormalExit));
    QVERIFY2(fileContent(store).contains("\"pt\""), fileContent(store).constData());

    const QString aside = folder.filePath(name);
    if (byHand.startsWith(QLatin1String("link"))) {
        QCOMPARE(::link(QFile::encodeName(store).constData(), QFile::encodeName(aside).constData()), 0);
        if (byHand == QLatin1String("link+remove"))
            QVERIFY(QFile::remove(store));
    } else {
        QVERIFY(QFile::rename(store, aside));
        if (byHand == QLatin1String("move+copy back"))
            QVERIFY(QFile::copy(aside, store));
    }

    QString leftover;
    if (killedWriteAfter) {
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
        QVERIFY(runHelper(home.path(), {QLatin1String(killedWriteMode), QStringLiteral("at its rename")},
                          QProcess::CrashExit));
        for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden)) {
            if (!before.contains(file) && file.startsWith(QLatin1String("Zelvane.json.")) && file.size() == 19)
                leftover = folder.filePath(file);
        }
        QVERIFY2(!leftover.isEmpty(), qPrintable(folder.entryList(QDir::Files | QDir::Hidden).join(u' ')));
    }

    // Two starts: the first must not remove it, nor leave a note that a later one acts on.
    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QVERIFY2(fileContent(aside).contains("\"pt\""), qPrintable(folder.entryList(QDir::Files | QDir::Hidden).join(u' ')));
    if (killedWriteAfter)
        QVERIFY2(!QFile::exists(leftover), qPrintable(leftover));
}

namespace {
// The store's temporary files, by the shape of their names.
QStringList temporaryFiles(const QDir &folder)
{
    static const QRegularExpression shape(QStringLiteral("^Zelvane\\.json\\.[A-Za-z0-9]{6}$"));
    return folder.entryList(QDir::Files | QDir::Hidden).filter(shape);
}

// What a user does by hand with the store: "move" it aside, "move+copy back",
// or "link+remove" (a hard link under the new name, the store removed).
bool actByHand(const QString &byHand, const QString &store, const QString &aside)
{
    if (byHand == QLatin1String("link+remove"))
        return ::link(QFile::encodeName(store).constData(), QFile::encodeName(aside).constData()) == 0
            && QFile::remove(store);
    return QFile::rename(store, aside) && (byHand != QLatin1String("move+copy back") || QFile::copy(aside, store));
}
}

// A write killed anywhere, then the user's own act on the store: the next
// starts remove what the write left (a temporary file under the name it was
// given), never the user's file, whatever its name or content.
void TestPreferences::killedWriteTouchesNoFileOfTheUser_data()
{
    QTest::addColumn<QString>("killedAt");
    QTest::addColumn<QString>("byHand");
    QTest::addColumn<QString>("name");

    QTest::newRow("after its rename, moved aside as .backup") << "after its rename" << "move" << "Zelvane.json.backup";
    QTest::newRow("after its rename, moved aside as .BACKUP") << "after its rename" << "move" << "Zelvane.json.BACKUP";
    QTest::newRow("after its rename, moved aside as .old123") << "after its rename" << "move" << "Zelvane.json.old123";
    QTest::newRow("after its rename, moved aside, copied back")
        << "after its rename" << "move+copy back" << "Zelvane.json.backup";
    QTest::newRow("after its rename, linked, store removed")
        << "after its rename" << "link+remove" << "Zelvane.json.bak001";
    QTest::newRow("at its rename, moved aside as .backup") << "at its rename" << "move" << "Zelvane.json.backup";
    QTest::newRow("at its rename, moved aside, copied back")
        << "at its rename" << "move+copy back" << "Zelvane.json.old123";
    QTest::newRow("at its rename, linked, store removed") << "at its rename" << "link+remove" << "Zelvane.json.bak001";
    QTest::newRow("before its name, moved aside as .backup") << "before its name" << "move" << "Zelvane.json.backup";
    QTest::newRow("before its name, linked, store removed")
        << "before its name" << "link+remove" << "Zelvane.json.BACKUP";
}

void TestPreferences::killedWriteTouchesNoFileOfTheUser()
{
    QFETCH(QString, killedAt);
    QFETCH(QString, byHand);
    QFETCH(QString, name);

    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral(".config/Zelvane")));
    const QString store = folder.filePath(QStringLiteral("Zelvane.json"));
    QVERIFY(runHelper(home.path(), {QLatin1String(finishedWriteMode), QStringLiteral("sync")}, QProcess::NormalExit));
    QVERIFY(runHelper(home.path(), {QLatin1String(killedWriteMode), killedAt}, QProcess::CrashExit));

    // Killed after its rename, the write's value is the store's; before it,
    // the store is the one before, and only a named temporary file holds it.
    const QByteArray held = killedAt == QLatin1String("after its rename") ? "\"it\"" : "\"pt\"";
    QVERIFY2(fileContent(store).contains(held), fileContent(store).constData());
    const QStringList leftovers = temporaryFiles(folder);
    QCOMPARE(leftovers.size(), killedAt == QLatin1String("at its rename") ? 1 : 0);
    for (const QString &leftover : leftovers)
        QVERIFY(fileContent(folder.filePath(leftover)).contains("\"it\""));

    const QString aside = folder.filePath(name);
    QVERIFY(actByHand(byHand, store, aside));

    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    const QString files = folder.entryList(QDir::Files | QDir::Hidden).join(u' ');
    QVERIFY2(fileContent(aside).contains(held), qPrintable(files));
    if (byHand == QLatin1String("move+copy back"))
        QVERIFY2(fileContent(store).contains(held), qPrintable(files));
    QVERIFY2(temporaryFiles(folder) == QStringList{name} || temporaryFiles(folder).isEmpty(), qPrintable(files));
    QVERIFY2(!QFile::exists(store + QStringLiteral(".lastwrite")), qPrintable(files));
}

// A note that names no temporary file of the store (the form earlier builds
// wrote and never removed, which gives no name; a name of another shape; a
// name in another folder) removes nothing, even when the file it points at
// has the noted inode and content.
void TestPreferences::noteNamingNoTemporaryFileRemovesNothing_data()
{
    QTest::addColumn<QString>("aside");     // where the store is moved by hand
    QTest::addColumn<QString>("namedAs");   // the name the note gives; empty: the earlier form

    QTest::newRow("earlier form, moved aside as .backup") << "Zelvane.json.backup" << QString();
    QTest::newRow("earlier form, moved aside as .old123") << "Zelvane.json.old123" << QString();
    QTest::newRow("name of another shape") << "Zelvane.json.bak" << "Zelvane.json.bak";
    QTest::newRow("name of another file's shape") << "Other.json.Ab12Cd" << "Other.json.Ab12Cd";
    QTest::newRow("name in the folder above") << "../Zelvane.json.Ab12Cd" << "../Zelvane.json.Ab12Cd";
    QTest::newRow("name ending in a newline") << "Zelvane.json.Ab12Cd\n" << "Zelvane.json.Ab12Cd\n";
}

void TestPreferences::noteNamingNoTemporaryFileRemovesNothing()
{
    QFETCH(QString, aside);
    QFETCH(QString, namedAs);

    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral(".config/Zelvane")));
    const QString store = folder.filePath(QStringLiteral("Zelvane.json"));
    QVERIFY(runHelper(home.path(), {QLatin1String(finishedWriteMode), QStringLiteral("sync")}, QProcess::NormalExit));
    const QString moved = QDir::cleanPath(folder.filePath(aside));
    QVERIFY(QFile::rename(store, moved));

    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(moved).constData(), &st), 0);
    const QByteArray content = fileContent(moved);
    QByteArray note = QByteArray::number(quint64(st.st_ino)) + ' '
        + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n';
    if (!namedAs.isEmpty())
        note.prepend(QFile::encodeName(namedAs) + ' ');
    writeFile(store + QStringLiteral(".lastwrite"), note);

    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QCOMPARE(fileContent(moved), content);
    QVERIFY(content.contains("\"pt\""));
    QVERIFY(!QFile::exists(store + QStringLiteral(".lastwrite")));
}

// Whatever a user or a tool put under the note's name or under the name it
// gives, the start goes on: it opens nothing that could keep it waiting (a
// FIFO waits for a writer), and leaves the FIFO where it is.
void TestPreferences::startIsNotHeldByAFifo_data()
{
    QTest::addColumn<bool>("noteIsFifo"); // else the note names a FIFO, with its inode

    QTest::newRow("note naming a FIFO of the temporary file's shape") << false;
    QTest::newRow("note that is a FIFO") << true;
}

void TestPreferences::startIsNotHeldByAFifo()
{
    QFETCH(bool, noteIsFifo);

    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral(".config/Zelvane")));
    const QString store = folder.filePath(QStringLiteral("Zelvane.json"));
    const QString note = store + QStringLiteral(".lastwrite");
    const QString fifo = folder.filePath(QStringLiteral("Zelvane.json.Ab12Cd"));
    QVERIFY(runHelper(home.path(), {QLatin1String(finishedWriteMode), QStringLiteral("sync")}, QProcess::NormalExit));

    struct stat st {};
    if (noteIsFifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(note).constData(), 0644), 0);
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        writeFile(note, "Zelvane.json.Ab12Cd " + QByteArray::number(quint64(st.st_ino)) + ' '
                            + QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex() + '\n');
    }

    // A start that waits is killed after the helper's bound, and fails here.
    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QVERIFY(fileContent(store).contains("\"pt\""));
    QVERIFY(::lstat(QFile::encodeName(note).constData(), &st) != 0);
    if (!noteIsFifo) {
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
}

// A write through a link makes its temporary file and note beside the link's
// target; killed at its rename, it leaves them there, and the next start
// removes them there. The link and the target's old content stay.
void TestPreferences::killedWriteThroughALinkIsCleanedBesideItsTarget()
{
    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QDir folder(home.filePath(QStringLiteral(".config/Zelvane")));
    const QDir dotfiles(home.filePath(QStringLiteral("dotfiles/zelvane")));
    const QString store = folder.filePath(QStringLiteral("Zelvane.json"));
    const QString target = dotfiles.filePath(QStringLiteral("Zelvane.json"));
    writeFile(target, R"({"zlv.lang": {"text": "de"}})");
    QVERIFY(QDir().mkpath(folder.path()));
    QCOMPARE(::symlink("../../dotfiles/zelvane/Zelvane.json", QFile::encodeName(store).constData()), 0);

    QVERIFY(runHelper(home.path(), {QLatin1String(killedWriteMode), QStringLiteral("at its rename")},
                      QProcess::CrashExit));
    const QString files = dotfiles.entryList(QDir::Files | QDir::Hidden).join(u' ');
    QCOMPARE(temporaryFiles(dotfiles).size(), 1);
    const QString leftover = dotfiles.filePath(temporaryFiles(dotfiles).constFirst());
    QVERIFY2(fileContent(leftover).contains("\"it\""), qPrintable(files));
    QVERIFY2(QFile::exists(target + QStringLiteral(".lastwrite")), qPrintable(files));
    QCOMPARE(temporaryFiles(folder), QStringList());

    QVERIFY(runHelper(home.path(), {QLatin1String(startMode)}, QProcess::NormalExit));
    QCOMPARE(temporaryFiles(dotfiles), QStringList());
    QVERIFY(!QFile::exists(target + QStringLiteral(".lastwrite")));
    QCOMPARE(QFile::symLinkTarget(store), target);
    QVERIFY(fileContent(target).contains("\"de\""));
}

// After the rename onto the store, the folder the new name lives in (the
// link's target's, for a store that is a link) is flushed.
void TestPreferences::folderIsFlushedAfterTheRename_data()
{
    QTest::addColumn<bool>("linked"); // the store is a link into a dotfiles folder

    QTest::newRow("store") << false;
    QTest::newRow("store that is a link") << true;
}

void TestPreferences::folderIsFlushedAfterTheRename()
{
    QFETCH(bool, linked);

    QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
    QVERIFY(home.isValid());
    const QString folder = home.filePath(QStringLiteral(".config/Zelvane"));
    QString written = folder + QStringLiteral("/Zelvane.json");
    QVERIFY(QDir().mkpath(folder));
    if (linked) {
        written = home.filePath(QStringLiteral("dotfiles/Zelvane.json"));
        writeFile(written, R"({"zlv.lang": {"text": "de"}})");
        const QByteArray link = QFile::encodeName(folder + QStringLiteral("/Zelvane.json"));
        QCOMPARE(::symlink("../../dotfiles/Zelvane.json", link.constData()), 0);
    }

    QVERIFY(runHelper(home.path(), {QLatin1String(flushedWriteMode), QFileInfo(written).path()},
                      QProcess::NormalExit));
    QVERIFY(fileContent(written).contains("\"pt\""));
}

QString TestPreferences::freshCopyOfStore()
{
    Preferences::sync();
    static int n = 0;
    const QString copy = m_dir.filePath(QStringLiteral("copy%1.json").arg(++n));
    QFile::copy(Preferences::store().fileName(), copy);
    return copy;
}

void TestPreferences::storeLivesInXdgConfig()
{
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Zelvane/Zelvane.json"));
    QCOMPARE(Preferences::store().fileName(), expected);
    Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("de"));
    Preferences::sync();
    QVERIFY(QFile::exists(expected));
}

void TestPreferences::valueKeepsKindAcrossRestart_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");

    QTest::newRow("json-data") << QVariant(QByteArray(R"({"a":"b"})")) << int(QMetaType::QByteArray);
    QTest::newRow("binary-data") << QVariant(QByteArray("\xff\x00\xfe", 3)) << int(QMetaType::QByteArray);
    QTest::newRow("empty-data") << QVariant(QByteArray()) << int(QMetaType::QByteArray);
    QTest::newRow("text-that-looks-like-a-number") << QVariant(QStringLiteral("42")) << int(QMetaType::QString);
    QTest::newRow("text-true") << QVariant(QStringLiteral("true")) << int(QMetaType::QString);
    QTest::newRow("empty-text") << QVariant(QString()) << int(QMetaType::QString);
    QTest::newRow("flag") << QVariant(false) << int(QMetaType::Bool);
    QTest::newRow("int64-beyond-double") << QVariant(qlonglong(9007199254740993LL)) << int(QMetaType::LongLong);
    QTest::newRow("int-reads-as-integer") << QVariant(int(-3)) << int(QMetaType::LongLong);
    QTest::newRow("real") << QVariant(1765891234.125) << int(QMetaType::Double);
    QTest::newRow("whole-real") << QVariant(0.0) << int(QMetaType::Double);
    QTest::newRow("text-list") << QVariant(QStringList{QStringLiteral("1"), QStringLiteral("22")})
                               << int(QMetaType::QStringList);
    QTest::newRow("mixed-list") << QVariant(QVariantList{1.5, QStringLiteral("x"), true})
                                << int(QMetaType::QVariantList);
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("bob"), QStringLiteral("2026-01-02")},
                                                        {QStringLiteral("n"), 2.5}})
                                << int(QMetaType::QVariantMap);
}

void TestPreferences::valueKeepsKindAcrossRestart()
{
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    const QString key = QStringLiteral("zlv.kind.") + QTest::currentDataTag();
    Preferences::store().setValue(key, value);

    QSettings restarted(freshCopyOfStore(), Preferences::format());
    QCOMPARE(restarted.status(), QSettings::NoError);
    const QVariant back = restarted.value(key);
    QCOMPARE(back.typeId(), kind);
    if (kind == QMetaType::LongLong)
        QCOMPARE(back.toLongLong(), value.toLongLong());
    else
        QCOMPARE(back, value);
}

void TestPreferences::nonFiniteRealsSurvive()
{
    Preferences::store().setValue(QStringLiteral("zlv.inf"), std::numeric_limits<double>::infinity());
    Preferences::store().setValue(QStringLiteral("zlv.nan"), std::numeric_limits<double>::quiet_NaN());
    QSettings restarted(freshCopyOfStore(), Preferences::format());
    QCOMPARE(restarted.value(QStringLiteral("zlv.inf")).typeId(), int(QMetaType::Double));
    QVERIFY(std::isinf(restarted.value(QStringLiteral("zlv.inf")).toDouble()));
    QVERIFY(std::isnan(restarted.value(QStringLiteral("zlv.nan")).toDouble()));
}

void TestPreferences::malformedEntriesAreDroppedOthersKept()
{
    const QString path = m_dir.filePath(QStringLiteral("malformed.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({
        "zlv.good": {"text": "kept"},
        "zlv.unknownKind": {"blob": "x"},
        "zlv.badInt": {"int": "12abc"},
        "zlv.flagAsText": {"flag": "true"},
        "zlv.twoKinds": {"text": "a", "flag": true},
        "zlv.badList": {"texts": ["a", 1]},
        "zlv.bareValue": "plain",
        "zlv.badBase64": {"data64": "!!!"},
        "zlv.alsoGood": {"flag": true}
    })");
    file.close();

    QSettings settings(path, Preferences::format());
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(settings.allKeys().size(), 3);
    QCOMPARE(settings.value(QStringLiteral("zlv.good")), QVariant(QStringLiteral("kept")));
    QCOMPARE(settings.value(QStringLiteral("zlv.alsoGood")), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("zlv.badList")), QVariant(QStringList{QStringLiteral("a")}));
}

void TestPreferences::partlyReadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVariant>("reads");
    QTest::addColumn<bool>("copyKept");
    QTest::newRow("number among texts") << QByteArray(R"({"texts": ["10", "11", 7, "12"]})")
                                        << QVariant(QStringList{"10", "11", "12"}) << true;
    QTest::newRow("bad item in a list") << QByteArray(R"({"list": [{"text": "a"}, {"int": "x"}, {"flag": true}]})")
                                        << QVariant(QVariantList{QStringLiteral("a"), true}) << true;
    QTest::newRow("bad member of a dictionary")
        << QByteArray(R"({"map": {"bob": {"text": "2026-01-02"}, "eve": {"blob": 1}}})")
        << QVariant(QVariantMap{{QStringLiteral("bob"), QStringLiteral("2026-01-02")}}) << true;
    QTest::newRow("value of an unknown kind") << QByteArray(R"({"blob": "x"})") << QVariant() << true;
    QTest::newRow("everything reads") << QByteArray(R"({"texts": ["10", "11"]})")
                                      << QVariant(QStringList{"10", "11"}) << false;
}

// A file that is valid JSON but holds a value that does not read in full: the
// rest reads, and the file as it was is kept before the next write replaces it.
void TestPreferences::partlyReadableFileIsKeptAside()
{
    QFETCH(QByteArray, value);
    QFETCH(QVariant, reads);
    QFETCH(bool, copyKept);
    const QString path = m_dir.filePath(QStringLiteral("partly-%1.json").arg(QTest::currentDataTag()));
    const QByteArray content = R"({"zlv.lang": {"text": "de"}, "zlv.favs": )" + value + "}";
    writeFile(path, content);
    {
        QSettings settings(path, Preferences::format());
        QCOMPARE(settings.status(), QSettings::NoError);
        QCOMPARE(settings.value(QStringLiteral("zlv.lang")), QVariant(QStringLiteral("de")));
        QCOMPARE(settings.value(QStringLiteral("zlv.favs")), reads);
        settings.setValue(QStringLiteral("zlv.lang"), QStringLiteral("fr"));
    }
    QFile kept(path + QStringLiteral(".unreadable"));
    QCOMPARE(kept.exists(), copyKept);
    if (copyKept) {
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
}

void TestPreferences::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << QByteArray(R"({"zlv.lang": {"text": "d)");
    QTest::newRow("not-json") << QByteArray("[General]\nzlv.lang=de\n");
    QTest::newRow("array-at-top") << QByteArray(R"([{"text": "de"}])");
    QTest::newRow("binary-garbage") << QByteArray("\x00\x01\xff\xfe", 4);
}

void TestPreferences::unreadableFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("broken-%1.json").arg(QTest::currentDataTag()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    {
        QSettings settings(path, Preferences::format());
        QCOMPARE(settings.status(), QSettings::FormatError);
        QVERIFY(settings.allKeys().isEmpty());
        settings.setValue(QStringLiteral("zlv.lang"), QStringLiteral("fr"));
    }
    // The original bytes are not lost, and the store is usable again.
    QFile kept(path + QStringLiteral(".unreadable"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    const QString copy = m_dir.filePath(QStringLiteral("rewritten-%1.json").arg(QTest::currentDataTag()));
    QVERIFY(QFile::copy(path, copy));
    QSettings reread(copy, Preferences::format());
    QCOMPARE(reread.status(), QSettings::NoError);
    QCOMPARE(reread.value(QStringLiteral("zlv.lang")), QVariant(QStringLiteral("fr")));
}

// A second damaged start keeps its own copy; the same damage is kept once.
void TestPreferences::everyUnreadableVersionIsKept()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged-twice.json"));
    const auto start = [&](const QByteArray &content) {
        writeFile(path, content);
        QSettings settings(path, Preferences::format());
        QCOMPARE(settings.status(), QSettings::FormatError);
        settings.setValue(QStringLiteral("zlv.lang"), QStringLiteral("fr"));
    };
    start("first damage {");
    start("second damage [");
    start("first damage {");
    const auto content = [](const QString &file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(content(path + QStringLiteral(".unreadable")), QByteArray("first damage {"));
    QCOMPARE(content(path + QStringLiteral(".unreadable-2")), QByteArray("second damage ["));
    QVERIFY(!QFile::exists(path + QStringLiteral(".unreadable-3")));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], killedWriteMode) == 0) {
        StorageSandbox::enter(); // the parent's sandbox, from the environment
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("it"));
        s_killPoint = argv[2];
        Preferences::sync();
        return 1; // not reached: the write is killed
    }
    if (argc == 3 && std::strcmp(argv[1], finishedWriteMode) == 0) {
        StorageSandbox::enter();
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("pt"));
        const QByteArray how(argv[2]);
        if (how == "sync") {
            Preferences::sync();
        } else if (how == "events") {
            const QString store = Preferences::store().fileName();
            if (!QTest::qWaitFor([&] { return fileContent(store).contains("\"pt\""); }, 20000))
                return 2;
        }
        return 0; // "exit": the store writes as the process ends
    }
    if (argc == 3 && std::strcmp(argv[1], flushedWriteMode) == 0) {
        StorageSandbox::enter();
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("pt"));
        s_flushWatch = argv[2];
        Preferences::sync();
        return s_flushedAfterRename ? 0 : 4;
    }
    if (argc == 2 && std::strcmp(argv[1], startMode) == 0) {
        StorageSandbox::enter();
        return Preferences::store().status() == QSettings::NoError ? 0 : 3;
    }
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preferences.moc"
