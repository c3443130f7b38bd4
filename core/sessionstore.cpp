/*
 * Reads and writes small records in the preferences store: resume positions, history, favourites,
 * profiles, playback settings and the parental lock. Nothing is cached here, so a change to a list
 * or map loads the stored value, edits it and writes it back whole. Readers check the stored type
 * and fall back to a default when it does not fit. The progress and expiry readers drop single
 * damaged entries and report that through `lossy`, which the writers hand to replaceValue. Points
 * in time are seconds since 1970 from nowSeconds, except the expiry warnings, which keep a day
 * text.
 */
#include "sessionstore.h"

#include "preferences.h"
#include "storedrecords.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

constexpr qsizetype kHistoryLimit = 40;

Preferences::Store &prefs()
{
    return Preferences::store();
}

double nowSeconds()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// A stored number of any numeric kind as a double; nullopt for other kinds.
std::optional<double> storedNumber(const QVariant &v)
{
    // Texts and booleans are refused although QVariant could convert them: a stored text "12"
    // gives nullopt, and the caller's fallback applies.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QString> storedText(const QString &key)
{
    const QVariant v = prefs().value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> storedFlag(const QString &key)
{
    const QVariant v = prefs().value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

// The fallback covers three cases: no value, a value that is not text, and a text that fromRawText
// does not know.
template <typename E>
E storedCase(const QString &key, E fallback)
{
    const auto text = storedText(key);
    if (!text)
        return fallback;
    return fromRawText<E>(*text).value_or(fallback);
}

// The account key of the expiry warnings.
QString accountKey(const QString &userName)
{
    return userName.trimmed().toLower();
}

// The "zlv.expiryWarn" dictionary. A value that is not a day text is left out
// (and `lossy` set): it costs only its own account, not the others' days.
QVariantMap expiryWarnings(bool &lossy)
{
    const QVariant v = prefs().value(SessionStore::Keys::expiryWarn);
    // An absent value is no loss; only a present one of the wrong kind sets `lossy`.
    if (!v.isValid())
        return {};
    if (v.typeId() != QMetaType::QVariantMap) {
        lossy = true;
        return {};
    }
    QVariantMap map = v.toMap();
    for (auto it = map.begin(); it != map.end();) {
        if (it.value().typeId() == QMetaType::QString) {
            ++it;
        } else {
            lossy = true;
            it = map.erase(it);
        }
    }
    return map;
}

// A list of texts; elements of another kind are skipped, so one stray value
// does not empty the list (and the next save erase it).
std::optional<QStringList> storedTexts(const QString &key)
{
    const QVariant v = prefs().value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() == QMetaType::QString)
            texts.append(item.toString());
    }
    return texts;
}

// The resume map as stored: JSON data, or the earlier dictionary form. An
// entry that is not a number is left out (and `lossy` set), as is a value of
// any other kind: one damaged entry must not cost the other positions.
SessionStore::ProgressMap readProgress(bool &lossy)
{
    const QVariant v = prefs().value(SessionStore::Keys::progress);
    SessionStore::ProgressMap map;
    if (v.typeId() == QMetaType::QByteArray) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(v.toByteArray(), &error);
        // Damaged JSON gives an empty map and sets `lossy`, so a following save knows that more
        // was stored than could be read.
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            lossy = true;
            return map;
        }
        const QJsonObject obj = doc.object();
        for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
            // Whole numbers count as doubles in Qt's JSON too; texts, null and nested values do
            // not.
            if (it.value().isDouble())
                map.insert(it.key(), it.value().toDouble());
            else
                lossy = true;
        }
    } else if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap stored = v.toMap();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (const auto seconds = storedNumber(it.value()))
                map.insert(it.key(), *seconds);
            else
                lossy = true;
        }
    } else if (v.isValid()) {
        lossy = true;
    }
    return map;
}

} // namespace

// Created on first use and never deleted, so the pointer stays valid for connections and signals
// until the process ends.
SessionStoreNotifier *SessionStoreNotifier::instance()
{
    static auto *notifier = new SessionStoreNotifier;
    return notifier;
}

