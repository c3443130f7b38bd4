#include "storedrecords.h"

#include "credentialstore.h"
#include "preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

using SessionStore::Draft;
using SessionStore::HistoryItem;

namespace {

// ---- strict reading -------------------------------------------------------

// Reads the members of one object; the first missing, null or mistyped member
// marks the whole record as failed.
class Reader
{
public:
    explicit Reader(const QJsonValue &value) : m_obj(value.toObject()), m_ok(value.isObject()) { }

    QString text(const char *name)
    {
        const QJsonValue v = member(name);
        if (!v.isString())
            return fail<QString>();
        return v.toString();
    }
    bool flag(const char *name)
    {
        const QJsonValue v = member(name);
        if (!v.isBool())
            return fail<bool>();
        return v.toBool();
    }
    double seconds(const char *name)
    {
        const QJsonValue v = member(name);
        if (!v.isDouble())
            return fail<double>();
        return v.toDouble();
    }
    template <typename T>
    T record(const char *name);
    template <typename T>
    QList<T> list(const char *name);

    [[nodiscard]] bool ok() const { return m_ok; }

private:
    QJsonValue member(const char *name) const { return m_obj.value(QLatin1String(name)); }
    template <typename T>
    T fail()
    {
        m_ok = false;
        return T{};
    }

    QJsonObject m_obj;
    bool m_ok;
};

template <typename T>
std::optional<T> decodeValue(const QJsonValue &value);

template <typename T>
std::optional<QList<T>> decodeList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<T> items;
    const QJsonArray array = value.toArray();
    items.reserve(array.size());
    for (const QJsonValue &element : array) {
        auto item = decodeValue<T>(element);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

// A stored list keeps the elements that decode, in order: one damaged entry
// must not cost the others. Lists nested inside a record stay strict.
template <typename T>
std::optional<QList<T>> decodeStoredList(const QJsonValue &value, bool &lossy)
{
    if (!value.isArray())
        return std::nullopt;
    QList<T> items;
    const QJsonArray array = value.toArray();
    items.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (auto item = decodeValue<T>(element))
            items.append(std::move(*item));
        else
            lossy = true;
    }
    return items;
}

template <typename T>
T Reader::record(const char *name)
{
    auto value = decodeValue<T>(member(name));
    if (!value)
        return fail<T>();
    return std::move(*value);
}

template <typename T>
QList<T> Reader::list(const char *name)
{
    auto value = decodeList<T>(member(name));
    if (!value)
        return fail<QList<T>>();
    return std::move(*value);
}

template <typename T>
std::optional<T> finish(const Reader &r, T value)
{
    if (!r.ok())
        return std::nullopt;
    return value;
}

template <>
std::optional<ResellerHost> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    ResellerHost h;
    h.name = r.text("name");
    h.dns = r.text("dns");
    return finish(r, std::move(h));
}

template <>
std::optional<ResellerLinks> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    ResellerLinks l;
    l.phone = r.text("phone");
    l.email = r.text("email");
    l.website = r.text("website");
    l.provider = r.text("provider");
    l.whatsapp = r.text("whatsapp");
    l.telegram = r.text("telegram");
    return finish(r, std::move(l));
}

template <>
std::optional<UiPoster> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    UiPoster p;
    p.posterImage = r.text("posterImage");
    p.title = r.text("title");
    p.rating = r.text("rating");
    return finish(r, std::move(p));
}

template <>
std::optional<ResellerBranding> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    ResellerBranding b;
    b.name = r.text("name");
    b.logo = r.text("logo");
    b.splashLogo = r.text("splashLogo");
    b.connectionCode = r.text("connectionCode");
    b.dns = r.text("dns");
    b.hosts = r.list<ResellerHost>("hosts");
    b.links = r.record<ResellerLinks>("links");
    b.multiProfile = r.flag("multiProfile");
    const auto theme = fromRawText<UITheme>(r.text("uiTheme"));
    if (!theme)
        return std::nullopt;
    b.uiTheme = *theme;
    b.uiPosters = r.list<UiPoster>("uiPosters");
    b.info = r.text("info");
    return finish(r, std::move(b));
}

template <>
std::optional<XtreamSession> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    XtreamSession s;
    s.server = r.text("server");
    s.username = r.text("username");
    s.password = r.text("password");
    s.displayName = r.text("displayName");
    s.status = r.text("status");
    s.expDate = r.text("expDate");
    s.maxConnections = r.text("maxConnections");
    s.activeCons = r.text("activeCons");
    s.isTrial = r.text("isTrial");
    s.createdAt = r.text("createdAt");
    s.timezone = r.text("timezone");
    return finish(r, std::move(s));
}

