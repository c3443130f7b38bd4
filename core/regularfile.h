#pragma once

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

// The one rule for what the preferences store opens, reads and replaces, and
// for what the cleanup after a killed write removes: regular files only.
// Whatever else stands under a name (a FIFO, a device, a folder, a socket) is
// never opened and never replaced: opening a FIFO waits for a writer, and
// opening a device can act on it. Paths are the kernel's bytes.
namespace RegularFile {

enum class Found {
    Nothing, // no file under the name (nor at the end of its links)
    Regular, // a regular file, opened
    Other,   // something else, or a file that could not be looked up or opened
};

// What stands under a name, open when it is a regular file. Closes with itself.
class Opened
{
public:
    Opened() = default;
    ~Opened();
    Opened(Opened &&other) noexcept;
    Opened &operator=(Opened &&) = delete;
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;

    Found found = Found::Other;
    int fd = -1;
    // The file's status, for a regular file.
    struct stat status {};
    // Why it is Other: the errno of the look-up or the open, or 0 when the
    // name holds something that is not a regular file.
    int error = 0;
};

// Looks the name up (through its links, unless `flags` has O_NOFOLLOW) and
// opens it with `flags` (O_RDONLY or O_WRONLY) only when it is a regular file.
// The open never waits, and it must reach the very file looked up.
[[nodiscard]] Opened open(const QByteArray &path, int flags);

// The rest of the file's content; nullopt on a read error or when there is more
// than `limit` bytes.
[[nodiscard]] std::optional<QByteArray> readAll(int fd, qsizetype limit = -1);

// Every byte written, short writes and interruptions retried.
[[nodiscard]] bool writeAll(int fd, const QByteArray &bytes);

// The content on the disk, not only in the kernel's cache.
[[nodiscard]] bool syncData(int fd);

// Makes a new file under `path` (never replacing or following anything that is
// there), with `bytes` and with permissions no wider than `mode`. True only
// once every byte is on the disk and the name is flushed into its folder;
// otherwise nothing is left under the name.
[[nodiscard]] bool createComplete(const QByteArray &path, const QByteArray &bytes, mode_t mode);

// Flushes a folder, so a name made, renamed or removed in it survives a power
// cut. A folder that does not flush is logged.
void flushFolder(const QByteArray &folder);

[[nodiscard]] QByteArray folderOf(const QByteArray &path);

} // namespace RegularFile
