// The movie and series detail screens' view-models against a local Xtream
// server: texts and their fallbacks, the resume offer, the season order, the
// resume episode, the rows, and what follows each save of the resume map.
#include "appmodel.h"
#include "kitserver.h"
#include "moviedetailviewmodel.h"
#include "navigationmodel.h"
#include "playerscreenmodel.h"
#include "preferences.h"
#include "seriesdetailviewmodel.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// The account init() registers on the server and signIn() puts into the session. The play URL
// checks spell the same two values out as "/movie/viewer/pw/" and "/series/viewer/pw/", so a
// change here has to be made there too.
const QString kUser = QStringLiteral("viewer");
const QString kPass = QStringLiteral("pw");

// The movie as the catalogue knows it before any detail is loaded. Its texts start with "Item"
// while the server's answers use "Loaded", so a comparison shows which source won. The stream id
// 42 recurs in setVodInfo(), in the progress key "vod:42" and in the button row key.
VodItem movieItem()
{
    VodItem m;
    m.streamId = QStringLiteral("42");
    m.name = QStringLiteral("Item name");
    m.plot = QStringLiteral("Item plot");
    m.streamIcon = QStringLiteral("http://img.test/icon.jpg");
    m.containerExtension = QStringLiteral("mp4");
    return m;
}

// The series counterpart, with id 7 matching the key in setSeriesInfo(). The rating 9 is there to
// be ignored: seriesWithoutAccountOrEpisodes() expects an empty rating when the server sends none.
SeriesItem seriesItem()
{
    SeriesItem s;
    s.seriesId = QStringLiteral("7");
    s.name = QStringLiteral("The Show");
    s.plot = QStringLiteral("Show plot");
    s.cover = QStringLiteral("http://img.test/show.jpg");
    s.rating = QStringLiteral("9");
    return s;
}

// One entry of a season's episode array as the server sends it. The id ends up in the progress
// key, as in "ep:201", and the number in the row text and in labels such as "S2E1".
QJsonObject episode(const QString &id, int number, const QString &title)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("episode_num"), number},
            {QStringLiteral("title"), title},
            {QStringLiteral("container_extension"), QStringLiteral("mp4")}};
}

// Reads one role from all rows, top to bottom. A row without a value still adds an empty string,
// so expected lists need a "" for it and positions stay aligned with the rows.
QStringList rows(EpisodeListModel *model, int role)
{
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->data(model->index(i), role).toString();
    return out;
}

} // namespace

// Each test builds its own view-model, but the server, the AppModel singleton with its session,
// and the SessionStore are shared by all of them. init() brings these back to a known state before
// every test function and every data row, so no test may count on what an earlier one left behind.
class TestDetailViewModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void movieTexts_data();
    void movieTexts();
    void movieLoadFailureKeepsTheItem();
    void resumeOffer_data();
    void resumeOffer();
    void offerFollowsEverySave();
    void withoutAccount();
    void historyKeepsTheItemsOwnFields();

    void seasonOrder_data();
    void seasonOrder();
    void seriesLoadPicksTheFirstSeason();
    void resumeEpisodeIsTheLastStartedInSeriesOrder();
    void episodeRows();
    void seriesFollowsEverySave();
    void seriesWithoutAccountOrEpisodes();

private:
    void setVodInfo(const QJsonObject &info);
    void setSeriesInfo(const QJsonObject &episodesBySeason, const QJsonObject &info = {});
    void signIn();

    // Started once in initTestCase() and kept for the whole run; init() only resets its state.
    KitServer m_xtream;
};

void TestDetailViewModels::initTestCase()
{
    // Entered before the first write to the preferences store, which is the very next line.
    StorageSandbox::enter();
    // The tests compare shown texts literally, so the language is fixed rather than taken from the
    // machine.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py")));
}

void TestDetailViewModels::init()
{
    // Drops the answers and rules of the test before, such as a lasting 500 for get_vod_info.
    // withoutAccount() also expects the request log to be empty from here on.
    QVERIFY(m_xtream.reset());
    QVERIFY(m_xtream.set({{QStringLiteral("catalog"),
                           QJsonObject{{QStringLiteral("users"),
                                        QJsonArray{QJsonObject{{QStringLiteral("username"), kUser},
                                                               {QStringLiteral("password"), kPass}}}}}}}));
    // A position left for movie 42 would turn an expected Play into Resume, and old history
    // entries would break the checks for exactly one entry.
    SessionStore::clearProgress();
    SessionStore::clearHistory();
    // Needed before each test, not just once: withoutAccount() and
    // seriesWithoutAccountOrEpisodes() both end signed out.
    signIn();
}

