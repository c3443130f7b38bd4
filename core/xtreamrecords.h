#pragma once

#include "failure.h"
#include "models.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Reading of Xtream answers into records: pure functions of the answer's bytes,
// run on worker threads (and by the fuzz targets, which have no event loop).
namespace XtreamAPI {

// What a reading of one answer gave. `final`: fail at once, without trying
// "/panel_api.php" (a sign-in answer that does not authorise the account).
template <typename T>
struct Attempt
{
    Outcome<T> outcome;
    bool final = false;
};

// A series' information and its episodes by season text, each season sorted by
// episode number (stable). The map's own order means nothing to the screens.
struct SeriesInfo
{
    MediaInfo info;
    QMap<QString, QList<Episode>> seasons;
};

// Reading of a sign-in answer into `account` (server, username, password already set).
[[nodiscard]] Attempt<XtreamSession> readLoginAnswer(const QByteArray &bytes, XtreamSession account);

// The records of a list answer, in the server's order, without those that lack
// their id. The bytes are taken so they can be freed as soon as they are read.
[[nodiscard]] Attempt<QList<Category>> readCategories(QByteArray bytes);
[[nodiscard]] Attempt<QList<LiveChannel>> readLiveChannels(QByteArray bytes);
[[nodiscard]] Attempt<QList<VodItem>> readVodItems(QByteArray bytes);
[[nodiscard]] Attempt<QList<SeriesItem>> readSeriesItems(QByteArray bytes);

// The detail answers. One that is not a JSON object fails (serverNoJSON or the
// parser's failure) so that "/panel_api.php" is tried.
[[nodiscard]] Attempt<ShortEpg> readShortEpgAnswer(const QByteArray &bytes);
[[nodiscard]] Attempt<MediaInfo> readVodInfoAnswer(const QByteArray &bytes);
[[nodiscard]] Attempt<SeriesInfo> readSeriesInfoAnswer(const QByteArray &bytes);
// A guide text as shown: its Base64 decoding when the text is strict, padded
// standard Base64 of non-empty UTF-8, else the text as sent.
[[nodiscard]] QString epgText(const QString &text);

} // namespace XtreamAPI
