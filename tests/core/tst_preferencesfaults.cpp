// The preferences store at the edges of its file: a file that turns
// unreadable while the app runs, a store that is no regular file, a disk too
// full for the copy kept aside, and whatever appears under the write's note.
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
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace PreferencesSession;

namespace {

// What the user had: German, and the parental lock on with its PIN.
const QByteArray kStored =
    R"({"zlv.lang": {"text": "de"}, "zlv.parental": {"flag": true}, "zlv.parentalPin": {"text": "4321"}})";

QString storeOf(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral(".config/Zelvane/Zelvane.json"));
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList copiesKeptAside(const QString &store)
{
    const QFileInfo info(store);
    return info.dir().entryList({info.fileName() + QStringLiteral(".unreadable*")},
                                QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Files of more than 4 KiB whose rewrite by the store is far smaller: a file
// that is not JSON at all, one with a list of mostly numbers where texts
// belong, one with a stored record of 10 KB.
QByteArray notJson()
{
    QByteArray text = "[General]\n";
    for (int i = 0; i < 400; ++i)
        text += "zlv.fav." + QByteArray::number(i) + "=channel " + QByteArray::number(i) + '\n';
    return text;
}

QByteArray partlyReadable()
{
    QByteArray items = R"("10", "11")";
    for (int i = 0; i < 2000; ++i)
        items += ", " + QByteArray::number(i);
    return R"({"zlv.lang": {"text": "de"}, "zlv.parental": {"flag": true}, "zlv.favs": {"texts": [)" + items + "]}}";
}

QByteArray largeRecord()
{
    QByteArray record = "[";
    for (int i = 0; i < 2000; ++i)
        record += QByteArray::number(i) + ',';
    record += "0]";
    return R"({"zlv.lang": {"text": "de"}, "zlv.parental": {"flag": true}, "zlv.favs": {"data": ")" + record + "\"}}";
}

} // namespace

class TestPreferencesFaults : public QObject
{
    Q_OBJECT
private slots:
    void valuesOutliveAFileThatTurnsUnreadable_data();
    void valuesOutliveAFileThatTurnsUnreadable();
    void storeThatIsNoRegularFileIsLeftAlone_data();
    void storeThatIsNoRegularFileIsLeftAlone();
    void copyIsCompleteBeforeTheFileIsReplaced_data();
    void copyIsCompleteBeforeTheFileIsReplaced();
    void noteIsReplacedNeverWrittenThrough_data();
    void noteIsReplacedNeverWrittenThrough();
};

// The file turns unreadable while the session runs (as a run with sudo leaves
// it): what the session read still reads, the parental lock's flag and PIN
// among them; a removal meanwhile is recorded, nothing is written over the
// file, and once it reads again the changes go on top of what it holds.
void TestPreferencesFaults::valuesOutliveAFileThatTurnsUnreadable_data()
{
    QTest::addColumn<QString>("turns"); // how the file turns unreadable: rewritten "root's", "write-only", or "FIFO"
    QTest::addColumn<QString>("finally");

    QTest::newRow("rewritten as root's by a run with sudo")
        << "root's" << "zlv.lang=it zlv.parental=true zlv.rewritten=yes";
    QTest::newRow("rewritten write-only (mode 0200)")
        << "write-only" << "zlv.lang=it zlv.parental=true zlv.rewritten=yes";
    QTest::newRow("replaced by a FIFO") << "FIFO" << "zlv.lang=it zlv.parental=true";
}

void TestPreferencesFaults::valuesOutliveAFileThatTurnsUnreadable()
{
    QFETCH(QString, turns);
    QFETCH(QString, finally);
    if (turns == QLatin1String("root's") && ::geteuid() != 0)
        QSKIP("only root makes a file of another user");

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = storeOf(home);
    const QByteArray path = native(store);
    const QString aside = store + QStringLiteral(".aside");
    writeFile(store, kStored);
    giveToSessionUser(store);
    QCOMPARE(::chmod(path.constData(), 0600), 0);

    QString turned;
    int pause = 0;
    const QStringList steps{"value:zlv.parentalPin", "pause", "set:zlv.lang=it", "sync", "report",
                            "value:zlv.parental", "value:zlv.parentalPin", "remove:zlv.parentalPin", "sync",
                            "value:zlv.parentalPin", "pause", "sync", "report"};
    const QStringList reports = run(home.path(), steps, As::SessionUser, [&] {
        if (++pause == 1) {
            if (turns == QLatin1String("FIFO")) {
                QVERIFY(QFile::rename(store, aside));
                QCOMPARE(::mkfifo(path.constData(), 0600), 0);
                giveToSessionUser(store);
            } else {
                // A new file under the name, as a program that rewrites it leaves it.
                const QString rewritten = store + QStringLiteral(".new");
                writeFile(rewritten, R"({"zlv.lang": {"text": "de"}, "zlv.parental": {"flag": true},)"
                                     R"( "zlv.parentalPin": {"text": "4321"}, "zlv.rewritten": {"text": "yes"}})");
                if (turns == QLatin1String("write-only"))
                    giveToSessionUser(rewritten);
                const mode_t mode = turns == QLatin1String("write-only") ? 0200 : 0600;
                QCOMPARE(::chmod(native(rewritten).constData(), mode), 0);
                QCOMPARE(::rename(native(rewritten).constData(), path.constData()), 0);
            }
            turned = looks(store);
            return;
        }
        // Nothing was written over it; then the user gives it back.
        QCOMPARE(looks(store), turned);
        if (turns == QLatin1String("root's")) {
            giveToSessionUser(store);
        } else if (turns == QLatin1String("FIFO")) {
            QCOMPARE(::unlink(path.constData()), 0);
            QVERIFY(QFile::rename(aside, store));
        } else {
            QCOMPARE(::chmod(path.constData(), 0600), 0);
        }
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reports, QStringList({"zlv.parentalPin=4321", "AccessError lang=it", "zlv.parental=true",
                                   "zlv.parentalPin=4321", "zlv.parentalPin unset", "AccessError lang=it"}));
    QCOMPARE(storedText(store), finally);
}

// A store that is no regular file (a FIFO, a null device a user links the
// settings to so as to keep nothing): opened by nothing, so the start does not
// wait, and left as it is, with an access error; the session's changes read
// back from memory.
void TestPreferencesFaults::storeThatIsNoRegularFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("node");  // "FIFO" or "device"
    QTest::addColumn<bool>("linked");   // the store is a link to it

    QTest::newRow("FIFO") << "FIFO" << false;
    QTest::newRow("link to a FIFO") << "FIFO" << true;
    QTest::newRow("null device") << "device" << false;
    QTest::newRow("link to a null device") << "device" << true;
}

void TestPreferencesFaults::storeThatIsNoRegularFileIsLeftAlone()
{
    QFETCH(QString, node);
    QFETCH(bool, linked);
    if (node == QLatin1String("device") && ::geteuid() != 0)
        QSKIP("only root makes a device node");

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = storeOf(home);
    const QString target = linked ? home.filePath(QStringLiteral("elsewhere/Zelvane.json")) : store;
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    const QByteArray path = native(target);
    if (node == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        QSKIP("no device node can be made here");
    }
    if (linked)
        QCOMPARE(::symlink("../../elsewhere/Zelvane.json", native(store).constData()), 0);
    const QString before = looks(store);
    const QString targetBefore = looks(target);

    QCOMPARE(run(home.path(), {"report", "set:zlv.lang=it", "sync", "report"}, As::TestUser),
             QStringList({"AccessError lang=", "AccessError lang=it"}));
    QCOMPARE(looks(store), before);
    QCOMPARE(looks(target), targetBefore);
    QCOMPARE(writeLeftovers(QFileInfo(store).path()), QStringList());
    QCOMPARE(writeLeftovers(QFileInfo(target).path()), QStringList());
}

// A file that did not read in full is kept aside before it is replaced, and
// only a complete copy counts: on a disk too full for the copy (though not for
// the far smaller rewrite) the file stays as it is, the changes wait in
// memory, and no partial copy is left. Once there is room, the copy is kept
// whole, readable by no one the file is not readable by, and the write goes.
void TestPreferencesFaults::copyIsCompleteBeforeTheFileIsReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("change");  // the session's change
    QTest::addColumn<int>("room");        // the size files may grow to until room is made; 0: no limit
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("finally");

