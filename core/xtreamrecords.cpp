/*
 * Turns the bytes of server answers into records. List answers go through readRecords, where
 * readListObjects picks the named members of each object and a builder makes a record from them or
 * drops it. Sign-in and detail answers are parsed into a document first and then read from its
 * objects. Calls share no mutable state, which lets them run on worker threads. A failure returned
 * from here sends requestWithFallback to its next path, unless it is marked final.
 */
#include "xtreamrecords.h"

#include "jsondom.h"
#include "jsonlist.h"
#include "wholenumber.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <span>

namespace XtreamAPI {

namespace {

// Texts that repeat across a list (category ids, extensions, types, ratings) are
// kept once and shared by every record that has them.
class SharedTexts
{
public:
    // Returns the copy met first for an equal text, so later records refer to that one. The set
    // lives only for one readRecords call and is used by one thread, so it needs no lock.
    CompactText operator()(CompactText text)
    {
        // Short texts sit inside the record already: nothing to share.
        if (text.utf8().size() < 8)
            return text;
        const auto known = m_texts.constFind(text);
        if (known != m_texts.cend())
            return *known;
        m_texts.insert(text);
        return text;
    }

private:
    QSet<CompactText> m_texts;
};

// Records made straight from the answer, one object at a time; `build` gets the
// members in the order of `keys`.
template <typename R, size_t N, typename Build>
Attempt<QList<R>> readRecords(QByteArray bytes, const std::array<std::string_view, N> &keys, Build build)
{
    QList<R> records;
    SharedTexts shared;
    // A builder that returns nothing drops just that object; the rest of the list is still read.
    const auto failure = readListObjects(std::move(bytes), keys, [&](std::span<ListMember> members) {
        if (auto record = build(members, shared))
            records.append(std::move(*record));
    });
    // Records gathered before the failure are discarded, so a caller never gets part of a list as
    // if it were whole.
    if (failure)
        return {*failure};
    // Gives back the spare capacity that appending one by one leaves behind.
    records.squeeze();
    return {std::move(records)};
}

} // namespace

// Fills in the account passed by the caller, so its server, user name and password survive and
// only what the answer reports is added.
Attempt<XtreamSession> readLoginAnswer(const QByteArray &bytes, XtreamSession account)
{
    auto document = JsonDocument::parse(bytes);
    if (!document)
        return {document.failure()};
    const auto answer = document.value().object();
    if (!answer)
        return {AppError::serverNoJSON()};
    const auto userInfo = jsonObject(*answer, "user_info");
    // This is the only failure marked final here: the server did answer, so the second path is not
    // asked. An answer that is not JSON, or not an object, leaves that path open.
    if (!isAuthorized(userInfo))
        return {AppError::loginIncorrect(), true};

    // Needs the check above: isAuthorized has to turn away an absent "user_info" before it is
    // dereferenced.
    const JsonObject info = *userInfo;
    const QString shownName = jsonString(info, {"username"});
    // An answer without a user name shows the one that was typed.
    account.displayName = shownName.isEmpty() ? account.username : shownName;
    account.status = jsonString(info, {"status"});
    account.expDate = jsonString(info, {"exp_date"});
    account.maxConnections = jsonString(info, {"max_connections"});
    account.activeCons = jsonString(info, {"active_cons"});
    account.isTrial = jsonString(info, {"is_trial"});
    account.createdAt = jsonString(info, {"created_at"});
    // "server_info" is optional: without it the time zone stays as it was and sign-in still
    // succeeds.
    if (const auto serverInfo = jsonObject(*answer, "server_info"))
        account.timezone = jsonString(*serverInfo, {"timezone"});
    return {std::move(account)};
}

namespace {

// The members a list reader asks for, each name at the position of its key, so
// that a builder reads `m[Live::name]` rather than a bare index. A key left
// without a name does not compile.
template <size_t N, typename Key>
consteval std::array<std::string_view, N> memberNames(std::initializer_list<std::pair<Key, std::string_view>> entries)
{
    std::array<std::string_view, N> names{};
    for (const auto &[key, name] : entries)
        names[size_t(key)] = name;
    for (std::string_view name : names) {
        if (name.empty())
            throw "a member position without its name";
    }
    return names;
}

namespace Cat {
// The last enumerator equals the number of keys and sizes the name table, so a new key goes before
// it. With id 0 and name 1, count is 2.
enum Key : size_t { id, name, count };
constexpr auto names = memberNames<count, Key>({{id, "category_id"}, {name, "category_name"}});
} // namespace Cat

// Dropped only when both texts are empty; a category with just an id or just a name is kept.
std::optional<Category> categoryFrom(std::span<ListMember> m, SharedTexts & /*shared*/)
{
    Category category{m[Cat::id].text.toString(), m[Cat::name].text.toString()};
    if (category.categoryId.isEmpty() && category.categoryName.isEmpty())
        return std::nullopt;
    return category;
}

namespace Live {
enum Key : size_t { streamId, name, streamIcon, categoryId, num, streamType, directSource, containerExtension, count };
constexpr auto names = memberNames<count, Key>({
    {streamId, "stream_id"},
    {name, "name"},
    {streamIcon, "stream_icon"},
    {categoryId, "category_id"},
    {num, "num"},
    {streamType, "stream_type"},
    {directSource, "direct_source"},
    {containerExtension, "container_extension"},
});
} // namespace Live

// A channel without a stream id is dropped, since its stream could not be requested. The other
// members may be empty. Texts are moved out of the members, so each one may be used only once.
std::optional<LiveChannel> liveChannelFrom(std::span<ListMember> m, SharedTexts &shared)
{
    LiveChannel channel;
    channel.streamId = std::move(m[Live::streamId].text);
    if (channel.streamId.isEmpty())
        return std::nullopt;
    channel.name = std::move(m[Live::name].text);
    channel.streamIcon = std::move(m[Live::streamIcon].text);
    channel.categoryId = shared(std::move(m[Live::categoryId].text));
    channel.num = std::move(m[Live::num].text);
    CompactText &type = m[Live::streamType].text;
    // The reference lets the text be tested before it is moved. A missing type becomes "live",
    // whereas a missing extension below stays empty.
    channel.streamType = type.isEmpty() ? CompactText(u"live") : shared(std::move(type));
    channel.directUrl = std::move(m[Live::directSource].text);
    channel.containerExtension = shared(std::move(m[Live::containerExtension].text));
    return channel;
}

namespace Vod {
enum Key : size_t {
    streamId,
    name,
    streamIcon,
    categoryId,
    containerExtension,
    plot,
    rating,
    releaseDate,
    releaseDateCamel, // the same date under the other spelling some panels send
    added,
    num,
    count
};
constexpr auto names = memberNames<count, Key>({
    {streamId, "stream_id"},
    {name, "name"},
    {streamIcon, "stream_icon"},
    {categoryId, "category_id"},
    {containerExtension, "container_extension"},
    {plot, "plot"},
    {rating, "rating"},
    {releaseDate, "releasedate"},
    {releaseDateCamel, "releaseDate"},
    {added, "added"},
    {num, "num"},
});
} // namespace Vod

// Follows the same rule as channels, dropping a movie without an id, but gives a missing extension
// the value "mp4".
std::optional<VodItem> vodItemFrom(std::span<ListMember> m, SharedTexts &shared)
{
    VodItem movie;
    movie.streamId = std::move(m[Vod::streamId].text);
    if (movie.streamId.isEmpty())
        return std::nullopt;
    movie.name = std::move(m[Vod::name].text);
    movie.streamIcon = std::move(m[Vod::streamIcon].text);
    movie.categoryId = shared(std::move(m[Vod::categoryId].text));
    CompactText &extension = m[Vod::containerExtension].text;
    movie.containerExtension = extension.isEmpty() ? CompactText(u"mp4") : shared(std::move(extension));
    movie.plot = std::move(m[Vod::plot].text);
    movie.rating = shared(std::move(m[Vod::rating].text));
    CompactText &released = m[Vod::releaseDate].text;
    // Both branches name an existing text, so the chosen one is moved, not copied. The camel-case
    // spelling counts only when the lower-case one is empty.
    movie.releasedate = std::move(released.isEmpty() ? m[Vod::releaseDateCamel].text : released);
    movie.added = std::move(m[Vod::added].text);
    movie.num = std::move(m[Vod::num].text);
    return movie; // directUrl stays empty: a provider's movie has no direct source
}

namespace Series {
enum Key : size_t { seriesId, name, cover, categoryId, plot, rating, added, lastModified, num, count };
constexpr auto names = memberNames<count, Key>({
    {seriesId, "series_id"},
    {name, "name"},
    {cover, "cover"},
    {categoryId, "category_id"},
    {plot, "plot"},
    {rating, "rating"},
    {added, "added"},
    {lastModified, "last_modified"},
    {num, "num"},
});
} // namespace Series

std::optional<SeriesItem> seriesItemFrom(std::span<ListMember> m, SharedTexts &shared)
{
    SeriesItem series;
    series.seriesId = std::move(m[Series::seriesId].text);
    if (series.seriesId.isEmpty())
        return std::nullopt;
    series.name = std::move(m[Series::name].text);
    series.cover = std::move(m[Series::cover].text);
    series.categoryId = shared(std::move(m[Series::categoryId].text));
    series.plot = std::move(m[Series::plot].text);
    series.rating = shared(std::move(m[Series::rating].text));
    series.added = std::move(m[Series::added].text);
    // Kept as a reference because both its text and its presence flag are needed. A value such as
    // "12.5" is not a whole number and gives 0 with the flag set; an absent key gives 0 with the
    // flag clear.
    const ListMember &modified = m[Series::lastModified];
    series.lastModified = readWholeNumber(modified.text.toString()).value_or(0);
    series.lastModifiedPresent = modified.present;
    series.num = std::move(m[Series::num].text);
    return series;
}

} // namespace

// The name table and the builder must come from the same key set. A table from another set could
// still compile, and the builder would then read the wrong members.
Attempt<QList<Category>> readCategories(QByteArray bytes)
{
    return readRecords<Category>(std::move(bytes), Cat::names, categoryFrom);
}

Attempt<QList<LiveChannel>> readLiveChannels(QByteArray bytes)
{
    return readRecords<LiveChannel>(std::move(bytes), Live::names, liveChannelFrom);
}

Attempt<QList<VodItem>> readVodItems(QByteArray bytes)
{
    return readRecords<VodItem>(std::move(bytes), Vod::names, vodItemFrom);
}

Attempt<QList<SeriesItem>> readSeriesItems(QByteArray bytes)
{
    return readRecords<SeriesItem>(std::move(bytes), Series::names, seriesItemFrom);
}

// Detail answers: short EPG, movie and series information.
namespace {

// ASCII letters only; the URL-safe "-" and "_" are not accepted.
bool isBase64Letter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
        || c == u'/';
}

// Standard Base64 only: whole groups of four, "=" solely as the final padding.
bool isStrictBase64(const QString &text)
{
    // The length test also protects the look at the last two characters: what passes has at least
    // four. "TmV3cw==" has length 8 and padding 2, so six letters are checked. An "=" before the
    // padding fails the letter test.
    const qsizetype n = text.size();
    if (n == 0 || n % 4 != 0)
        return false;
    qsizetype padding = 0;
    if (text.at(n - 1) == u'=')
        padding = text.at(n - 2) == u'=' ? 2 : 1;
    for (qsizetype i = 0; i < n - padding; ++i) {
        if (!isBase64Letter(text.at(i).unicode()))
            return false;
    }
    return true;
}

// The answer as a JSON object, or the failure that sends the load to the next path.
template <typename T, typename Read>
Attempt<T> readObjectAnswer(const QByteArray &bytes, Read read)
{
    auto document = JsonDocument::parse(bytes);
    if (!document)
        return {document.failure()};
    const auto object = document.value().object();
    if (!object)
        return {AppError::serverNoJSON()};
    // The parsed values are views into the document, so the reader must copy out what it keeps
    // before this function returns. Once the answer is an object this step cannot fail: missing
    // members give empty fields, not a try of the next path.
    return {read(*object)};
}

} // namespace

