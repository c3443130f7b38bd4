// Short EPG, movie and series information against the Xtream test server, with
// answers of the shapes seen from real providers (tests/data/xtream_details.json).
#include "demodata.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "testrecords.h"
#include "xtreamdetails.h"

#include <QTest>

#include "awaittask.h"

using namespace std::chrono_literals;

namespace {

// Gives a failure a short text, so that a data row can name the failure it expects and QCOMPARE
// prints both sides readably. The kinds listed have their own text; the others share "other",
// which no row here expects, so an unforeseen kind fails the comparison.
QString failureName(const Failure &failure)
{
    // This has to come first: appError() is dereferenced below, and a failure that is no AppError
    // is reported as "parser", which the cut JSON rows expect.
    if (!failure.isAppError())
        return QStringLiteral("parser");
    switch (failure.appError()->kind()) {
    case AppError::Kind::serverNoJSON: return QStringLiteral("serverNoJSON");
    case AppError::Kind::loginConnect: return QStringLiteral("loginConnect");
    case AppError::Kind::loginIncorrect: return QStringLiteral("loginIncorrect");
    default: return QStringLiteral("other");
    }
}

// "id#num:title|ext|plot|cover" per episode, seasons in key order.
QString describe(const QMap<QString, QList<Episode>> &seasons)
{
    QStringList out;
    // QMap iterates in the order of its text keys, so the output doesn't depend on the order of
    // the answer. As texts, "10" would come before "2".
    for (auto it = seasons.cbegin(); it != seasons.cend(); ++it) {
        QStringList episodes;
        for (const Episode &e : it.value()) {
            // An episode must carry the key of the season it is filed under. On a mismatch the
            // message replaces the whole listing, so the caller's comparison fails and shows which
            // episode is wrong.
            if (e.season != it.key())
                return QStringLiteral("episode %1 in season %2 says season %3").arg(e.id, it.key(), e.season);
            // Each single arg() fills the lowest marker left, here %1 and then %2. The four texts
            // go in with one call, so a "%4" inside a title is not taken for a marker. An episode
            // with neither plot nor cover ends in "||", as in "a#1:Ep 1|mp4||".
            episodes << QStringLiteral("%1#%2:%3|%4|%5|%6")
                            .arg(e.id)
                            .arg(e.episodeNum)
                            .arg(e.title, e.containerExtension, e.plot, e.cover);
        }
        // A season without episodes still prints, as "3=[]", which tells it from a season that is
        // not in the map. An empty map gives an empty text.
        out << it.key() + QStringLiteral("=[") + episodes.join(QStringLiteral("; ")) + u']';
    }
    return out.join(u' ');
}

// Builds an expected MediaInfo from the fields a row cares about. Fields not named keep their
// defaults, so comparing with the result also checks that nothing else was filled in.
MediaInfo media(std::initializer_list<std::pair<const char *, QString>> fields)
{
    MediaInfo m;
    for (const auto &[name, value] : fields) {
        // The copy makes == compare characters; two const char pointers would compare as
        // addresses.
        const QByteArray key(name);
        // Picks the member to write to. The last branch has no test of its own: "containerExt"
        // ends there, and so does any key not listed, so a new field needs its own branch before
        // it.
        QString *slot = key == "name" ? &m.name : key == "plot" ? &m.plot : key == "cover" ? &m.cover
            : key == "backdrop" ? &m.backdrop : key == "genre" ? &m.genre : key == "cast" ? &m.cast
            : key == "rating" ? &m.rating : key == "year" ? &m.year : key == "duration" ? &m.duration
            : &m.containerExt;
        *slot = value;
    }
    return m;
}

} // namespace

// Lets MediaInfo be a column type in vodInfo_data() and be fetched again in vodInfo(). The macro
// has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(MediaInfo)

class TestXtreamDetails : public QObject
{
    Q_OBJECT
    KitServer m_server;

    XtreamSession account() const
    {
        return TestRecords::session(m_server.url());
    }

