/*
 * Gives the catalogue, playback, session and reseller value types their ids, recency keys,
 * equality and hashes. Texts are compared and hashed by their NFC form, so two canonically equal
 * spellings count as one value and land in the same hash bucket. Each struct's qHash feeds the
 * same fields that its operator== compares, through a local Hasher that folds them into one
 * number. The two must change together: a field hashed but not compared would let equal values
 * hash apart, and hashed containers would miss them. The functions keep no state between calls.
 */
#include "models.h"

#include "wholenumber.h"

#include <QHashFunctions>

namespace {

// Canonically equal spellings match: "é" as the single code point U+00E9 equals "e" followed by
// U+0301. Nothing else is evened out, so case, blanks and leading zeros count, and "7" differs
// from "07".
bool sameText(const QString &a, const QString &b)
{
    // Settles identical code units without normalising either side; texts that differ pay for two
    // normalisations.
    if (a == b)
        return true;
    // Different code units may still be the same text in another normal form.
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Order matters: the same texts in another order are a different list. Two empty lists are equal.
bool sameTexts(const QList<QString> &a, const QList<QString> &b)
{
    // Also keeps b.at(i) in range below, as the loop counts by a's size alone.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameText(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

// Feeds fields one after another into a single running hash.
class Hasher
{
public:
    // The seed goes into the hash of each field, while the running state starts at 0, so a Hasher
    // that was fed nothing gives 0 whatever the seed.
    explicit Hasher(size_t seed) : m_seed(seed) { }

    // Must normalise to the same form as sameText, or two texts that compare equal would hash
    // apart.
    Hasher &add(const QString &text)
    {
        // normalized() returns the same shared data when the text already is NFC.
        return mix(qHash(text.normalized(QString::NormalizationForm_C), m_seed));
    }
    // A char pointer or string literal passed to add() would land here, not in the QString
    // overload, because pointer to bool is a standard conversion and wins over a class conversion.
    // A plain int is ambiguous between bool, qint64 and double, so cast it first.
    Hasher &add(bool flag) { return mix(qHash(flag, m_seed)); }
    Hasher &add(qint64 number) { return mix(qHash(number, m_seed)); }
    Hasher &add(double number)
    {
        // -0.0 == 0.0, so both must hash alike.
        return mix(qHash(number == 0 ? 0.0 : number, m_seed));
    }
    template <typename E>
    Hasher &addEnum(E value)
    {
        return add(rawText(value));
    }
    // The cast fixes the width, so the call means the same where qsizetype is narrower than 64
    // bits.
    Hasher &addCount(qsizetype count) { return mix(qHash(qint64(count), m_seed)); }

    [[nodiscard]] size_t result() const { return m_state; }

private:
    Hasher &mix(size_t h)
    {
        // The combination depends on order, so swapping two fields' contents normally gives
        // another hash. Fields may be fed in any order, provided it is the same for every value of
        // the type.
        m_state = QtPrivate::QHashCombine{}(m_state, h);
        return *this;
    }

    size_t m_seed;
    size_t m_state = 0;
};

} // namespace

// One channel opened as radio and as live gets two ids: channelId "42" gives "42|r" and "42|l".
QString LiveLaunch::id() const
{
    return channelId + QLatin1Char('|') + (radio ? QLatin1Char('r') : QLatin1Char('l'));
}

// Two entries with the same dns but different names keep separate ids.
QString ResellerHost::id() const
{
    return dns + QLatin1Char('|') + name;
}

QString UiPoster::id() const
{
    return posterImage + title;
}

namespace {
// Shared tail of both recency keys: a positive added time, else a positive numeric
// id, else the running number whatever its sign.
qint64 recencyFrom(std::string_view added, std::string_view idText, std::string_view num)
{
    // Text that does not read as a number, zero and negative values all fall through to the next
    // source. With added "0", idText "812" and num "5" the key is 812.
    if (const auto time = readWholeNumber(added); time && *time > 0)
        return *time;
    if (const auto number = readWholeNumber(idText); number && *number > 0)
        return *number;
    // The last resort accepts zero and negative numbers too, and gives 0 when num is not a number.
    return readWholeNumber(num).value_or(0);
}
}

qint64 VodItem::recencyKey() const
{
    return recencyFrom(added.utf8(), streamId.utf8(), num.utf8());
}

qint64 SeriesItem::recencyKey() const
{
    // A modification time outranks the added time, but only when it is both present and positive;
    // otherwise the series is keyed by the same steps as a VodItem.
    if (lastModifiedPresent && lastModified > 0)
        return lastModified;
    return recencyFrom(added.utf8(), seriesId.utf8(), num.utf8());
}

// Blanks at the ends and letter case are ignored, so " Movie " gives movie. Empty or unknown text
// gives classic, so the function cannot fail.
UITheme themeFromText(const QString &text)
{
    const QString key = text.trimmed().toLower();
    if (key == QLatin1String("movie"))
        return UITheme::movie;
    if (key == QLatin1String("portal"))
        return UITheme::portal;
    return UITheme::classic;
}

// Equality is about content, not identity: a category renamed under the same categoryId is unequal
// to its earlier self. The other structs below follow the same rule.
bool operator==(const Category &a, const Category &b)
{
    return sameText(a.categoryId, b.categoryId) && sameText(a.categoryName, b.categoryName);
}

bool operator==(const LiveChannel &a, const LiveChannel &b)
{
    return sameText(a.streamId, b.streamId) && sameText(a.name, b.name) && sameText(a.streamIcon, b.streamIcon)
        && sameText(a.categoryId, b.categoryId) && sameText(a.num, b.num) && sameText(a.streamType, b.streamType)
        && sameText(a.directUrl, b.directUrl) && sameText(a.containerExtension, b.containerExtension);
}

bool operator==(const VodItem &a, const VodItem &b)
{
    return sameText(a.streamId, b.streamId) && sameText(a.name, b.name) && sameText(a.streamIcon, b.streamIcon)
        && sameText(a.categoryId, b.categoryId) && sameText(a.containerExtension, b.containerExtension)
        && sameText(a.plot, b.plot) && sameText(a.rating, b.rating) && sameText(a.releasedate, b.releasedate)
        && sameText(a.directUrl, b.directUrl) && sameText(a.added, b.added) && sameText(a.num, b.num);
}

// The presence flag counts by itself: a lastModified of 0 that was present differs from a 0 that
// was not.
bool operator==(const SeriesItem &a, const SeriesItem &b)
{
    return sameText(a.seriesId, b.seriesId) && sameText(a.name, b.name) && sameText(a.cover, b.cover)
        && sameText(a.categoryId, b.categoryId) && sameText(a.plot, b.plot) && sameText(a.rating, b.rating)
        && sameText(a.added, b.added) && a.lastModified == b.lastModified
        && a.lastModifiedPresent == b.lastModifiedPresent && sameText(a.num, b.num);
}

bool operator==(const Episode &a, const Episode &b)
{
    return sameText(a.id, b.id) && sameText(a.title, b.title) && sameText(a.containerExtension, b.containerExtension)
        && a.episodeNum == b.episodeNum && sameText(a.season, b.season) && sameText(a.plot, b.plot)
        && sameText(a.cover, b.cover);
}

bool operator==(const MediaInfo &a, const MediaInfo &b)
{
    return sameText(a.name, b.name) && sameText(a.plot, b.plot) && sameText(a.cover, b.cover)
        && sameText(a.backdrop, b.backdrop) && sameText(a.genre, b.genre) && sameText(a.cast, b.cast)
        && sameText(a.rating, b.rating) && sameText(a.year, b.year) && sameText(a.duration, b.duration)
        && sameText(a.containerExt, b.containerExt);
}

bool operator==(const ShortEpg &a, const ShortEpg &b)
{
    return sameText(a.title, b.title) && sameText(a.time, b.time) && sameText(a.description, b.description);
}

// The urls are compared in order, so the same addresses ranked differently make a different
// request.
bool operator==(const PlayRequest &a, const PlayRequest &b)
{
    return sameText(a.id, b.id) && sameText(a.title, b.title) && sameTexts(a.urls, b.urls) && a.isLive == b.isLive
        && sameText(a.icon, b.icon) && sameText(a.channelId, b.channelId) && sameText(a.meta, b.meta)
        && sameText(a.progressKey, b.progressKey) && a.startAt == b.startAt
        && sameText(a.clearTextHost, b.clearTextHost);
}

bool operator==(const LiveLaunch &a, const LiveLaunch &b)
{
    return sameText(a.channelId, b.channelId) && a.radio == b.radio;
}

bool operator==(const XtreamSession &a, const XtreamSession &b)
{
    return sameText(a.server, b.server) && sameText(a.username, b.username) && sameText(a.password, b.password)
        && sameText(a.displayName, b.displayName) && sameText(a.status, b.status) && sameText(a.expDate, b.expDate)
        && sameText(a.maxConnections, b.maxConnections) && sameText(a.activeCons, b.activeCons)
        && sameText(a.isTrial, b.isTrial) && sameText(a.createdAt, b.createdAt) && sameText(a.timezone, b.timezone);
}

bool operator==(const SavedProfile &a, const SavedProfile &b)
{
    return sameText(a.id, b.id) && sameText(a.name, b.name) && sameText(a.dns, b.dns)
        && sameText(a.hostName, b.hostName) && sameText(a.username, b.username) && sameText(a.password, b.password)
        && a.lastOk == b.lastOk;
}

bool operator==(const ResellerHost &a, const ResellerHost &b)
{
    return sameText(a.name, b.name) && sameText(a.dns, b.dns);
}

bool operator==(const ResellerLinks &a, const ResellerLinks &b)
{
    return sameText(a.phone, b.phone) && sameText(a.email, b.email) && sameText(a.website, b.website)
        && sameText(a.provider, b.provider) && sameText(a.whatsapp, b.whatsapp) && sameText(a.telegram, b.telegram);
}

// The rating counts here but is not part of id(), so two posters that differ only in rating share
// an id and are still unequal.
bool operator==(const UiPoster &a, const UiPoster &b)
{
    return sameText(a.posterImage, b.posterImage) && sameText(a.title, b.title) && sameText(a.rating, b.rating);
}

// The hosts, links and uiPosters comparisons use the operators defined above, so they follow NFC
// equality too, and both lists are order-sensitive.
bool operator==(const ResellerBranding &a, const ResellerBranding &b)
{
    return sameText(a.name, b.name) && sameText(a.logo, b.logo) && sameText(a.splashLogo, b.splashLogo)
        && sameText(a.connectionCode, b.connectionCode) && sameText(a.dns, b.dns) && a.hosts == b.hosts
        && a.links == b.links && a.multiProfile == b.multiProfile && a.uiTheme == b.uiTheme
        && a.uiPosters == b.uiPosters && sameText(a.info, b.info);
}

// Equal values must give equal hashes for the same seed, so a field added to operator== belongs
// here as well, and one removed there must go here.
size_t qHash(const Category &v, size_t seed)
{
    return Hasher(seed).add(v.categoryId).add(v.categoryName).result();
}

size_t qHash(const LiveChannel &v, size_t seed)
{
    return Hasher(seed)
        .add(v.streamId).add(v.name).add(v.streamIcon).add(v.categoryId)
        .add(v.num).add(v.streamType).add(v.directUrl).add(v.containerExtension)
        .result();
}

size_t qHash(const VodItem &v, size_t seed)
{
    return Hasher(seed)
        .add(v.streamId).add(v.name).add(v.streamIcon).add(v.categoryId).add(v.containerExtension)
        .add(v.plot).add(v.rating).add(v.releasedate).add(v.directUrl).add(v.added).add(v.num)
        .result();
}

size_t qHash(const SeriesItem &v, size_t seed)
{
    return Hasher(seed)
        .add(v.seriesId).add(v.name).add(v.cover).add(v.categoryId).add(v.plot).add(v.rating)
        .add(v.added).add(v.lastModified).add(v.lastModifiedPresent).add(v.num)
        .result();
}

size_t qHash(const Episode &v, size_t seed)
{
    return Hasher(seed)
        .add(v.id).add(v.title).add(v.containerExtension).add(v.episodeNum)
        .add(v.season).add(v.plot).add(v.cover)
        .result();
}

size_t qHash(const MediaInfo &v, size_t seed)
{
    return Hasher(seed)
        .add(v.name).add(v.plot).add(v.cover).add(v.backdrop).add(v.genre)
        .add(v.cast).add(v.rating).add(v.year).add(v.duration).add(v.containerExt)
        .result();
}

size_t qHash(const ShortEpg &v, size_t seed)
{
    return Hasher(seed).add(v.title).add(v.time).add(v.description).result();
}

// Takes the urls one by one through add(), so each is hashed in the normalised form sameTexts
// compares.
size_t qHash(const PlayRequest &v, size_t seed)
{
    Hasher h(seed);
    // The length goes in ahead of the items, so the hash reflects where the list ends and the
    // following fields begin. Equal lists have equal lengths, so this cannot split equal values.
    h.add(v.id).add(v.title).addCount(v.urls.size());
    for (const QString &url : v.urls)
        h.add(url);
    h.add(v.isLive).add(v.icon).add(v.channelId).add(v.meta).add(v.progressKey).add(v.startAt).add(v.clearTextHost);
    return h.result();
}

size_t qHash(const LiveLaunch &v, size_t seed)
{
    return Hasher(seed).add(v.channelId).add(v.radio).result();
}

size_t qHash(const XtreamSession &v, size_t seed)
{
    return Hasher(seed)
        .add(v.server).add(v.username).add(v.password).add(v.displayName).add(v.status).add(v.expDate)
        .add(v.maxConnections).add(v.activeCons).add(v.isTrial).add(v.createdAt).add(v.timezone)
        .result();
}

size_t qHash(const SavedProfile &v, size_t seed)
{
    return Hasher(seed)
        .add(v.id).add(v.name).add(v.dns).add(v.hostName).add(v.username).add(v.password).add(v.lastOk)
        .result();
}

size_t qHash(const ResellerHost &v, size_t seed)
{
    return Hasher(seed).add(v.name).add(v.dns).result();
}

size_t qHash(const ResellerLinks &v, size_t seed)
{
    return Hasher(seed)
        .add(v.phone).add(v.email).add(v.website).add(v.provider).add(v.whatsapp).add(v.telegram)
        .result();
}

size_t qHash(const UiPoster &v, size_t seed)
{
    return Hasher(seed).add(v.posterImage).add(v.title).add(v.rating).result();
}

// Nested values are fed field by field into one Hasher instead of through their own qHash, so a
// field added to ResellerHost, ResellerLinks or UiPoster must be added here too.
size_t qHash(const ResellerBranding &v, size_t seed)
{
    Hasher h(seed);
    h.add(v.name).add(v.logo).add(v.splashLogo).add(v.connectionCode).add(v.dns);
    h.addCount(v.hosts.size());
    for (const ResellerHost &host : v.hosts)
        h.add(host.name).add(host.dns);
    h.add(v.links.phone).add(v.links.email).add(v.links.website).add(v.links.provider)
        .add(v.links.whatsapp).add(v.links.telegram);
    h.add(v.multiProfile).addEnum(v.uiTheme);
    h.addCount(v.uiPosters.size());
    for (const UiPoster &poster : v.uiPosters)
        h.add(poster.posterImage).add(poster.title).add(poster.rating);
    h.add(v.info);
    return h.result();
}

size_t qHash(AppRoute value, size_t seed)
{
    // The cast selects the integer overload; passing the enum itself would call this same function
    // again without end.
    return ::qHash(static_cast<int>(value), seed);
}

// Hashes the value's raw text, not its number, so reordering the enumerators leaves the hash for a
// given seed unchanged. The enum overloads below work the same way.
size_t qHash(CatalogKind value, size_t seed)
{
    return qHash(rawText(value), seed);
}

size_t qHash(UITheme value, size_t seed)
{
    return qHash(rawText(value), seed);
}

size_t qHash(StreamFormat value, size_t seed)
{
    return qHash(rawText(value), seed);
}

size_t qHash(BufferProfile value, size_t seed)
{
    return qHash(rawText(value), seed);
}

size_t qHash(VideoAspect value, size_t seed)
{
    return qHash(rawText(value), seed);
}