// Decodes a guide text only when it is strict Base64 and its bytes are valid, non-empty UTF-8;
// otherwise the text comes back unchanged. "TmV3cw==" gives "News". The plain word "News" also
// passes the Base64 test, but its bytes 35 EC 2C are not UTF-8, so it stays "News".
QString epgText(const QString &text)
{
    if (!isStrictBase64(text))
        return text;
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The explicit QString matters: decode returns a lazy object and the conversion does the work,
    // so hasError means something only afterwards.
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError() || decoded.isEmpty())
        return text;
    return decoded;
}

namespace {

ShortEpg parseShortEpg(JsonObject answer)
{
    // Takes the first listing that is an object, even if its texts are empty, and ignores the
    // rest.
    for (JsonValue element : jsonArray(answer, "epg_listings")) {
        JsonObject listing;
        if (element.get(listing) != simdjson::SUCCESS)
            continue;
        ShortEpg entry;
        entry.title = epgText(jsonString(listing, {"title"}));
        entry.time = jsonString(listing, {"start", "start_timestamp"});
        entry.description = epgText(jsonString(listing, {"description"}));
        return entry;
    }
    return {};
}

// Reads the "info" part shared by movie and series answers. Without one, every field stays at its
// default. The container extension is not set here; readVodInfoAnswer takes it from "movie_data".
MediaInfo parseMediaInfo(std::optional<JsonObject> info)
{
    MediaInfo m;
    if (!info)
        return m;
    m.name = jsonString(*info, {"name", "title"});
    m.plot = jsonString(*info, {"plot", "description"});
    m.cover = jsonString(*info, {"movie_image", "cover"});

    const auto backdrops = jsonArray(*info, "backdrop_path");
    std::string_view first;
    // The emptiness test has to come first, as front() on an empty list is undefined. Only a first
    // element that is a string starting with "http" is used; otherwise the members are read as
    // plain text.
    if (!backdrops.empty() && backdrops.front().get(first) == simdjson::SUCCESS && first.starts_with("http"))
        m.backdrop = QString::fromUtf8(first.data(), qsizetype(first.size()));
    else
        m.backdrop = jsonString(*info, {"backdrop_path", "backdrop"});

    m.genre = jsonString(*info, {"genre"});
    m.cast = jsonString(*info, {"cast"});
    m.rating = jsonString(*info, {"rating", "rating_5based"});
    const QString released = jsonString(*info, {"releasedate", "releaseDate", "release_date"});
    // "2019-05-01" gives "2019"; a text shorter than four characters leaves the year empty.
    if (released.size() >= 4)
        m.year = released.left(4);
    m.duration = jsonString(*info, {"duration"});
    return m;
}

// An episode without an id is dropped. The index counts from 0 and stands in for a missing or
// unreadable number: index 2 gives episode 3, titled "Ep 3" when it has no title either. The
// season is the caller's choice, not read here.
std::optional<Episode> parseEpisode(JsonObject object, const QString &season, qint64 index)
{
    Episode e;
    e.id = jsonString(object, {"id", "episode_id"});
    if (e.id.isEmpty())
        return std::nullopt;
    e.episodeNum = readWholeNumber(jsonString(object, {"episode_num"})).value_or(index + 1);
    e.title = jsonString(object, {"title", "name"});
    if (e.title.isEmpty())
        e.title = QStringLiteral("Ep ") + QString::number(e.episodeNum);
    e.containerExtension = jsonString(object, {"container_extension"});
    if (e.containerExtension.isEmpty())
        e.containerExtension = QStringLiteral("mp4");
    e.season = season;
    if (const auto info = jsonObject(object, "info")) {
        e.plot = jsonString(*info, {"plot"});
        e.cover = jsonString(*info, {"movie_image", "cover_big", "cover"});
    }
    return e;
}

using Seasons = QMap<QString, QList<Episode>>;

// One array of episode objects, each naming its own season ("1" when it names
// none); a season is made by its first episode that reads.
void readEpisodeArray(const std::vector<JsonValue> &items, Seasons &seasons)
{
    qint64 position = 0;
    for (JsonValue item : items) {
        JsonObject object;
        if (item.get(object) == simdjson::SUCCESS) {
            QString season = jsonString(object, {"season", "season_number"});
            if (season.isEmpty())
                season = QStringLiteral("1");
            // The season entry is created by this append, so an episode that is dropped leaves no
            // empty season behind.
            if (auto episode = parseEpisode(object, season, position))
                seasons[season] << *episode;
        }
        // Counts every element, across seasons and including those that are not objects, so the
        // third element without a number of its own becomes episode 3.
        ++position;
    }
}

// Seasons numbered from 0 come as a list of lists (PHP makes an array of such a
// map): one season per inner list, named by its episodes' own season, else by
// its position plus one. A list without any episode that reads makes no season.
void readSeasonLists(const std::vector<JsonValue> &lists, Seasons &seasons)
{
    qint64 position = 0;
    for (JsonValue value : lists) {
        // Raised before anything is skipped, so the name given to an unnamed season depends on its
        // place in the outer list: the first is "1".
        ++position;
        simdjson::dom::array items;
        if (value.get(items) != simdjson::SUCCESS)
            continue;
        // The objects are collected because they are walked twice, first for the season's name and
        // then for the episodes, which need that name.
        std::vector<JsonObject> objects;
        for (JsonValue item : items) {
            JsonObject object;
            if (item.get(object) == simdjson::SUCCESS)
                objects.push_back(object);
        }
        QString season;
        // The first object that names a season decides for the whole inner list, even if that
        // object is later dropped for want of an id.
        for (JsonObject object : objects) {
            season = jsonString(object, {"season", "season_number"});
            if (!season.isEmpty())
                break;
        }
        if (season.isEmpty())
            season = QString::number(position);
        QList<Episode> list;
        qint64 number = 0;
        for (JsonObject object : objects) {
            if (auto episode = parseEpisode(object, season, number))
                list << *episode;
            ++number;
        }
        // Appends rather than replaces, so two inner lists naming the same season are joined.
        if (!list.isEmpty())
            seasons[season] << list;
    }
}

// Accepts three shapes of "episodes": an object keyed by season, a list of lists, and a flat list.
// Whichever it is, the episodes end up grouped by season and sorted by number.
SeriesInfo parseSeriesInfo(JsonObject answer)
{
    SeriesInfo result;
    result.info = parseMediaInfo(jsonObject(answer, "info"));

    if (const auto bySeason = jsonObject(answer, "episodes")) {
        for (auto [key, value] : *bySeason) {
            // In this shape the key names the season, and a season given inside an episode is
            // ignored.
            const QString season = QString::fromUtf8(key.data(), qsizetype(key.size()));
            QList<Episode> list;
            simdjson::dom::array items;
            if (value.get(items) == simdjson::SUCCESS) {
                qint64 number = 0;
                for (JsonValue item : items) {
                    JsonObject object;
                    if (item.get(object) != simdjson::SUCCESS)
                        continue;
                    if (auto episode = parseEpisode(object, season, number))
                        list << *episode;
                    // Reached only for objects, so other elements do not use up a number; an
                    // object dropped for lack of an id does.
                    ++number;
                }
            }
            // A season is kept here even when its list is empty, unlike in the list shapes.
            result.seasons.insert(season, list);
        }
    } else {
        const auto all = jsonArray(answer, "episodes");
        // all_of is true for an empty list, hence the separate test. A list mixing arrays and
        // objects counts as flat, and its inner arrays are skipped.
        const bool listOfLists = !all.empty() && std::all_of(all.begin(), all.end(), [](JsonValue item) {
            return item.type() == simdjson::dom::element_type::ARRAY;
        });
        if (listOfLists)
            readSeasonLists(all, result.seasons);
        else
            readEpisodeArray(all, result.seasons);
    }

    // The sort is stable so that episodes with equal numbers keep the server's order.
    for (auto &list : result.seasons)
        std::stable_sort(list.begin(), list.end(),
                         [](const Episode &a, const Episode &b) { return a.episodeNum < b.episodeNum; });
    return result;
}

} // namespace

Attempt<ShortEpg> readShortEpgAnswer(const QByteArray &bytes)
{
    return readObjectAnswer<ShortEpg>(bytes, parseShortEpg);
}

Attempt<MediaInfo> readVodInfoAnswer(const QByteArray &bytes)
{
    return readObjectAnswer<MediaInfo>(bytes, [](JsonObject answer) {
        MediaInfo info = parseMediaInfo(jsonObject(answer, "info"));
        // "movie_data" only fills gaps: a name or cover already found in "info" wins.
        if (const auto movie = jsonObject(answer, "movie_data")) {
            if (info.name.isEmpty())
                info.name = jsonString(*movie, {"name"});
            if (info.cover.isEmpty())
                info.cover = jsonString(*movie, {"stream_icon"});
            if (info.containerExt.isEmpty())
                info.containerExt = jsonString(*movie, {"container_extension"});
        }
        return info;
    });
}

Attempt<SeriesInfo> readSeriesInfoAnswer(const QByteArray &bytes)
{
    return readObjectAnswer<SeriesInfo>(bytes, parseSeriesInfo);
}

} // namespace XtreamAPI