namespace SessionStore {

bool operator==(const Draft &a, const Draft &b)
{
    return a.code == b.code && a.user == b.user && a.pass == b.pass;
}

bool operator==(const HistoryItem &a, const HistoryItem &b)
{
    return a.id == b.id && a.kind == b.kind && a.title == b.title && a.cover == b.cover && a.at == b.at;
}

// ---- resume positions -----------------------------------------------------

ProgressMap loadProgressMap()
{
    bool lossy = false;
    return readProgress(lossy);
}

// One infinite or NaN value stops the whole write, since JSON has no number for it, and the stored
// map stays as it was. progressChanged is emitted either way.
void saveProgressMap(const ProgressMap &map)
{
    QJsonObject obj;
    bool encodable = true;
    for (auto it = map.cbegin(); it != map.cend() && encodable; ++it) {
        encodable = std::isfinite(it.value());
        obj.insert(it.key(), it.value());
    }
    if (encodable) {
        bool lossy = false;
        // Read again only for the flag: replaceValue is told whether the value it overwrites holds
        // entries the reader had to leave out.
        static_cast<void>(readProgress(lossy));
        Preferences::replaceValue(Keys::progress, QJsonDocument(obj).toJson(QJsonDocument::Compact), lossy);
    }
    emit SessionStoreNotifier::instance()->progressChanged();
}

// The key joins kind and id with a colon: kind "a" and id "7" give "a:7". An item without an entry
// starts at 0.
double progress(const QString &kind, const QString &id)
{
    return loadProgressMap().value(kind + QLatin1Char(':') + id, 0.0);
}

// A finite value that is no resume position removes the entry, so progress() then returns 0 for
// the item.
void setProgress(const QString &kind, const QString &id, double seconds)
{
    if (!std::isfinite(seconds))
        return;
    ProgressMap map = loadProgressMap();
    const QString key = kind + QLatin1Char(':') + id;
    if (!isResumePosition(seconds))
        map.remove(key);
    else
        map.insert(key, seconds);
    saveProgressMap(map);
}

void clearProgress()
{
    prefs().remove(Keys::progress);
}

// ---- watch history --------------------------------------------------------

void addHistory(const QString &kind, const QString &id, const QString &title, const QString &cover)
{
    QList<HistoryItem> items = loadJSON<QList<HistoryItem>>(Keys::watchHistory).value_or(QList<HistoryItem>{});
    const QString entryId = kind + QLatin1Char(':') + id;
    // Removed before it is prepended, so an item appears once, at the front. With 40 items stored,
    // a new one makes 41 and the last is cut; a known one makes 39 and then 40, so none is lost.
    items.removeIf([&](const HistoryItem &item) { return item.id == entryId; });
    items.prepend(HistoryItem{entryId, kind, title, cover, nowSeconds()});
    if (items.size() > kHistoryLimit)
        items.resize(kHistoryLimit);
    saveJSON(items, Keys::watchHistory);
}

QList<HistoryItem> recentHistory(const QString &kind)
{
    QList<HistoryItem> items = loadJSON<QList<HistoryItem>>(Keys::watchHistory).value_or(QList<HistoryItem>{});
    items.removeIf([&](const HistoryItem &item) { return item.kind != kind; });
    return items;
}

void clearHistory()
{
    prefs().remove(Keys::watchHistory);
}

// ---- favourites -----------------------------------------------------------

QSet<QString> favorites()
{
    const QStringList ids = storedTexts(Keys::favs).value_or(QStringList{});
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// The result of remove tells whether the id was there, which decides between dropping and adding
// it. The set has no order, so the stored list has none to rely on.
void toggleFavorite(const QString &streamId)
{
    QSet<QString> set = favorites();
    if (!set.remove(streamId))
        set.insert(streamId);
    prefs().setValue(Keys::favs, QStringList(set.cbegin(), set.cend()));
}

// ---- saved profiles -------------------------------------------------------

QList<SavedProfile> profiles()
{
    return loadJSON<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>{});
}

void upsertProfile(const XtreamSession &session, const QString &hostName)
{
    // The other profiles' passwords are not needed: their items stay as they are.
    QList<SavedProfile> list = loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>{});
    SavedProfile profile;
    // Server and user name identify a profile; the host name is not part of it. Signing in again
    // therefore replaces the entry, even under another host name, and moves it to the front.
    profile.id = session.server + QLatin1Char('|') + session.username;
    profile.name = session.displayName.isEmpty() ? session.username : session.displayName;
    profile.dns = session.server;
    profile.hostName = hostName;
    profile.username = session.username;
    profile.password = session.password;
    profile.lastOk = nowSeconds();
    list.removeIf([&](const SavedProfile &p) { return p.id == profile.id; });
    list.prepend(profile);
    saveJSON(list, Keys::profiles);
}

