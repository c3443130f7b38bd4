/*
 * Turns a catalog record and the account session into a PlayRequest. The three builders share one
 * pattern: give up without a session, then fill the request from the record and let XtreamAPI
 * supply the candidate addresses from the dereferenced session. Movies and episodes first settle a
 * start position from SessionStore, which feeds both the request id and startAt; nothing here
 * writes progress back.
 */
#include "playrequests.h"

#include "sessionstore.h"
#include "streamurls.h"

#include <cmath>

namespace {

// A stored resume position counts; anything else (shorter, nothing,
// a value that is not a finite number) plays from the start.
double startPosition(const QString &kind, const QString &id, bool fromStart)
{
    // Returns before the store is consulted, so the saved position is ignored but not erased.
    if (fromStart)
        return 0;
    const double saved = SessionStore::progress(kind, id);
    return std::isfinite(saved) && SessionStore::isResumePosition(saved) ? saved : 0;
}

// Whole seconds as decimal text, halves away from zero, without an integer
// conversion so a huge value cannot overflow.
QString wholeSecondsText(double seconds)
{
    // abs also clears the sign of a negative zero, which round gives for -0.3.
    return QString::number(std::abs(std::round(seconds)), 'f', 0);
}

} // namespace

// Live requests leave startAt, meta and progressKey at their defaults, and the id carries no
// position, so a channel gives the same id each time.
std::optional<PlayRequest> playRequestForChannel(const std::optional<XtreamSession> &session, const LiveChannel &channel)
{
    if (!session)
        return std::nullopt;
    PlayRequest request;
    request.id = QStringLiteral("live-") + channel.streamId;
    request.title = channel.name;
    request.urls = XtreamAPI::liveURLs(*session, channel.streamId, channel.directUrl, channel.containerExtension);
    request.isLive = true;
    request.icon = channel.streamIcon;
    request.channelId = channel.streamId;
    request.clearTextHost = XtreamAPI::clearTextHost(*session);
    return request;
}

std::optional<PlayRequest> playRequestForMovie(const std::optional<XtreamSession> &session, const VodItem &movie,
                                               bool fromStart)
{
    if (!session)
        return std::nullopt;
    const double start = startPosition(QStringLiteral("vod"), movie.streamId, fromStart);
    PlayRequest request;
    // With stream id 42 and a saved 754.5 that counts, the id is "vod-42#755" while startAt keeps
    // 754.5; from the start it is "vod-42#0".
    request.id = QStringLiteral("vod-") + movie.streamId + u'#' + wholeSecondsText(start);
    request.title = movie.name;
    request.urls = XtreamAPI::movieURLs(*session, movie.streamId, movie.containerExtension, movie.directUrl);
    request.icon = movie.streamIcon;
    request.meta = movie.plot;
    // Same kind text and id as the startPosition lookup above; change them together.
    request.progressKey = QStringLiteral("vod:") + movie.streamId;
    request.startAt = start;
    request.clearTextHost = XtreamAPI::clearTextHost(*session);
    return request;
}

std::optional<PlayRequest> playRequestForEpisode(const std::optional<XtreamSession> &session, const Episode &episode,
                                                 const QString &seriesName, bool fromStart)
{
    if (!session)
        return std::nullopt;
    const double start = startPosition(QStringLiteral("ep"), episode.id, fromStart);
    PlayRequest request;
    request.id = QStringLiteral("ep-") + episode.id + u'#' + wholeSecondsText(start);
    // The separator is added even when seriesName is empty.
    request.title = seriesName + QStringLiteral(" \u00B7 ") + episode.title;
    request.urls = XtreamAPI::episodeURLs(*session, episode.id, episode.containerExtension);
    request.meta = episode.plot;
    request.progressKey = QStringLiteral("ep:") + episode.id;
    request.startAt = start;
    request.clearTextHost = XtreamAPI::clearTextHost(*session);
    return request;
}