template <>
std::optional<SavedProfile> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    SavedProfile p;
    p.id = r.text("id");
    p.name = r.text("name");
    p.dns = r.text("dns");
    p.hostName = r.text("hostName");
    p.username = r.text("username");
    p.password = r.text("password");
    p.lastOk = r.seconds("lastOk");
    return finish(r, std::move(p));
}

template <>
std::optional<HistoryItem> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    HistoryItem h;
    h.id = r.text("id");
    h.kind = r.text("kind");
    h.title = r.text("title");
    h.cover = r.text("cover");
    h.at = r.seconds("at");
    return finish(r, std::move(h));
}

template <>
std::optional<Draft> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    Draft d;
    d.code = r.text("code");
    d.user = r.text("user");
    d.pass = r.text("pass");
    return finish(r, std::move(d));
}

// ---- writing --------------------------------------------------------------

// Only a seconds value that is not finite makes encoding fail: JSON has no
// literal for it.
std::optional<QJsonValue> secondsValue(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    return QJsonValue(seconds);
}

QJsonValue encodeValue(const ResellerHost &h)
{
    return QJsonObject{{QStringLiteral("name"), h.name}, {QStringLiteral("dns"), h.dns}};
}

QJsonValue encodeValue(const ResellerLinks &l)
{
    return QJsonObject{{QStringLiteral("phone"), l.phone},       {QStringLiteral("email"), l.email},
                       {QStringLiteral("website"), l.website},   {QStringLiteral("provider"), l.provider},
                       {QStringLiteral("whatsapp"), l.whatsapp}, {QStringLiteral("telegram"), l.telegram}};
}

QJsonValue encodeValue(const UiPoster &p)
{
    return QJsonObject{{QStringLiteral("posterImage"), p.posterImage},
                       {QStringLiteral("title"), p.title},
                       {QStringLiteral("rating"), p.rating}};
}

template <typename T>
QJsonArray encodeArray(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(encodeValue(item));
    return array;
}

std::optional<QJsonValue> encodeRecord(const ResellerBranding &b)
{
    return QJsonObject{{QStringLiteral("name"), b.name},
                       {QStringLiteral("logo"), b.logo},
                       {QStringLiteral("splashLogo"), b.splashLogo},
                       {QStringLiteral("connectionCode"), b.connectionCode},
                       {QStringLiteral("dns"), b.dns},
                       {QStringLiteral("hosts"), encodeArray(b.hosts)},
                       {QStringLiteral("links"), encodeValue(b.links)},
                       {QStringLiteral("multiProfile"), b.multiProfile},
                       {QStringLiteral("uiTheme"), rawText(b.uiTheme)},
                       {QStringLiteral("uiPosters"), encodeArray(b.uiPosters)},
                       {QStringLiteral("info"), b.info}};
}

std::optional<QJsonValue> encodeRecord(const XtreamSession &s)
{
    return QJsonObject{{QStringLiteral("server"), s.server},
                       {QStringLiteral("username"), s.username},
                       {QStringLiteral("password"), s.password},
                       {QStringLiteral("displayName"), s.displayName},
                       {QStringLiteral("status"), s.status},
                       {QStringLiteral("expDate"), s.expDate},
                       {QStringLiteral("maxConnections"), s.maxConnections},
                       {QStringLiteral("activeCons"), s.activeCons},
                       {QStringLiteral("isTrial"), s.isTrial},
                       {QStringLiteral("createdAt"), s.createdAt},
                       {QStringLiteral("timezone"), s.timezone}};
}

std::optional<QJsonValue> encodeRecord(const Draft &d)
{
    return QJsonObject{{QStringLiteral("code"), d.code},
                       {QStringLiteral("user"), d.user},
                       {QStringLiteral("pass"), d.pass}};
}

std::optional<QJsonValue> encodeRecord(const SavedProfile &p)
{
    const auto lastOk = secondsValue(p.lastOk);
    if (!lastOk)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("id"), p.id},
                       {QStringLiteral("name"), p.name},
                       {QStringLiteral("dns"), p.dns},
                       {QStringLiteral("hostName"), p.hostName},
                       {QStringLiteral("username"), p.username},
                       {QStringLiteral("password"), p.password},
                       {QStringLiteral("lastOk"), *lastOk}};
}

