#pragma once

#include "failure.h"
#include "jsonreading.h"
#include "models.h"

#include <QMap>
#include <QString>

#include <QCoroTask>

#include <optional>

// The detail loads of the Xtream client: the current guide entry of a channel and
// the information of a movie or a series. Nothing is cached: each call asks again.
namespace XtreamAPI {

// A series' information and its episodes by season text, each season sorted by
// episode number (stable). The map's own order means nothing to the screens.
struct SeriesInfo
{
    MediaInfo info;
    QMap<QString, QList<Episode>> seasons;
};

// Never fails: any failure gives the empty entry.
[[nodiscard]] QCoro::Task<ShortEpg> shortEpg(XtreamSession session, QString streamId);
// With `demo`, answered without a request (a demo movie's name and "mp4", else empty).
[[nodiscard]] QCoro::Task<Outcome<MediaInfo>> vodInfo(XtreamSession session, QString vodId, bool demo);
// With `demo` and the demo series' id, answered without a request.
[[nodiscard]] QCoro::Task<Outcome<SeriesInfo>> seriesInfo(XtreamSession session, QString seriesId, bool demo);

// Readers of the answers (pure; they run on worker threads).
[[nodiscard]] MediaInfo parseMediaInfo(std::optional<JsonObject> info);
[[nodiscard]] std::optional<Episode> parseEpisode(JsonObject object, const QString &season, qint64 index);
[[nodiscard]] ShortEpg parseShortEpg(JsonObject answer);
[[nodiscard]] SeriesInfo parseSeriesInfo(JsonObject answer);
// A guide text as shown: its Base64 decoding when the text is strict, padded
// standard Base64 of non-empty UTF-8, else the text as sent.
[[nodiscard]] QString epgText(const QString &text);

} // namespace XtreamAPI
