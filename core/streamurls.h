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
// The host the account's user name and password already travel to in clear,
// with every list request: its server's host when that is an http address;
// empty otherwise.
[[nodiscard]] QString clearTextHost(const XtreamSession &session);
// What is left of a stream's candidates once opening one on `refusedHost`
// failed certificate verification: the plain-http addresses on that host go
// (every candidate carries the account's user name and password), unless it is
// `clearTextHost`, where dropping them would hide nothing. Other hosts keep theirs.
[[nodiscard]] QStringList withoutClearText(const QStringList &urls, const QString &refusedHost,
                                           const QString &clearTextHost);
}