void TestDetailViewModels::signIn()
{
    // The session carries the local server's address, so loads go there and play URLs begin with
    // m_xtream.url().
    XtreamSession session = TestRecords::session(m_xtream.url(), kUser, kPass);
    AppModel::instance()->sessionService()->setSession(session);
}

// Sets the detail answer for movie 42 only, with the given fields wrapped in "info". An empty
// object is a successful answer without any detail, which is how tests ask for the item's own
// texts.
void TestDetailViewModels::setVodInfo(const QJsonObject &info)
{
    QVERIFY(m_xtream.set({{QStringLiteral("catalog"),
                           QJsonObject{{QStringLiteral("get_vod_info"),
                                        QJsonObject{{QStringLiteral("42"),
                                                     QJsonObject{{QStringLiteral("info"), info}}}}}}}}));
}

// Sets the answer for series 7: episodes is an object from season key to episode array, next to
// the info fields. An empty episodes object stands for a series without seasons.
void TestDetailViewModels::setSeriesInfo(const QJsonObject &episodesBySeason, const QJsonObject &info)
{
    const QJsonObject answer{{QStringLiteral("info"), info}, {QStringLiteral("episodes"), episodesBySeason}};
    QVERIFY(m_xtream.set({{QStringLiteral("catalog"),
                           QJsonObject{{QStringLiteral("get_series_info"),
                                        QJsonObject{{QStringLiteral("7"), answer}}}}}}));
}

// ---- movie ----------------------------------------------------------------------

void TestDetailViewModels::movieTexts_data()
{
    QTest::addColumn<QJsonObject>("info");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("poster");
    QTest::addColumn<QString>("backdrop");
    QTest::addColumn<QStringList>("facts");

    const QString icon = QStringLiteral("http://img.test/icon.jpg");
    // Every field is present, which fixes the order of the facts: year, star rating, duration,
    // genre. Only the year is taken from the release date, so "2019-05-01" gives "2019".
    QTest::newRow("the detail wins")
        << QJsonObject{{"name", "Loaded name"}, {"plot", "Loaded plot"}, {"movie_image", "http://img.test/cover.jpg"},
                       {"backdrop_path", QJsonArray{"http://img.test/back.jpg"}}, {"releasedate", "2019-05-01"},
                       {"rating", "7.2"}, {"duration", "01:45:00"}, {"genre", "Drama"}}
        << "Loaded name" << "Loaded plot" << "http://img.test/cover.jpg" << "http://img.test/back.jpg"
        << QStringList{"2019", "\u2605 7.2", "01:45:00", "Drama"};
    // With no picture in the answer, the item's icon serves as poster and as backdrop too. Missing
    // facts leave no blank entries in the list.
    QTest::newRow("no year and genre: star rating, then duration")
        << QJsonObject{{"rating", "6"}, {"duration", "90 min"}} << "Item name" << "Item plot" << icon << icon
        << QStringList{"\u2605 6", "90 min"};
    QTest::newRow("no rating: no star")
        << QJsonObject{{"releasedate", "2001-01-01"}, {"genre", "Sci-Fi"}} << "Item name" << "Item plot" << icon
        << icon << QStringList{"2001", "Sci-Fi"};
    // The poster may come from "cover" as well as from "movie_image", and the backdrop then
    // follows the loaded poster, not the item's icon.
    QTest::newRow("cover without backdrop: the cover is the backdrop")
        << QJsonObject{{"cover", "http://img.test/cover.jpg"}} << "Item name" << "Item plot"
        << "http://img.test/cover.jpg" << "http://img.test/cover.jpg" << QStringList{};
}