    // The paths asked over plain HTTP, in order (the https twin of this
    // plain-HTTP server fails before any request is read).
    QStringList apiPaths()
    {
        QStringList paths;
        // The space in "http " matters: without it, "https" attempts would pass too. The prefix is
        // five characters, so mid(5) turns "http /player_api.php" into "/player_api.php".
        for (const QString &attempt : m_server.attempts())
            if (attempt.startsWith(QLatin1String("http ")))
                paths << attempt.mid(5);
        return paths;
    }

private slots:
    void initTestCase()
    {
        // The limits are copied, changed and set back, so those not named here keep their values.
        // They belong to the shared instance and hold for every test that follows.
        auto limits = IptvHTTP::shared().limits();
        limits.providerIdle = 5s;
        limits.providerTotal = 10s;
        IptvHTTP::shared().setLimits(limits);
        // If the server does not start, QtTest runs none of the tests, and the message shows what
        // the server wrote to stderr.
        QVERIFY2(m_server.start(QStringLiteral("xtream_server.py"),
                                {QStringLiteral("--catalog"), QStringLiteral(ZLV_TEST_DATA_DIR "/xtream_details.json")}),
                 qPrintable(m_server.stderrText()));
    }

    // Runs before each data row, not just once per test function. The tests rely on it: they
    // compare the complete list of paths and take the first logged request as their own.
    void init() { QVERIFY(m_server.reset()); }

