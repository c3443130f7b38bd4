/*
 * Feeds hand-made records and settings straight into the catalogue and session services of an
 * AppModel and checks what comes back: ordered recent lists, play requests, list models and the
 * maps QML reads. Apart from the launch argument and number parsing checks, a test builds its own
 * AppModel, so what could leak from one test to the next is the content of SessionStore, which is
 * cleared before each test function and data row. Play requests depend on both the session set on
 * the model and the progress saved in SessionStore, so tests put those in place before asking.
 */
#include "appmodel.h"
#include "catalogfilter.h"
#include "endpoints.h"
#include "playrequests.h"
#include "streamurls.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using TestRecords::movie;

namespace {

// Keeps "no last-modified time" apart from "last-modified time of 0": std::nullopt clears
// lastModifiedPresent and leaves lastModified at 0, while an explicit 0 sets the flag.
// recentSeries uses both forms.
SeriesItem show(const QString &id, std::optional<qint64> lastModified, const QString &added = QStringLiteral("100"))
{
    SeriesItem item;
    item.seriesId = id;
    item.name = QStringLiteral("Show ") + id;
    item.added = added;
    item.lastModifiedPresent = lastModified.has_value();
    item.lastModified = lastModified.value_or(0);
    return item;
}

// Reduces records to their ids in list order, so one QCOMPARE checks which records were kept and
// how they were sorted.
template <typename T>
QStringList ids(const QList<T> &items)
{
    QStringList out;
    for (const T &item : items)
        out.append(item.id());
    return out;
}

// The host and port given here are the ones the expected stream addresses in moviePlayRequests are
// spelled with, so change both together.
XtreamSession account()
{
    return TestRecords::session(QStringLiteral("http://tv.example:8080"));
}

} // namespace

