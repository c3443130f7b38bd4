#pragma once

#include "failure.h"
#include "sportmatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What both sports sources share and the reading of the events-of-the-day answer.
// Pure functions of their arguments; callable from any thread. `now` is the current
// moment, given explicitly so the loaders read the clock once and tests can fix it.
namespace Sports {

// The first broadcaster of a comma-separated list.
[[nodiscard]] QString firstStation(const QString &text);
// "H:M" read as a UTC clock time of now's UTC day, given back as the local "HH:MM";
// a text that does not read comes back unchanged.
[[nodiscard]] QString utcClockToLocal(const QString &text, const QDateTime &now);
// The UTC day `offset` days after now, as "yyyy-MM-dd".
[[nodiscard]] QString dayString(int offset, const QDateTime &now);

// The listings page slug of a country code; unknown codes read the Spanish page.
[[nodiscard]] QString countrySlug(const QString &code);
// The lower-case words that tie an event to a country; empty for unknown codes.
[[nodiscard]] QStringList countryKeywords(const QString &code);
[[nodiscard]] bool matchesCountry(const SportMatch &match, const QString &country);

// The events of an events-of-the-day answer, in its order. Bytes that are not JSON
// fail with the parser's failure, JSON that is not an object with serverNoJSON.
[[nodiscard]] Outcome<QList<SportMatch>> readEvents(const QByteArray &body, const QString &sport,
                                                    const QDateTime &now);

} // namespace Sports