    void epgText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded Base64") << "SGVsbA==" << "Hell";
        // Seven characters, one "=" short of the Base64 for "Hello": the length alone keeps a text
        // from being decoded.
        QTest::newRow("Base64 without padding stays") << "SGVsbG8" << "SGVsbG8";
        QTest::newRow("Base64 of Japanese") << "44GT44KT44Gr44Gh44Gv" << "こんにちは";
        QTest::newRow("Base64 of an emoji") << "8J+Ygg==" << "😂";
        QTest::newRow("plain text with a space stays") << "Evening News" << "Evening News";
        // "test" is well-formed Base64 for the bytes B5 EB 2D, but B5 cannot start a UTF-8
        // character, so the word is kept as it came.
        QTest::newRow("four letters that decode to no UTF-8 stay") << "test" << "test";
        // Decodes to the single byte EE, which opens a three-byte UTF-8 sequence that never
        // continues.
        QTest::newRow("a cut multi-byte sequence stays") << "7g==" << "7g==";
        QTest::newRow("a line break inside stays") << "SGVs\nbG8=" << "SGVs\nbG8=";
        QTest::newRow("padding in the middle stays") << "SG=sbA==" << "SG=sbA==";
        QTest::newRow("padding only stays") << "====" << "====";
        // With "_" read as the URL-safe alphabet has it, this would become "Hi?"; only the
        // standard alphabet counts.
        QTest::newRow("URL-safe alphabet stays") << "SGk_" << "SGk_";
        QTest::newRow("empty stays empty") << "" << "";
    }

    void epgText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(XtreamAPI::epgText(input), expected);
    }

    void shortEpg_data()
    {
        QTest::addColumn<QString>("streamId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("paths");

        // The expected paths tell two cases apart. An answer that is a JSON object settles the
        // matter after one request, even if it holds no usable listing; an answer that is no
        // object, or can't be parsed, leads to the second path.
        const QStringList once = {"/player_api.php"};
        const QStringList both = {"/player_api.php", "/panel_api.php"};
        QTest::newRow("Base64 texts decoded, non-ASCII")
            << "b64" << "Noticias de la mañana" << "2024-03-01 08:00:00" << "Überblick · 日本語" << once;
        QTest::newRow("first object listing wins, numeric time as text")
            << "plain" << "Evening News" << "1700000000" << "Live from the studio" << once;
        QTest::newRow("no listing: empty after one request") << "empty" << "" << "" << "" << once;
        // Each text is judged by itself: the title stays undecoded while the description of the
        // same listing is decoded.
        QTest::newRow("invalid UTF-8 keeps the text, valid one decodes")
            << "not-utf8" << "test" << "1700000000" << "foo" << once;
        QTest::newRow("listings not a list") << "not-a-list" << "" << "" << "" << once;
        QTest::newRow("null, n/a and NULL read as missing") << "blanks" << "" << "" << "" << once;
        QTest::newRow("whole answer [] tries the second path") << "whole-array" << "" << "" << "" << both;
        QTest::newRow("cut JSON tries the second path") << "broken" << "" << "" << "" << both;
    }

    void shortEpg()
    {
        QFETCH(QString, streamId);
        QFETCH(QString, title);
        QFETCH(QString, time);
        QFETCH(QString, description);
        QFETCH(QStringList, paths);
        const ShortEpg epg = awaitTask(XtreamAPI::shortEpg(account(), streamId));
        QCOMPARE(epg.title, title);
        QCOMPARE(epg.time, time);
        QCOMPARE(epg.description, description);
        QCOMPARE(apiPaths(), paths);
        // The path check above has already ended the test if no plain HTTP request came in, so the
        // first log entry is the request to /player_api.php.
        const QJsonObject query = m_server.requestLog().first().toObject().value("params").toObject();
        QCOMPARE(query.value("action").toString(), QStringLiteral("get_short_epg"));
        QCOMPARE(query.value("stream_id").toString(), streamId);
    }

    void shortEpgNeverFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("wrong credentials") << 401;
    }

    void shortEpgNeverFails()
    {
        QFETCH(int, status);
        // The rule names no path, so it meets both requests. The id "b64" has a listing in the
        // catalogue, so an empty result can only come from the status.
        QVERIFY(m_server.addRule({{"status", status}, {"json", QJsonObject{}}}));
        const ShortEpg epg = awaitTask(XtreamAPI::shortEpg(account(), QStringLiteral("b64")));
        QCOMPARE(epg, ShortEpg{});
        QCOMPARE(apiPaths(), (QStringList{"/player_api.php", "/panel_api.php"}));
    }

    void vodInfo_data()
    {
        // An empty "failure" means success. In rows that name a failure, vodInfo() doesn't compare
        // "expected", and the MediaInfo{} there only fills the column.
        QTest::addColumn<QString>("vodId");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<MediaInfo>("expected");

        QTest::newRow("full info; movie_data fills only the file extension")
            << "full" << ""
            << media({{"name", "Amélie"}, {"plot", "Une histoire"}, {"cover", "http://img/a.jpg"},
                      {"backdrop", "http://img/back1.jpg"}, {"genre", "Comedy"}, {"cast", "Audrey"},
                      {"rating", "7.5"}, {"year", "2019"}, {"duration", "01:50:00"}, {"containerExt", "mkv"}});
        QTest::newRow("movie_data only")
            << "movie-data-only" << ""
            << media({{"name", "Only Data"}, {"cover", "http://img/d.png"}, {"containerExt", "avi"}});
        QTest::newRow("\"info\": [] reads as no info")
            << "info-empty-array" << "" << media({{"name", "From Data"}, {"containerExt", "4"}});
        QTest::newRow("relative backdrop falls back; short date gives no year")
            << "relative-backdrop" << ""
            << media({{"name", "T"}, {"plot", "D"}, {"cover", "http://img/c.jpg"}, {"backdrop", "http://img/b.jpg"},
                      {"rating", "4.5"}});
        QTest::newRow("numbers as texts")
            << "numbers-as-texts" << ""
            << media({{"name", "12345"}, {"year", "2020"}, {"duration", "5400"}, {"rating", "8"}});
        // Unusable parts inside an object still make a success with empty fields, whereas the
        // whole answer [] below is a failure.
        QTest::newRow("info a text, movie_data null") << "info-a-text" << "" << MediaInfo{};
        QTest::newRow("first backdrop not a text") << "backdrop-not-a-text" << "" << media({{"year", "2001"}});
        QTest::newRow("whole answer []") << "whole-array" << "serverNoJSON" << MediaInfo{};
        QTest::newRow("cut JSON") << "broken" << "parser" << MediaInfo{};
        QTest::newRow("unknown id") << "nothing" << "serverNoJSON" << MediaInfo{};
    }

    void vodInfo()
    {
        QFETCH(QString, vodId);
        QFETCH(QString, failure);
        QFETCH(MediaInfo, expected);
        const auto result = awaitTask(XtreamAPI::vodInfo(account(), vodId, false));
        // A success gives a null QString, which compares equal to the empty text in the row.
        // failure() is read only when there is no value.
        QCOMPARE(result ? QString() : failureName(result.failure()), failure);
        if (result)
            QCOMPARE(result.value(), expected);
        // A success stops at the first path; a failure is reported only after the second has been
        // tried as well.
        QCOMPARE(apiPaths().size(), failure.isEmpty() ? 1 : 2);
        const QJsonObject query = m_server.requestLog().first().toObject().value("params").toObject();
        QCOMPARE(query.value("action").toString(), QStringLiteral("get_vod_info"));
        QCOMPARE(query.value("vod_id").toString(), vodId);
    }

    // Three cases share this function, and init() runs only before the first. The reset() calls
    // between them drop the earlier rules, which would otherwise still apply to the next case.
    void vodInfoFailsWithTheLastFailure()
    {
        // A refusal wins over the failure of the https twin, which cannot connect.
        QVERIFY(m_server.addRule({{"status", 403}, {"json", QJsonObject{}}}));
        auto result = awaitTask(XtreamAPI::vodInfo(account(), QStringLiteral("full"), false));
        QVERIFY(!result);
        QCOMPARE(failureName(result.failure()), QStringLiteral("loginIncorrect"));
        // Between the two paths the second one's failure counts.
        QVERIFY(m_server.reset());
        QVERIFY(m_server.addRule({{"path", "/player_api.php"}, {"status", 403}, {"json", QJsonObject{}}}));
        QVERIFY(m_server.addRule({{"path", "/panel_api.php"}, {"status", 500}, {"json", QJsonObject{}}}));
        result = awaitTask(XtreamAPI::vodInfo(account(), QStringLiteral("full"), false));
        QVERIFY(!result);
        QCOMPARE(failureName(result.failure()), QStringLiteral("loginConnect"));
        QVERIFY(m_server.reset());
        // Only the first path fails here. The second one's answer is then the result, and the
        // earlier failure leaves no trace.
        QVERIFY(m_server.addRule({{"path", "/player_api.php"}, {"status", 500}, {"json", QJsonObject{}}}));
        result = awaitTask(XtreamAPI::vodInfo(account(), QStringLiteral("full"), false));
        QVERIFY(result);
        QCOMPARE(result.value().name, QStringLiteral("Amélie"));
    }

    void seriesInfo_data()
    {
        QTest::addColumn<QString>("seriesId");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("name");
        // The seasons are written the way describe() prints them.
        QTest::addColumn<QString>("seasons");

        // Episodes are sorted by number, not by id: 102#2 comes before 101#3. The title
        // "YmFzZTY0IHN0YXlz" is Base64 for "base64 stays" and must come through undecoded, unlike
        // guide texts. Keyed seasons without episodes are kept as "3=[]".
        QTest::newRow("episodes keyed by season texts")
            << "by-season" << "" << "Serie Ñ"
            << "1=[102#2:Named|mp4||http://img/big.jpg; 101#3:Ep 3|mp4||; 103#4:Ep 4|mp4||http://img/c3.jpg] "
               "2=[200#1:YmFzZTY0IHN0YXlz|mp4||; 201#2:Second of two|mkv|P2|http://img/e2.jpg] 3=[] 4=[]";
        QTest::newRow("episodes as one array, seasons from each element")
            << "as-array" << "" << ""
            << "1=[b#3:Ep 3|mp4||; c#4:Ep 4|mp4||] 2=[a#5:Ep 5|mp4||; d#5:Ep 5|mp4||] 3=[e#-1:Ep -1|mp4||]";
        QTest::newRow("array: a season of episodes without id is not made")
            << "array-without-ids" << "" << "" << "1=[a#1:Ep 1|mp4||]";
        QTest::newRow("list of lists: one season per inner list")
            << "list-of-lists" << "" << ""
            << "0=[z1#1:Pilot|mp4||; z2#2:Ep 2|mp4||] 2=[a0#1:Ep 1|mp4||; a1#2:Ep 2|mp4||] 7=[c1#1:Ep 1|mp4||]";
        // x and z both have number 2 and must stay in the order of the answer, so the sort has to
        // be stable.
        QTest::newRow("equal numbers keep their order")
            << "stable-sort" << "" << ""
            << "1=[y#1:Ep 1|mp4||; x#2:first two|mp4||; z#2:second two|mp4||]";
        QTest::newRow("\"info\": [] and \"episodes\": []") << "empty-parts" << "" << "" << "";
        QTest::newRow("episodes a text") << "episodes-a-text" << "" << "S" << "";
        QTest::newRow("whole answer []") << "whole-array" << "serverNoJSON" << "" << "";
        QTest::newRow("cut JSON") << "broken" << "parser" << "" << "";
    }

    void seriesInfo()
    {
        QFETCH(QString, seriesId);
        QFETCH(QString, failure);
        QFETCH(QString, name);
        QFETCH(QString, seasons);
        const auto result = awaitTask(XtreamAPI::seriesInfo(account(), seriesId, false));
        QCOMPARE(result ? QString() : failureName(result.failure()), failure);
        // Rows that expect a failure end here, since there is no value to read.
        if (!result)
            return;
        QCOMPARE(result.value().info.name, name);
        QCOMPARE(describe(result.value().seasons), seasons);
        const QJsonObject query = m_server.requestLog().first().toObject().value("params").toObject();
        QCOMPARE(query.value("action").toString(), QStringLiteral("get_series_info"));
        QCOMPARE(query.value("series_id").toString(), seriesId);
    }

    // seriesInfo() compares only the name out of the series' info; the year and cover of the same
    // answer are checked here.
    void seriesYearFromReleaseDate()
    {
        const auto result = awaitTask(XtreamAPI::seriesInfo(account(), QStringLiteral("by-season"), false));
        QVERIFY(result);
        QCOMPARE(result.value().info.year, QStringLiteral("2015"));
        QCOMPARE(result.value().info.cover, QStringLiteral("http://img/s.jpg"));
    }

    // The demo flag answers demo items without asking any server.
    void demoAnswers()
    {
        auto movie = awaitTask(XtreamAPI::vodInfo(account(), QStringLiteral("demo-vod-2"), true));
        QVERIFY(movie);
        QCOMPARE(movie.value(), media({{"name", "Demo Short 2"}, {"containerExt", "mp4"}}));
        // "full" is an id the server could answer, yet with the demo flag a movie id that is no
        // demo item gives an empty success, not a request.
        movie = awaitTask(XtreamAPI::vodInfo(account(), QStringLiteral("full"), true));
        QVERIFY(movie);
        QCOMPARE(movie.value(), MediaInfo{});

        const auto series = awaitTask(XtreamAPI::seriesInfo(account(), QStringLiteral("demo-series-open"), true));
        QVERIFY(series);
        QCOMPARE(series.value().info, media({{"name", "Demo Series"}}));
        QCOMPARE(series.value().seasons, (QMap<QString, QList<Episode>>{{QStringLiteral("1"), demoEpisodes()}}));
        // Covers all three calls above, as nothing has been reset since the test began.
        QVERIFY(apiPaths().isEmpty());

        // Any other series id is asked for, demo or not.
        const auto other = awaitTask(XtreamAPI::seriesInfo(account(), QStringLiteral("stable-sort"), true));
        QVERIFY(other);
        QCOMPARE(other.value().seasons.value(QStringLiteral("1")).size(), 3);
        // The log still runs from the start of the test, so exactly one entry means that only this
        // last call reached the server.
        QCOMPARE(apiPaths(), QStringList{"/player_api.php"});
    }
};

// Runs the tests under a QCoreApplication, which needs no display. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXtreamDetails)
#include "tst_xtreamdetails.moc"