void TestDetailViewModels::movieTexts()
{
    QFETCH(QJsonObject, info);
    QFETCH(QString, title);
    QFETCH(QString, plot);
    QFETCH(QString, poster);
    QFETCH(QString, backdrop);
    QFETCH(QStringList, facts);
    setVodInfo(info);
    // The answer waits until "loading" was looked at: on a busy machine it can
    // otherwise be in before appeared() returns.
    QVERIFY(m_xtream.addRule({{"action", "get_vod_info"}, {"hold", "vod"}, {"pass", true}}));

    MovieDetailViewModel vm;

    vm.setAppModel(AppModel::instance());
    // Setting the destination alone already puts the view-model into loading, before appeared() is
    // called, so no frame shows a finished page without its detail.
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    QVERIFY(vm.loading()); // from the first frame
    vm.appeared();
    QVERIFY(vm.loading());
    // The name is the one given as "hold" in the rule above, so the answer can arrive only from
    // here on.
    QVERIFY(m_xtream.release(QStringLiteral("vod")));
    // Runs the event loop while it waits, which the network reply needs to be delivered. The 10
    // seconds are an upper bound; the wait ends as soon as loading is false.
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.title(), title);
    // Stays the item's own name even in the row where title() shows the loaded one.
    QCOMPARE(vm.itemName(), QStringLiteral("Item name"));
    QCOMPARE(vm.plotText(), plot);
    QCOMPARE(vm.posterURL(), poster);
    QCOMPARE(vm.backdropURL(), backdrop);
    QCOMPARE(vm.facts(), facts);
}

// Covers two kinds of failure: one after a good load, which keeps the loaded detail, and one on
// the very first load, which falls back to the item.
void TestDetailViewModels::movieLoadFailureKeepsTheItem()
{
    setVodInfo(QJsonObject{{"name", "Loaded name"}, {"rating", "8"}});
    MovieDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.title(), QStringLiteral("Loaded name"));

    // A later load that fails leaves the loaded detail as it was.
    QVERIFY(m_xtream.addRule({{"action", "get_vod_info"}, {"status", 500}, {"hold", "failure"}}));
    // Saved between the two loads to show that the position comes from the store and not from the
    // answer: 310 s is 5 min 10 s, shown as "5:10" although the load fails.
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("42"), 310);
    vm.appeared();
    QVERIFY(vm.loading());
    QVERIFY(m_xtream.release(QStringLiteral("failure")));
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.title(), QStringLiteral("Loaded name"));
    QCOMPARE(vm.facts(), QStringList{QStringLiteral("\u2605 8")});
    QCOMPARE(vm.savedAtText(), QStringLiteral("5:10"));

    // A first load that fails: the item's own texts, no facts.
    MovieDetailViewModel fresh;
    fresh.setAppModel(AppModel::instance());
    fresh.setDestination(QVariant::fromValue(Destination(movieItem())));
    fresh.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!fresh.loading(), 10000);
    QCOMPARE(fresh.title(), QStringLiteral("Item name"));
    QCOMPARE(fresh.posterURL(), QStringLiteral("http://img.test/icon.jpg"));
    QCOMPARE(fresh.facts(), QStringList());
}

// The limit for offering a resume is 300 s, inclusive. Below it the saved position counts as
// nothing at all: 299.9 s gives the time "0:00" and a start at 0, not at 299.9.
void TestDetailViewModels::resumeOffer_data()
{
    QTest::addColumn<QVariant>("saved"); // what the resume map holds; invalid = nothing
    QTest::addColumn<MovieDetailViewModel::Offer>("offer");
    QTest::addColumn<QString>("time");
    QTest::addColumn<double>("resumeAt");

    using Offer = MovieDetailViewModel::Offer;
    QTest::newRow("nothing saved") << QVariant() << Offer::Play << "0:00" << 0.0;
    QTest::newRow("299.9 s: one play button") << QVariant(299.9) << Offer::Play << "0:00" << 0.0;
    QTest::newRow("exactly 300 s") << QVariant(300.0) << Offer::Resume << "5:00" << 300.0;
    // 3725 s is 3600 + 2 * 60 + 5, so from one hour on the text gains an hours part and two-digit
    // minutes: "1:02:05".
    QTest::newRow("an hour and more") << QVariant(3725.0) << Offer::Resume << "1:02:05" << 3725.0;
    // Comparisons such as >= are false for NaN. The row expects the same result as for nothing
    // saved, so the NaN must not reach the text, the row key or the start position.
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << Offer::Play << "0:00"
                                  << 0.0;
}

