/*
 * Turns an events-of-the-day JSON answer into match records and holds the lookups by country code.
 * Each event object goes through parseEvent(), which shifts its UTC start to local time, cuts the
 * station list to one name and derives the live flag from the status text. One table supplies both
 * the page slug and the keywords of a country, and matchesCountry() searches a match's texts for
 * those keywords. Nothing here keeps state between calls; the current moment comes in as an
 * argument.
 */
#include "sportsdata.h"

#include "jsondom.h"
#include "texthelpers.h"
#include "wholenumber.h"

#include <array>
#include <utility>

namespace {

struct CountryEntry
{
    const char *code;
    const char *slug;
    std::initializer_list<const char *> keywords;
};

// Two keywords end with a space on purpose: "cfr " and "inter " must not match
// inside longer names such as "Internazionale".
const std::array<CountryEntry, 6> kCountries{{
    {"ES", "spain",
     {"spain", "laliga", "la liga", "españ", "barcelona", "madrid", "atletico", "sevilla", "valencia", "betis",
      "villarreal", "dazn spain", "movistar"}},
    {"RO", "romania",
     {"romania", "romanian", "liga 1", "liga i", "fcsb", "steaua", "dinamo", "cfr ", "digi sport", "orange sport"}},
    {"IT", "italy",
     {"italy", "serie a", "serie b", "juventus", "milan", "inter ", "napoli", "roma", "sky sport", "dazn"}},
    {"FR", "france", {"france", "ligue 1", "ligue1", "psg", "marseille", "lyon", "canal+"}},
    {"DE", "germany", {"germany", "bundesliga", "bayern", "dortmund", "sky deutschland"}},
    {"UK", "united_kingdom",
     {"england", "premier", "scotland", "epl", "arsenal", "chelsea", "liverpool", "manchester", "sky sports",
      "bt sport", "tnt sports"}},
}};

// The code is compared in upper case, so "ro" finds the same entry as "RO"; null for a code
// outside the table.
const CountryEntry *countryEntry(const QString &code)
{
    const QString upper = code.toUpper();
    for (const CountryEntry &entry : kCountries) {
        if (upper == QLatin1String(entry.code))
            return &entry;
    }
    return nullptr;
}

// Hours and minutes of a "H:M..." text: the first two non-empty pieces between colons.
std::optional<std::pair<qint64, qint64>> clockNumbers(const QString &text)
{
    // Empty pieces are dropped and pieces after the second are ignored: "18:30:00" gives 18 and
    // 30, "1:30:" gives 1 and 30, while "18:" has one piece and gives none.
    const QList<QStringView> pieces = QStringView(text).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    const auto hour = readWholeNumber(pieces.at(0));
    const auto minute = readWholeNumber(pieces.at(1));
    if (!hour || !minute)
        return std::nullopt;
    return std::make_pair(*hour, *minute);
}

} // namespace

