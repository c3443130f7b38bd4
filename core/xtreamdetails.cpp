/*
 * Loads the details of one channel, movie or series by sending its id as the extra query item of
 * requestWithFallback. Each load follows the same path: a shared slot, a reader that fills it on a
 * worker thread, and a co_await that must finish before the slot is read. They differ in what a
 * failure becomes and in when demo mode avoids the server.
 */
#include "xtreamdetails.h"

#include "demodata.h"
#include "xtreamapi.h"

#include <memory>

namespace XtreamAPI {

QCoro::Task<ShortEpg> shortEpg(XtreamSession session, QString streamId)
{
    auto entry = std::make_shared<ShortEpg>();
    AnswerReader read = keepInto<ShortEpg>(entry, &readShortEpgAnswer);
    // Built outside the co_await expression: GCC 12 destroys temporaries of that
    // expression twice.
    auto task = requestWithFallback(std::move(session), QStringLiteral("get_short_epg"),
                                    QueryItem{QStringLiteral("stream_id"), streamId}, std::move(read));
    const std::optional<Failure> failed = co_await std::move(task);
    // The failure is swallowed here, so callers cannot tell a failed load from a channel without a
    // guide entry.
    co_return failed ? ShortEpg{} : std::move(*entry);
}

QCoro::Task<Outcome<MediaInfo>> vodInfo(XtreamSession session, QString vodId, bool demo)
{
    // Demo mode never reaches the server: an id without demo data succeeds with an empty
    // MediaInfo.
    if (demo)
        co_return demoVodInfo(vodId).value_or(MediaInfo{});
    auto info = std::make_shared<MediaInfo>();
    AnswerReader read = keepInto<MediaInfo>(info, &readVodInfoAnswer);
    auto task = requestWithFallback(std::move(session), QStringLiteral("get_vod_info"),
                                    QueryItem{QStringLiteral("vod_id"), vodId}, std::move(read));
    const std::optional<Failure> failed = co_await std::move(task);
    if (failed)
        co_return *failed;
    co_return std::move(*info);
}

QCoro::Task<Outcome<SeriesInfo>> seriesInfo(XtreamSession session, QString seriesId, bool demo)
{
    // Both conditions matter: in demo mode, another series id still goes to the server.
    if (demo && seriesId == demoSeriesId) {
        SeriesInfo result;
        result.info.name = demoSeriesName;
        result.seasons.insert(demoSeason, demoEpisodes());
        co_return result;
    }
    auto series = std::make_shared<SeriesInfo>();
    AnswerReader read = keepInto<SeriesInfo>(series, &readSeriesInfoAnswer);
    auto task = requestWithFallback(std::move(session), QStringLiteral("get_series_info"),
                                    QueryItem{QStringLiteral("series_id"), seriesId}, std::move(read));
    const std::optional<Failure> failed = co_await std::move(task);
    if (failed)
        co_return *failed;
    co_return std::move(*series);
}

} // namespace XtreamAPI