void TestDetailViewModels::resumeOffer()
{
    QFETCH(QVariant, saved);
    QFETCH(MovieDetailViewModel::Offer, offer);
    QFETCH(QString, time);
    QFETCH(double, resumeAt);
    // For the "nothing saved" row the variant is invalid and the map is not written, which leaves
    // the store as init() cleared it.
    if (saved.isValid()) {
        // Written as the map of the store, so values the writer would refuse get through.
        Preferences::store().setValue(SessionStore::Keys::progress,
                                      QVariantMap{{QStringLiteral("vod:42"), saved}});
    }
    setVodInfo({});
    MovieDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.offer(), offer);
    QCOMPARE(vm.savedAtText(), time);
    QCOMPARE(vm.canStartOver(), offer == MovieDetailViewModel::Offer::Resume);
    // The key joins the stream id and the whole seconds of the offered position, for example
    // "play-42-3725". 299.9 s saved gives "play-42-0", since it is the offer that counts.
    QCOMPARE(vm.buttonRowKey(), QStringLiteral("play-42-") + QString::number(int(resumeAt)));

    QVERIFY(!vm.playerOpen());
    vm.play();
    QVERIFY(vm.playerOpen());
    const PlayRequest r = vm.playRequest().value<PlayRequest>();
    QCOMPARE(r.startAt, resumeAt);
    QCOMPARE(r.title, QStringLiteral("Item name"));
    QCOMPARE(r.progressKey, QStringLiteral("vod:42"));
    // Compared only up to the dot, leaving the extension open. value(0) yields an empty string for
    // an empty list, so a missing URL fails the check instead of reading out of range.
    QVERIFY(r.urls.value(0).startsWith(m_xtream.url() + QStringLiteral("/movie/viewer/pw/42.")));
    // Has to come before playFromStart(): with the player still open, the check that nothing was
    // opened could not hold.
    vm.closePlayer();
    QVERIFY(!vm.playerOpen());

    // Starting over exists only next to a resume offer. With the single play button the call does
    // nothing, and the player stays closed.
    vm.playFromStart();
    if (offer == MovieDetailViewModel::Offer::Resume) {
        QVERIFY(vm.playerOpen());
        QCOMPARE(vm.playRequest().value<PlayRequest>().startAt, 0.0);
    } else {
        QVERIFY(!vm.playerOpen());
    }
}

void TestDetailViewModels::offerFollowsEverySave()
{
    setVodInfo({});
    MovieDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.offer(), MovieDetailViewModel::Offer::Play);

    // Created after the load has ended, so signals sent during loading are not counted.
    QSignalSpy offers(&vm, &MovieDetailViewModel::offerChanged);
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("42"), 400);
    // No event loop runs between the save and this check, so the view-model has to be up to date
    // when setProgress() returns. 400 s reads "6:40".
    QCOMPARE(vm.offer(), MovieDetailViewModel::Offer::Resume);
    QCOMPARE(vm.savedAtText(), QStringLiteral("6:40"));
    QCOMPARE(vm.buttonRowKey(), QStringLiteral("play-42-400"));
    // Another item's save reads this movie's position again, which stays.
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("9"), 500);
    // One signal for each of the two saves: offerChanged follows the save itself, even when the
    // offer comes out the same.
    QCOMPARE(offers.count(), 2);
    QCOMPARE(vm.savedAtText(), QStringLiteral("6:40"));
    // The player removes the position near the end: one play button again.
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("42"), 0);
    QCOMPARE(vm.offer(), MovieDetailViewModel::Offer::Play);
}

// Without a session neither detail screen sends a request or opens the player, yet both show the
// item's own texts and both still enter the visit in the history.
void TestDetailViewModels::withoutAccount()
{
    // Signed out before the view-models exist, so they never see an account. Losing the account
    // after a load is covered by seriesWithoutAccountOrEpisodes().
    AppModel::instance()->sessionService()->setSession(std::nullopt);
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("42"), 900);
    MovieDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    vm.appeared();
    // The load ends at once.
    QVERIFY(!vm.loading());
    QCOMPARE(vm.offer(), MovieDetailViewModel::Offer::None);
    // The position is still read from the store; what is missing is the offer, which is None
    // although 900 s is well above the limit.
    QCOMPARE(vm.savedAt(), 900.0);
    QCOMPARE(vm.title(), QStringLiteral("Item name"));
    QCOMPARE(vm.posterURL(), QStringLiteral("http://img.test/icon.jpg"));
    vm.play();
    vm.playFromStart();
    QVERIFY(!vm.playerOpen());
    // appeared() wrote this entry; play() opened nothing.
    QCOMPARE(SessionStore::recentHistory(QStringLiteral("vod")).size(), 1);
    QVERIFY(m_xtream.requestLog().isEmpty());

    SeriesDetailViewModel series;

    series.setAppModel(AppModel::instance());
    series.setDestination(QVariant::fromValue(Destination(seriesItem())));
    series.appeared();
    QVERIFY(!series.loading());
    QCOMPARE(series.seasonKeys(), QStringList());
    QVERIFY(!series.hasResume());
    QCOMPARE(series.episodes()->rowCount(), 0);
    QCOMPARE(series.title(), QStringLiteral("The Show"));
    QCOMPARE(series.coverURL(), QStringLiteral("http://img.test/show.jpg"));
    QCOMPARE(SessionStore::recentHistory(QStringLiteral("series")).size(), 1);
}