// ---- account-expiry warnings ----------------------------------------------

QString todayString()
{
    // Zero-padded to a fixed width, month 3 as 03, because the days are compared as text. The day
    // is the local one.
    const QDate today = QDate::currentDate();
    return QString::asprintf("%04d-%02d-%02d", today.year(), today.month(), today.day());
}

// An empty name counts as already warned: markExpiryWarned stores nothing for it, so false would
// bring the warning back at each check. An account without an entry gives an empty text, which
// equals no day.
bool wasExpiryWarnedToday(const QString &userName)
{
    const QString account = accountKey(userName);
    if (account.isEmpty())
        return true;
    bool lossy = false;
    return expiryWarnings(lossy).value(account).toString() == todayString();
}

void markExpiryWarned(const QString &userName)
{
    const QString account = accountKey(userName);
    if (account.isEmpty())
        return;
    bool lossy = false;
    QVariantMap map = expiryWarnings(lossy);
    map.insert(account, todayString());
    Preferences::replaceValue(Keys::expiryWarn, map, lossy);
}

// ---- playback settings ----------------------------------------------------

VideoAspect aspect()
{
    return storedCase(Keys::aspect, VideoAspect::fit);
}

void setAspect(VideoAspect value)
{
    prefs().setValue(Keys::aspect, rawText(value));
}

BufferProfile bufferProfile()
{
    return storedCase(Keys::bufferProfile, BufferProfile::normal);
}

void setBufferProfile(BufferProfile value)
{
    prefs().setValue(Keys::bufferProfile, rawText(value));
}

StreamFormat streamFormat()
{
    return storedCase(Keys::streamFormat, StreamFormat::automatic);
}

void setStreamFormat(StreamFormat value)
{
    prefs().setValue(Keys::streamFormat, rawText(value));
}

bool autoplayNext()
{
    return storedFlag(Keys::autoplayNext).value_or(true);
}

void setAutoplayNext(bool on)
{
    prefs().setValue(Keys::autoplayNext, on);
}

// ---- sign-in screen and language -------------------------------------------

int hostIndex()
{
    // NaN fails both comparisons, so the negated range test turns it into 0, like -1 or
    // 3000000000. Within the range the fraction is cut: 2.9 gives 2.
    const auto n = storedNumber(prefs().value(Keys::hostIndex));
    // Checked before converting: a huge or non-finite number must never reach
    // the integer conversion.
    if (!n || !(*n >= 0 && *n <= double(std::numeric_limits<int>::max())))
        return 0;
    return int(*n);
}

void setHostIndex(int index)
{
    prefs().setValue(Keys::hostIndex, index);
}

QString language()
{
    return storedText(Keys::lang).value_or(QString());
}

void setLanguage(const QString &code)
{
    prefs().setValue(Keys::lang, code);
}

// ---- parental lock --------------------------------------------------------

QString pinHash(const QString &pin)
{
    // Runs over the UTF-8 bytes with 64-bit wrap-around: "1" (byte 49) gives 5381 * 33 + 49 =
    // 177622. The cast to unsigned char keeps bytes from 128 up positive where char is signed. A
    // stored hash matches only while this arithmetic stays the same.
    quint64 hash = 5381;
    for (const char byte : pin.toUtf8())
        hash = hash * 33 + quint64(static_cast<unsigned char>(byte));
    return QString::number(hash);
}

