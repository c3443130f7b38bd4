#pragma once

#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QVariant>

// The preferences store: one JSON file in which every value carries its kind
// (data, text, flag, integer, real, list, dictionary), so a value reads back
// as the kind it was written with after a restart.
namespace Preferences {

// Works as QSettings does over the file: changes are written when the event
// loop comes round, on sync() and at exit; every write first reads the file
// again when another process changed it, then puts the changes made here on
// top, under the file's lock file. It writes the file itself rather than
// through QSettings, whose temporary file only gets its name inside Qt at the
// moment of its rename: a name nothing could note beforehand, so nothing could
// later tell that file from one a user made (see atomicwrite.h).
//
// Reads are safe from any thread; the thread that syncs writes (the main
// thread, in the app).
class Store
{
public:
    explicit Store(QString fileName);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    [[nodiscard]] QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    [[nodiscard]] bool contains(const QString &key) const;
    // Every key, in order.
    [[nodiscard]] QStringList allKeys() const;
    void setValue(const QString &key, const QVariant &value);
    // Both remove from the file only keys this process read or wrote there.
    void remove(const QString &key);
    void clear();
    // Writes pending changes now, and reads the file again when it changed.
    void sync();
    // Keeps the file as it is on disk aside ("….unreadable"), as a file that
    // did not read in full is; until that copy is complete on disk, the file
    // is not written over.
    void keepFileAside();
    [[nodiscard]] QString fileName() const { return m_fileName; }
    // The first error met: FormatError for a file that did not read,
    // AccessError for one that could not be read or written. A file that
    // could not be read (or is no regular file) is never written; the changes
    // are kept in memory, and the values read before still read, until a read
    // of it succeeds. Nor is a file that did not read in full written before a
    // copy of it is kept aside.
    [[nodiscard]] QSettings::Status status() const;

private:
    struct Stamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp &) const = default;
    };
    [[nodiscard]] static Stamp stampOf(const QString &path);
    void readFile();
    bool keepOwedCopy();
    void requestWrite();
    void setStatus(QSettings::Status status);

    const QString m_fileName;
    mutable QMutex m_mutex;
    // What the file held when last read or written, and the changes since.
    QSettings::SettingsMap m_stored;
    QSettings::SettingsMap m_changed;
    QSet<QString> m_removed;
    Stamp m_stamp;
    // The file is there but did not open when last read (or is no regular
    // file): nothing is written over it until a read succeeds.
    bool m_readFailed = false;
    // What the file holds must be kept aside before it is replaced: it did not
    // read in full, or a value that did not is being replaced.
    bool m_copyOwed = false;
    QSettings::Status m_status = QSettings::NoError;
    bool m_writeRequested = false;
};

// The one store of the process ("Zelvane/Zelvane.json" in the user's XDG
// config folder). Its first use removes what a write killed midway left.
[[nodiscard]] Store &store();
// Writes pending changes to disk now (the store otherwise defers it).
void sync();
// The file form as a QSettings format, for reading the file as a new start would.
[[nodiscard]] QSettings::Format format();
// Stores the value under the key. `lossy`: the value it replaces did not read
// in full (a value of another kind, or items left out); the file as it is on
// disk is then kept aside first, the way a file that did not read in full is
// kept, so what did not read is not lost for good.
void replaceValue(const QString &key, const QVariant &value, bool lossy);
} // namespace Preferences
