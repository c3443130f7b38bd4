#pragma once

#include "models.h"

#include <QList>
#include <QString>
#include <optional>

// The built-in demo provider: branding, a small catalogue and the sample address
// of every demo item. Addresses come from the endpoint settings and are read
// each time the data is built. Lookups compare ids exactly.

// Built anew on every call, so the server's name follows the current language.
[[nodiscard]] ResellerBranding demoBranding();

[[nodiscard]] std::optional<QString> demoLiveURL(const QString &streamId);
[[nodiscard]] std::optional<QString> demoMovieURL(const QString &streamId);
// Each demo episode plays the demo movie of the same number.
[[nodiscard]] std::optional<QString> demoEpisodeURL(const QString &episodeId);

[[nodiscard]] QList<Category> demoLiveCategories();
[[nodiscard]] QList<Category> demoVodCategories();
[[nodiscard]] QList<Category> demoSeriesCategories();
[[nodiscard]] QList<LiveChannel> demoLiveChannels();
[[nodiscard]] QList<VodItem> demoMovies();
[[nodiscard]] QList<SeriesItem> demoSeries();
[[nodiscard]] QList<Episode> demoEpisodes();

inline constexpr QLatin1StringView demoSeriesId{"demo-series-open"};
inline constexpr QLatin1StringView demoSeriesName{"Demo Series"};
inline constexpr QLatin1StringView demoSeason{"1"};

// The movie information of a demo movie (its name and "mp4"), or none for any other id.
[[nodiscard]] std::optional<MediaInfo> demoVodInfo(const QString &streamId);
