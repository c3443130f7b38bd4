/*
 * Runs preference steps in a second process of the same test program and helps to prepare and
 * inspect the files involved. run() starts the program with kMode and the steps; in that process
 * runSteps() carries them out in order and prints its reports on standard output. The two meet at
 * a pause: the session prints "paused" and blocks on its input until run() has called between()
 * and written a line back. The other functions prepare a home with the right owner, or describe
 * files without going through the preferences store.
 */
#include "preferencessession.h"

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
#include <QTest>
#include <QTextStream>

#include <climits>
#include <csignal>
#include <iostream>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// A file may not grow past `bytes`: writes beyond fail with EFBIG, as they
// fail with ENOSPC on a full disk (the signal that comes with it is ignored).
bool limitFileSize(rlim_t bytes)
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    // Only the soft limit changes and the hard one stays as read, so a session without root can
    // raise it again. Lifting it to RLIM_INFINITY fails for such a session if the hard limit is
    // finite.
    limit.rlim_cur = bytes;
    std::signal(SIGXFSZ, SIG_IGN);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace

namespace PreferencesSession {

int runSteps(const QStringList &steps)
{
    StorageSandbox::enter(); // the parent's case home, from the environment
    QTextStream out(stdout);
    // Splits at the first colon and then at the first equals sign, so the value may hold both:
    // "set:zlv.lang=a=b:c" gives the key zlv.lang and the text "a=b:c".
    const auto assignment = [](const QString &step) {
        const QString text = step.section(u':', 1);
        const qsizetype equals = text.indexOf(u'=');
        return std::pair{text.left(equals), text.mid(equals + 1)};
    };
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("set:"))) {
            const auto [key, value] = assignment(step);
            Preferences::store().setValue(key, value);
        } else if (step.startsWith(QLatin1String("replace-lossy:"))) {
            const auto [key, value] = assignment(step);
            Preferences::replaceValue(key, value, true);
        } else if (step.startsWith(QLatin1String("remove:"))) {
            Preferences::store().remove(step.mid(7));
        } else if (step == QLatin1String("clear")) {
            Preferences::store().clear();
        } else if (step == QLatin1String("sync")) {
            Preferences::store().sync();
        } else if (step == QLatin1String("report")) {
            out << statusName(Preferences::store().status())
                << " lang=" << Preferences::store().value(QStringLiteral("zlv.lang")).toString() << Qt::endl;
        } else if (step.startsWith(QLatin1String("value:"))) {
            const QString key = step.mid(6);
            if (Preferences::store().contains(key))
                out << key << '=' << Preferences::store().value(key).toString() << Qt::endl;
            else
                out << key << " unset" << Qt::endl;
        } else if (step.startsWith(QLatin1String("limit:"))) {
            if (!limitFileSize(step.mid(6).toULongLong()))
                return 7;
        } else if (step == QLatin1String("unlimit")) {
            if (!limitFileSize(RLIM_INFINITY))
                return 7;
        } else if (step == QLatin1String("pause")) {
            // Qt::endl flushes. Without that the line could stay in the buffer while this process
            // blocks on its input, and both sides would wait for each other.
            out << "paused" << Qt::endl;
            std::string line;
            // A closed input ends the steps with 5 instead of carrying on as if the test had
            // answered.
            if (!std::getline(std::cin, line))
                return 5;
        } else {
            return 6;
        }
    }
    return 0;
}

QStringList run(const QString &home, const QStringList &steps, As user, const std::function<void()> &between)
{
    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZLV_TEST_STORAGE_HOME"), home);
    session.setProcessEnvironment(env);
    session.setWorkingDirectory(home);
    // Error output goes straight to the test's own, so just standard output is read as reports.
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QString program = QCoreApplication::applicationFilePath();
    if (user == As::SessionUser && ::geteuid() == 0) {
        // Runs in the child before the program is loaded. The groups change before the user,
        // because a process that has given up root may no longer change them. If a call fails, the
        // child exits with 126 rather than run the session as root.
        session.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kSessionGroup) != 0 || ::setuid(kSessionUser) != 0)
                ::_exit(126);
        });
        // The build may lie in a folder that user may not enter (a clone in a
        // private temporary folder): the process's own link to its program
        // reaches it all the same.
        program = QStringLiteral("/proc/self/exe");
    }
    session.start(program, QStringList{QLatin1String(kMode)} + steps);
    QStringList reports;
    // One limit for the whole session: time spent in between() counts against it as well.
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
        // Looked at after the lines are read, so the last reports of a session that has ended are
        // not lost.
        if (session.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            session.kill();
            session.waitForFinished(10000);
            reports.append(QStringLiteral("(did not end)"));
            return reports;
        }
        // Comes back on new output, at the end of the process or at the deadline; the checks above
        // tell which it was.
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
    // lchown() changes a link itself, not the file it leads to. Without root nothing needs handing
    // over, since run() then keeps the session under the test's own user.
    if (::geteuid() == 0)
        QCOMPARE(::lchown(native(path).constData(), kSessionUser, kSessionGroup), 0);
}

