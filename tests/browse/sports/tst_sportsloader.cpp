/*
 * Runs the sports loader against a local HTTP test server and checks which matches come back, and
 * which requests were sent to get them. A load asks the listings page first; if that yields
 * matches they are the answer, otherwise the events of today and tomorrow are fetched, filtered by
 * country and merged. The server and its log are shared by the test functions, so init() resets
 * them and puts the same data back before each row. Results are compared as sorted ids, with the
 * single entry "failed" standing for a load that gave an error. The data-driven tests lay fault
 * rules over that data to separate a lost source from an empty one.
 */
#include "kitserver.h"
#include "sportsloading.h"
#include "zoneguard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "awaittask.h"

#include <algorithm>

using namespace std::chrono_literals;
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// The clock given to the loader, so "today" is 2026-12-16 and "tomorrow" 2026-12-17 whenever the
// tests run. The events, the fault rules and the expected queries use these two dates and must
// move together with it.
const QDateTime kMorning(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC);

// Builds one event in the service's own field names. It carries no date: the day follows from the
// list it is put in. The time is read as UTC, so "17:00:00" shows as 19:00 in a zone two hours
// east. Without a station the field is still sent, as an empty string.
QJsonObject sportsEvent(const char *id, const char *home, const char *away, const char *league, const char *time,
                  const char *station = "")
{
    return {{"idEvent", id}, {"strHomeTeam", home}, {"strAwayTeam", away}, {"strLeague", league},
            {"strTime", time}, {"strTVStation", station}, {"strStatus", "Not Started"}};
}

// Today: 101 is replaced by 104 (same sides and time, later in the answer), 102 is
// Spanish. Tomorrow: 105 replaces 104 (the same key in other letter case).
const QJsonArray kToday{
    sportsEvent("101", "FCSB", "Rapid", "Romanian Liga I", "17:00:00", "Digi Sport 1"),
    sportsEvent("102", "Real Madrid", "Girona", "Spanish La Liga", "20:00:00", "DAZN"),
    sportsEvent("103", "CFR Cluj", "Dinamo", "Romanian Liga I", "19:30:00"),
    sportsEvent("104", "FCSB", "Rapid", "Romanian Liga I", "17:00:00", "Prima Sport 1"),
};
// Read together with today's list, 105 takes the place of 104, and 106 is new. With 102 filtered
// out for Romania, the full result is 103, 105 and 106, which several tests below expect.
const QJsonArray kTomorrow{
    sportsEvent("105", "fcsb", "RAPID", "Romanian Liga I", "17:00:00", "Orange Sport 1"),
    sportsEvent("106", "Universitatea Craiova", "Farul", "Romanian Liga I", "20:00:00"),
};

// A page that would give a match if its answer were read despite the fault.
const QString kListedPage = QStringLiteral(
    "<h2>Sports On TV today</h2><table><tr><td class='tv-event-card'><a href='/event/9-listed-vs-only'>x</a>"
    "18:00 <a href='/channel/3-digi'>Digi Sport 2</a></td></tr></table>");

