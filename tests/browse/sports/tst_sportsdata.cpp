/*
 * Runs table-driven Qt Test checks on functions of the Sports namespace and on the comparison and
 * hashing of SportMatch, using answers built in memory. For a test with a matching _data slot, Qt
 * Test fills the table first and then runs the test once per row, where QFETCH takes the values by
 * column name. The current moment is passed in as a fixed UTC value, and tests that expect a local
 * time put a ZoneGuard in place first, so the machine's date and zone don't decide the outcome.
 * Tests of event fields go through eventsOf, while tests of the whole answer call readEvents
 * directly to see its result.
 */
#include "sportsdata.h"
#include "zoneguard.h"

#include <QTest>

using Sports::countryKeywords;
using Sports::countrySlug;
using Sports::dayString;
using Sports::firstStation;
using Sports::matchesCountry;
using Sports::readEvents;
using Sports::utcClockToLocal;

namespace {

// The texts end in Z, so they are read as UTC whatever zone a test has set. A text that isn't ISO
// gives an invalid QDateTime without any error here.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

// Built before main and thus before any ZoneGuard, which is harmless because its text names UTC.
// July matters for zones with summer time: Bucharest is at UTC+3 on this date, not UTC+2.
const QDateTime kSummerNoon = utc("2026-07-01T12:00:00Z");

// The events of an answer with a single event object written as JSON members.
QList<SportMatch> eventsOf(const QByteArray &members, const QDateTime &now = kSummerNoon)
{
    // A failed read comes back as an empty list, the same as an answer whose event was dropped.
    // Callers that need the event compare size() with 1 first: QCOMPARE leaves the test function
    // on a mismatch, so first() isn't reached on an empty list.
    const auto events = readEvents("{\"events\":[{" + members + "}]}", QStringLiteral("Soccer"), now);
    return events.ok() ? events.value() : QList<SportMatch>{};
}

} // namespace

