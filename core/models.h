#pragma once

#include "compacttext.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

// Plain value records shared by the network clients (built on worker threads) and
// the main thread. They hold no shared mutable state and do no checks of their own.
//
// Equality compares every field in declaration order; texts compare by canonical
// equivalence (a precomposed "é" equals "e" + combining acute), so hashing feeds the
// NFC form of each text to stay consistent with equality.

struct Category
{
    QString categoryId;
    QString categoryName;

    [[nodiscard]] QString id() const { return categoryId; }
};

struct LiveChannel
{
    CompactText streamId;
    CompactText name;
    CompactText streamIcon;
    CompactText categoryId;
    CompactText num;
    CompactText streamType;
    CompactText directUrl;
    CompactText containerExtension;

    [[nodiscard]] QString id() const { return streamId; }
};

struct VodItem
{
    CompactText streamId;
    CompactText name;
    CompactText streamIcon;
    CompactText categoryId;
    CompactText containerExtension;
    CompactText plot;
    CompactText rating;
    CompactText releasedate;
    CompactText directUrl;
    CompactText added;
    CompactText num;

    [[nodiscard]] QString id() const { return streamId; }
    // Sort key of the recent-movies list: newest first.
    [[nodiscard]] qint64 recencyKey() const;
};

struct SeriesItem
{
    CompactText seriesId;
    CompactText name;
    CompactText cover;
    CompactText categoryId;
    CompactText plot;
    CompactText rating;
    CompactText added;
    qint64 lastModified = 0;
    bool lastModifiedPresent = false;
    CompactText num;

    [[nodiscard]] QString id() const { return seriesId; }
    // Sort key of the recent-series list: newest first.
    [[nodiscard]] qint64 recencyKey() const;
};

struct Episode
{
    QString id;
    QString title;
    QString containerExtension;
    qint64 episodeNum = 0;
    QString season;
    QString plot;
    QString cover;
};

struct MediaInfo
{
    QString name;
    QString plot;
    QString cover;
    QString backdrop;
    QString genre;
    QString cast;
    QString rating;
    QString year;
    QString duration;
    QString containerExt;
};

struct ShortEpg
{
    QString title;
    QString time;
    QString description;
};

struct PlayRequest
{
    QString id;
    QString title;
    QList<QString> urls; // candidates, tried in this order
    bool isLive = false;
    QString icon;
    QString channelId;
    QString meta;
    QString progressKey;
    double startAt = 0; // seconds; 0 plays from the beginning
    // Where the account's credentials already go in clear (see XtreamAPI::clearTextHost).
    QString clearTextHost;
};

struct LiveLaunch
{
    QString channelId; // empty: no particular channel
    bool radio = false;

    [[nodiscard]] QString id() const;
};

struct XtreamSession
{
    QString server;
    QString username;
    QString password;
    QString displayName;
    QString status;
    QString expDate;
    QString maxConnections;
    QString activeCons;
    QString isTrial;
    QString createdAt;
    QString timezone;
};

struct SavedProfile
{
    QString id; // server + "|" + user name
    QString name;
    QString dns;
    QString hostName;
    QString username;
    QString password;
    double lastOk = 0; // seconds since 1970
};

struct ResellerHost
{
    QString name;
    QString dns;

    [[nodiscard]] QString id() const;
};

struct ResellerLinks
{
    QString phone;
    QString email;
    QString website;
    QString provider;
    QString whatsapp;
    QString telegram;
};

struct UiPoster
{
    QString posterImage;
    QString title;
    QString rating;

    // Image and title joined with nothing between them.
    [[nodiscard]] QString id() const;
};

enum class AppRoute { splash, login, profiles, home };

enum class CatalogKind { live, movies, series };

enum class UITheme { classic, movie, portal };

// "auto" is a C++ keyword, hence the case name `automatic`; its raw text stays "auto".
enum class StreamFormat { automatic, ts, hls };

enum class BufferProfile { fast, normal, stable };

enum class VideoAspect { fit, fill, stretch };

struct ResellerBranding
{
    QString name;
    QString logo;
    QString splashLogo;
    QString connectionCode;
    QString dns;
    QList<ResellerHost> hosts;
    ResellerLinks links;
    bool multiProfile = false;
    UITheme uiTheme = UITheme::classic;
    QList<UiPoster> uiPosters;
    QString info;
};

// Raw texts of the enumerations: exact and case-sensitive both ways.
template <typename E>
struct EnumRawTexts;

template <>
struct EnumRawTexts<CatalogKind>
{
    static constexpr bool hasCaseList = false;
    static constexpr std::array<std::pair<CatalogKind, const char *>, 3> table{{
        {CatalogKind::live, "live"}, {CatalogKind::movies, "movies"}, {CatalogKind::series, "series"}}};
};

