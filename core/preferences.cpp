#include "preferences.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <optional>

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
// is never overwritten, and bytes already kept are not kept twice.
void keepUnreadableCopy(QIODevice &device, const QByteArray &bytes)
{
    auto *file = qobject_cast<QFile *>(&device);
    if (!file)
        return;
    const QString base = file->fileName() + QLatin1String(".unreadable");
    for (int n = 1; n < 10000; ++n) {
        QFile copy(n == 1 ? base : base + u'-' + QString::number(n));
        if (copy.exists()) {
            if (copy.open(QIODevice::ReadOnly) && copy.size() == bytes.size() && copy.readAll() == bytes)
                return;
            continue;
        }
        // NewOnly: a copy that appeared meanwhile is left as it is.
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (copy.write(bytes) == bytes.size())
                return;
            copy.remove();
        }
        break;
    }
    qCWarning(lcPrefs) << "could not keep a copy of the unreadable preferences file";
}

// A write of the store goes to a file of its own that is renamed over the store
// at the end (QSaveFile: an unnamed file linked as "<store>.XXXXXX", six random
// letters and digits, just before the rename; a file of that name from the
// start where unnamed files are not supported). A process killed before the
// rename leaves that file behind, and its name alone does not tell it from a
// copy someone made: so each write notes the file it goes to (its inode) and a
// digest of what it holds, and only a file matching that note is ever removed.
// The note lives only until the write has reached its rename: after that the
// file is the store, and once the user moves it aside (`mv`, which keeps inode
// and content) it would match the note.
QString lastWriteNote(const QString &storeName)
{
    return storeName + QLatin1String(".lastwrite");
}

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A note written since the store was last settled (main thread only).
bool s_writeNoted = false;

void noteWrite(QIODevice &device, const QByteArray &bytes)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    struct stat target {};
    if (!file || file->handle() < 0 || ::fstat(file->handle(), &target) != 0)
        return;
    QFile note(lastWriteNote(file->fileName()));
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        note.write(QByteArray::number(quint64(target.st_ino)) + ' ' + digest(bytes) + '\n');
        s_writeNoted = true;
    }
}

struct WriteNote
{
    quint64 inode = 0;
    QByteArray digest;
};

std::optional<WriteNote> readWriteNote(const QString &storeName)
{
    QFile note(lastWriteNote(storeName));
    if (!note.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = note.readAll().trimmed().split(' ');
    bool ok = false;
    const quint64 inode = fields.size() == 2 ? fields.at(0).toULongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return WriteNote{inode, fields.at(1)};
}

// The noted write reached its rename when its file is the store now.
bool renamedOverStore(const QString &storeName, const WriteNote &note)
{
    struct stat current {};
    return ::stat(QFile::encodeName(storeName).constData(), &current) == 0 && quint64(current.st_ino) == note.inode;
}

// After a sync: a write that reached its rename leaves nothing to remove, so its
// note goes. Under the store's lock, so another instance's write in flight keeps
// its own note.
void settleWrite(const QString &storeName)
{
    if (!s_writeNoted)
        return;
    QLockFile lock(storeName + QLatin1String(".lock"));
    if (!lock.tryLock(2000))
        return;
    const auto note = readWriteNote(storeName);
    if (note && renamedOverStore(storeName, *note))
        QFile::remove(lastWriteNote(storeName));
    s_writeNoted = false;
}

// The store; every sync of its own (the one QSettings makes when the event loop
// comes round, and the one at exit) settles its write.
class Store : public QSettings
{
public:
    using QSettings::QSettings;
    ~Store() override
    {
        QSettings::sync();
        settleWrite(fileName());
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QSettings::event(event);
        if (event->type() == QEvent::UpdateRequest)
            settleWrite(fileName());
        return handled;
    }
};

// Removed under the store's own lock file, so the write of another running
// instance is never cut.
void removeLeftoverWrite(const QString &storeName)
{
    QLockFile lock(storeName + QLatin1String(".lock"));
    if (!lock.tryLock(2000))
        return;
    const auto note = readWriteNote(storeName);
    if (!note)
        return;
    // A write that reached its rename is the store itself: nothing was left.
    if (renamedOverStore(storeName, *note)) {
        QFile::remove(lastWriteNote(storeName));
        return;
    }
    const quint64 inode = note->inode;

    const QFileInfo info(storeName);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QLatin1String("\\.[A-Za-z0-9]{6}")));
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        const QString path = info.dir().filePath(name);
        struct stat candidate {};
        if (::lstat(QFile::encodeName(path).constData(), &candidate) != 0 || !S_ISREG(candidate.st_mode)
            || quint64(candidate.st_ino) != inode)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || digest(file.readAll()) != note->digest)
            continue;
        if (!file.remove())
            qCWarning(lcPrefs) << "could not remove a temporary preferences file" << name;
    }
    // What the note named is gone: it must not name a file made later.
    QFile::remove(lastWriteNote(storeName));
}

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    QJsonParseError error{};
    const QByteArray bytes = device.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcPrefs) << "preferences file is not readable:" << error.errorString();
        keepUnreadableCopy(device, bytes);
        return false;
    }
    const QJsonObject root = doc.object();
    bool lossy = false;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        bool partly = false;
        auto value = decode(it.value(), partly);
        if (value)
            map.insert(it.key(), *value);
        if (!value || partly) {
            qCWarning(lcPrefs) << "preference did not read in full:" << it.key();
            lossy = true;
        }
    }
    // The next write replaces the file with what was read: what did not read
    // would be gone for good.
    if (lossy)
        keepUnreadableCopy(device, bytes);
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject root;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    noteWrite(device, bytes);
    return device.write(bytes) == bytes.size();
}

} // namespace

namespace Preferences {

QSettings::Format format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

QSettings &store()
{
    static Store settings(format(), QSettings::UserScope, QStringLiteral("Zelvane"), QStringLiteral("Zelvane"));
    static const bool tidied = (removeLeftoverWrite(settings.fileName()), true);
    Q_UNUSED(tidied);
    return settings;
}

void sync()
{
    store().sync();
    settleWrite(store().fileName());
}

void replaceValue(const QString &key, const QVariant &value, bool lossy)
{
    if (lossy) {
        QFile file(store().fileName());
        if (file.open(QIODevice::ReadOnly))
            keepUnreadableCopy(file, file.readAll());
        else if (file.exists())
            qCWarning(lcPrefs) << "could not read the preferences file to keep a copy:" << file.errorString();
    }
    store().setValue(key, value);
}

} // namespace Preferences