// Decisions of AppModel that need no server: launch arguments, recent lists,
// play requests and the list models.
class TestAppModelRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first init(), so the sandbox is entered before
    // SessionStore is first touched.
    void initTestCase() { StorageSandbox::enter(); }
    // Runs before each data row as well as each plain test, so progress saved by one row of
    // moviePlayRequests cannot change the start position of the next.
    void init() { SessionStore::clearAll(); }

    void screenshotTarget_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QStringList>("args");
        // A QString column cannot tell "no target" from an empty one, so screenshotTarget() maps
        // an absent result to "-" before comparing.
        QTest::addColumn<QString>("target"); // "-" for none
        QTest::newRow("nothing") << "" << QStringList{"zelvane"} << "-";
        QTest::newRow("empty variable counts as absent") << "" << QStringList{"zelvane", "-zlv-shot", "live"} << "live";
        // The environment value is taken first and the arguments are then not consulted: "movies"
        // is returned although the flag names "settings".
        QTest::newRow("variable wins over arguments") << "movies" << QStringList{"zelvane", "-zlv-shot", "settings"}
                                                      << "movies";
        // The dashed flag is the last argument and has no value after it, so the search goes on to
        // the plain spelling and finds "live".
        QTest::newRow("dashed flag last falls back to plain flag")
            << "" << QStringList{"zlv-shot", "live", "-zlv-shot"} << "live";
        // Only the first "-zlv-shot" is looked at. Its value is empty, which counts as none, and
        // the later pair with "series" is not tried.
        QTest::newRow("first occurrence followed by empty argument")
            << "" << QStringList{"-zlv-shot", "", "-zlv-shot", "series"} << "-";
        // An empty value after the dashed flag does not end the search: the plain flag still gets
        // its turn and yields "player".
        QTest::newRow("same but plain flag given")
            << "" << QStringList{"-zlv-shot", "", "-zlv-shot", "series", "zlv-shot", "player"} << "player";
        QTest::newRow("flag compared exactly") << "" << QStringList{"-ZLV-SHOT", "live", "--zlv-shot", "x"} << "-";
        // The list is scanned from index 0, so a flag in the place of the program name is accepted
        // too.
        QTest::newRow("program path counts as an argument") << "" << QStringList{"zlv-shot", "home"} << "home";
    }

    void screenshotTarget()
    {
        QFETCH(QString, env);
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        const auto got = AppModel::screenshotTarget(env, args);
        QCOMPARE(got.value_or(QStringLiteral("-")), target);
    }

    // Covers order, adult filtering and the limit together, then checks that the result follows
    // later changes to either the movies or their categories.
    void recentMovies()
    {
        AppModel model;
        model.catalogService()->setVodCats({Category{QStringLiteral("1"), QStringLiteral("Cine")},
                                            Category{QStringLiteral("6"), QStringLiteral("XXX Adultos")}});
        // Two movies must vanish although 900 is the newest added time: "8" because of its name
        // and "9" because its category 6 is called "XXX Adultos". Movie "11" stays, since a
        // category id missing from the list does not hide it.
        model.catalogService()->setMovies({movie("95", "Film", "1", "500"), movie("120", "Film", "1", "500"),
                                           movie("abc", "Film", "1", "600"), movie("7", "Film", "1", "600"),
                                           movie("8", "Adulthood", "1", "900"), movie("9", "Fine", "6", "900"),
                                           movie("10", "Old", "1", ""), movie("11", "Lost category", "42", "700")});
        // Added time sorts downwards, and equal times are settled by the larger numeric id. At
        // 600, "7" precedes "abc", which counts as 0; at 500, 120 precedes 95, where a text
        // comparison would put "95" first. The empty added time of "10" sorts last.
        QCOMPARE(ids(model.catalogService()->recentMovies(50)), (QStringList{"11", "7", "abc", "120", "95", "10"}));
        QCOMPARE(ids(model.catalogService()->recentMovies(2)), (QStringList{"11", "7"}));
        QVERIFY(model.catalogService()->recentMovies(0).isEmpty());
        // A negative limit gives an empty list, just like 0, and does not mean "no limit".
        QVERIFY(model.catalogService()->recentMovies(-3).isEmpty());

        // A new list gives a new order.
        model.catalogService()->setMovies({movie("1", "Film", "1", "1"), movie("2", "Film", "1", "2")});
        QCOMPARE(ids(model.catalogService()->recentMovies(5)), (QStringList{"2", "1"}));
        // So do new categories, which may mark the same movies as adult.
        model.catalogService()->setVodCats({Category{QStringLiteral("1"), QStringLiteral("porn")}});
        QVERIFY(model.catalogService()->recentMovies(5).isEmpty());
    }

    // Checks the fallback between the two time fields and the age limit, using times relative to
    // the current clock so the result does not depend on the day of the run.
    void recentSeries()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        AppModel model;
        // Show "1" was modified 31 days ago and is dropped as too old; its added value of "900"
        // does not bring it back. Show "3", one day old, stays.
        model.catalogService()->setSeries({show("1", now - 31 * 86400, "900"), show("2", std::nullopt, "1"),
                                           show("3", now - 86400, "5"), show("4", 0, "7"), show("5", -20, "8")});
        // Newest by last-modified time when present, else by added time.
        QCOMPARE(ids(model.catalogService()->recentSeries(10)), (QStringList{"3", "5", "4", "2"}));
        QCOMPARE(ids(model.catalogService()->recentSeries(1)), (QStringList{"3"}));
        QVERIFY(model.catalogService()->recentSeries(0).isEmpty());
    }

    // Text that is not one complete number in the qint64 range becomes 0, with no partial parse:
    // "1 2" gives 0 and not 1, and a value that is too large is not clamped to the maximum.
    void numericIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "120" << qint64(120);
        QTest::newRow("signed") << "-5" << qint64(-5);
        QTest::newRow("plus") << "+7" << qint64(7);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("too large") << "99999999999999999999" << qint64(0);
        QTest::newRow("blank inside") << "1 2" << qint64(0);
    }

    void numericIds()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(Catalog::numericId(text), value);
    }

    // The saved position takes effect from 300 seconds up. The request id carries that position as
    // a whole number after "#", while startAt keeps the fraction.
    void moviePlayRequests_data()
    {
        QTest::addColumn<double>("saved"); // < 0: nothing saved
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<double>("startAt");
        QTest::addColumn<QString>("id");
        QTest::newRow("nothing saved") << -1.0 << false << 0.0 << "vod-42#0";
        // The comparison uses the unrounded value: 299.6 would round to 300 and resume, but it
        // starts from 0.
        QTest::newRow("just under the threshold") << 299.6 << false << 0.0 << "vod-42#0";
        QTest::newRow("exactly the threshold") << 300.0 << false << 300.0 << "vod-42#300";
        QTest::newRow("half rounds away from zero") << 1234.5 << false << 1234.5 << "vod-42#1235";
        // The fromStart flag wins over a saved position well above the threshold, in the id as
        // well as in startAt.
        QTest::newRow("from the start") << 2000.0 << true << 0.0 << "vod-42#0";
        // 1e20 does not fit in a qint64, so the id must be formatted from the double; a conversion
        // to an integer first would break this row.
        QTest::newRow("huge position") << 1e20 << false << 1e20 << "vod-42#100000000000000000000";
    }

    void moviePlayRequests()
    {
        QFETCH(double, saved);
        QFETCH(bool, fromStart);
        QFETCH(double, startAt);
        QFETCH(QString, id);
        // The negative marker means nothing is written, which leaves the store without an entry
        // for this movie instead of with an entry of 0.
        if (saved >= 0)
            SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("42"), saved);
        AppModel model;
        VodItem item = movie("42", "Heat", "1", "1");
        item.plot = QStringLiteral("Plot");
        item.containerExtension = QStringLiteral("mkv");
        // Without a session there is no account to build addresses from, so the result is an empty
        // optional. The same call succeeds once the session is set below.
        QVERIFY(!playRequestForMovie(model.sessionService()->session(), item, fromStart));
        model.sessionService()->setSession(account());
        const auto request = playRequestForMovie(model.sessionService()->session(), item, fromStart);
        QVERIFY(request);
        QCOMPARE(request->id, id);
        QCOMPARE(request->startAt, startAt);
        QCOMPARE(request->progressKey, QStringLiteral("vod:42"));
        QCOMPARE(request->title, QStringLiteral("Heat"));
        QCOMPARE(request->meta, QStringLiteral("Plot"));
        QVERIFY(!request->isLive);
        QVERIFY(request->channelId.isEmpty());
        // The movie's own extension first, then the usual ones, each with its https twin.
        const QStringList urls{"http://tv.example:8080/movie/u/p/42.mkv", "https://tv.example:8080/movie/u/p/42.mkv",
                                "http://tv.example:8080/movie/u/p/42.m3u8", "https://tv.example:8080/movie/u/p/42.m3u8",
                                "http://tv.example:8080/movie/u/p/42.m4v", "https://tv.example:8080/movie/u/p/42.m4v",
                                "http://tv.example:8080/movie/u/p/42.mp4", "https://tv.example:8080/movie/u/p/42.mp4",
                                "http://tv.example:8080/movie/u/p/42.mov", "https://tv.example:8080/movie/u/p/42.mov",
                                "http://tv.example:8080/movie/u/p/42.ts", "https://tv.example:8080/movie/u/p/42.ts",
                                "http://tv.example:8080/movie/u/p/42.avi", "https://tv.example:8080/movie/u/p/42.avi",
                                "http://tv.example:8080/movie/u/p/42.mpg", "https://tv.example:8080/movie/u/p/42.mpg",
                                "http://tv.example:8080/movie/u/p/42.mpeg", "https://tv.example:8080/movie/u/p/42.mpeg"};
        // Comparing whole lists fixes the order as well as the content: nine extensions times two
        // schemes give 18 addresses, with http ahead of https for each extension.
        QCOMPARE(request->urls, urls);
    }

    void channelAndEpisodeRequests()
    {
        AppModel model;
        LiveChannel channel;
        channel.streamId = QStringLiteral("77");
        channel.name = QStringLiteral("La 1");
        channel.streamIcon = QStringLiteral("icon.png");
        Episode episode;
        episode.id = QStringLiteral("e9");
        episode.title = QStringLiteral("Pilot");
        episode.plot = QStringLiteral("Starts");
        // Channels and episodes follow the same rule as movies: no session, no request.
        QVERIFY(!playRequestForChannel(model.sessionService()->session(), channel));
        QVERIFY(!playRequestForEpisode(model.sessionService()->session(), episode, QString(), false));

        model.sessionService()->setSession(account());
        const auto live = playRequestForChannel(model.sessionService()->session(), channel);
        QCOMPARE(live->id, QStringLiteral("live-77"));
        QCOMPARE(live->channelId, QStringLiteral("77"));
        // Live streams have no position to resume, so the progress key stays empty and the id has
        // no "#" part.
        QVERIFY(live->isLive && live->progressKey.isEmpty() && live->meta.isEmpty() && live->startAt == 0);
        QCOMPARE(live->icon, QStringLiteral("icon.png"));
        // Asking twice for the same channel gives the same id, so the id can be used to recognise
        // a channel that is already requested.
        QCOMPARE(playRequestForChannel(model.sessionService()->session(), channel)->id, live->id);

        // 600 lies above the 300 second threshold, so the episode request resumes and its id ends
        // in "#600".
        SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("e9"), 600);
        const auto ep = playRequestForEpisode(model.sessionService()->session(), episode, QString(), false);
        // The separator is kept even when the show name is empty, so the title then starts with a
        // blank and the dot.
        QCOMPARE(ep->title, QStringLiteral(" \u00B7 Pilot"));
        QCOMPARE(ep->id, QStringLiteral("ep-e9#600"));
        QCOMPARE(ep->progressKey, QStringLiteral("ep:e9"));
        QCOMPARE(ep->meta, QStringLiteral("Starts"));
        QVERIFY(ep->icon.isEmpty());
        QCOMPARE(playRequestForEpisode(model.sessionService()->session(), episode, QStringLiteral("Dark"), true)->title,
                 QStringLiteral("Dark \u00B7 Pilot"));
    }

    // Checks that moviesChanged follows assignments while countChanged follows the number of rows,
    // and that the model shares its data with the service.
    void listModelsFollowAssignments()
    {
        AppModel model;
        // Stays attached to the model for the whole test and reports a failure if a signal or an
        // index breaks the item model contract during the assignments.
        QAbstractItemModelTester tester(model.catalogService()->moviesModel());
        QSignalSpy changed(model.catalogService(), &CatalogService::moviesChanged);
        QSignalSpy count(model.catalogService()->moviesModel(), &RecordListModel::countChanged);
        model.catalogService()->setMovies({movie("1", "Heat", "1", "5"), movie("2", "Ran", "1", "6")});
        model.catalogService()->setMovies(model.catalogService()->movies()); // equal value: still notified
        QCOMPARE(changed.count(), 2);
        // The row count went from 0 to 2 once; the second assignment kept it at 2, so it adds no
        // further signal.
        QCOMPARE(count.count(), 1);
        QAbstractItemModel *rows = model.catalogService()->moviesModel();
        QCOMPARE(rows->rowCount(), 2);
        // Roles are looked up by the name QML uses, so the test does not depend on the numeric
        // role value.
        const int nameRole = rows->roleNames().key("name");
        QCOMPARE(rows->index(1, 0).data(nameRole).toString(), QStringLiteral("Ran"));
        QCOMPARE(rows->property("count").toInt(), 2);
        // The model reads the stored list itself; no copy was made.
        QVERIFY(static_cast<VodListModel *>(model.catalogService()->moviesModel())->rows().constData() ==
                model.catalogService()->movies().constData());
    }

    // Blanks within a line are cut from both ends of the code, but a line break is kept and makes
    // the code differ. QString::trimmed() would remove the line break too and fail that row.
    void isDemoTrimsBlanksOnly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("demo");
        const QString demo = Endpoints::demoCode();
        QTest::newRow("exact") << demo << true;
        QTest::newRow("tab and no-break space") << QStringLiteral("\t%1\u00A0").arg(demo) << true;
        QTest::newRow("line break") << QStringLiteral("%1\n").arg(demo) << false;
        QTest::newRow("other code") << "0000x" << false;
    }

    void isDemoTrimsBlanksOnly()
    {
        QFETCH(QString, code);
        QFETCH(bool, demo);
        AppModel model;
        // With no branding set there is no code to compare, and the answer is false.
        QVERIFY(!model.sessionService()->isDemo());
        ResellerBranding branding;
        branding.connectionCode = code;
        model.sessionService()->setBranding(branding);
        QCOMPARE(model.sessionService()->isDemo(), demo);
    }

    // What QML reads of the account, the profiles and the provider: every
    // field under its stored name, passwords never.
    void qmlMapsLeaveOutPasswords()
    {
        AppModel model;
        // Before anything is set the properties are invalid variants, which QML sees as undefined,
        // and not empty maps, which would count as true there.
        QVERIFY(!model.sessionService()->property("session").isValid());
        QVERIFY(!model.sessionService()->property("branding").isValid());

        XtreamSession s = account();
        s.expDate = QStringLiteral("1767225600");
        model.sessionService()->setSession(s);
        const QVariantMap session = model.sessionService()->property("session").toMap();
        QCOMPARE(session.value(QStringLiteral("username")).toString(), QStringLiteral("u"));
        QCOMPARE(session.value(QStringLiteral("expDate")).toString(), QStringLiteral("1767225600"));
        // The exact size is a guard: a field added to the map fails here, so whoever adds it has
        // to decide whether QML may see it. The same goes for the sizes of the profile and
        // branding maps below.
        QCOMPARE(session.size(), 10);
        QVERIFY(!session.contains(QStringLiteral("password")));

        SavedProfile profile;
        profile.id = QStringLiteral("http://tv.example:8080|u");
        profile.password = QStringLiteral("p");
        profile.lastOk = 1700000000;
        model.sessionService()->setProfiles({profile});
        const QVariantMap shown = model.sessionService()->property("profiles").toList().value(0).toMap();
        QCOMPARE(shown.value(QStringLiteral("id")).toString(), QStringLiteral("http://tv.example:8080|u"));
        QCOMPARE(shown.value(QStringLiteral("lastOk")).toDouble(), 1700000000.0);
        QCOMPARE(shown.size(), 6);
        QVERIFY(!shown.contains(QStringLiteral("password")));

        ResellerBranding b;
        b.name = QStringLiteral("Acme TV");
        b.hosts = {ResellerHost{QStringLiteral("Main"), QStringLiteral("http://a.example")}};
        b.links.website = QStringLiteral("https://acme.example");
        b.multiProfile = true;
        b.uiTheme = UITheme::portal;
        b.uiPosters = {UiPoster{QStringLiteral("p.jpg"), QStringLiteral("Heat"), QStringLiteral("7.1")}};
        model.sessionService()->setBranding(b);
        const QVariantMap branding = model.sessionService()->property("branding").toMap();
        QCOMPARE(branding.value(QStringLiteral("name")).toString(), QStringLiteral("Acme TV"));
        // The theme enum reaches QML as its name, not as a number, so reordering the enum does not
        // affect QML code.
        QCOMPARE(branding.value(QStringLiteral("uiTheme")).toString(), QStringLiteral("portal"));
        QCOMPARE(branding.value(QStringLiteral("multiProfile")).toBool(), true);
        // Nested records arrive as plain lists and maps, which lets QML walk from hosts to an
        // entry and its dns key without registered types.
        QCOMPARE(branding.value(QStringLiteral("hosts")).toList().value(0).toMap().value(QStringLiteral("dns")),
                 QVariant(QStringLiteral("http://a.example")));
        QCOMPARE(branding.value(QStringLiteral("links")).toMap().value(QStringLiteral("website")),
                 QVariant(QStringLiteral("https://acme.example")));
        QCOMPARE(branding.value(QStringLiteral("uiPosters")).toList().value(0).toMap().value(QStringLiteral("title")),
                 QVariant(QStringLiteral("Heat")));
        QCOMPARE(branding.size(), 11);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppModelRules)
#include "tst_appmodelrules.moc"