template <>
struct EnumRawTexts<UITheme>
{
    static constexpr bool hasCaseList = true;
    static constexpr std::array<std::pair<UITheme, const char *>, 3> table{{
        {UITheme::classic, "classic"}, {UITheme::movie, "movie"}, {UITheme::portal, "portal"}}};
};

template <>
struct EnumRawTexts<StreamFormat>
{
    static constexpr bool hasCaseList = true;
    static constexpr std::array<std::pair<StreamFormat, const char *>, 3> table{{
        {StreamFormat::automatic, "auto"}, {StreamFormat::ts, "ts"}, {StreamFormat::hls, "hls"}}};
};

template <>
struct EnumRawTexts<BufferProfile>
{
    static constexpr bool hasCaseList = true;
    static constexpr std::array<std::pair<BufferProfile, const char *>, 3> table{{
        {BufferProfile::fast, "fast"}, {BufferProfile::normal, "normal"}, {BufferProfile::stable, "stable"}}};
};

template <>
struct EnumRawTexts<VideoAspect>
{
    static constexpr bool hasCaseList = true;
    static constexpr std::array<std::pair<VideoAspect, const char *>, 3> table{{
        {VideoAspect::fit, "fit"}, {VideoAspect::fill, "fill"}, {VideoAspect::stretch, "stretch"}}};
};

template <typename E>
[[nodiscard]] QString rawText(E value)
{
    for (const auto &[item, text] : EnumRawTexts<E>::table) {
        if (item == value)
            return QString::fromLatin1(text);
    }
    return {};
}

// None unless the text is exactly one of the raw texts.
template <typename E>
[[nodiscard]] std::optional<E> fromRawText(QStringView text)
{
    for (const auto &[item, raw] : EnumRawTexts<E>::table) {
        if (text == QLatin1String(raw))
            return item;
    }
    return std::nullopt;
}

// Every case in declaration order.
template <typename E>
    requires EnumRawTexts<E>::hasCaseList
[[nodiscard]] QList<E> allCases()
{
    QList<E> cases;
    for (const auto &entry : EnumRawTexts<E>::table)
        cases.append(entry.first);
    return cases;
}

bool operator==(const Category &a, const Category &b);
bool operator==(const LiveChannel &a, const LiveChannel &b);
bool operator==(const VodItem &a, const VodItem &b);
bool operator==(const SeriesItem &a, const SeriesItem &b);
bool operator==(const Episode &a, const Episode &b);
bool operator==(const MediaInfo &a, const MediaInfo &b);
bool operator==(const ShortEpg &a, const ShortEpg &b);
bool operator==(const PlayRequest &a, const PlayRequest &b);
bool operator==(const LiveLaunch &a, const LiveLaunch &b);
bool operator==(const XtreamSession &a, const XtreamSession &b);
bool operator==(const SavedProfile &a, const SavedProfile &b);
bool operator==(const ResellerHost &a, const ResellerHost &b);
bool operator==(const ResellerLinks &a, const ResellerLinks &b);
bool operator==(const UiPoster &a, const UiPoster &b);
bool operator==(const ResellerBranding &a, const ResellerBranding &b);

size_t qHash(const Category &value, size_t seed = 0);
size_t qHash(const LiveChannel &value, size_t seed = 0);
size_t qHash(const VodItem &value, size_t seed = 0);
size_t qHash(const SeriesItem &value, size_t seed = 0);
size_t qHash(const Episode &value, size_t seed = 0);
size_t qHash(const MediaInfo &value, size_t seed = 0);
size_t qHash(const ShortEpg &value, size_t seed = 0);
size_t qHash(const PlayRequest &value, size_t seed = 0);
size_t qHash(const LiveLaunch &value, size_t seed = 0);
size_t qHash(const XtreamSession &value, size_t seed = 0);
size_t qHash(const SavedProfile &value, size_t seed = 0);
size_t qHash(const ResellerHost &value, size_t seed = 0);
size_t qHash(const ResellerLinks &value, size_t seed = 0);
size_t qHash(const UiPoster &value, size_t seed = 0);
size_t qHash(const ResellerBranding &value, size_t seed = 0);

// The enumerations with raw texts hash as their raw text, AppRoute as its case.
size_t qHash(AppRoute value, size_t seed = 0);
size_t qHash(CatalogKind value, size_t seed = 0);
size_t qHash(UITheme value, size_t seed = 0);
size_t qHash(StreamFormat value, size_t seed = 0);
size_t qHash(BufferProfile value, size_t seed = 0);
size_t qHash(VideoAspect value, size_t seed = 0);

// The home layout named by a configuration text: trimmed and case-blind; anything
// but "movie" or "portal" (a null text included) is the classic layout.
[[nodiscard]] UITheme themeFromText(const QString &text);