    QTest::newRow("file that does not parse, disk full")
        << notJson() << "set:zlv.lang=it" << 4096
        << QStringList{"FormatError lang=", "FormatError lang=it", "FormatError lang=it"} << "zlv.lang=it";
    QTest::newRow("value that reads in part, disk full")
        << partlyReadable() << "set:zlv.lang=it" << 4096
        << QStringList{"AccessError lang=de", "AccessError lang=it", "AccessError lang=it"}
        << "zlv.favs=10,11 zlv.lang=it zlv.parental=true";
    QTest::newRow("value that read in part replaced, disk full")
        << largeRecord() << "replace-lossy:zlv.favs=mine" << 4096
        << QStringList{"NoError lang=de", "AccessError lang=de", "AccessError lang=de"}
        << "zlv.favs=mine zlv.lang=de zlv.parental=true";
    QTest::newRow("file that does not parse, room on the disk")
        << notJson() << "set:zlv.lang=it" << 0
        << QStringList{"FormatError lang=", "FormatError lang=it", "FormatError lang=it"} << "zlv.lang=it";
}

void TestPreferencesFaults::copyIsCompleteBeforeTheFileIsReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, change);
    QFETCH(int, room);
    QFETCH(QStringList, reports);
    QFETCH(QString, finally);

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = storeOf(home);
    writeFile(store, content);
    QCOMPARE(::chmod(native(store).constData(), 0600), 0);
    const QString before = looks(store);
    // The usual mask: a new file is readable by all unless made otherwise.
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });

    QStringList steps{"report", change, "sync", "report", "pause", "sync", "report"};
    if (room > 0) {
        steps.prepend(QStringLiteral("limit:%1").arg(room));
        steps.insert(steps.indexOf(QStringLiteral("pause")) + 1, QStringLiteral("unlimit"));
    }
    const QStringList reported = run(home.path(), steps, As::TestUser, [&] {
        if (room == 0)
            return;
        QCOMPARE(looks(store), before);
        QCOMPARE(copiesKeptAside(store), QStringList());
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reported, reports);

    QCOMPARE(copiesKeptAside(store), QStringList{"Zelvane.json.unreadable"});
    const QString copy = store + QStringLiteral(".unreadable");
    QCOMPARE(fileContent(copy), content);
    struct stat st {};
    QCOMPARE(::lstat(native(copy).constData(), &st), 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("600"));
    QCOMPARE(storedText(store), finally);
}