// What both sports sources share: the clock conversion, the UTC day, the country
// tables and filter, and the reading of the events-of-the-day answer.
class TestSportsData : public QObject
{
    Q_OBJECT

private slots:
    // Rows must stream their values in the order of the columns, with the same types that QFETCH
    // names later. The rows fall into two groups: clocks that are shifted to the zone, and texts
    // that can't be read as a clock and come back unchanged.
    void clockConversion_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("UTC+2") << QByteArray(kPlusTwo) << kSummerNoon << "19:45" << "21:45";
        // Only the clock is returned, so the change of day is lost: 23:30 plus two hours is 01:30
        // of the next day, shown as plain 01:30.
        QTest::newRow("wraps past midnight") << QByteArray(kPlusTwo) << kSummerNoon << "23:30" << "01:30";
        QTest::newRow("wraps back a day") << QByteArray(kMinusFive) << kSummerNoon << "00:15" << "19:15";
        // Hour and minute are read as numbers and written back with two digits: 7:5 becomes 7 h 5
        // min, plus two hours gives 09:05.
        QTest::newRow("single digits") << QByteArray(kPlusTwo) << kSummerNoon << "7:5" << "09:05";
        QTest::newRow("seconds ignored") << QByteArray(kPlusTwo) << kSummerNoon << "19:45:30" << "21:45";
        QTest::newRow("UTC stays") << QByteArray(kUtc) << kSummerNoon << "20:00" << "20:00";
        // The clock text has no date, so the offset comes from the date of now. The same 18:00
        // gives 21:00 in July (UTC+3) and 20:00 in January (UTC+2).
        QTest::newRow("summer time of today's date")
            << QByteArray("Europe/Bucharest") << kSummerNoon << "18:00" << "21:00";
        QTest::newRow("winter time of today's date")
            << QByteArray("Europe/Bucharest") << utc("2026-01-15T12:00:00Z") << "18:00" << "20:00";
        // From here on the input can't be converted, and the expected text equals the input
        // character for character, without trimming or a placeholder.
        QTest::newRow("one piece") << QByteArray(kPlusTwo) << kSummerNoon << "12" << "12";
        QTest::newRow("empty hour") << QByteArray(kPlusTwo) << kSummerNoon << ":30" << ":30";
        QTest::newRow("letters") << QByteArray(kPlusTwo) << kSummerNoon << "ab:cd" << "ab:cd";
        QTest::newRow("empty") << QByteArray(kPlusTwo) << kSummerNoon << "" << "";
        QTest::newRow("TBD") << QByteArray(kPlusTwo) << kSummerNoon << "TBD" << "TBD";
        // The leading blank is enough to make the hour unreadable, so the text isn't shifted to
        // 14:30 and keeps its blank.
        QTest::newRow("blank inside") << QByteArray(kPlusTwo) << kSummerNoon << " 12:30" << " 12:30";
        QTest::newRow("minute with a letter") << QByteArray(kPlusTwo) << kSummerNoon << "12:3x" << "12:3x";
        // Twenty digits don't fit a 64-bit integer, so this hour fails as a number. The next row
        // has the largest signed 64-bit value, which does fit, and so checks that a whole number
        // far outside a day is also handed back unchanged.
        QTest::newRow("number beyond any calendar")
            << QByteArray(kPlusTwo) << kSummerNoon << "99999999999999999999:00" << "99999999999999999999:00";
        QTest::newRow("hour huge but whole")
            << QByteArray(kPlusTwo) << kSummerNoon << "9223372036854775807:00" << "9223372036854775807:00";
    }
    void clockConversion()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The guard has to be a named local: an unnamed temporary would be destroyed at the end of
        // its own statement, before the conversion runs.
        const ZoneGuard guard(zone);
        QCOMPARE(utcClockToLocal(text, now), shown);
    }

    void dayText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("day");

        QTest::newRow("today") << QByteArray(kUtc) << utc("2026-12-16T10:00:00Z") << 0 << "2026-12-16";
        // The offset counts days from the UTC date of now and carries over month and year: 31
        // December plus 1 is 1 January 2027.
        QTest::newRow("tomorrow over a year's end")
            << QByteArray(kUtc) << utc("2026-12-31T23:30:00Z") << 1 << "2027-01-01";
        // At UTC+2 this moment is 01:30 on 1 January 2027 by local time, yet the expected day is
        // still 31 December.
        QTest::newRow("UTC day although the local day is already the next")
            << QByteArray(kPlusTwo) << utc("2026-12-31T23:30:00Z") << 0 << "2026-12-31";
        // The opposite case: at UTC-5 it is 19:30 on 28 February, while the UTC day is already 1
        // March.
        QTest::newRow("UTC day although the local day is still the last")
            << QByteArray(kMinusFive) << utc("2026-03-01T00:30:00Z") << 0 << "2026-03-01";
        QTest::newRow("leap day") << QByteArray(kUtc) << utc("2028-02-28T23:59:00Z") << 1 << "2028-02-29";
    }
    void dayText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(int, offset);
        QFETCH(QString, day);
        const ZoneGuard guard(zone);
        QCOMPARE(dayString(offset, now), day);
    }

    void countrySlugs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slug");
        QTest::newRow("RO") << "RO" << "romania";
        QTest::newRow("ES") << "ES" << "spain";
        QTest::newRow("IT") << "IT" << "italy";
        QTest::newRow("FR") << "FR" << "france";
        QTest::newRow("DE") << "DE" << "germany";
        QTest::newRow("UK") << "UK" << "united_kingdom";
        QTest::newRow("lower case") << "ro" << "romania";
        // The slug has a fallback, so a caller gets a usable country even for an unknown or empty
        // code. The keyword list has none, see countryKeywordLists.
        QTest::newRow("unknown reads Spain") << "PT" << "spain";
        QTest::newRow("empty reads Spain") << "" << "spain";
        // A code must match in full: ROU starts with RO but still falls back to Spain.
        QTest::newRow("whole codes only") << "ROU" << "spain";
    }
    void countrySlugs()
    {
        QFETCH(QString, code);
        QFETCH(QString, slug);
        QCOMPARE(countrySlug(code), slug);
    }

    void countryKeywordLists()
    {
        // The comparison covers order and exact spelling, including the blank at the end of "cfr
        // ", so any edit to a keyword list must be repeated here. The code is given in lower case
        // to show that its case doesn't matter.
        QCOMPARE(countryKeywords(QStringLiteral("ro")),
                 (QStringList{"romania", "romanian", "liga 1", "liga i", "fcsb", "steaua", "dinamo", "cfr ",
                              "digi sport", "orange sport"}));
        QCOMPARE(countryKeywords(QStringLiteral("ES")),
                 (QStringList{"spain", "laliga", "la liga", QStringLiteral("españ"), "barcelona", "madrid",
                              "atletico", "sevilla", "valencia", "betis", "villarreal", "dazn spain", "movistar"}));
        QCOMPARE(countryKeywords(QStringLiteral("IT")),
                 (QStringList{"italy", "serie a", "serie b", "juventus", "milan", "inter ", "napoli", "roma",
                              "sky sport", "dazn"}));
        QCOMPARE(countryKeywords(QStringLiteral("FR")),
                 (QStringList{"france", "ligue 1", "ligue1", "psg", "marseille", "lyon", "canal+"}));
        QCOMPARE(countryKeywords(QStringLiteral("DE")),
                 (QStringList{"germany", "bundesliga", "bayern", "dortmund", "sky deutschland"}));
        QCOMPARE(countryKeywords(QStringLiteral("UK")),
                 (QStringList{"england", "premier", "scotland", "epl", "arsenal", "chelsea", "liverpool",
                              "manchester", "sky sports", "bt sport", "tnt sports"}));
        // Unlike countrySlug, an unknown code doesn't turn into Spain. The empty list is what
        // makes the filter reject every match for such a country.
        QVERIFY(countryKeywords(QStringLiteral("PT")).isEmpty());
    }

    // A match passes when a keyword of the country occurs inside its league, a team or the
    // broadcaster, regardless of case. One hit is enough, so most passing rows leave the other
    // fields empty or neutral.
    void countryFilter_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("league");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("broadcaster");
        QTest::addColumn<bool>("passes");

        QTest::newRow("league names the country") << "ES" << "LaLiga EA Sports" << "Getafe" << "Osasuna" << "" << true;
        // The Italian list holds "inter " with a blank at the end. "Inter TV" contains it, while
        // "Internazionale" in the next row has another letter after "Inter" and stays out.
        QTest::newRow("keyword with its space") << "IT" << "" << "Pisa" << "Lecce" << "Inter TV" << true;
        QTest::newRow("keyword space keeps longer names out") << "IT" << "" << "Internazionale" << "" << "" << false;
        QTest::newRow("broadcaster") << "RO" << "" << "Petrolul" << "Otelul" << "Digi Sport 1" << true;
        QTest::newRow("upper-case teams") << "ES" << "" << "REAL MADRID" << "GIRONA" << "" << true;
        // The keyword is the stem "españ", which is found inside "España"; the accent is part of
        // the comparison.
        QTest::newRow("accent kept") << "ES" << QStringLiteral("Copa de España") << "" << "" << "" << true;
        QTest::newRow("away side") << "UK" << "Friendly" << "Ajax" << "Arsenal" << "" << true;
        QTest::newRow("lower-case code") << "de" << "Bundesliga" << "" << "" << "" << true;
        // Several German keywords occur here, but only the list of the requested country counts.
        QTest::newRow("other country") << "FR" << "Bundesliga" << "Bayern" << "Dortmund" << "Sky Deutschland" << false;
        QTest::newRow("code without a list") << "PT" << "Liga Portugal" << "Benfica" << "Porto" << "Sport TV" << false;
        QTest::newRow("nothing to match") << "RO" << "" << "" << "" << "" << false;
    }
    void countryFilter()
    {
        QFETCH(QString, country);
        SportMatch match;
        QFETCH(QString, league);
        QFETCH(QString, home);
        QFETCH(QString, away);
        QFETCH(QString, broadcaster);
        QFETCH(bool, passes);
        match.league = league;
        match.home = home;
        match.away = away;
        match.broadcaster = broadcaster;
        QCOMPARE(matchesCountry(match, country), passes);
    }

    void firstBroadcaster_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("station");
        QTest::newRow("list") << " Sky Sports 1, DAZN " << "Sky Sports 1";
        QTest::newRow("single") << "\n Digi Sport 1 \n" << "Digi Sport 1";
        // The blank left in front of the comma is removed after the cut. In the next row a line
        // break in the same place stays, so that step strips blanks only, whereas line breaks at
        // the outer ends of the text are trimmed.
        QTest::newRow("blank before the comma") << "Canal+ ,beIN" << "Canal+";
        QTest::newRow("line break before the comma stays") << "Canal+\n, beIN" << "Canal+\n";
        // The first piece counts even when it is empty; the search doesn't move on to DAZN.
        QTest::newRow("leading comma") << ",DAZN" << "";
        QTest::newRow("empty") << "" << "";
    }
    void firstBroadcaster()
    {
        QFETCH(QString, text);
        QFETCH(QString, station);
        QCOMPARE(firstStation(text), station);
    }

    void eventFields()
    {
        // The local time is stored as text while the answer is read, so the guard must exist
        // before eventsOf is called.
        const ZoneGuard guard(kPlusTwo);
        // Covers several conversions in one event: the numeric id becomes text, 19:45:00 is cut to
        // 19:45 and shifted to 21:45, HT counts as live, and the station list is reduced to its
        // first name. The sport isn't in the JSON; it comes from the argument eventsOf passes.
        const auto events = eventsOf(R"("idEvent":2052711,"strHomeTeam":"FCSB","strAwayTeam":"Rapid",)"
                                     R"("strLeague":"Romanian Liga I","strTime":"19:45:00","strStatus":"HT",)"
                                     R"("strTVStation":" Digi Sport 1, Prima Sport 1 ","strEvent":"FCSB vs Rapid")");
        QCOMPARE(events.size(), 1);
        const SportMatch &match = events.first();
        QCOMPARE(match.id, QStringLiteral("2052711"));
        QCOMPARE(match.home, QStringLiteral("FCSB"));
        QCOMPARE(match.away, QStringLiteral("Rapid"));
        QCOMPARE(match.league, QStringLiteral("Romanian Liga I"));
        QCOMPARE(match.time, QStringLiteral("21:45"));
        QCOMPARE(match.broadcaster, QStringLiteral("Digi Sport 1"));
        QCOMPARE(match.sport, QStringLiteral("Soccer"));
        QVERIFY(match.live);
    }

    void eventSides_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("away");
        // The event name fills only the home side, and only when no home team is given; it isn't
        // split at "vs", so away stays empty.
        QTest::newRow("event name stands in for home") << QByteArray(R"("strHomeTeam":"","strEvent":"A vs B")")
                                                       << "A vs B" << "";
        QTest::newRow("null home") << QByteArray(R"("strHomeTeam":null,"strEvent":"Grand Prix")") << "Grand Prix" << "";
        // One side is enough to keep an event. With no event name to fall back on, home simply
        // stays empty.
        QTest::newRow("away only") << QByteArray(R"("strAwayTeam":"Lyon")") << "" << "Lyon";
        QTest::newRow("number as a name") << QByteArray(R"("strHomeTeam":1860,"strAwayTeam":"Ulm")") << "1860" << "Ulm";
    }
    void eventSides()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, home);
        QFETCH(QString, away);
        const auto events = eventsOf(members);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().home, home);
        QCOMPARE(events.first().away, away);
    }

    void eventWithoutSidesIsDropped()
    {
        // Blanks and the quoted word null both count as no text, so neither the home team nor the
        // event name can fill a side. An id and a league alone don't keep the event.
        QVERIFY(eventsOf(R"("idEvent":"1","strLeague":"Liga","strHomeTeam":"  ","strEvent":"null")").isEmpty());
    }

    void eventTimes_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("time");
        QTest::newRow("seconds cut") << QByteArray(R"("strTime":"19:45:00")") << "21:45";
        QTest::newRow("past midnight") << QByteArray(R"("strTime":"23:30:00")") << "01:30";
        QTest::newRow("empty stays empty") << QByteArray(R"("strTime":"")") << "";
        QTest::newRow("TBD stays") << QByteArray(R"("strTime":"TBD")") << "TBD";
        // The local field is used when strTime is empty, and it gets the same shift: 20:00 becomes
        // 22:00.
        QTest::newRow("local field read as UTC too")
            << QByteArray(R"("strTime":"","strTimeLocal":"20:00:00")") << "22:00";
        // The cut to five characters leaves "9:5:0", whose first two pieces are 9 and 5, hence
        // 11:05.
        QTest::newRow("first five characters") << QByteArray(R"("strTime":"9:5:00")") << "11:05";
        QTest::newRow("unreadable kept as cut") << QByteArray(R"("strTime":"ab:cdef")") << "ab:cd";
    }
    void eventTimes()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, time);
        const ZoneGuard guard(kPlusTwo);
        // The home team keeps the event from being dropped for lack of sides, and the comma at its
        // end lets the row's members follow as valid JSON.
        const auto events = eventsOf(R"("strHomeTeam":"A",)" + members);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().time, time);
    }

    void eventLive_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("live");
        QTest::newRow("1H") << "1H" << true;
        QTest::newRow("2H") << "2H" << true;
        QTest::newRow("HT") << "HT" << true;
        QTest::newRow("In Progress") << "In Progress" << true;
        QTest::newRow("Live") << "Live" << true;
        // "Live" is searched for inside the status, so this text counts as live, whereas 1H must
        // be the whole status: "1H+" doesn't count.
        QTest::newRow("in a longer text") << "Not Live Yet" << true;
        QTest::newRow("Match Finished") << "Match Finished" << false;
        QTest::newRow("Not Started") << "Not Started" << false;
        QTest::newRow("1H with more") << "1H+" << false;
        QTest::newRow("FT") << "FT" << false;
        QTest::newRow("none") << "" << false;
    }
    void eventLive()
    {
        QFETCH(QString, status);
        QFETCH(bool, live);
        // The status is put between the quotes without escaping, so a row must not contain a quote
        // or a backslash.
        const auto events = eventsOf("\"strHomeTeam\":\"A\",\"strStatus\":\"" + status.toUtf8() + '"');
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().live, live);
    }

    void eventBroadcaster_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("broadcaster");
        QTest::newRow("first of a list") << QByteArray(R"("strTVStation":" Sky Sports 1, DAZN ")") << "Sky Sports 1";
        // A null station counts as missing, and the channel field is read in its place.
        QTest::newRow("channel when the station is null")
            << QByteArray(R"("strTVStation":null,"strChannel":"Digi Sport 1")") << "Digi Sport 1";
        QTest::newRow("none") << QByteArray(R"("strTVStation":"")") << "";
    }
    void eventBroadcaster()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, broadcaster);
        const auto events = eventsOf(R"("strHomeTeam":"A",)" + members);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().broadcaster, broadcaster);
    }

    void answerShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // "ok <count>", "noJSON" or "parser"
        // An object without a usable events array is a successful read with no events, not a
        // failure.
        QTest::newRow("events null") << QByteArray(R"({"events":null})") << "ok 0";
        QTest::newRow("events missing") << QByteArray(R"({"results":[]})") << "ok 0";
        QTest::newRow("events a text") << QByteArray(R"({"events":"none"})") << "ok 0";
        // Of the seven elements four aren't objects and the final {} has no sides, which leaves A
        // and B.
        QTest::newRow("elements that are no objects skipped")
            << QByteArray(R"({"events":[1,"x",null,[],{"strHomeTeam":"A"},{"strAwayTeam":"B"},{}]})") << "ok 2";
        // Text that parses but has no object at the top is one kind of failure; text that doesn't
        // parse, including an empty body, is the other.
        QTest::newRow("array at the top") << QByteArray(R"([{"strHomeTeam":"A"}])") << "noJSON";
        QTest::newRow("number at the top") << QByteArray("42") << "noJSON";
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << "parser";
        QTest::newRow("empty body") << QByteArray() << "parser";
        QTest::newRow("cut short") << QByteArray(R"({"events":[{"strHomeTeam":"A")") << "parser";
    }
    void answerShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        const auto events = readEvents(body, QStringLiteral("Tennis"), kSummerNoon);
        QString seen;
        // The failure is read only after ok() has returned false. Any kind other than serverNoJSON
        // is labelled "parser".
        if (events.ok())
            seen = QStringLiteral("ok %1").arg(events.value().size());
        else
            seen = events.failure().is(AppError::Kind::serverNoJSON) ? QStringLiteral("noJSON")
                                                                      : QStringLiteral("parser");
        QCOMPARE(seen, outcome);
    }

    void answerOrderAndSport()
    {
        // The ids run 2 then 1 so that sorting by id would show up: the order of the answer has to
        // be kept.
        const auto events = readEvents(R"({"events":[{"idEvent":"2","strHomeTeam":"Boston Bruins"},)"
                                       R"({"idEvent":"1","strHomeTeam":"Toronto Maple Leafs"}]})",
                                       QStringLiteral("Ice Hockey"), kSummerNoon);
        QVERIFY(events.ok());
        QCOMPARE(events.value().size(), 2);
        QCOMPARE(events.value().at(0).id, QStringLiteral("2"));
        QCOMPARE(events.value().at(1).id, QStringLiteral("1"));
        QCOMPARE(events.value().at(1).sport, QStringLiteral("Ice Hockey"));
    }

    void recordEquality_data()
    {
        QTest::addColumn<int>("field");
        // One row per field of SportMatch, numbered in the order of its initializer; a new field
        // needs another row and a place in recordEquality.
        for (int field = 0; field < 8; ++field)
            QTest::addRow("field %d differs", field) << field;
    }
    void recordEquality()
    {
        QFETCH(int, field);
        const SportMatch base{"7", "A", "B", "L", "20:00", "TV", "Soccer", false};
        SportMatch other = base;
        // The pointers follow the order of the initializer above, so index 0 is the id. The eighth
        // field, live, is a bool and is handled apart.
        QString *texts[] = {&other.id, &other.home, &other.away, &other.league, &other.time, &other.broadcaster,
                            &other.sport};
        if (field < 7)
            texts[field]->append(QLatin1Char('x'));
        else
            other.live = true;
        QVERIFY(!(base == other));
        // Unequal values may share a hash in general, but here each field is expected to change
        // it. Both calls pass the same seed, so a difference can't come from the seed.
        QVERIFY(qHash(base, 0) != qHash(other, 0));
        // Only row 0 changes the id. In the other rows the ids are equal while the records differ,
        // which shows that equality isn't decided by id alone.
        QCOMPARE(other.id == base.id, field != 0);
    }
    void recordEqualityOfSameValues()
    {
        const SportMatch fromEvents{"a-vs-b", QStringLiteral("Atlético"), "B", "", "20:00", "TV", "Soccer", true};
        // The same letters in decomposed form are the same text.
        const SportMatch fromListings{"a-vs-b", QStringLiteral("Atle\u0301tico"), "B", "", "20:00", "TV", "Soccer",
                                      true};
        // QString's own == compares code units and would see a difference here: é is one unit in
        // one text and e plus a combining accent in the other. Equal records must also hash alike,
        // or a hash container would keep both.
        QVERIFY(fromEvents == fromListings);
        QCOMPARE(qHash(fromEvents, 3), qHash(fromListings, 3));
    }
};

// Creates a main with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSportsData)
#include "tst_sportsdata.moc"
