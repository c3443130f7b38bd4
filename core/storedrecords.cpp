/*
 * Turns typed records into compact JSON under preferences keys and back, while their passwords
 * travel separately through the credential store. A read goes from the stored bytes through
 * decodeText and Decoder to a Reader driven by the record's table of fields; loadJSON and
 * loadJSONLater then fill in the passwords, and loadRecord stops before that step. A save blanks
 * the passwords in a copy and encodes the copy before it touches either store. The reads carry a
 * lossy flag, so that a save can tell Preferences::replaceValue whether the old value held
 * something that did not decode.
 */
#include "storedrecords.h"

#include "credentialstore.h"
#include "preferences.h"
#include "recordfields.h"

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
    // toObject() gives an empty object for a value of another kind, so members can still be asked
    // for; isObject() is what marks such a record as failed from the start.
    explicit Reader(const QJsonValue &value) : m_obj(value.toObject()), m_ok(value.isObject()) { }

    QString text(const char *name)
    {
        // A missing member comes back as undefined and a null one as null, so the single type test
        // below rejects both along with mistyped values.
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
        // Whole numbers pass too, because isDouble() holds for any JSON number: 300 and 300.5 both
        // read as seconds.
        const QJsonValue v = member(name);
        if (!v.isDouble())
            return fail<double>();
        return v.toDouble();
    }
    template <typename T>
    T record(const char *name);
    template <typename T>
    QList<T> list(const char *name);
    // A member of any type a table of fields holds.
    template <typename V>
    V field(const char *name);

    // Meaningful once the fields have been read: a failure does not stop the reading, and nothing
    // sets the flag back to true.
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    QJsonValue member(const char *name) const { return m_obj.value(QLatin1String(name)); }
    template <typename T>
    T fail()
    {
        // The default value returned here merely lets the caller's expression go on; finish()
        // drops the whole record when the flag is false.
        m_ok = false;
        return T{};
    }

    QJsonObject m_obj;
    bool m_ok;
};

// Declared ahead because decoding is recursive: the list helpers and Reader call it, while its
// definition needs the complete Reader.
template <typename T>
std::optional<T> decodeValue(const QJsonValue &value);

// The strict form, for lists inside a record. With a good, a bad and a good element it returns
// none, and Reader::list then fails the record; decodeStoredList would return the two good ones
// and set lossy. An empty array is a valid empty list in both.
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
    // Returning none is enough here: decodeText sets lossy whenever it ends up without a value.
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

// Chooses the reading at compile time from the C++ type of the field. A type that matches none of
// the earlier branches is taken for a nested record, so it needs a table of fields of its own.
template <typename V>
V Reader::field(const char *name)
{
    if constexpr (std::is_same_v<V, QString>) {
        return text(name);
    } else if constexpr (std::is_same_v<V, bool>) {
        return flag(name);
    } else if constexpr (std::is_same_v<V, double>) {
        return seconds(name);
    } else if constexpr (std::is_enum_v<V>) {
        // Fails in two ways: the member is not a string, or its text names no enumerator. In the
        // first case the record is already marked as failed, so it does not matter what the empty
        // text maps to.
        const auto value = fromRawText<V>(text(name));
        return value ? *value : fail<V>();
    } else if constexpr (RecordFields::ListOf<V>::value) {
        return list<typename RecordFields::ListOf<V>::Element>(name);
    } else {
        return record<V>(name);
    }
}

template <typename T>
std::optional<T> finish(const Reader &r, T value)
{
    if (!r.ok())
        return std::nullopt;
    return value;
}

// One record through its table of fields, every field read strictly by its type.
template <typename T>
std::optional<T> decodeValue(const QJsonValue &value)
{
    Reader r(value);
    T record;
    RecordFields::forEach<T>([&](const auto &field) {
        using Value = typename std::remove_cvref_t<decltype(field)>::Value;
        // The declared type of the struct member, not the JSON, decides which read runs. After a
        // failure the record may be partly filled, but finish() keeps it from leaving.
        record.*field.member = r.field<Value>(field.name);
    });
    return finish(r, std::move(record));
}

// ---- writing --------------------------------------------------------------

// Only a seconds value that is not finite makes encoding fail: JSON has no
// literal for it.
std::optional<QJsonValue> secondsValue(double seconds)
{
    // Qt would write null for such a number, and the strict reader would then refuse the entry
    // when it is loaded again.
    if (!std::isfinite(seconds))
        return std::nullopt;
    return QJsonValue(seconds);
}

// Declared ahead because encodeField and encodeRecord call each other for nested records.
template <RecordFields::Tabled R>
std::optional<QJsonValue> encodeRecord(const R &record);

