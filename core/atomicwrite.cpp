#include "atomicwrite.h"

#include "regularfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcAtomicWrite, "zelvane.core.atomicwrite")

// Paths are handled as the kernel's bytes: a link's target is whatever bytes
// it holds, which need not decode.
namespace {

using RegularFile::folderOf;

// As many links as QSaveFile followed; a longer chain is taken for a loop.
constexpr int kMaxLinks = 128;
// A note is one short line; anything longer is not one.
constexpr qsizetype kMaxNote = 4096;

QByteArray notePath(const QByteArray &file)
{
    return file + ".lastwrite";
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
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

// Where a chain of symbolic links ends: the path itself when it is no link.
// The end may not exist yet (the first write through a new link); a chain
// longer than kMaxLinks, or one that cannot be read, gives nothing.
std::optional<QByteArray> endOfLinks(const QByteArray &path)
{
    QByteArray current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0)
            return errno == ENOENT ? std::optional<QByteArray>(current) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(current.constData(), target, sizeof target);
        if (size <= 0 || size_t(size) >= sizeof target)
            return std::nullopt;
        const QByteArray next(target, size);
        // A relative target counts from the link's own folder.
        current = next.startsWith('/') ? next : folderOf(current) + '/' + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The only names a write gives its temporary file, and so the only ones a
// note may name: "<file name>.<six letters and digits>", in the same folder.
// Anchored at the very end: a plain "$" would let a trailing newline through.
bool isTemporaryName(const QByteArray &fileName, const QByteArray &name)
{
    static const QRegularExpression suffix(QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9]{6}")));
    return name.startsWith(fileName) && suffix.match(QString::fromLatin1(name.mid(fileName.size()))).hasMatch();
}

QByteArray temporaryName(const QByteArray &fileName)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = fileName + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

struct Note
{
    QByteArray name;
    quint64 inode = 0;
    QByteArray digest;
};

// The note is always a file of its own: whatever stands under its name (a
// link, a FIFO, another write's note) is replaced, never written through, so
// a note can neither change a file elsewhere nor hold the write.
bool writeNote(const QByteArray &file, const Note &note)
{
    const QByteArray path = notePath(file);
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return false;
    const Descriptor fd(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    const QByteArray line = note.name + ' ' + QByteArray::number(note.inode) + ' ' + note.digest + '\n';
    return fd.get() >= 0 && RegularFile::writeAll(fd.get(), line);
}

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDigest(const QByteArray &text)
{
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Exactly one line, "<name> <inode> <digest>\n", the name being one the write
// of `file` could have given. The name may hold spaces (the file's own name
// can), so the two numbers are taken from the end. A note of the earlier form
// ("<inode> <digest>", no name) names no file.
std::optional<Note> parseNote(const QByteArray &text, const QByteArray &file)
{
    if (!text.endsWith('\n') || text.count('\n') != 1)
        return std::nullopt;
    const QByteArray line = text.chopped(1);
    const qsizetype second = line.lastIndexOf(' ');
    const qsizetype first = second > 0 ? line.lastIndexOf(' ', second - 1) : -1;
    if (first <= 0)
        return std::nullopt;
    Note note;
    note.name = line.left(first);
    const QByteArray inode = line.mid(first + 1, second - first - 1);
    note.digest = line.mid(second + 1);
    bool ok = false;
    note.inode = inode.toULongLong(&ok);
    if (!ok || !isDigits(inode) || !isDigest(note.digest) || !isTemporaryName(nameOf(file), note.name))
        return std::nullopt;
    return note;
}

// Only a regular file is read: a note could be anything a user or a tool put
// under its name, and opening a FIFO would hold the start for good.
std::optional<Note> readNote(const QByteArray &file)
{
    const RegularFile::Opened note = RegularFile::open(notePath(file), O_RDONLY | O_NOFOLLOW);
    if (note.found != RegularFile::Found::Regular)
        return std::nullopt;
    const auto text = RegularFile::readAll(note.fd, kMaxNote);
    return text ? parseNote(*text, file) : std::nullopt;
}

// Whether `path` is still the file the note describes: a regular file of one
// link (the name itself, not a link to it), with the noted inode and content.
bool isNotedFile(const QByteArray &path, const Note &note)
{
    const RegularFile::Opened file = RegularFile::open(path, O_RDONLY | O_NOFOLLOW);
    if (file.found != RegularFile::Found::Regular || file.status.st_nlink != 1
        || quint64(file.status.st_ino) != note.inode)
        return false;
    const auto content = RegularFile::readAll(file.fd);
    return content && digest(*content) == note.digest;
}

void removeNoted(const QByteArray &file)
{
    const QByteArray note = notePath(file);
    struct stat st {};
    if (::lstat(note.constData(), &st) != 0)
        return;
    if (const auto noted = readNote(file)) {
        const QByteArray leftover = folderOf(file) + '/' + noted->name;
        if (isNotedFile(leftover, *noted) && ::unlink(leftover.constData()) != 0)
            qCWarning(lcAtomicWrite) << "could not remove a temporary file" << QFile::decodeName(noted->name);
    }
    // What the note named is handled: it must not name a file made later.
    ::unlink(note.constData());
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

} // namespace

namespace AtomicWrite {

bool replace(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const auto end = endOfLinks(QFile::encodeName(info.absoluteFilePath()));
    if (!end) {
        const int error = errno;
        qCWarning(lcAtomicWrite) << "could not follow the links of" << path << ::strerror(error);
        return false;
    }
    const QByteArray &target = *end;
    const QByteArray folder = folderOf(target);
    // Only a regular file is replaced, and only one that opens for writing, as
    // QSettings asked before it wrote (nothing is written through this open).
    // A name with nothing under it yet is made.
    const RegularFile::Opened current = RegularFile::open(target, O_WRONLY);
    const bool replacing = current.found == RegularFile::Found::Regular;
    if (current.found == RegularFile::Found::Other) {
        qCWarning(lcAtomicWrite) << "may not write" << QFile::decodeName(target)
                                 << (current.error ? ::strerror(current.error) : "(not a regular file)");
        return false;
    }
    // What a write of this file killed earlier left (another instance's, its
    // lock taken over since) is removed before its note is replaced.
    removeNoted(target);

    Note note;
    note.digest = digest(bytes);
    QByteArray named;
    const auto namedPath = [&] { return folder + '/' + note.name; };

    Descriptor unnamed(openUnnamed(folder));
    if (unnamed.get() < 0 && errno != EOPNOTSUPP && errno != EISDIR)
        return false;
    // The file keeps the permissions of the one it replaces.
    const auto prepare = [&](int fd) {
        struct stat own {};
        if (replacing)
            ::fchmod(fd, current.status.st_mode & 07777);
        if (!RegularFile::writeAll(fd, bytes) || !RegularFile::syncData(fd) || ::fstat(fd, &own) != 0)
            return false;
        note.inode = quint64(own.st_ino);
        return true;
    };

    if (unnamed.get() >= 0) {
        if (!prepare(unnamed.get()))
            return false;
        const QByteArray source = "/proc/self/fd/" + QByteArray::number(unnamed.get());
        for (int attempt = 0; attempt < 16 && named.isEmpty(); ++attempt) {
            note.name = temporaryName(nameOf(target));
            struct stat taken {};
            if (::lstat(namedPath().constData(), &taken) == 0)
                continue;
            // The note comes first: the file never has a name no note gives.
            if (!writeNote(target, note))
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
            note.name = temporaryName(nameOf(target));
            const Descriptor file(::open(namedPath().constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666));
            if (file.get() < 0 && errno == EEXIST)
                continue;
            struct stat own {};
            bool ready = file.get() >= 0 && ::fstat(file.get(), &own) == 0;
            if (ready) {
                note.inode = quint64(own.st_ino);
                ready = writeNote(target, note) && prepare(file.get());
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
        ::unlink(notePath(target).constData());
        return false;
    }
    if (::rename(named.constData(), target.constData()) != 0) {
        const int error = errno;
        qCWarning(lcAtomicWrite) << "could not replace" << path << ::strerror(error);
        ::unlink(named.constData());
        ::unlink(notePath(target).constData());
        return false;
    }
    // Until the folder is on the disk, a power cut can bring the old file
    // back under the name; the new one is in place either way, so a folder
    // that does not flush is only logged.
    RegularFile::flushFolder(folder);
    // The temporary name is gone with the rename: nothing is left to remove.
    ::unlink(notePath(target).constData());
    return true;
}

void removeLeftover(const QString &path)
{
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    removeNoted(file);
    // A write through a link noted its file beside the link's end.
    if (const auto end = endOfLinks(file); end && *end != file)
        removeNoted(*end);
}

} // namespace AtomicWrite
