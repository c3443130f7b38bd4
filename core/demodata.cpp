/*
 * Serves a small fixed catalogue from constant tables, so the demo provider needs no request to
 * list its content. The list builders copy table rows into the app's model types, while the URL
 * lookups go from an id back to a row and turn it into an address. Both paths share one address
 * builder, so a listed item and a later lookup of its id agree as long as the endpoint settings
 * stay the same. Nothing is cached and no order of calls is needed.
 */
#include "demodata.h"

#include "endpoints.h"
#include "localization.h"

namespace {

struct DemoStream
{
    const char *id;
    const char *name;
    // Channel number as text; movie rows leave it empty because demoMovies() doesn't read it.
    const char *num;
    const char *file; // under "/demo/" on the demo server; nullptr: the HLS sample
};

constexpr DemoStream liveTable[] = {
    {"demo-live-1", "Sample Live 1", "1", "sample_live_1.mp4"},
    {"demo-live-2", "Sample Live 2", "2", "sample_live_2.mp4"},
    {"demo-live-3", "Sample Live 3", "3", "sample_live_3.mp4"},
    {"demo-live-apple", "Apple HLS", "4", nullptr},
};

constexpr DemoStream movieTable[] = {
    {"demo-vod-1", "Demo Short 1", "", "demo_short_1.mp4"},
    {"demo-vod-2", "Demo Short 2", "", "demo_short_2.mp4"},
    {"demo-vod-3", "Demo Short 3", "", "demo_short_3.mp4"},
    {"demo-vod-4", "Demo Short 4", "", "demo_short_4.mp4"},
};

struct DemoEpisode
{
    const char *id;
    const char *title;
    qint64 number;
};

constexpr DemoEpisode episodeTable[] = {
    {"demo-ep-1", "Demo Episode 1", 1},
    {"demo-ep-2", "Demo Episode 2", 2},
    {"demo-ep-3", "Demo Episode 3", 3},
    {"demo-ep-4", "Demo Episode 4", 4},
};

// The server base is joined as it stands, so it should carry no trailing slash: "demo-vod-2"
// becomes the base plus "/demo/demo_short_2.mp4".
QString address(const DemoStream &row)
{
    if (!row.file)
        return Endpoints::hlsSample();
    return Endpoints::demoServer() + QLatin1String("/demo/") + QLatin1String(row.file);
}

// N is deduced from the array, so tables of different lengths share this scan. An unknown id gives
// nullopt, not an empty address.
template<std::size_t N>
std::optional<QString> lookup(const DemoStream (&table)[N], const QString &id)
{
    for (const DemoStream &row : table) {
        if (id == QLatin1String(row.id))
            return address(row);
    }
    return std::nullopt;
}

} // namespace

ResellerBranding demoBranding()
{
    ResellerBranding b;
    b.name = QStringLiteral("Zelvane");
    b.connectionCode = Endpoints::demoCode();
    b.hosts = {ResellerHost{localized(QStringLiteral("server")), Endpoints::demoServer()}};
    b.multiProfile = false;
    b.uiTheme = UITheme::classic;
    return b;
}

std::optional<QString> demoLiveURL(const QString &streamId)
{
    return lookup(liveTable, streamId);
}

std::optional<QString> demoMovieURL(const QString &streamId)
{
    return lookup(movieTable, streamId);
}

std::optional<QString> demoEpisodeURL(const QString &episodeId)
{
    // Row position, not the episode's number field, picks the movie: "demo-ep-3" sits at index 2
    // and gets "demo_short_3.mp4". movieTable therefore needs at least as many rows as
    // episodeTable, in matching order.
    for (std::size_t i = 0; i < std::size(episodeTable); ++i) {
        if (episodeId == QLatin1String(episodeTable[i].id))
            return address(movieTable[i]);
    }
    return std::nullopt;
}

QList<Category> demoLiveCategories()
{
    // The id must equal the categoryId set in demoLiveChannels(), or the channels belong to no
    // listed category; movies and series are paired the same way.
    return {Category{QStringLiteral("demo-live"), QStringLiteral("Live")}};
}

QList<Category> demoVodCategories()
{
    return {Category{QStringLiteral("demo-movies"), QStringLiteral("Movies")}};
}

QList<Category> demoSeriesCategories()
{
    return {Category{QStringLiteral("demo-series"), QStringLiteral("Series")}};
}

QList<LiveChannel> demoLiveChannels()
{
    QList<LiveChannel> out;
    for (const DemoStream &row : liveTable) {
        LiveChannel c;
        c.streamId = QLatin1String(row.id);
        c.name = QLatin1String(row.name);
        c.categoryId = QStringLiteral("demo-live");
        c.num = QLatin1String(row.num);
        c.streamType = QStringLiteral("live");
        c.directUrl = address(row);
        out << c;
    }
    return out;
}

QList<VodItem> demoMovies()
{
    QList<VodItem> out;
    for (const DemoStream &row : movieTable) {
        VodItem m;
        m.streamId = QLatin1String(row.id);
        m.name = QLatin1String(row.name);
        m.categoryId = QStringLiteral("demo-movies");
        // Fixed for the whole table, so a row whose file isn't an mp4 would need its own extension
        // here and in demoVodInfo().
        m.containerExtension = QStringLiteral("mp4");
        m.directUrl = address(row);
        out << m;
    }
    return out;
}

QList<SeriesItem> demoSeries()
{
    SeriesItem s;
    s.seriesId = demoSeriesId;
    s.name = demoSeriesName;
    s.categoryId = QStringLiteral("demo-series");
    s.lastModified = 0;
    // Marks the 0 above as "no time given" instead of a real timestamp.
    s.lastModifiedPresent = false;
    return {s};
}

QList<Episode> demoEpisodes()
{
    QList<Episode> out;
    // No address is filled in here; demoEpisodeURL() finds it from the id.
    for (const DemoEpisode &row : episodeTable) {
        Episode e;
        e.id = QLatin1String(row.id);
        e.title = QLatin1String(row.title);
        e.containerExtension = QStringLiteral("mp4");
        e.episodeNum = row.number;
        e.season = demoSeason;
        out << e;
    }
    return out;
}

std::optional<MediaInfo> demoVodInfo(const QString &streamId)
{
    for (const DemoStream &row : movieTable) {
        if (streamId == QLatin1String(row.id)) {
            MediaInfo info;
            info.name = QLatin1String(row.name);
            info.containerExt = QStringLiteral("mp4");
            return info;
        }
    }
    return std::nullopt;
}
