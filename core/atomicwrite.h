#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file whole: the new content goes to a temporary file beside it,
// which is renamed over the file once complete, so a reader sees the old file
// or the new one, never a part. The folder is flushed after the rename, so the
// new name survives a power cut.
//
// A file that is a symbolic link is written through it, as QSaveFile did: the
// chain of links is followed to its end (which need not exist yet), that file
// is replaced, and the links stay. A file that may not be written (its mode,
// its owner, a read-only mount), or that is not a regular file (a FIFO, a
// device), is left as it is, though its folder would let a rename replace it.
//
// A process killed between the temporary file's naming and its rename leaves
// that file behind. So, before the temporary file gets its name, the write
// notes that exact name (with its inode and a digest of its content) in
// "<file>.lastwrite" beside the file written, and removes the note once the
// rename is done; the next start, or the next write, removes the file the
// note names, and nothing else. A name that a write no longer holds (its
// rename done) can match no file a user made beside it: a copy, a hard link,
// or the file itself moved aside under any name.
//
// Callers hold the file's lock file across each call.
namespace AtomicWrite {

[[nodiscard]] bool replace(const QString &path, const QByteArray &bytes);

// Removes what the unfinished write noted for this file (or for the end of
// its chain of links) left behind: the file of the noted name, when it is
// still a regular file of one link with the noted inode and content. Drops
// the note in every case.
void removeLeftover(const QString &path);

} // namespace AtomicWrite
