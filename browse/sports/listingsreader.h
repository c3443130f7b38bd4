#pragma once

#include "sportmatch.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Reads the service's TV-listings page of a country into matches of one sport. It
// never fails: anything unexpected only yields fewer matches. Every search is
// linear in the size of the page, whatever the page holds, so a hostile page cannot
// stall the worker that reads it.
namespace Sports {

// The cards of the table behind the body's "Sports On TV today" heading, or the one
// the heading lies in (of the page's first table without that heading), that belong
// to `sport`, in page order, duplicates kept. Tables nested in a card end neither
// the card nor that table.
[[nodiscard]] QList<SportMatch> parseListings(QStringView page, const QString &sport, const QDateTime &now);
// The inner markup of one card; none without an event link of two sides, or when
// the card belongs to another sport, as guessed from its sides, its channel and
// the text it shows with its icons' alt and title texts (not the rest of its markup).
[[nodiscard]] std::optional<SportMatch> parseCard(QStringView card, const QString &sport, const QDateTime &now);
// Tags replaced by spaces, white space collapsed and trimmed.
[[nodiscard]] QString stripTags(const QString &text);
// The sport id a text most likely belongs to: the first keyword list with a hit wins.
[[nodiscard]] QString guessSport(const QString &text);
// Whether a match starting at the local clock "H:M" runs now: from its start to
// 130 minutes after it, with no wrap over midnight.
[[nodiscard]] bool isLiveNow(const QString &clock, const QDateTime &now);

// The name in the card's first channel link, trimmed, whatever attributes follow
// the link's address in its tag; empty without one.
[[nodiscard]] QString channelName(QStringView card);
// A slug with its percent escapes decoded; none when an escape is malformed or
// the bytes are not UTF-8.
[[nodiscard]] std::optional<QString> percentDecoded(const QString &slug);

} // namespace Sports

namespace Sports {
// A fetched page body, decoded by the charset its Content-Type header or a <meta>
// declares (UTF-8 without one) and read by parseListings(); empty when its bytes
// are not valid in that charset.
[[nodiscard]] QList<SportMatch> readListings(const QByteArray &body, const QString &sport, const QDateTime &now,
                                             const QByteArray &contentType = {});
}