// Sorting makes the comparisons independent of the order in which the loader returns its matches.
// The ids are sorted as text, which agrees with number order here because the event ids have three
// digits each.
QStringList sortedIds(const QList<SportMatch> &matches)
{
    QStringList ids;
    for (const SportMatch &match : matches)
        ids.append(match.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Loading the matches from the listings page and the events of two days, against
// the local sports service with its faults.
class TestSportsLoader : public QObject
{
    Q_OBJECT
    KitServer m_server;

    // The settings most tests share. The key must equal the one the server is started with, and it
    // reappears in the expected paths as /api/v1/json/7/. The idle limit of 1.5 s is what ends the
    // held and stalled answers soon, well before the total of 20 s. A copy is returned, so a test
    // can change one field without affecting the others.
    [[nodiscard]] SportsService service() const
    {
        SportsService service;
        service.base = m_server.url();
        service.key = QStringLiteral("7");
        service.idle = 1500ms;
        service.total = 20s;
        service.clock = [] { return kMorning; };
        return service;
    }

    // Waits for the asynchronous load to end and hands back its outcome, so the tests can be
    // written as straight-line code.
    Outcome<QList<SportMatch>> load(const QString &country, const QString &sport, const SportsService &with)
    {
        return awaitTask(Sports::loadMatches(country, sport, with));
    }
    Outcome<QList<SportMatch>> load(const QString &country, const QString &sport)
    {
        return load(country, sport, service());
    }
    // The ids of the matches found, sorted, or "failed".
    static QStringList idsOf(const Outcome<QList<SportMatch>> &loaded)
    {
        // A successful load without matches gives an empty list, a failed one gives {"failed"}.
        // The two must stay distinct, since nothingFound() is about telling them apart.
        return loaded.ok() ? sortedIds(loaded.value()) : QStringList{QStringLiteral("failed")};
    }

    // path "?" the query as sent, of every request so far.
    QStringList requests()
    {
        // The "?" is added even when a request has no query, so such an entry would end in "?".
        // Entries keep the order of the log, which the tests comparing the whole list rely on.
        QStringList out;
        for (const QJsonValue entry : m_server.requestLog())
            out.append(entry[QStringLiteral("path")].toString() + u'?' + entry[QStringLiteral("query")].toString());
        return out;
    }

private slots:
    void initTestCase()
    {
        // Event times are turned into local time, so the zone is pinned to UTC before any load.
        // tzset() makes the C library take up the changed variable. A test that needs another zone
        // uses ZoneGuard, which returns to this one.
        qputenv("TZ", kUtc);
        tzset();
        QVERIFY(m_server.start(QStringLiteral("sports_server.py"), {QStringLiteral("--key"), QStringLiteral("7")}));
    }
    void init()
    {
        // Runs before each test function and each data row. The reset comes first, so rules and
        // held answers of the previous row are gone before the data is set.
        QVERIFY(m_server.reset());
        // The Romanian listings page exists but has no cards, so by default a load moves on to the
        // events. These are keyed by day and then by sport, the sport spelled as in the query,
        // such as "Ice_Hockey".
        QVERIFY(m_server.set({{"listings", QJsonObject{{"romania", QJsonObject{{"cards", QJsonArray{}}}}}},
                              {"events", QJsonObject{{"2026-12-16", QJsonObject{{"Soccer", kToday}}},
                                                     {"2026-12-17", QJsonObject{{"Soccer", kTomorrow}}}}}}));
    }

    void listingsComeFirst()
    {
        // The cards show what is taken from a listing. The number before the first dash is dropped
        // from the id, "501-fcsb-vs-rapid" giving "fcsb-vs-rapid", and "17:00 UTC" becomes
        // "17:00". The tennis card is the one left out when Soccer is asked for.
        const QJsonArray cards{
            QJsonObject{{"event", "501-fcsb-vs-rapid"}, {"time", "17:00 UTC"}, {"channel", "Digi Sport 1"}},
            QJsonObject{{"event", "502-nadal-vs-alcaraz"}, {"time", "12:00"}, {"extra", "ATP Finals"}},
            // Would fail the country filter: the listings are not filtered.
            QJsonObject{{"event", "503-real-madrid-vs-girona"}, {"time", "20:00"}},
        };
        QVERIFY(m_server.set({{"listings", QJsonObject{{"romania", QJsonObject{{"cards", cards}}}}}}));
        const auto loaded = load(QStringLiteral("RO"), QStringLiteral("Soccer"));
        QVERIFY(loaded.ok());
        const QList<SportMatch> &matches = loaded.value();
        QCOMPARE(matches.size(), 2);
        QCOMPARE(matches.at(0).id, QStringLiteral("fcsb-vs-rapid"));
        QCOMPARE(matches.at(0).broadcaster, QStringLiteral("Digi Sport 1"));
        QCOMPARE(matches.at(0).time, QStringLiteral("17:00"));
        QCOMPARE(matches.at(1).id, QStringLiteral("real-madrid-vs-girona"));
        // One request only: no events are asked for.
        QCOMPARE(requests(), QStringList{"/browse_tv/?c=romania"});
        const QJsonObject headers = m_server.requestLog().at(0)[QStringLiteral("headers")].toObject();
        QCOMPARE(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("text/html"));
        QCOMPARE(headers.value(QStringLiteral("User-Agent")).toString(), QStringLiteral("Mozilla/5.0 (Zelvane)"));
    }

    // The charset named in the answer's header reaches the page reader.
    void listingsInTheirDeclaredCharset()
    {
        // The byte 0xFA is "ú" in ISO-8859-1 but is not valid UTF-8, so the expected name can only
        // come out if the declared charset is used. The rest of the page is ASCII, so toLatin1()
        // loses nothing.
        const QByteArray page = kListedPage.toLatin1().replace("Digi Sport 2", "Telemundo F\xfatbol");
        // The body goes in as base64 because the rule is JSON text and could not carry the raw
        // 0xFA byte.
        QVERIFY(m_server.addRule({{"path", "/browse_tv/"},
                                  {"content_type", "text/html; charset=ISO-8859-1"},
                                  {"body_b64", QString::fromLatin1(page.toBase64())}}));
        const auto loaded = load(QStringLiteral("RO"), QStringLiteral("Soccer"));
        QVERIFY(loaded.ok());
        const QList<SportMatch> &matches = loaded.value();
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches.first().id, QStringLiteral("listed-vs-only"));
        QCOMPARE(matches.first().broadcaster, QStringLiteral("Telemundo Fútbol"));
        QCOMPARE(requests(), QStringList{"/browse_tv/?c=romania"});
    }

    void eventsOfTwoDaysMerged()
    {
        // Two hours east of UTC, 17:00 becomes 19:00. At 09:30 UTC it is 11:30 there, so the dates
        // asked for stay the same. The guard has to outlive the load.
        const ZoneGuard guard(kPlusTwo);
        const auto loaded = load(QStringLiteral("RO"), QStringLiteral("Soccer"));
        QCOMPARE(idsOf(loaded), (QStringList{"103", "105", "106"}));
        const QList<SportMatch> &matches = loaded.value();
        // Looked up by id since the order of the matches is not checked here. The comparison above
        // returns from the test on a mismatch, so 105 is known to be present and the iterator can
        // be dereferenced.
        const auto merged = std::find_if(matches.begin(), matches.end(), [](const SportMatch &m) { return m.id == "105"; });
        QCOMPARE(merged->home, QStringLiteral("fcsb"));
        QCOMPARE(merged->broadcaster, QStringLiteral("Orange Sport 1"));
        QCOMPARE(merged->time, QStringLiteral("19:00"));
        QCOMPARE(requests(), (QStringList{"/browse_tv/?c=romania", "/api/v1/json/7/eventsday.php?d=2026-12-16&s=Soccer",
                                          "/api/v1/json/7/eventsday.php?d=2026-12-17&s=Soccer"}));
        // Entry 0 is the listings request, so entry 1 is the first request for events, which asks
        // for JSON where the listings asked for HTML.
        const QJsonObject headers = m_server.requestLog().at(1)[QStringLiteral("headers")].toObject();
        QCOMPARE(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json"));
        QCOMPARE(headers.value(QStringLiteral("User-Agent")).toString(), QStringLiteral("Mozilla/5.0 (Zelvane)"));
    }

    void sportAndCountryAsAsked()
    {
        const QJsonArray hockeyEvents{
            sportsEvent("301", "Steaua Rangers", "Corona Brasov", "Romanian Hockey League", "16:00:00")};
        // Only tomorrow is given here. Today's events from init() stay in place, as the Soccer
        // load further down shows by still finding 103.
        QVERIFY(m_server.set({{"events", QJsonObject{{"2026-12-17", QJsonObject{{"Soccer", kTomorrow},
                                                                                {"Ice_Hockey", hockeyEvents}}}}}}));
        // The country is accepted in lower case. The space in the sport becomes an underscore in
        // the query, while the match keeps the name as asked, "Ice Hockey".
        const auto hockey = load(QStringLiteral("ro"), QStringLiteral("Ice Hockey"));
        QCOMPARE(idsOf(hockey), QStringList{"301"});
        QCOMPARE(hockey.value().first().sport, QStringLiteral("Ice Hockey"));
        QVERIFY(requests().contains("/api/v1/json/7/eventsday.php?d=2026-12-16&s=Ice_Hockey"));

        // Empties the log, so the check after the next load sees that load's requests alone. An
        // empty sport is then treated as Soccer, both in the query and in the matches.
        QVERIFY(m_server.control({{"clear_log", true}}));
        const auto soccer = load(QStringLiteral("RO"), QString());
        QCOMPARE(idsOf(soccer), (QStringList{"103", "105", "106"}));
        QCOMPARE(soccer.value().first().sport, QStringLiteral("Soccer"));
        QVERIFY(requests().contains("/api/v1/json/7/eventsday.php?d=2026-12-17&s=Soccer"));
    }

    void countryWithoutTablesReadsSpainAndFiltersAll()
    {
        // Every source answered: nothing found, not a failure.
        QCOMPARE(idsOf(load(QStringLiteral("PT"), QStringLiteral("Soccer"))), QStringList{});
        // value(0) yields an empty string if nothing was logged, so the comparison fails with a
        // message instead of an assertion. Although Spain's page is read, the filter still goes by
        // Portugal: the Spanish event 102 is dropped too.
        QCOMPARE(requests().value(0), QStringLiteral("/browse_tv/?c=spain"));
        QCOMPARE(requests().size(), 3);
    }

    void unusableAddress()
    {
        // The space in the host name makes the URL invalid. That has to surface as a failure, not
        // as an empty list of matches.
        SportsService broken = service();
        broken.base = QStringLiteral("http://exa mple.com");
        QCOMPARE(idsOf(load(QStringLiteral("RO"), QStringLiteral("Soccer"), broken)), QStringList{"failed"});
        QVERIFY(requests().isEmpty());
    }

    // Each fault removes only the matches of its own source.
    void faults_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::addColumn<QStringList>("ids");
        const QJsonObject listings{{"path", "/browse_tv/"}};
        // The "d" parameter narrows the rule to one day, so the other day is still answered from
        // the data set in init().
        const QJsonObject today{{"path", "/api/v1/json/7/eventsday.php"}, {"params", QJsonObject{{"d", "2026-12-16"}}}};
        const QJsonObject tomorrow{{"path", "/api/v1/json/7/eventsday.php"}, {"params", QJsonObject{{"d", "2026-12-17"}}}};
        // Joins a rule's address part with its answer. The rule is taken by value, so the shared
        // listings, today and tomorrow objects are not changed from row to row.
        const auto with = [](QJsonObject rule, const QJsonObject &answer) {
            for (auto it = answer.begin(); it != answer.end(); ++it)
                rule.insert(it.key(), it.value());
            return rule;
        };
        const QStringList all{"103", "105", "106"};
        // Without tomorrow's list nothing replaces 104, so it shows up here and not in the full
        // result.
        const QStringList todayOnly{"103", "104"};
        const QStringList tomorrowOnly{"105", "106"};
        const QByteArray page = kListedPage.toUtf8();

        QTest::newRow("listings 500") << with(listings, {{"status", 500}, {"body", kListedPage}}) << all;
        QTest::newRow("listings 404") << with(listings, {{"status", 404}, {"body", kListedPage}}) << all;
        // Held past the time-out; let go by the next case's reset.
        QTest::newRow("listings slower than the time-out")
            << with(listings, {{"hold", "never"}, {"body", kListedPage}}) << all;
        // The byte 0xFF cannot occur in UTF-8. It follows a complete page, so this row demands
        // that the whole page be refused rather than read up to the bad byte.
        QTest::newRow("listings not UTF-8")
            << with(listings, {{"body_b64", QString::fromLatin1((page + "\xff").toBase64())}}) << all;
        QTest::newRow("listings empty page") << with(listings, {{"body", ""}}) << all;
        QTest::newRow("listings connection dropped") << with(listings, {{"close", true}}) << all;
        // The filler is 4 × 100000 = 400000 bytes, above the bound of 262144 set in faults(), and
        // the match comes after it.
        QTest::newRow("listings beyond the size bound")
            << with(listings, {{"body", "<td>"}, {"repeat", 100000}, {"suffix", kListedPage}}) << all;
        QTest::newRow("listings stall mid-page") << with(listings, {{"body", kListedPage}, {"stall_after", 40}}) << all;

        QTest::newRow("today 500") << with(today, {{"status", 500}, {"json", QJsonObject{{"events", kToday}}}})
                                   << tomorrowOnly;
        QTest::newRow("today slower than the time-out")
            << with(today, {{"hold", "never"}, {"json", QJsonObject{{"events", kToday}}}}) << tomorrowOnly;
        QTest::newRow("today not JSON") << with(today, {{"body", "<html>busy</html>"}}) << tomorrowOnly;
        QTest::newRow("today JSON array") << with(today, {{"json", kToday}}) << tomorrowOnly;
        QTest::newRow("today empty body") << with(today, {{"body", ""}}) << tomorrowOnly;
        QTest::newRow("today events not a list") << with(today, {{"json", QJsonObject{{"events", "none"}}}})
                                                 << tomorrowOnly;
        QTest::newRow("tomorrow 500") << with(tomorrow, {{"status", 500}}) << todayOnly;
        QTest::newRow("tomorrow events null") << with(tomorrow, {{"json", QJsonObject{{"events", QJsonValue()}}}})
                                              << todayOnly;
        QTest::newRow("tomorrow connection dropped") << with(tomorrow, {{"close", true}}) << todayOnly;
    }
    void faults()
    {
        QFETCH(QJsonObject, rule);
        QFETCH(QStringList, ids);
        QVERIFY(m_server.addRule(rule));
        SportsService bounded = service();
        // 256 KiB leaves room for the ordinary answers and keeps the oversized one small enough to
        // send quickly.
        bounded.maxBodyBytes = 256 * 1024;
        QCOMPARE(idsOf(load(QStringLiteral("RO"), QStringLiteral("Soccer"), bounded)), ids);
    }

    // Nothing found: "no matches" only when every source was read; when one could
    // not be, the load fails.
    void nothingFound_data()
    {
        QTest::addColumn<QJsonArray>("rules");
        QTest::addColumn<QStringList>("ids");
        const QJsonObject listings{{"path", "/browse_tv/"}};
        const QJsonObject today{{"path", "/api/v1/json/7/eventsday.php"}, {"params", QJsonObject{{"d", "2026-12-16"}}}};
        const QJsonObject tomorrow{{"path", "/api/v1/json/7/eventsday.php"}, {"params", QJsonObject{{"d", "2026-12-17"}}}};
        const auto with = [](QJsonObject rule, const QJsonObject &answer) {
            for (auto it = answer.begin(); it != answer.end(); ++it)
                rule.insert(it.key(), it.value());
            return rule;
        };
        // A null "events" is how a day without events is answered. It counts as a source that was
        // read, so with both days quiet and the listings empty the load succeeds with no matches.
        const QJsonObject noEvents{{"json", QJsonObject{{"events", QJsonValue()}}}};
        const QJsonArray quietDays{with(today, noEvents), with(tomorrow, noEvents)};
        const auto plus = [&](const QJsonObject &fault) {
            return QJsonArray{fault, with(today, noEvents), with(tomorrow, noEvents)};
        };

        QTest::newRow("every source answers, nothing in them") << quietDays << QStringList{};
        // Event 102 is Spanish and is filtered out for Romania. Finding something and then
        // dropping it is still a success.
        QTest::newRow("only another country's event")
            << QJsonArray{with(today, {{"json", QJsonObject{{"events", QJsonArray{kToday.at(1)}}}}}),
                          with(tomorrow, noEvents)}
            << QStringList{};
        QTest::newRow("listings 503") << plus(with(listings, {{"status", 503}})) << QStringList{"failed"};
        QTest::newRow("listings connection dropped") << plus(with(listings, {{"close", true}})) << QStringList{"failed"};
        QTest::newRow("today 500") << QJsonArray{with(today, {{"status", 500}}), with(tomorrow, noEvents)}
                                   << QStringList{"failed"};
        QTest::newRow("tomorrow not JSON") << QJsonArray{with(today, noEvents), with(tomorrow, {{"body", "<html>"}})}
                                           << QStringList{"failed"};
        // A rule without a path applies to any request, so this one covers the listings and both
        // days.
        QTest::newRow("every source 500") << QJsonArray{QJsonObject{{"status", 500}}} << QStringList{"failed"};
        // Today has no rule, so it is served from init(): 104 replaces 101, 102 is filtered out
        // and 103 stays. Matches found this way outweigh the failed listings.
        QTest::newRow("listings 503, matches found today")
            << QJsonArray{with(listings, {{"status", 503}}), with(tomorrow, noEvents)} << QStringList{"103", "104"};
    }
    void nothingFound()
    {
        QFETCH(QJsonArray, rules);
        QFETCH(QStringList, ids);
        QVERIFY(m_server.control({{"rules", rules}}));
        QCOMPARE(idsOf(load(QStringLiteral("RO"), QStringLiteral("Soccer"))), ids);
        // A failing source does not stop the others from being asked.
        QVERIFY(requests().contains("/api/v1/json/7/eventsday.php?d=2026-12-16&s=Soccer"));
        QVERIFY(requests().contains("/api/v1/json/7/eventsday.php?d=2026-12-17&s=Soccer"));
    }
};

// The loader needs an event loop for its network traffic but no display, hence the main without a
// GUI. The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSportsLoader)
#include "tst_sportsloader.moc"