// The loaded name and cover differ from the item's on purpose. The screen's title follows the
// detail, while the play request and the history entry keep the name and picture from the
// catalogue.
void TestDetailViewModels::historyKeepsTheItemsOwnFields()
{
    setVodInfo(QJsonObject{{"name", "Loaded name"}, {"cover", "http://img.test/cover.jpg"}});
    MovieDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(movieItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.title(), QStringLiteral("Loaded name"));
    vm.play();
    QCOMPARE(vm.playRequest().value<PlayRequest>().title, QStringLiteral("Item name"));
    const auto history = SessionStore::recentHistory(QStringLiteral("vod"));
    // Checked before first() is called below, since first() needs a list that is not empty.
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().id, QStringLiteral("vod:42"));
    QCOMPARE(history.first().title, QStringLiteral("Item name"));
    QCOMPARE(history.first().cover, QStringLiteral("http://img.test/icon.jpg"));

    setSeriesInfo({}, QJsonObject{{"name", "Loaded show"}});
    SeriesDetailViewModel series;
    series.setAppModel(AppModel::instance());
    series.setDestination(QVariant::fromValue(Destination(seriesItem())));
    series.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!series.loading(), 10000);
    QCOMPARE(series.title(), QStringLiteral("Loaded show"));
    QCOMPARE(series.itemName(), QStringLiteral("The Show"));
    const auto seen = SessionStore::recentHistory(QStringLiteral("series"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().id, QStringLiteral("series:7"));
    QCOMPARE(seen.first().title, QStringLiteral("The Show"));
    QCOMPARE(seen.first().cover, QStringLiteral("http://img.test/show.jpg"));
}

// ---- series ---------------------------------------------------------------------

void TestDetailViewModels::seasonOrder_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ordered");
    // Sorted as text, "10" would come before "2".
    QTest::newRow("numbers, not text order") << QStringList{"10", "2", "1"} << QStringList{"1", "2", "10"};
    QTest::newRow("a word counts as 0") << QStringList{"1", "2", "Extras"} << QStringList{"Extras", "1", "2"};
    QTest::newRow("minus one before 0") << QStringList{"0", "-1"} << QStringList{"-1", "0"};
    QTest::newRow("plus sign reads") << QStringList{"+3", "2"} << QStringList{"2", "+3"};
    // The blank makes " 2" unreadable as a number, so it counts as 0 and goes before "1". Trimmed,
    // it would be 2 and come last.
    QTest::newRow("blanks around a number count as 0") << QStringList{"1", " 2"} << QStringList{" 2", "1"};
    // The largest signed 64-bit value has 19 digits and this key has 20. It counts as 0 and goes
    // before "5", and the key itself is returned unchanged.
    QTest::newRow("beyond 64 bits counts as 0")
        << QStringList{"5", "99999999999999999999"} << QStringList{"99999999999999999999", "5"};
    QTest::newRow("empty key counts as 0") << QStringList{"3", ""} << QStringList{"", "3"};
}

void TestDetailViewModels::seasonOrder()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ordered);
    QCOMPARE(sortedSeasonKeys(keys), ordered);
}