std::optional<QJsonValue> encodeRecord(const HistoryItem &h)
{
    const auto at = secondsValue(h.at);
    if (!at)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("id"), h.id},
                       {QStringLiteral("kind"), h.kind},
                       {QStringLiteral("title"), h.title},
                       {QStringLiteral("cover"), h.cover},
                       {QStringLiteral("at"), *at}};
}

template <typename T>
std::optional<QJsonValue> encodeRecord(const QList<T> &items)
{
    QJsonArray array;
    for (const T &item : items) {
        auto value = encodeRecord(item);
        if (!value)
            return std::nullopt;
        array.append(*value);
    }
    return array;
}

QByteArray compact(const QJsonValue &value)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return doc.toJson(QJsonDocument::Compact);
}

template <typename T>
struct Decoder
{
    static std::optional<T> decode(const QJsonValue &v, bool &) { return decodeValue<T>(v); }
};
template <typename T>
struct Decoder<QList<T>>
{
    static std::optional<QList<T>> decode(const QJsonValue &v, bool &lossy) { return decodeStoredList<T>(v, lossy); }
};

// `lossy` is set when the text, or any element of a list, did not decode.
template <typename T>
std::optional<T> decodeText(const QByteArray &json, bool &lossy)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    std::optional<T> value;
    if (error.error == QJsonParseError::NoError)
        value = Decoder<T>::decode(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), lossy);
    if (!value)
        lossy = true;
    return value;
}

// The record under the key. `lossy` is set when the key holds something that
// did not read in full: a value of another kind, or data that did not decode.
template <typename T>
std::optional<T> readStored(const QString &key, bool &lossy)
{
    const QVariant stored = Preferences::store().value(key);
    if (!stored.isValid())
        return std::nullopt;
    if (stored.typeId() != QMetaType::QByteArray) {
        lossy = true;
        return std::nullopt;
    }
    return decodeText<T>(stored.toByteArray(), lossy);
}

// What did not read is still in the file until the key is replaced; the file
// is kept aside before that, so replacing it loses nothing for good.
template <typename T>
void keepFileBeforeReplacing(const QString &key)
{
    bool lossy = false;
    static_cast<void>(readStored<T>(key, lossy));
    if (lossy)
        Preferences::keepCopyAside();
}

// ---- passwords ------------------------------------------------------------

// The ids of a stored profile list, read leniently: a list that no longer
// decodes still names the credential items it owns.
QStringList storedProfileIds(const QString &key)
{
    QStringList ids;
    const QVariant stored = Preferences::store().value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return ids;
    const QJsonArray array = QJsonDocument::fromJson(stored.toByteArray()).array();
    for (const QJsonValue &element : array) {
        const QJsonValue id = element.toObject().value(QLatin1String("id"));
        if (id.isString())
            ids.append(id.toString());
    }
    return ids;
}

// What a type does with its passwords; most types carry none.
template <typename T>
struct Secrets
{
    static void strip(T &) { }
    static void fill(T &, const QString &) { }
    static QCoro::Task<> fillLater(T &, QString) { co_return; }
    static void store(const T &, const QString &) { }
    static void erase(const QString &) { }
};

// One record whose password member is `Member`.
template <typename T, QString T::*Member>
struct SingleSecret
{
    static void strip(T &value) { (value.*Member).clear(); }
    static void fill(T &value, const QString &key)
    {
        if (auto stored = CredentialStore::instance().read(StoredRecords::credentialAccount(key)))
            value.*Member = *stored;
    }
    static QCoro::Task<> fillLater(T &value, QString key)
    {
        if (auto stored = co_await CredentialStore::instance().readLater(StoredRecords::credentialAccount(key)))
            value.*Member = *stored;
    }
    static void store(const T &value, const QString &key)
    {
        CredentialStore::instance().write(StoredRecords::credentialAccount(key), value.*Member);
    }
    static void erase(const QString &key)
    {
        CredentialStore::instance().remove(StoredRecords::credentialAccount(key));
    }
};

template <>
struct Secrets<XtreamSession> : SingleSecret<XtreamSession, &XtreamSession::password> { };
template <>
struct Secrets<Draft> : SingleSecret<Draft, &Draft::pass> { };