// Whatever appears under the write's note after the start (a link to a file of
// the user's, a FIFO) is replaced by the note: the link's target keeps its
// content, the write does not wait, and nothing stays under the note's name.
void TestPreferencesFaults::noteIsReplacedNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("planted");

    QTest::newRow("link to a file of the user's") << "link";
    QTest::newRow("FIFO") << "FIFO";
}

void TestPreferencesFaults::noteIsReplacedNeverWrittenThrough()
{
    QFETCH(QString, planted);

    QTemporaryDir home(homeTemplate());
    QVERIFY(home.isValid());
    prepareHome(home.path());
    const QString store = storeOf(home);
    const QString note = store + QStringLiteral(".lastwrite");
    const QString own = home.filePath(QStringLiteral("notes.txt"));
    writeFile(store, kStored);
    writeFile(own, "the user's own notes\n");

    const QStringList reports =
        run(home.path(), {"report", "pause", "set:zlv.lang=it", "sync", "report"}, As::TestUser, [&] {
            if (planted == QLatin1String("link"))
                QCOMPARE(::symlink("../../notes.txt", native(note).constData()), 0);
            else
                QCOMPARE(::mkfifo(native(note).constData(), 0600), 0);
        });
    QCOMPARE(reports, QStringList({"NoError lang=de", "NoError lang=it"}));
    QCOMPARE(fileContent(own), QByteArray("the user's own notes\n"));
    struct stat st {};
    QVERIFY(::lstat(native(note).constData(), &st) != 0);
    QCOMPARE(storedText(store), QStringLiteral("zlv.lang=it zlv.parental=true zlv.parentalPin=4321"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], kMode) == 0)
        return runSteps(app.arguments().mid(2));
    TestPreferencesFaults test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preferencesfaults.moc"