// Text order would give 1, 10, 2, Extras. The expected order puts Extras first, because a word
// counts as 0, and so the special season is also the one picked after loading.
void TestDetailViewModels::seriesLoadPicksTheFirstSeason()
{
    setSeriesInfo(QJsonObject{{"10", QJsonArray{episode("110", 1, "Ten")}},
                              {"2", QJsonArray{episode("21", 1, "Two")}},
                              {"Extras", QJsonArray{episode("900", 1, "Making of")}},
                              {"1", QJsonArray{episode("11", 1, "One")}}},
                  QJsonObject{{"name", "Loaded show"}, {"rating", "4.5"}});
    SeriesDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    // Checks the model's consistency on each change it signals and reports a violation as a test
    // failure. It is attached before the load to see the rows arrive, and declared after vm so
    // that it is destroyed first.
    QAbstractItemModelTester tester(vm.episodes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    vm.setDestination(QVariant::fromValue(Destination(seriesItem())));
    // The value before any answer is in; the load replaces it with the first key that really
    // exists.
    QCOMPARE(vm.season(), QStringLiteral("1"));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.seasonKeys(), (QStringList{"Extras", "1", "2", "10"}));
    QCOMPARE(vm.season(), QStringLiteral("Extras"));
    QCOMPARE(vm.rating(), QStringLiteral("4.5"));
    QCOMPARE(vm.facts(), QStringList{"\u2605 4.5"});
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::RowTextRole), QStringList{"1. Making of"});

    // Switching the season changes the rows at once, from the data already loaded.
    vm.setSeason(QStringLiteral("10"));
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::RowTextRole), QStringList{"1. Ten"});
    // Every successful load starts again at the first season.
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.season(), QStringLiteral("Extras"));

    // A failed load keeps what was loaded.
    QVERIFY(m_xtream.addRule({{"action", "get_series_info"}, {"status", 503}}));
    // Chosen so that the outcome is unambiguous: a load that succeeded would have set the season
    // back to "Extras", so "2" afterwards proves that the failure touched nothing.
    vm.setSeason(QStringLiteral("2"));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.season(), QStringLiteral("2"));
    QCOMPARE(vm.seasonKeys().size(), 4);
    QCOMPARE(vm.title(), QStringLiteral("Loaded show"));
}

// The resume episode is the furthest one in season and episode order with at least 300 s saved.
// Here 103 and 201 qualify and 201 lies further on; 202 lies further still, but its 299 s is too
// short.
void TestDetailViewModels::resumeEpisodeIsTheLastStartedInSeriesOrder()
{
    setSeriesInfo(QJsonObject{{"1", QJsonArray{episode("101", 1, "Pilot"), episode("102", 2, "Second"),
                                               episode("103", 3, "Third")}},
                              {"2", QJsonArray{episode("201", 1, "Return"), episode("202", 2, "Twist")}}});
    // Season 2's first episode was watched before season 1's third: order, not time, decides.
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("201"), 350);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("103"), 400);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("202"), 299);

    SeriesDetailViewModel vm;

    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(seriesItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    // Also guards the next line: a failed QVERIFY leaves the test before resumeEpisode() is
    // dereferenced.
    QVERIFY(vm.hasResume());
    QCOMPARE(vm.resumeEpisode()->id, QStringLiteral("201"));
    QCOMPARE(vm.resumeEpisodeText(), QStringLiteral("S2E1"));
    QCOMPARE(vm.resumeTimeText(), QStringLiteral("5:50"));
    // Shown whichever season the picker shows.
    QCOMPARE(vm.season(), QStringLiteral("1"));

    vm.playResume();
    const PlayRequest r = vm.playRequest().value<PlayRequest>();
    // The show's name and the episode's title, joined by a middle dot.
    QCOMPARE(r.title, QStringLiteral("The Show \u00B7 Return"));
    QCOMPARE(r.startAt, 350.0);
    QCOMPARE(r.progressKey, QStringLiteral("ep:201"));
    QVERIFY(r.urls.value(0).startsWith(m_xtream.url() + QStringLiteral("/series/viewer/pw/201.")));
    vm.closePlayer();

    // Changing the season leaves the resume button as it is.
    vm.setSeason(QStringLiteral("2"));
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::RowTextRole), (QStringList{"1. Return", "2. Twist"}));
    QCOMPARE(vm.resumeEpisodeText(), QStringLiteral("S2E1"));

    // The resume text of an episode saved at 754 s.
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("201"), 0);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("103"), 754);
    QCOMPARE(vm.resumeEpisodeText(), QStringLiteral("S1E3"));
    QCOMPARE(vm.resumeTimeText(), QStringLiteral("12:34"));
}

