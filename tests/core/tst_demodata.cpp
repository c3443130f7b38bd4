/*
 * Checks the built-in demo catalogue: the lookups from id to address, the branding, the lists in
 * their order and the details of one movie. The addresses are built from environment variables and
 * the server's name from the language preference, so the tests change these settings and call
 * again to see that the result follows. They share that state, and each test that changes it puts
 * it back before it ends. The lists are also compared with the lookups, so that an item's own
 * address and the address found by its id agree.
 */
#include "demodata.h"
#include "preferences.h"
#include "storagesandbox.h"

#include <QTest>

class TestDemoData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Comes first, because the tests below write to the preferences store.
        StorageSandbox::enter();
        qputenv("ZLV_DEMO_SERVER", "https://demo.example");
        qputenv("ZLV_HLS_SAMPLE", "https://hls.example/master.m3u8");
        qputenv("ZLV_DEMO_CODE", "1234");
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected"); // empty: none

        QTest::newRow("live 1") << "live" << "demo-live-1" << "https://demo.example/demo/sample_live_1.mp4";
        QTest::newRow("live 3") << "live" << "demo-live-3" << "https://demo.example/demo/sample_live_3.mp4";
        QTest::newRow("the HLS channel") << "live" << "demo-live-apple" << "https://hls.example/master.m3u8";
        // The numbered live ids end at 3, and the fourth channel has an id without a number.
        QTest::newRow("a fifth live number") << "live" << "demo-live-5" << "";
        QTest::newRow("capitals do not match") << "live" << "Demo-Live-1" << "";
        QTest::newRow("blanks are not trimmed") << "live" << " demo-live-1" << "";
        QTest::newRow("movie 1") << "movie" << "demo-vod-1" << "https://demo.example/demo/demo_short_1.mp4";
        QTest::newRow("movie 4") << "movie" << "demo-vod-4" << "https://demo.example/demo/demo_short_4.mp4";
        QTest::newRow("a live id is no movie") << "movie" << "demo-live-1" << "";
        // Episodes have no files of their own: the number in the id picks the movie file, so
        // demo-ep-3 gives demo_short_3.mp4.
        QTest::newRow("episode 3 plays movie 3") << "episode" << "demo-ep-3" << "https://demo.example/demo/demo_short_3.mp4";
        QTest::newRow("episode 5") << "episode" << "demo-ep-5" << "";
    }

    void lookups()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        // Any kind other than "live" and "movie" ends up at the episode lookup, so a new kind
        // needs its own branch here.
        const auto found = kind == "live" ? demoLiveURL(id) : kind == "movie" ? demoMovieURL(id) : demoEpisodeURL(id);
        QCOMPARE(found.has_value(), !expected.isEmpty());
        if (found)
            QCOMPARE(*found, expected);
    }

    void addressesFollowTheSetting()
    {
        // Earlier tests have already asked for addresses under the old setting. Both the movie
        // address and the branding's host must show the new one, so neither may be kept from an
        // earlier call.
        qputenv("ZLV_DEMO_SERVER", "http://127.0.0.1:4567");
        QCOMPARE(*demoMovieURL(QStringLiteral("demo-vod-2")), QStringLiteral("http://127.0.0.1:4567/demo/demo_short_2.mp4"));
        QCOMPARE(demoBranding().hosts.first().dns, QStringLiteral("http://127.0.0.1:4567"));
        qputenv("ZLV_DEMO_SERVER", "https://demo.example");
    }

    void branding()
    {
        // The language is needed only while the branding is built. It is removed before the first
        // check because a failing QCOMPARE returns at once and would leave Spanish set for the
        // tests that follow.
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("es"));
        const ResellerBranding b = demoBranding();
        Preferences::store().remove(QStringLiteral("zlv.lang"));
        QCOMPARE(b.name, QStringLiteral("Zelvane"));
        QCOMPARE(b.connectionCode, QStringLiteral("1234"));
        QCOMPARE(b.hosts.size(), 1);
        QCOMPARE(b.hosts.first().name, QStringLiteral("Servidor"));
        QCOMPARE(b.hosts.first().dns, QStringLiteral("https://demo.example"));
        QVERIFY(!b.multiProfile);
        QCOMPARE(b.uiTheme, UITheme::classic);
        QVERIFY(b.logo.isEmpty() && b.splashLogo.isEmpty() && b.dns.isEmpty() && b.info.isEmpty());
        QVERIFY(b.uiPosters.isEmpty());
        QCOMPARE(b.links, ResellerLinks{});
    }

    // Built anew each time: the server's name follows the language of that moment.
    void brandingFollowsTheLanguage()
    {
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("en"));
        const ResellerBranding english = demoBranding();
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("es"));
        ResellerBranding spanish = demoBranding();
        Preferences::store().remove(QStringLiteral("zlv.lang"));

        QVERIFY(!english.hosts.first().name.isEmpty());
        QVERIFY(english.hosts.first().name != spanish.hosts.first().name);
        QCOMPARE(english.hosts.first().name, QStringLiteral("Server"));
        QCOMPARE(spanish.hosts.first().name, QStringLiteral("Servidor"));
        // The name is the only difference allowed. Once it is made equal, comparing the whole
        // objects shows that nothing else compared depends on the language.
        spanish.hosts.first().name = english.hosts.first().name;
        QCOMPARE(spanish, english);
    }

    void catalogueInOrder()
    {
        const auto one = [](const char *id, const char *name) { return QList<Category>{Category{id, name}}; };
        QCOMPARE(demoLiveCategories(), one("demo-live", "Live"));
        QCOMPARE(demoVodCategories(), one("demo-movies", "Movies"));
        QCOMPARE(demoSeriesCategories(), one("demo-series", "Series"));

        const auto live = demoLiveChannels();
        // Also guards the loop, which indexes liveIds by the same position.
        QCOMPARE(live.size(), 4);
        const QStringList liveIds = {"demo-live-1", "demo-live-2", "demo-live-3", "demo-live-apple"};
        for (int i = 0; i < live.size(); ++i) {
            QCOMPARE(live[i].streamId, liveIds[i]);
            // Numbers count from 1 and are text: demo-live-apple at index 3 has "4".
            QCOMPARE(live[i].num, QString::number(i + 1));
            QCOMPARE(live[i].streamType, QStringLiteral("live"));
            QCOMPARE(live[i].categoryId, QStringLiteral("demo-live"));
            QCOMPARE(live[i].directUrl, *demoLiveURL(live[i].streamId));
        }
        QCOMPARE(live[3].name, QStringLiteral("Apple HLS"));

        const auto movies = demoMovies();
        QCOMPARE(movies.size(), 4);
        for (int i = 0; i < movies.size(); ++i) {
            QCOMPARE(movies[i].streamId, QStringLiteral("demo-vod-%1").arg(i + 1));
            QCOMPARE(movies[i].name, QStringLiteral("Demo Short %1").arg(i + 1));
            QCOMPARE(movies[i].containerExtension, QStringLiteral("mp4"));
            QCOMPARE(movies[i].directUrl, *demoMovieURL(movies[i].streamId));
            // Unlike the live channels, the movies carry no number.
            QVERIFY(movies[i].added.isEmpty() && movies[i].num.isEmpty());
        }

        const auto series = demoSeries();
        QCOMPARE(series.size(), 1);
        QCOMPARE(series[0].seriesId, QStringLiteral("demo-series-open"));
        QCOMPARE(series[0].name, QStringLiteral("Demo Series"));
        QVERIFY(!series[0].lastModifiedPresent);

        const auto episodes = demoEpisodes();
        QCOMPARE(episodes.size(), 4);
        for (int i = 0; i < episodes.size(); ++i) {
            QCOMPARE(episodes[i].id, QStringLiteral("demo-ep-%1").arg(i + 1));
            QCOMPARE(episodes[i].title, QStringLiteral("Demo Episode %1").arg(i + 1));
            QCOMPARE(episodes[i].episodeNum, i + 1);
            QCOMPARE(episodes[i].season, QStringLiteral("1"));
            QCOMPARE(episodes[i].containerExtension, QStringLiteral("mp4"));
        }
    }

    void vodInfoOfDemoMovies()
    {
        const auto info = demoVodInfo(QStringLiteral("demo-vod-3"));
        QVERIFY(info);
        // Starts from the defaults and sets two fields, so a value that turns up in another
        // compared field makes the test fail.
        MediaInfo expected;
        expected.name = QStringLiteral("Demo Short 3");
        expected.containerExt = QStringLiteral("mp4");
        QCOMPARE(*info, expected);
        // An episode id has an address but no movie details, even though it plays a movie's file.
        QVERIFY(!demoVodInfo(QStringLiteral("demo-ep-3")));
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
