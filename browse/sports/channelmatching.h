#pragma once

#include "models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Finds the live channel of the catalogue that carries a match's broadcaster, by
// comparing normalised names. Pure functions over the channel list; fast enough to
// run on a tap over a catalogue of tens of thousands of channels.
namespace Sports {

// Lower-cased, "á é í ó ú ü" without their marks, trimmed; other letters (ñ) stay.
[[nodiscard]] QString normalizeName(const QString &text);
// The words of channel names that suit a sport id (trimmed, case-blind); "sport"
// for any sport without a list of its own. A name suits the sport when it holds a
// keyword as whole words, not inside a longer word ("premier" is not in "Premiere"),
// though it may run on into "tv", "hd" or "sport" ("NBATV", "Motorsport.tv").
[[nodiscard]] QStringList sportKeywords(const QString &sport);
// The channel whose name best matches the broadcaster: containment either way
// scores 100, else 25 per shared word of three or more characters, plus 10 when the
// name suits the sport. Below 25 there is none; of equal scores the first wins.
[[nodiscard]] std::optional<LiveChannel> findChannel(const QList<LiveChannel> &channels,
                                                     const QString &broadcaster, const QString &sport);
// The channels whose name suits the sport, in list order; at most `limit` of them
// when it is not negative (a tap needs only the first).
[[nodiscard]] QList<LiveChannel> channelsForSport(const QList<LiveChannel> &channels, const QString &sport,
                                                  qsizetype limit = -1);

} // namespace Sports
