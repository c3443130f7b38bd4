#pragma once

#include "failure.h"
#include "models.h"
#include "xtreamrecords.h"

#include <QString>

#include <QCoroTask>

// The detail loads of the Xtream client: the current guide entry of a channel and
// the information of a movie or a series. Nothing is cached: each call asks again.
// The readers of these answers (and epgText) are in xtreamrecords.h.
namespace XtreamAPI {

// Never fails: any failure gives the empty entry.
[[nodiscard]] QCoro::Task<ShortEpg> shortEpg(XtreamSession session, QString streamId);
// With `demo`, answered without a request (a demo movie's name and "mp4", else empty).
[[nodiscard]] QCoro::Task<Outcome<MediaInfo>> vodInfo(XtreamSession session, QString vodId, bool demo);
// With `demo` and the demo series' id, answered without a request.
[[nodiscard]] QCoro::Task<Outcome<SeriesInfo>> seriesInfo(XtreamSession session, QString seriesId, bool demo);


} // namespace XtreamAPI