template <>
struct Secrets<QList<SavedProfile>>
{
    static void strip(QList<SavedProfile> &profiles)
    {
        for (SavedProfile &p : profiles)
            p.password.clear();
    }
    static void fill(QList<SavedProfile> &profiles, const QString &key)
    {
        auto &credentials = CredentialStore::instance();
        for (SavedProfile &p : profiles) {
            if (auto stored = credentials.read(StoredRecords::profileCredentialAccount(key, p.id)))
                p.password = *stored;
        }
    }
    static QCoro::Task<> fillLater(QList<SavedProfile> &profiles, QString key)
    {
        for (SavedProfile &p : profiles) {
            if (auto stored =
                    co_await CredentialStore::instance().readLater(StoredRecords::profileCredentialAccount(key, p.id)))
                p.password = *stored;
        }
    }
    // Called before the new list replaces the old one: items of profiles that
    // are no longer listed go too, so no password outlives its record. A listed
    // profile without a password is one whose password was not read: its item
    // stays.
    static void store(const QList<SavedProfile> &profiles, const QString &key)
    {
        auto &credentials = CredentialStore::instance();
        QSet<QString> kept;
        for (const SavedProfile &p : profiles) {
            kept.insert(p.id);
            if (!p.password.isEmpty())
                credentials.write(StoredRecords::profileCredentialAccount(key, p.id), p.password);
        }
        for (const QString &id : storedProfileIds(key)) {
            if (!kept.contains(id))
                credentials.remove(StoredRecords::profileCredentialAccount(key, id));
        }
    }
    static void erase(const QString &key)
    {
        for (const QString &id : storedProfileIds(key))
            CredentialStore::instance().remove(StoredRecords::profileCredentialAccount(key, id));
    }
};

} // namespace

namespace StoredRecords {

QString credentialAccount(const QString &key)
{
    return key;
}

QString profileCredentialAccount(const QString &key, const QString &profileId)
{
    return key + QLatin1Char('|') + profileId;
}

template <typename T>
std::optional<QByteArray> encode(const T &value)
{
    const auto json = encodeRecord(value);
    if (!json)
        return std::nullopt;
    return compact(*json);
}

template <typename T>
std::optional<T> decode(const QByteArray &json)
{
    bool lossy = false;
    return decodeText<T>(json, lossy);
}

} // namespace StoredRecords

template <typename T>
std::optional<T> loadJSON(const QString &key)
{
    std::optional<T> value = loadRecord<T>(key);
    if (value)
        Secrets<T>::fill(*value, key);
    return value;
}

template <typename T>
QCoro::Task<std::optional<T>> loadJSONLater(QString key)
{
    std::optional<T> value = loadRecord<T>(key);
    if (value)
        co_await Secrets<T>::fillLater(*value, key);
    co_return value;
}

template <typename T>
std::optional<T> loadRecord(const QString &key)
{
    bool lossy = false;
    return readStored<T>(key, lossy);
}

template <typename T>
void saveJSON(const T &value, const QString &key)
{
    T withoutSecrets = value;
    Secrets<T>::strip(withoutSecrets);
    const auto bytes = StoredRecords::encode(withoutSecrets);
    if (!bytes)
        return;
    keepFileBeforeReplacing<T>(key);
    Secrets<T>::store(value, key);
    Preferences::store().setValue(key, *bytes);
}

template <typename T>
void saveRecord(const T &value, const QString &key)
{
    T withoutSecrets = value;
    Secrets<T>::strip(withoutSecrets);
    if (const auto bytes = StoredRecords::encode(withoutSecrets)) {
        keepFileBeforeReplacing<T>(key);
        Preferences::store().setValue(key, *bytes);
    }
}

template <typename T>
void removeJSON(const QString &key)
{
    Secrets<T>::erase(key);
    Preferences::store().remove(key);
}

#define ZLV_STORED_RECORD(T)                                                                                 \
    template std::optional<QByteArray> StoredRecords::encode<T>(const T &);                                  \
    template std::optional<T> StoredRecords::decode<T>(const QByteArray &);                                  \
    template std::optional<T> loadJSON<T>(const QString &);                                                  \
    template QCoro::Task<std::optional<T>> loadJSONLater<T>(QString);                                        \
    template std::optional<T> loadRecord<T>(const QString &);                                                \
    template void saveJSON<T>(const T &, const QString &);                                                   \
    template void saveRecord<T>(const T &, const QString &);                                                 \
    template void removeJSON<T>(const QString &);

ZLV_STORED_RECORD(ResellerBranding)
ZLV_STORED_RECORD(XtreamSession)
ZLV_STORED_RECORD(Draft)
ZLV_STORED_RECORD(QList<SavedProfile>)
ZLV_STORED_RECORD(QList<HistoryItem>)
