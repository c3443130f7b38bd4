#pragma once

#include <QString>
#include <QStringList>

struct XtreamSession;

// Candidate stream addresses of a channel, movie or episode, in the order the
// player tries them. Pure functions of their inputs.
namespace XtreamAPI {
[[nodiscard]] QStringList liveURLs(const XtreamSession &session, const QString &streamId,
                                   const QString &directUrl, const QString &ext);
[[nodiscard]] QStringList movieURLs(const XtreamSession &session, const QString &streamId,
                                    const QString &ext, const QString &directUrl);
[[nodiscard]] QStringList episodeURLs(const XtreamSession &session, const QString &episodeId,
                                      const QString &ext);
// base + "." + each of [ext, m3u8, m4v, mp4, mov, ts, mkv, avi, mpg, mpeg], repeats dropped.
[[nodiscard]] QStringList fileVariants(const QString &base, const QString &ext);
// Drops empty entries and repeats; each kept http(s) URL is followed by its twin.
[[nodiscard]] QStringList uniqueWithTwins(const QStringList &urls);
// The list without its plain-http addresses: what is left of a stream's
// candidates once one of its https addresses failed certificate verification
// (every candidate carries the account's user name and password).
[[nodiscard]] QStringList withoutClearText(const QStringList &urls);
}
