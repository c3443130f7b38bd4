#include "atomicwrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcAtomicWrite, "zelvane.core.atomicwrite")

namespace {

QString notePath(const QString &path)
{
    return path + QLatin1String(".lastwrite");
}

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The only names a write gives its temporary file, and so the only ones a
// note may name: "<file name>.<six letters and digits>", in the same folder.
bool isTemporaryName(const QString &path, const QString &name)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QString fileName = QFileInfo(path).fileName();
    return name.startsWith(fileName) && suffix.match(name.mid(fileName.size())).hasMatch();
}

QString temporaryName(const QString &path)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QFileInfo(path).fileName() + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

struct Note
{
    QString name;
    quint64 inode = 0;
    QByteArray digest;
};

bool writeNote(const QString &path, const Note &note)
{
    QFile file(notePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line =
        QFile::encodeName(note.name) + ' ' + QByteArray::number(note.inode) + ' ' + note.digest + '\n';
    return file.write(line) == line.size() && file.flush();
}

// A note of the earlier form ("<inode> <digest>", no name) names no file.
std::optional<Note> readNote(const QString &path)
{
    QFile file(notePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.read(4096).trimmed().split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    Note note;
    bool ok = false;
    note.name = QFile::decodeName(fields.at(0));
    note.inode = fields.at(1).toULongLong(&ok);
    note.digest = fields.at(2);
    if (!ok || !isTemporaryName(path, note.name))
        return std::nullopt;
    return note;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    // Some file systems cannot sync (EINVAL): the content is still complete.
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

// An unnamed file in the folder (Linux's O_TMPFILE), named later through
// /proc: a write killed before the naming leaves nothing at all. -1 with errno
// EOPNOTSUPP where the file system or the system has no unnamed files.
int openUnnamed(const QByteArray &folder)
{
    static const bool haveProc = QFileInfo::exists(QStringLiteral("/proc/self/fd"));
    if (!haveProc) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace AtomicWrite {

bool replace(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QString folderPath = info.absolutePath();
    if (!QDir().mkpath(folderPath))
        return false;
    const QByteArray folder = QFile::encodeName(folderPath);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    struct stat current {};
    const bool replacing = ::stat(target.constData(), &current) == 0;

    Note note;
    note.digest = digest(bytes);
    QByteArray named;
    const auto namedPath = [&] { return folder + '/' + QFile::encodeName(note.name); };

    Descriptor unnamed(openUnnamed(folder));
    if (unnamed.get() < 0 && errno != EOPNOTSUPP && errno != EISDIR)
        return false;
    // The file keeps the permissions of the one it replaces.
    const auto prepare = [&](int fd) {
        struct stat own {};
        if (replacing)
            ::fchmod(fd, current.st_mode & 07777);
        if (!writeAll(fd, bytes) || ::fstat(fd, &own) != 0)
            return false;
        note.inode = quint64(own.st_ino);
        return true;
    };

    if (unnamed.get() >= 0) {
        if (!prepare(unnamed.get()))
            return false;
        const QByteArray source = "/proc/self/fd/" + QByteArray::number(unnamed.get());
        for (int attempt = 0; attempt < 16 && named.isEmpty(); ++attempt) {
            note.name = temporaryName(path);
            struct stat taken {};
            if (::lstat(namedPath().constData(), &taken) == 0)
                continue;
            // The note comes first: the file never has a name no note gives.
            if (!writeNote(path, note))
                break;
            if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, namedPath().constData(), AT_SYMLINK_FOLLOW) == 0)
                named = namedPath();
            else if (errno != EEXIST)
                break;
        }
    } else {
        // Without unnamed files the temporary file has its name from the
        // start, and the note follows at once: a kill in between leaves it.
        for (int attempt = 0; attempt < 16 && named.isEmpty(); ++attempt) {
            note.name = temporaryName(path);
            const Descriptor file(::open(namedPath().constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666));
            if (file.get() < 0 && errno == EEXIST)
                continue;
            struct stat own {};
            bool ready = file.get() >= 0 && ::fstat(file.get(), &own) == 0;
            if (ready) {
                note.inode = quint64(own.st_ino);
                ready = writeNote(path, note) && prepare(file.get());
            }
            if (!ready) {
                if (file.get() >= 0)
                    ::unlink(namedPath().constData());
                break;
            }
            named = namedPath();
        }
    }
    if (named.isEmpty()) {
        QFile::remove(notePath(path));
        return false;
    }
    if (::rename(named.constData(), target.constData()) != 0) {
        const int error = errno;
        qCWarning(lcAtomicWrite) << "could not replace" << path << ::strerror(error);
        ::unlink(named.constData());
        QFile::remove(notePath(path));
        return false;
    }
    // The temporary name is gone with the rename: nothing is left to remove.
    QFile::remove(notePath(path));
    return true;
}

void removeLeftover(const QString &path)
{
    if (!QFile::exists(notePath(path)))
        return;
    if (const auto note = readNote(path)) {
        const QByteArray leftover = QFile::encodeName(QFileInfo(path).absolutePath() + u'/' + note->name);
        Descriptor fd(::open(leftover.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat found {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &found) == 0 && S_ISREG(found.st_mode) && found.st_nlink == 1
            && quint64(found.st_ino) == note->inode) {
            QFile file;
            if (file.open(fd.get(), QIODevice::ReadOnly) && digest(file.readAll()) == note->digest
                && ::unlink(leftover.constData()) != 0)
                qCWarning(lcAtomicWrite) << "could not remove a temporary file" << note->name;
        }
    }
    // What the note named is handled: it must not name a file made later.
    QFile::remove(notePath(path));
}

} // namespace AtomicWrite