// An end time of 0 lies in the past, so the lock closes at once, even if an earlier unlock had not
// run out.
void enableParental(const QString &pin)
{
    prefs().setValue(Keys::parental, true);
    prefs().setValue(Keys::parentalPin, pinHash(pin));
    prefs().setValue(Keys::parentalUntil, 0.0);
}

void disableParental()
{
    prefs().setValue(Keys::parental, false);
    prefs().remove(Keys::parentalPin);
    prefs().setValue(Keys::parentalUntil, 0.0);
}

// Without a stored PIN no input matches, not even an empty one.
bool checkPin(const QString &pin)
{
    const auto stored = storedText(Keys::parentalPin);
    return stored && *stored == pinHash(pin);
}

bool isParentalEnabled()
{
    return storedFlag(Keys::parental).value_or(false);
}

// With an end time 600 seconds ahead the lock stays open for ten minutes and closes once that
// moment has passed. While the parental flag is off, the time is not looked at.
bool isParentalLocked()
{
    if (!isParentalEnabled())
        return false;
    return nowSeconds() > parentalUntil();
}

double parentalUntil()
{
    // A time that is not a finite number counts as absent: with NaN no
    // comparison holds, which would leave the lock open for good.
    const double until = storedNumber(prefs().value(Keys::parentalUntil)).value_or(0.0);
    return std::isfinite(until) ? until : 0.0;
}

void setParentalUntil(double secondsSince1970)
{
    prefs().setValue(Keys::parentalUntil, secondsSince1970);
}

// ---- adult content --------------------------------------------------------

const QStringList &adultWords()
{
    // Entries must be lower case: containsAdultWord lowers the text but not the words. It also
    // matches inside longer words, so "adult" already covers "adults" and "adulto".
    static const QStringList words = {
        QStringLiteral("xxx"),     QStringLiteral("18+"),      QStringLiteral("+18"),
        QStringLiteral("18plus"),  QStringLiteral("adultos"),  QStringLiteral("adulto"),
        QStringLiteral("adults"),  QStringLiteral("adult"),    QStringLiteral("porn"),
        QStringLiteral("porno"),   QStringLiteral("erotic"),   QStringLiteral("er\u00f3tico"),
        QStringLiteral("erotica"), QStringLiteral("nsfw"),     QStringLiteral("playboy"),
    };
    return words;
}

bool containsAdultWord(const QString &text)
{
    const QString lower = text.toLower();
    for (const QString &word : adultWords()) {
        if (lower.contains(word))
            return true;
    }
    return false;
}

// The search goes on past an entry that has the id but no matching name, so for an id listed twice
// one such name is enough. An unknown id gives false.
bool isAdultCategory(const QString &categoryId, const QList<Category> &categories)
{
    for (const Category &category : categories) {
        if (category.categoryId == categoryId && containsAdultWord(category.categoryName))
            return true;
    }
    return false;
}

// ---- clearing -------------------------------------------------------------

void clearAll()
{
    // The three records with a password field go through removeJSON with their type; the others
    // are removed as plain preference keys. A new key is cleared here only once it is added to one
    // of the two groups.
    removeJSON<XtreamSession>(Keys::session);
    removeJSON<Draft>(Keys::draft);
    removeJSON<QList<SavedProfile>>(Keys::profiles);
    for (const QString &key : {Keys::branding, Keys::favs, Keys::progress, Keys::hostIndex,
                               Keys::watchHistory, Keys::bufferProfile, Keys::aspect, Keys::parental,
                               Keys::parentalPin, Keys::parentalUntil, Keys::expiryWarn})
        prefs().remove(key);
}

// ---- duration text --------------------------------------------------------

QString formatDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return QStringLiteral("0:00");
    // 2^63 and beyond do not fit the integer; they show as its largest value.
    const qint64 s = seconds < 9223372036854775808.0 ? qint64(seconds) : std::numeric_limits<qint64>::max();
    // Fractions are already cut, and hours appear only from 3600 seconds on: 75.9 gives 1:15, 3725
    // gives 1:02:05.
    if (s < 3600)
        return QString::asprintf("%lld:%02lld", s / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

} // namespace SessionStore