// The user's own temporary folder can be private to it.
QString homeTemplate()
{
    const QString folder = ::geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath();
    return folder + QStringLiteral("/zlv-prefs-XXXXXX");
}

void prepareHome(const QString &home)
{
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Zelvane")));
    // mkpath() creates the folders as the user running the test, so each level is handed over; the
    // session could not create files in one that stayed root's.
    for (const QString &folder : {home, home + QStringLiteral("/.config"), home + QStringLiteral("/.config/Zelvane")})
        giveToSessionUser(folder);
}

void writeFile(const QString &path, const QByteArray &content)
{
    // A failed check marks the test as failed but returns just from this function, so the caller
    // goes on.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QString linkText(const QString &path)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(native(path).constData(), target, sizeof target);
    // readlink() writes no terminating null; the returned size says where the text ends.
    return size < 0 ? QStringLiteral("(no link)") : QFile::decodeName(QByteArray(target, size));
}

QString looks(const QString &path)
{
    QString text;
    struct stat st {};
    // lstat() describes the link itself, while stat() below follows it. A link whose target is
    // gone therefore reads "link to <target>; no file".
    if (::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        text += QStringLiteral("link to %1; ").arg(linkText(path));
    if (::stat(native(path).constData(), &st) != 0)
        return text + QStringLiteral("no file");
    // The mode is the permission bits in four octal digits: 0100600 from stat() shows as 0600.
    text += QStringLiteral("inode %1, mode %2, %3 bytes, modified %4.%5")
                .arg(st.st_ino)
                .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
                .arg(st.st_size)
                .arg(st.st_mtim.tv_sec)
                .arg(st.st_mtim.tv_nsec);
    // The special kinds return before the open() below, because opening a FIFO for reading would
    // block until a writer comes.
    if (S_ISFIFO(st.st_mode))
        return text + QStringLiteral(", a FIFO");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return text + QStringLiteral(", a device");
    if (!S_ISREG(st.st_mode))
        return text + QStringLiteral(", no regular file");
    QFile file(path);
    text += file.open(QIODevice::ReadOnly) ? QStringLiteral(", content ") + QString::fromUtf8(file.readAll())
                                           : QStringLiteral(", content not readable here");
    return text;
}

QString storedText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(not readable)");
    // Bytes that are not JSON, or whose root is no object, give an empty object and so an empty
    // text.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QStringList items;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        // {"<kind>": <value>}: text as it is, a flag as true or false, a list
        // of texts joined by commas.
        const QJsonObject tagged = it.value().toObject();
        // The kind's name is ignored and the first member taken. An entry that is no object, or an
        // empty one, becomes null and shows as "key=" with nothing after it.
        const QJsonValue value = tagged.isEmpty() ? QJsonValue() : *tagged.constBegin();
        QString shown = value.toString();
        if (value.isBool())
            shown = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isArray())
            shown = value.toVariant().toStringList().join(u',');
        items.append(it.key() + u'=' + shown);
    }
    return items.join(u' ');
}

QStringList writeLeftovers(const QString &folder)
{
    // Takes exactly six letters or digits, or the word lastwrite: Zelvane.json.aB3x9Z matches,
    // Zelvane.json.bak and Zelvane.json itself do not.
    static const QRegularExpression shape(QStringLiteral("^Zelvane\\.json\\.([A-Za-z0-9]{6}|lastwrite)$"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(shape);
}

} // namespace PreferencesSession