void TestDetailViewModels::episodeRows()
{
    // The episode numbers start at 12 so that they cannot be mistaken for row positions: the row
    // text uses the number from the answer, while playEpisode() takes the row index from 0.
    setSeriesInfo(QJsonObject{{"1", QJsonArray{episode("101", 12, "Twelve"), episode("102", 13, "Thirteen"),
                                               episode("103", 14, "Fourteen")}}});
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("101"), 299);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("102"), 3725);
    SeriesDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    QAbstractItemModelTester tester(vm.episodes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    vm.setDestination(QVariant::fromValue(Destination(seriesItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::RowTextRole),
             (QStringList{"12. Twelve", "13. Thirteen", "14. Fourteen"}));
    // The row text follows the same 300 s limit as the resume offer: 299 s leaves it empty, 3725 s
    // shows "1:02:05".
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::SavedTextRole), (QStringList{"", "1:02:05", ""}));
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::EpisodeIdRole), (QStringList{"101", "102", "103"}));

    // A row plays its episode at its saved position, or from the start below 300 s.
    vm.playEpisode(0);
    QCOMPARE(vm.playRequest().value<PlayRequest>().startAt, 0.0);
    vm.closePlayer();
    vm.playEpisode(1);
    QCOMPARE(vm.playRequest().value<PlayRequest>().startAt, 3725.0);
    QCOMPARE(vm.playRequest().value<PlayRequest>().title, QStringLiteral("The Show \u00B7 Thirteen"));
    vm.closePlayer();
    // The model has rows 0 to 2. An index past the end or below 0 is ignored, and the player
    // closed just before stays closed.
    vm.playEpisode(3);
    vm.playEpisode(-1);
    QVERIFY(!vm.playerOpen());
}

// Saves made while the page is open update the rows and the resume button directly, without
// another load.
void TestDetailViewModels::seriesFollowsEverySave()
{
    setSeriesInfo(QJsonObject{{"1", QJsonArray{episode("101", 1, "Pilot"), episode("102", 2, "Second")}}});
    SeriesDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(seriesItem())));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QVERIFY(!vm.hasResume());

    QSignalSpy changed(vm.episodes(), &QAbstractItemModel::dataChanged);
    // Below the limit: the save is stored, but neither the row text nor the resume button shows
    // it.
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("102"), 120);
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::SavedTextRole), (QStringList{"", ""}));
    QVERIFY(!vm.hasResume());
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("102"), 301);
    // At least one signal per save is required; how many a single save sends is left open. The
    // texts below are what counts: 301 s gives "5:01".
    QVERIFY(changed.count() >= 2);
    QCOMPARE(rows(vm.episodes(), EpisodeListModel::SavedTextRole), (QStringList{"", "5:01"}));
    QVERIFY(vm.hasResume());
    QCOMPARE(vm.resumeEpisodeText(), QStringLiteral("S1E2"));
}

void TestDetailViewModels::seriesWithoutAccountOrEpisodes()
{
    setSeriesInfo(QJsonObject{}, QJsonObject{{"plot", "Loaded plot"}});
    SeriesDetailViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setDestination(QVariant::fromValue(Destination(seriesItem())));
    // Set before the load to show that a successful answer without seasons does not keep it, but
    // goes back to "1".
    vm.setSeason(QStringLiteral("4"));
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.season(), QStringLiteral("1"));
    QCOMPARE(vm.seasonKeys(), QStringList());
    QCOMPARE(vm.plotText(), QStringLiteral("Loaded plot"));
    QCOMPARE(vm.rating(), QString()); // no fallback to the catalogue's
    QCOMPARE(vm.facts(), QStringList());
    QVERIFY(!vm.hasResume());

    // Loaded, then signed out: no row can be built.
    setSeriesInfo(QJsonObject{{"1", QJsonArray{episode("101", 1, "Pilot")}}});
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("101"), 500);
    // Loads again in the same view-model, which now goes from no seasons to one, with a resume
    // episode at 500 s.
    vm.appeared();
    QTRY_VERIFY_WITH_TIMEOUT(!vm.loading(), 10000);
    QCOMPARE(vm.episodes()->rowCount(), 1);
    QVERIFY(vm.hasResume());
    // Signing out empties the rows and withdraws the resume episode at once, with no reload, and
    // playResume() then opens nothing.
    AppModel::instance()->sessionService()->setSession(std::nullopt);
    QCOMPARE(vm.episodes()->rowCount(), 0);
    QVERIFY(!vm.hasResume());
    vm.playResume();
    QVERIFY(!vm.playerOpen());
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code is included below,
// after the definition it refers to.
QTEST_MAIN(TestDetailViewModels)
#include "tst_detailviewmodels.moc"
