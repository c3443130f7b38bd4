#include "preferences.h"

#include "atomicwrite.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcPrefs, "zelvane.core.preferences")

// File form: one JSON object; each setting is {"<kind>": <value>}. Integers are
// written as decimal text so 64-bit values survive; non-finite reals as text,
// since JSON has no literal for them. Data that is valid UTF-8 is kept as text
// so the file stays readable.
namespace {

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes); // decoding is lazy until converted
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

QJsonValue encodeReal(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return v;
}

QJsonObject tagged(const char *kind, const QJsonValue &value)
{
    return QJsonObject{{QLatin1String(kind), value}};
}

QJsonObject encode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return tagged("none", true);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (isUtf8(bytes))
            return tagged("data", QString::fromUtf8(bytes));
        return tagged("data64", QString::fromLatin1(bytes.toBase64()));
    }
    case QMetaType::QString:
        return tagged("text", value.toString());
    case QMetaType::Bool:
        return tagged("flag", value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
        return tagged("int", QString::number(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return tagged("uint", QString::number(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return tagged("real", encodeReal(value.toDouble()));
    case QMetaType::QStringList: {
        QJsonArray items;
        for (const QString &s : value.toStringList())
            items.append(s);
        return tagged("texts", items);
    }
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant &v : value.toList())
            items.append(encode(v));
        return tagged("list", items);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject members;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.insert(it.key(), encode(it.value()));
        return tagged("map", members);
    }
    default: {
        // Kinds the app does not write itself still round-trip unchanged.
        QByteArray raw;
        QDataStream out(&raw, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << value;
        return tagged("variant", QString::fromLatin1(raw.toBase64()));
    }
    }
}

std::optional<double> decodeReal(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    const QString s = v.toString();
    if (s == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (s == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (s == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Anything malformed gives nullopt; the caller drops that one setting only. A
// list or dictionary keeps the items that do read; `lossy` is set whenever
// anything, whole value or single item, was left out.
std::optional<QVariant> decode(const QJsonValue &json, bool &lossy)
{
    const QJsonObject obj = json.toObject();
    if (obj.size() != 1)
        return std::nullopt;
    const QString kind = obj.constBegin().key();
    const QJsonValue v = obj.constBegin().value();

    if (kind == QLatin1String("none"))
        return QVariant();
    if (kind == QLatin1String("data") && v.isString())
        return QVariant(v.toString().toUtf8());
    if (kind == QLatin1String("data64") && v.isString()) {
        auto result = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        return QVariant(result.decoded);
    }
    if (kind == QLatin1String("text") && v.isString())
        return QVariant(v.toString());
    if (kind == QLatin1String("flag") && v.isBool())
        return QVariant(v.toBool());
    if (kind == QLatin1String("int") && v.isString()) {
        bool ok = false;
        const qlonglong n = v.toString().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (kind == QLatin1String("uint") && v.isString()) {
        bool ok = false;
        const qulonglong n = v.toString().toULongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (kind == QLatin1String("real")) {
        const auto d = decodeReal(v);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    // One bad item must not cost the others: a list of 100 favourites with
    // one number in it still reads as the 100 texts.
    if (kind == QLatin1String("texts") && v.isArray()) {
        QStringList items;
        for (const QJsonValue &item : v.toArray()) {
            if (item.isString())
                items.append(item.toString());
            else
                lossy = true;
        }
        return QVariant(items);
    }
    if (kind == QLatin1String("list") && v.isArray()) {
        QVariantList items;
        for (const QJsonValue &item : v.toArray()) {
            if (auto decoded = decode(item, lossy))
                items.append(*decoded);
            else
                lossy = true;
        }
        return QVariant(items);
    }
    if (kind == QLatin1String("map") && v.isObject()) {
        QVariantMap map;
        const QJsonObject members = v.toObject();
        for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
            if (auto decoded = decode(it.value(), lossy))
                map.insert(it.key(), *decoded);
            else
                lossy = true;
        }
        return QVariant(map);
    }
    if (kind == QLatin1String("variant") && v.isString()) {
        auto raw = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
        if (!raw)
            return std::nullopt;
        QDataStream in(raw.decoded);
        in.setVersion(QDataStream::Qt_6_4);
        QVariant value;
        in >> value;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// QSettings rewrites the whole file from what it could read, so a file that did
// not read in full is copied aside first instead of being silently replaced. Every damaged
// version gets a name of its own ("….unreadable", "….unreadable-2", …); a copy
// is never overwritten, and bytes already kept are not kept twice. True once
// the copy is complete on the disk: only then may the file be replaced. The
// copy is readable by no one the file was not readable by (it holds what the
// file held: the parental PIN's hash, the profiles).
bool keepUnreadableCopy(const QString &fileName, const QByteArray &bytes, mode_t mode)
{
    const QByteArray base = QFile::encodeName(fileName) + ".unreadable";
    for (int n = 1; n < 10000; ++n) {
        const QByteArray name = n == 1 ? base : base + '-' + QByteArray::number(n);
        const RegularFile::Opened copy = RegularFile::open(name, O_RDONLY | O_NOFOLLOW);
        if (copy.found == RegularFile::Found::Regular) {
            if (copy.status.st_size == bytes.size() && RegularFile::readAll(copy.fd) == bytes)
                return true;
            continue;
        }
        if (copy.found == RegularFile::Found::Other)
            continue;
        // A copy that appears meanwhile is left as it is.
        if (RegularFile::createComplete(name, bytes, mode))
            return true;
        break;
    }
    const int error = errno;
    qCWarning(lcPrefs) << "could not keep a copy of the unreadable preferences file:" << ::strerror(error);
    return false;
}

enum class Reading { Complete, Partial, Unparsed };

// Partial: a value, whole or some of its items, did not read; the rest did.
Reading parseFile(const QByteArray &bytes, QSettings::SettingsMap &map)
{
    // A file of no bytes holds no settings, as QSettings read it: nothing to
    // report and nothing to keep aside.
    if (bytes.isEmpty())
        return Reading::Complete;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcPrefs) << "preferences file is not readable:" << error.errorString();
        return Reading::Unparsed;
    }
    const QJsonObject root = doc.object();
    Reading result = Reading::Complete;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        bool partly = false;
        auto value = decode(it.value(), partly);
        if (value)
            map.insert(it.key(), *value);
        if (!value || partly) {
            qCWarning(lcPrefs) << "preference did not read in full:" << it.key();
            result = Reading::Partial;
        }
    }
    return result;
}

// The file form for QSettings, which reads a file as a new start would.
bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    const Reading result = parseFile(bytes, map);
    // The next write replaces the file with what was read: what did not read
    // would be gone for good.
    auto *file = qobject_cast<QFile *>(&device);
    struct stat st {};
    if (result != Reading::Complete && file && ::fstat(file->handle(), &st) == 0)
        keepUnreadableCopy(file->fileName(), bytes, st.st_mode);
    return result != Reading::Unparsed;
}

QByteArray encodeFile(const QSettings::SettingsMap &map)
{
    QJsonObject root;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray bytes = encodeFile(map);
    return device.write(bytes) == bytes.size();
}

} // namespace


namespace Preferences {

Store::Store(QString fileName)
    : m_fileName(std::move(fileName))
{
    // Made before the store, so that it outlives the store's write at exit.
    Q_UNUSED(lcPrefs());
    {
        QLockFile lock(m_fileName + QLatin1String(".lock"));
        // Under the lock: another running instance's write is never cut.
        if (lock.tryLock(2000))
            AtomicWrite::removeLeftover(m_fileName);
    }
    const QMutexLocker locker(&m_mutex);
    readFile();
    keepOwedCopy();
}

Store::~Store()
{
    sync();
}

namespace {
// The file's identity and version: another inode, size or change time means
// someone else wrote it.
template <typename Stamp>
Stamp stampFrom(int result, const struct stat &st)
{
    if (result != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
} // namespace

Store::Stamp Store::stampOf(const QString &path)
{
    struct stat st {};
    return stampFrom<Stamp>(::stat(QFile::encodeName(path).constData(), &st), st);
}

// The mutex is held. A file that is there but does not read leaves what was
// read before: its values read on (the parental lock's among them), and a
// removal of one of them is recorded, until the file reads again.
void Store::readFile()
{
    const bool failedBefore = std::exchange(m_readFailed, false);
    const RegularFile::Opened file = RegularFile::open(QFile::encodeName(m_fileName), O_RDONLY);
    // Only a file that is not there (or a link to nothing yet) reads as empty.
    if (file.found == RegularFile::Found::Nothing) {
        m_stored.clear();
        m_stamp = {};
        return;
    }
    std::optional<QByteArray> bytes;
    if (file.found == RegularFile::Found::Regular)
        bytes = RegularFile::readAll(file.fd);
    if (!bytes) {
        m_stamp = {};
        if (!failedBefore)
            qCWarning(lcPrefs) << "could not read the preferences file; changes are kept until it reads:"
                               << (file.error ? ::strerror(file.error) : "not a regular file");
        m_readFailed = true;
        setStatus(QSettings::AccessError);
        return;
    }
    // The stamp of what is read, not of whatever the name holds a moment later.
    m_stamp = stampFrom<Stamp>(0, file.status);
    m_stored.clear();
    const Reading result = parseFile(*bytes, m_stored);
    if (result == Reading::Unparsed)
        setStatus(QSettings::FormatError);
    // The next write replaces the file with what was read: what did not read
    // is kept aside first, or the file is not replaced.
    if (result != Reading::Complete)
        m_copyOwed = true;
}

// The mutex is held. Keeps the file as it is now aside when a copy is owed;
// false while it cannot be (the file is then not written over).
bool Store::keepOwedCopy()
{
    if (!m_copyOwed)
        return true;
    const RegularFile::Opened file = RegularFile::open(QFile::encodeName(m_fileName), O_RDONLY);
    std::optional<QByteArray> bytes;
    if (file.found == RegularFile::Found::Regular)
        bytes = RegularFile::readAll(file.fd);
    if (file.found == RegularFile::Found::Nothing
        || (bytes && keepUnreadableCopy(m_fileName, *bytes, file.status.st_mode))) {
        m_copyOwed = false;
        return true;
    }
    setStatus(QSettings::AccessError);
    return false;
}

void Store::keepFileAside()
{
    const QMutexLocker locker(&m_mutex);
    m_copyOwed = true;
    keepOwedCopy();
}

// The mutex is held.
void Store::setStatus(QSettings::Status status)
{
    if (m_status == QSettings::NoError)
        m_status = status;
}

QSettings::Status Store::status() const
{
    const QMutexLocker locker(&m_mutex);
    return m_status;
}

QVariant Store::value(const QString &key, const QVariant &defaultValue) const
{
    const QMutexLocker locker(&m_mutex);
    if (const auto it = m_changed.constFind(key); it != m_changed.cend())
        return *it;
    if (m_removed.contains(key))
        return defaultValue;
    return m_stored.value(key, defaultValue);
}

bool Store::contains(const QString &key) const
{
    const QMutexLocker locker(&m_mutex);
    return m_changed.contains(key) || (!m_removed.contains(key) && m_stored.contains(key));
}

QStringList Store::allKeys() const
{
    const QMutexLocker locker(&m_mutex);
    QStringList keys;
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
        if (!m_removed.contains(it.key()) && !m_changed.contains(it.key()))
            keys.append(it.key());
    }
    keys.append(m_changed.keys());
    keys.sort();
    return keys;
}

void Store::setValue(const QString &key, const QVariant &value)
{
    const QMutexLocker locker(&m_mutex);
    m_removed.remove(key);
    m_changed.insert(key, value);
    requestWrite();
}

// As with QSettings, only a key this process read or wrote is removed from the
// file: one it never saw may be another instance's, written meanwhile.
void Store::remove(const QString &key)
{
    const QMutexLocker locker(&m_mutex);
    m_changed.remove(key);
    if (m_stored.contains(key))
        m_removed.insert(key);
    requestWrite();
}

void Store::clear()
{
    const QMutexLocker locker(&m_mutex);
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        m_removed.insert(it.key());
    m_changed.clear();
    requestWrite();
}

// The mutex is held. A write when the event loop of the application's thread
// comes round, once for any number of changes before it.
void Store::requestWrite()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (m_writeRequested || !app)
        return;
    m_writeRequested = true;
    QMetaObject::invokeMethod(app, [this] { sync(); }, Qt::QueuedConnection);
}

void Store::sync()
{
    const QMutexLocker locker(&m_mutex);
    m_writeRequested = false;
    if (m_changed.isEmpty() && m_removed.isEmpty()) {
        if (stampOf(m_fileName) != m_stamp) {
            readFile();
            keepOwedCopy();
        }
        return;
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QLockFile lock(m_fileName + QLatin1String(".lock"));
    if (!lock.tryLock(10000)) {
        qCWarning(lcPrefs) << "the preferences file stays locked; changes are kept for the next write";
        setStatus(QSettings::AccessError);
        return;
    }
    // Another process wrote meanwhile: the changes made here go on top of its.
    // A file that did not open is tried again each time: a chmod that makes
    // it readable changes none of the stamp.
    if (m_readFailed || stampOf(m_fileName) != m_stamp)
        readFile();
    // What could not be read is never written over, nor what did not read in
    // full before it is kept aside: the changes wait here meanwhile.
    if (m_readFailed) {
        setStatus(QSettings::AccessError);
        return;
    }
    if (!keepOwedCopy())
        return;
    QSettings::SettingsMap merged = m_stored;
    for (const QString &key : std::as_const(m_removed))
        merged.remove(key);
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
        merged.insert(it.key(), it.value());
    if (!AtomicWrite::replace(m_fileName, encodeFile(merged))) {
        qCWarning(lcPrefs) << "could not write the preferences file; changes are kept for the next write";
        setStatus(QSettings::AccessError);
        return;
    }
    m_stored = std::move(merged);
    m_changed.clear();
    m_removed.clear();
    m_stamp = stampOf(m_fileName);
}

QSettings::Format format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

Store &store()
{
    // Where QSettings keeps a user's file of this format and names.
    static Store instance(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QLatin1String("/Zelvane/Zelvane.json"));
    return instance;
}

void sync()
{
    store().sync();
}

void replaceValue(const QString &key, const QVariant &value, bool lossy)
{
    if (lossy)
        store().keepFileAside();
    store().setValue(key, value);
}

} // namespace Preferences
