#pragma once

#include "models.h"

#include <QString>

#include <optional>

// What a player screen is given to play: the candidate addresses of a channel,
// movie or episode of the signed-in account, its titles and where it starts.
// None without an account. A movie or episode resumes at its saved position
// (see SessionStore::isResumePosition) unless `fromStart`.
[[nodiscard]] std::optional<PlayRequest> playRequestForChannel(const std::optional<XtreamSession> &session,
                                                               const LiveChannel &channel);
[[nodiscard]] std::optional<PlayRequest> playRequestForMovie(const std::optional<XtreamSession> &session,
                                                             const VodItem &movie, bool fromStart);
[[nodiscard]] std::optional<PlayRequest> playRequestForEpisode(const std::optional<XtreamSession> &session,
                                                               const Episode &episode, const QString &seriesName,
                                                               bool fromStart);
