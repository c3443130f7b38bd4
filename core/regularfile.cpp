/*
 * Opens, reads and creates files through POSIX calls, with care that only regular files are opened
 * and that new files are complete. open() checks a path before and after opening it and returns an
 * Opened, which owns the descriptor; readAll and writeAll then work on a plain descriptor they do
 * not close. createComplete joins writing, syncing and closing, removes the file if one of them
 * fails, and flushes the folder last.
 */
#include "regularfile.h"

#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcRegularFile, "zelvane.core.regularfile")

namespace RegularFile {

Opened::~Opened()
{
    if (fd >= 0)
        ::close(fd);
}

// The source is left with -1, so only one of the two objects closes the descriptor.
Opened::Opened(Opened &&other) noexcept
    : found(other.found)
    , fd(std::exchange(other.fd, -1))
    , status(other.status)
    , error(other.error)
{
}

Opened open(const QByteArray &path, int flags)
{
    Opened result;
    // Decided before anything is opened: a device's open alone can act.
    struct stat seen {};
    // With O_NOFOLLOW the link itself is looked at, so it fails the regular file test below;
    // otherwise its target is.
    const int looked = (flags & O_NOFOLLOW) ? ::lstat(path.constData(), &seen) : ::stat(path.constData(), &seen);
    if (looked != 0) {
        result.error = errno;
        result.found = result.error == ENOENT ? Found::Nothing : Found::Other;
        return result;
    }
    if (!S_ISREG(seen.st_mode))
        return result;
    // Non-blocking: what the name holds may change between the look-up and
    // the open; fstat then tells.
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat opened {};
    // Device and inode together identify a file. If the name was given to another file after the
    // look-up, they differ and the descriptor is closed unused.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev
        || opened.st_ino != seen.st_ino) {
        ::close(fd);
        return result;
    }
    result.found = Found::Regular;
    result.fd = fd;
    result.status = opened;
    return result;
}

// Reads from the descriptor's current position to the end; a negative limit means none. With a
// limit of 16384, a file of exactly that size is returned, and one byte more gives nullopt rather
// than a shortened text.
std::optional<QByteArray> readAll(int fd, qsizetype limit)
{
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (limit >= 0 && bytes.size() + n > limit))
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(chunk, n);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 6 of 10 are taken, the next round offers the
        // other 4.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

bool syncData(int fd)
{
    // Some file systems cannot sync (EINVAL): what was written is all there.
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

// The mask on the mode drops execute and special bits, so 0755 becomes 0644 before the umask
// applies.
bool createComplete(const QByteArray &path, const QByteArray &bytes, mode_t mode)
{
    // O_EXCL: a file that is there, or a link, is neither replaced nor followed.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0666);
    if (fd < 0)
        return false;
    // A full disk may show only at the sync or the close.
    bool complete = writeAll(fd, bytes) && syncData(fd);
    // close stands first so that it runs even when the writing failed.
    complete = ::close(fd) == 0 && complete;
    if (!complete) {
        // unlink can change errno, and the caller should see why the file was not completed.
        const int error = errno;
        ::unlink(path.constData());
        errno = error;
        return false;
    }
    // The new name is an entry of the folder, which needs its own sync. A failure there is logged,
    // and the file still counts as created.
    flushFolder(folderOf(path));
    return true;
}

void flushFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fsync(fd) == 0) {
        ::close(fd);
        return;
    }
    // Saved before close, which could overwrite it.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    qCWarning(lcRegularFile) << "could not flush the folder" << QFile::decodeName(folder) << ::strerror(error);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives "." above.
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace RegularFile
