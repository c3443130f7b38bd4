#pragma once

#include "models.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Carries the "zlv.progressChanged" notification: emitted, synchronously, after
// every save of the resume map. Main thread only.
class SessionStoreNotifier : public QObject
{
    Q_OBJECT
public:
    [[nodiscard]] static SessionStoreNotifier *instance();

signals:
    void progressChanged();

private:
    SessionStoreNotifier() = default;
};

// The preferences layer: operations over the "zlv." keys of the preferences
// store. Nothing is cached: every call reads or writes the store, so callers
// never disagree. A stored value of the wrong kind reads as the key's default.
// Main thread only.
namespace SessionStore {

// The sign-in screen's entries as typed (untrimmed).
struct Draft
{
    QString code;
    QString user;
    QString pass;
};

// One watch-history entry; `id` is kind + ":" + the item's id.
struct HistoryItem
{
    QString id;
    QString kind;
    QString title;
    QString cover;
    double at = 0; // seconds since 1970
};

bool operator==(const Draft &a, const Draft &b);
bool operator==(const HistoryItem &a, const HistoryItem &b);

namespace Keys {
inline const QString branding = QStringLiteral("zlv.branding");
inline const QString session = QStringLiteral("zlv.session");
inline const QString profiles = QStringLiteral("zlv.profiles");
inline const QString watchHistory = QStringLiteral("zlv.watchHistory");
inline const QString draft = QStringLiteral("zlv.draft");
inline const QString progress = QStringLiteral("zlv.progress");
inline const QString favs = QStringLiteral("zlv.favs");
inline const QString expiryWarn = QStringLiteral("zlv.expiryWarn");
inline const QString aspect = QStringLiteral("zlv.aspect");
inline const QString bufferProfile = QStringLiteral("zlv.bufferProfile");
inline const QString streamFormat = QStringLiteral("zlv.streamFormat");
inline const QString autoplayNext = QStringLiteral("zlv.autoplayNext");
inline const QString parental = QStringLiteral("zlv.parental");
inline const QString parentalPin = QStringLiteral("zlv.parentalPin");
inline const QString parentalUntil = QStringLiteral("zlv.parentalUntil");
inline const QString hostIndex = QStringLiteral("zlv.hostIndex");
inline const QString lang = QStringLiteral("zlv.lang");
}

// Name of the resume-map notification (the signal of SessionStoreNotifier).
inline constexpr char progressChangedName[] = "zlv.progressChanged";

// A position is kept, and offered for resuming, from five minutes on; a
// shorter one plays from the start.
inline constexpr double kResumeFromSeconds = 300;
[[nodiscard]] constexpr bool isResumePosition(double seconds)
{
    return seconds >= kResumeFromSeconds;
}

// Resume positions (see isResumePosition), keyed "kind:id".
using ProgressMap = QMap<QString, double>;
[[nodiscard]] ProgressMap loadProgressMap();
void saveProgressMap(const ProgressMap &map);
[[nodiscard]] double progress(const QString &kind, const QString &id);
void setProgress(const QString &kind, const QString &id, double seconds);
// The settings screen's clearing of all positions (no notification).
void clearProgress();

// Watch history: newest first, at most 40, one entry per id.
void addHistory(const QString &kind, const QString &id, const QString &title, const QString &cover);
[[nodiscard]] QList<HistoryItem> recentHistory(const QString &kind);
void clearHistory();

// Favourite channels by stream id.
void toggleFavorite(const QString &streamId);
[[nodiscard]] QSet<QString> favorites();

// Saved profiles: the latest sign-in first.
void upsertProfile(const XtreamSession &session, const QString &hostName);
[[nodiscard]] QList<SavedProfile> profiles();

// Account-expiry warnings, at most once a day per account.
[[nodiscard]] QString todayString();
[[nodiscard]] bool wasExpiryWarnedToday(const QString &userName);
void markExpiryWarned(const QString &userName);

// Playback settings.
[[nodiscard]] VideoAspect aspect();
void setAspect(VideoAspect value);
[[nodiscard]] BufferProfile bufferProfile();
void setBufferProfile(BufferProfile value);
[[nodiscard]] StreamFormat streamFormat();
void setStreamFormat(StreamFormat value);
[[nodiscard]] bool autoplayNext();
void setAutoplayNext(bool on);

// The sign-in screen's chosen server; 0 when none or unusable.
[[nodiscard]] int hostIndex();
void setHostIndex(int index);

// The chosen interface language code; empty when none is stored.
[[nodiscard]] QString language();
void setLanguage(const QString &code);

// Parental lock: off, engaged, or open until "zlv.parentalUntil".
[[nodiscard]] QString pinHash(const QString &pin);
void enableParental(const QString &pin);
void disableParental();
[[nodiscard]] bool checkPin(const QString &pin);
[[nodiscard]] bool isParentalEnabled();
[[nodiscard]] bool isParentalLocked();
// Opens the lock up to the given time (seconds since 1970).
void setParentalUntil(double secondsSince1970);
// The end of the unlock window as stored (seconds since 1970); 0 when none is.
[[nodiscard]] double parentalUntil();

// Lower-case words that mark adult content, in their fixed order.
[[nodiscard]] const QStringList &adultWords();
[[nodiscard]] bool containsAdultWord(const QString &text);
[[nodiscard]] bool isAdultCategory(const QString &categoryId, const QList<Category> &categories);

// Forgets the provider, the account and everything about it; keeps the
// language, stream-format and autoplay settings.
void clearAll();

// "m:ss" under an hour, else "h:mm:ss"; negative or non-finite gives "0:00".
[[nodiscard]] QString formatDuration(double seconds);

} // namespace SessionStore