namespace Sports {

QString firstStation(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
    if (comma < 0)
        return trimmed;
    // A text that begins with a comma gives an empty name, not the station after the comma.
    return trimBlanks(trimmed.left(comma));
}

QString utcClockToLocal(const QString &text, const QDateTime &now)
{
    const auto clock = clockNumbers(text);
    if (!clock)
        return text;
    const auto [hour, minute] = *clock;
    // Out-of-range numbers roll over into the neighbouring days; numbers no calendar
    // can place leave the text as it was.
    constexpr qint64 kLimit = qint64(1) << 40;
    // The bound keeps the seconds within 64 bits: 2^40 hours times 3600 is about 4 * 10^15, and
    // the limit is about 9.2 * 10^18.
    if (hour > kLimit || hour < -kLimit || minute > kLimit || minute < -kLimit)
        return text;
    const QDateTime midnight(now.toUTC().date(), QTime(0, 0), Qt::UTC);
    // Added as seconds rather than built as a QTime, which would reject hour 25: "25:30" becomes
    // 01:30 UTC of the next day.
    const QDateTime moment = midnight.addSecs(hour * 3600 + minute * 60);
    if (!moment.isValid())
        return text;
    // The conversion uses the offset in force at that moment, so daylight saving follows the day
    // in `now`. Only the clock survives: at two hours ahead of UTC, "23:30" comes back as "01:30"
    // with no sign of the date change.
    const QTime local = moment.toLocalTime().time();
    return QString::asprintf("%02d:%02d", local.hour(), local.minute());
}

QString dayString(int offset, const QDateTime &now)
{
    return now.toUTC().date().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

QString countrySlug(const QString &code)
{
    const CountryEntry *entry = countryEntry(code);
    // The fallback covers the slug alone; countryKeywords() gives an unknown code no words.
    return QString::fromUtf8(entry ? entry->slug : "spain");
}

QStringList countryKeywords(const QString &code)
{
    QStringList keywords;
    if (const CountryEntry *entry = countryEntry(code)) {
        for (const char *keyword : entry->keywords)
            keywords.append(QString::fromUtf8(keyword));
    }
    return keywords;
}

// One keyword found anywhere in the joined text is enough. The blank put after the home side lets
// "inter " match a side named just "Inter". A country without keywords matches nothing.
bool matchesCountry(const SportMatch &match, const QString &country)
{
    const QString text = (match.league + QLatin1Char(' ') + match.home + QLatin1Char(' ') + match.away
                          + QLatin1Char(' ') + match.broadcaster)
                             .toLower();
    const QStringList keywords = countryKeywords(country);
    for (const QString &keyword : keywords) {
        if (text.contains(keyword))
            return true;
    }
    return false;
}

namespace {

// One event object; none when it names neither a home side nor an away side.
std::optional<SportMatch> parseEvent(JsonObject event, const QString &sport, const QDateTime &now)
{
    SportMatch match;
    match.home = jsonString(event, {"strHomeTeam", "strEvent"});
    match.away = jsonString(event, {"strAwayTeam"});
    if (match.home.isEmpty() && match.away.isEmpty())
        return std::nullopt;
    match.time = jsonString(event, {"strTime", "strTimeLocal"});
    // The first five characters drop the seconds: "18:30:00" is read as "18:30". A text without a
    // colon is no clock time and is kept as it came.
    if (match.time.contains(QLatin1Char(':')))
        match.time = utcClockToLocal(match.time.left(5), now);
    const QString status = jsonString(event, {"strStatus"}).toLower();
    match.broadcaster = firstStation(jsonString(event, {"strTVStation", "strChannel"}));
    match.id = jsonString(event, {"idEvent"});
    match.league = jsonString(event, {"strLeague"});
    match.sport = sport;
    // The longer words may stand anywhere in the status, but the two-letter codes must be all of
    // it, since "ht" also occurs inside words such as "night". An empty status is not live.
    match.live = status.contains(QLatin1String("progress")) || status.contains(QLatin1String("live"))
        || status == QLatin1String("1h") || status == QLatin1String("2h") || status == QLatin1String("ht");
    return match;
}

} // namespace

Outcome<QList<SportMatch>> readEvents(const QByteArray &body, const QString &sport, const QDateTime &now)
{
    auto document = JsonDocument::parse(body);
    if (!document.ok())
        return document.failure();
    const std::optional<JsonObject> root = document.value().object();
    if (!root)
        return AppError::serverNoJSON();
    QList<SportMatch> matches;
    for (const JsonValue &element : jsonArray(*root, "events")) {
        JsonObject event;
        // An element that is not an object is passed over, so one odd entry does not cost the rest
        // of the answer.
        if (element.get(event) != simdjson::SUCCESS)
            continue;
        if (auto match = parseEvent(event, sport, now))
            matches.append(std::move(*match));
    }
    return matches;
}

} // namespace Sports