// A field's value as stored: records as objects, lists as arrays, enumerations
// as their raw text.
template <typename V>
std::optional<QJsonValue> encodeField(const V &value)
{
    if constexpr (std::is_same_v<V, double>) {
        return secondsValue(value);
    } else if constexpr (std::is_enum_v<V>) {
        return QJsonValue(rawText(value));
    } else if constexpr (RecordFields::ListOf<V>::value) {
        QJsonArray array;
        for (const auto &element : value) {
            // One element that cannot be encoded fails the whole list, so a save does not silently
            // write a shorter one.
            const auto encoded = encodeField(element);
            if (!encoded)
                return std::nullopt;
            array.append(*encoded);
        }
        return array;
    } else if constexpr (RecordFields::Tabled<V>) {
        return encodeRecord(value);
    } else {
        return QJsonValue(value);
    }
}

template <RecordFields::Tabled R>
std::optional<QJsonValue> encodeRecord(const R &record)
{
    QJsonObject object;
    // The lambda cannot return from encodeRecord, so a failure is carried out in this flag and the
    // partly built object is dropped.
    bool encoded = true;
    RecordFields::forEach<R>([&](const auto &field) {
        if (const auto value = encodeField(record.*field.member))
            object.insert(QLatin1String(field.name), *value);
        else
            encoded = false;
    });
    if (!encoded)
        return std::nullopt;
    return object;
}

// A JSON document is built from an array or an object, so the wrapper is chosen by kind. Anything
// that is not an array is treated as an object, which fits because the stored types are lists and
// records.
QByteArray compact(const QJsonValue &value)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return doc.toJson(QJsonDocument::Compact);
}

// Picks the tolerance from the type under the key: a single record is decoded strictly, a list by
// skipping what does not decode. It is a class because function templates cannot be partially
// specialised for QList.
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
    // For a list type, "[]" gives an empty list and leaves lossy false, "{}" gives none and sets
    // it, and an array with one bad element gives the remaining ones and sets it as well.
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
    // An absent key is not a loss: lossy stays false, so the first save under a key does not ask
    // for the old file to be kept.
    if (!stored.isValid())
        return std::nullopt;
    // The type is tested before the conversion, because toByteArray() would also turn a stored
    // string into bytes and let it pass as a record.
    if (stored.typeId() != QMetaType::QByteArray) {
        lossy = true;
        return std::nullopt;
    }
    return decodeText<T>(stored.toByteArray(), lossy);
}

// Whether replacing the key's value would lose something that did not read
// (see Preferences::replaceValue).
template <typename T>
bool storedIsLossy(const QString &key)
{
    bool lossy = false;
    // The decoded value is dropped; the flag is what counts. This has to use the type being saved
    // and run before the key is replaced, since it judges the old value.
    static_cast<void>(readStored<T>(key, lossy));
    return lossy;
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
    // Text that does not parse gives a null document, whose array is empty, so the result is then
    // an empty list of ids.
    const QJsonArray array = QJsonDocument::fromJson(stored.toByteArray()).array();
    for (const QJsonValue &element : array) {
        const QJsonValue id = element.toObject().value(QLatin1String("id"));
        // A string id is enough: an element holding nothing else is listed here although
        // decodeValue would reject it as a profile.
        if (id.isString())
            ids.append(id.toString());
    }
    return ids;
}

// The secret field of a record whose table names exactly one.
template <typename Record>
auto &secretOf(Record &value)
{
    using Plain = std::remove_const_t<Record>;
    using Text = std::conditional_t<std::is_const_v<Record>, const QString, QString>;
    Text *secret = nullptr;
    RecordFields::forEach<Plain>([&](const auto &field) {
        // The compile-time test keeps the assignment below from being instantiated for fields that
        // are not strings, where the pointer types would not match.
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Value, QString>) {
            if (field.secret)
                secret = &(value.*field.member);
        }
    });
    // Precondition: the table of the type has a string field marked secret. Without one the
    // pointer stays null.
    Q_ASSERT(secret);
    return *secret;
}

// What a type does with its passwords; most types carry none.
template <typename T>
struct Secrets
{
    // These empty defaults let the load, save and remove templates call the same hooks for every
    // supported type. The branding and the watch history use them as they are.
    static void strip(T &) { }
    static void fill(T &, const QString &) { }
    static QCoro::Task<> fillLater(T &, QString) { co_return; }
    static void store(const T &, const QString &) { }
    static void erase(const QString &) { }
};

// One record whose table names one secret field.
template <typename T>
struct SingleSecret
{
    static void strip(T &value) { RecordFields::clearSecrets(value); }
    static void fill(T &value, const QString &key)
    {
        // When the credential store has no item, the field keeps what the record carried, so a
        // password still held in the JSON survives the load.
        if (auto stored = CredentialStore::instance().read(StoredRecords::credentialAccount(key)))
            secretOf(value) = *stored;
    }
    // The key is taken by value because the coroutine can resume after the caller's string is
    // gone. The record is a reference and must outlive the wait; loadJSONLater holds it in its own
    // frame.
    static QCoro::Task<> fillLater(T &value, QString key)
    {
        if (auto stored = co_await CredentialStore::instance().readLater(StoredRecords::credentialAccount(key)))
            secretOf(value) = *stored;
    }
    static void store(const T &value, const QString &key)
    {
        // An empty password is passed on as well, unlike in the profile list, where empty means
        // that the password was not read.
        CredentialStore::instance().write(StoredRecords::credentialAccount(key), secretOf(value));
    }
    static void erase(const QString &key)
    {
        CredentialStore::instance().remove(StoredRecords::credentialAccount(key));
    }
};

template <>
struct Secrets<XtreamSession> : SingleSecret<XtreamSession> { };
template <>
struct Secrets<Draft> : SingleSecret<Draft> { };

// Here one key covers several passwords, so each profile has its own credential item, named after
// the key and the profile's id.
template <>
struct Secrets<QList<SavedProfile>>
{
    static void strip(QList<SavedProfile> &profiles)
    {
        for (SavedProfile &p : profiles)
            RecordFields::clearSecrets(p);
    }
    static void fill(QList<SavedProfile> &profiles, const QString &key)
    {
        auto &credentials = CredentialStore::instance();
        for (SavedProfile &p : profiles) {
            if (auto stored = credentials.read(StoredRecords::profileCredentialAccount(key, p.id)))
                secretOf(p) = *stored;
        }
    }
    static QCoro::Task<> fillLater(QList<SavedProfile> &profiles, QString key)
    {
        // The profiles are asked for one after another, and the loop holds a reference into the
        // list across each wait, so the list must not be changed until the task is done.
        for (SavedProfile &p : profiles) {
            if (auto stored =
                    co_await CredentialStore::instance().readLater(StoredRecords::profileCredentialAccount(key, p.id)))
                secretOf(p) = *stored;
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
            if (!secretOf(p).isEmpty())
                credentials.write(StoredRecords::profileCredentialAccount(key, p.id), secretOf(p));
        }
        // With a, b and c stored and a and d in the new list, kept holds a and d, so the items of
        // b and c are removed.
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

// Key "zlv.profiles" and id "a1" give "zlv.profiles|a1". Changing this format would cut existing
// records off from their passwords.
QString profileCredentialAccount(const QString &key, const QString &profileId)
{
    return key + QLatin1Char('|') + profileId;
}

template <typename T>
std::optional<QByteArray> encode(const T &value)
{
    const auto json = encodeField(value);
    if (!json)
        return std::nullopt;
    return compact(*json);
}

// The flag stays here: a list with damaged elements decodes to the remaining ones, and the caller
// is not told that some were left out.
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
    // Read before the first wait and kept in the coroutine's frame, which keeps the reference
    // given to fillLater valid.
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
    // Blanking works on a copy, because the original still has to hand its passwords to the
    // credential store further down.
    T withoutSecrets = value;
    Secrets<T>::strip(withoutSecrets);
    // Encoding comes before any write, so a failure leaves the preferences and the credential
    // store as they were.
    const auto bytes = StoredRecords::encode(withoutSecrets);
    if (!bytes)
        return;
    const bool lossy = storedIsLossy<T>(key);
    // Must come before replaceValue: the profile list finds the profiles that were dropped by
    // comparing with the list still stored under the key.
    Secrets<T>::store(value, key);
    Preferences::replaceValue(key, *bytes, lossy);
}

template <typename T>
void saveRecord(const T &value, const QString &key)
{
    // A password in the given value goes nowhere: it is blanked in the copy and the credential
    // store is not called. Use saveJSON when a password has changed.
    T withoutSecrets = value;
    Secrets<T>::strip(withoutSecrets);
    if (const auto bytes = StoredRecords::encode(withoutSecrets))
        Preferences::replaceValue(key, *bytes, storedIsLossy<T>(key));
}

template <typename T>
void removeJSON(const QString &key)
{
    // The credential items go first. For a profile list their names come from the ids still stored
    // under the key, so after its removal they could no longer be found.
    Secrets<T>::erase(key);
    Preferences::store().remove(key);
}

// The templates are defined here and not in the header, so a type without a line below compiles at
// the caller but fails to link. A new type also needs a table of fields and, if it carries a
// password, a Secrets specialisation.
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
