/*
 * Feeds a small catalogue, favourites and a stored watch history to a CatalogViewModel and
 * compares the item ids it then lists. init() builds a fresh model and view model for each case
 * and cleanup() takes them down, while the navigation model lives on and is emptied between cases.
 * A case picks a kind, then an entry and a search text in either order, and reads the rows back
 * through shownIds(). The history goes through the preferences store and has to be written before
 * the rows are read. For large lists the index builds are held back, so the state before and after
 * the index can both be checked.
 */
#include "appmodel.h"
#include "catalogviewmodel.h"
#include "channelfilter.h"
#include "heldindexbuilds.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using TestRecords::channel;
using TestRecords::movie;

namespace {

// Reads through data() and the id role, as a view would, in row order. Comparing the result
// therefore checks the order of the rows as well as which ones passed the filter.
QStringList shownIds(CatalogItemListModel *items)
{
    QStringList ids;
    for (int row = 0; row < items->rowCount(); ++row)
        ids.append(items->data(items->index(row), CatalogItemListModel::ItemIdRole).toString());
    return ids;
}

QStringList entryIds(CatalogFilterListModel *filters)
{
    QStringList ids;
    for (const auto &entry : filters->entries())
        ids.append(entry.id);
    return ids;
}

// Stores the bytes as they are, without parsing, so a case can also put in a history that is not
// valid JSON.
void writeHistory(const QByteArray &json)
{
    Preferences::store().setValue(SessionStore::Keys::watchHistory, json);
}

} // namespace

// The catalogue screen's rules over a real AppModel and preferences store.
class TestCatalogViewModel : public QObject
{
    Q_OBJECT

private slots:
    // Comes before init(), which clears the stored session for each case; the sandbox has to be in
    // place before that first clearing.
    void initTestCase() { StorageSandbox::enter(); }

    void init()
    {
        // Cleared before the AppModel is built, so nothing stored by the previous case, such as
        // favourites or history, can reach the new model.
        SessionStore::clearAll();
        m_model = std::make_unique<AppModel>();
        m_model->catalogService()->setLiveCats({{"10", "News"}, {"20", "Music"}});
        // Channels 2 and 3 are the ones expected under "radio": one has an empty fourth argument,
        // the other "radio_streams". Channels 1 and 4 leave it out and must not show there.
        m_model->catalogService()->setLive({channel("1", "BBC News", "10"), channel("2", "Radio Uno", "20", ""),
                                            channel("3", "Jazz", "20", "radio_streams"), channel("4", "CNN", "10")});
        m_model->catalogService()->setVodCats({{"5", "Drama"}});
        // The ids are in catalogue order, 7, 12, 30, which the "watched" cases rely on. All three
        // have the same added time, so the order by age needs a list of its own.
        m_model->catalogService()->setMovies({movie("7", "Amélie", "5", "100", "7.1"),
                                              movie("12", "Heat", "5", "100", "7.1"),
                                              movie("30", "Alien", "5", "100", "7.1")});
        m_vm = std::make_unique<CatalogViewModel>();
        m_vm->setAppModel(m_model.get());
        m_vm->setNavigation(&m_nav);
        // The testers follow the models' signals for the whole case and turn an inconsistent
        // insert, remove or reset into a test failure, even where the case itself compares only
        // ids.
        m_itemsTester = std::make_unique<QAbstractItemModelTester>(
            m_vm->items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_filtersTester = std::make_unique<QAbstractItemModelTester>(
            m_vm->filters(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // Goes from observer to observed: the testers watch models reached through the view model,
        // and the view model was given a raw pointer to the AppModel.
        m_itemsTester.reset();
        m_filtersTester.reset();
        m_vm.reset();
        m_model.reset();
        // The navigation model is not rebuilt in init(), so screens left on it would falsify the
        // depth checks of the next case.
        while (m_nav.depth() > 0)
            m_nav.pop();
    }

    void sidebarEntries()
    {
        m_vm->setKind(CatalogKind::live);
        // Fixed entries come first, then the categories in the order they were set. Fixed entries
        // are checked by a translation key, categories by the title they came with.
        QCOMPARE(entryIds(m_vm->filters()), (QStringList{"all", "fav", "radio", "10", "20"}));
        QCOMPARE(m_vm->filters()->entries().at(1).titleKey, "favorites");
        QCOMPARE(m_vm->filters()->entries().at(4).title, "Music");
        m_vm->setKind(CatalogKind::movies);
        QCOMPARE(entryIds(m_vm->filters()), (QStringList{"all", "watched", "added", "5"}));
        QCOMPARE(m_vm->filters()->entries().at(1).titleKey, "recent_watched");
        // A kind without categories: the three fixed entries only.
        m_vm->setKind(CatalogKind::series);
        QCOMPARE(entryIds(m_vm->filters()), (QStringList{"all", "watched", "added"}));
        m_model->catalogService()->setSeriesCats({{"8", "Crime"}});
        // There is no setKind() in between: new categories have to reach the list of the kind
        // already selected.
        QCOMPARE(entryIds(m_vm->filters()), (QStringList{"all", "watched", "added", "8"}));
    }

    void liveEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("all") << "all" << "" << QStringList{"1", "2", "3", "4"};
        // "n" is in "BBC News", "Radio Uno" and "CNN" whatever the case, but not in "Jazz", hence
        // 1, 2 and 4.
        QTest::newRow("all searched") << "all" << "n" << QStringList{"1", "2", "4"};
        QTest::newRow("category searched") << "10" << "bbc" << QStringList{"1"};
        // No radio channel matches "bbc", so both rows showing proves that the text was not
        // applied.
        QTest::newRow("radio ignores the search") << "radio" << "bbc" << QStringList{"2", "3"};
        QTest::newRow("favourites ignore the search") << "fav" << "zzz" << QStringList{"4"};
        // An id that matches no category gives an empty list, not a fall back to all channels.
        QTest::newRow("unknown category") << "99" << "" << QStringList{};
    }

    void liveEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        m_model->catalogService()->setFavorites({"4"});
        m_vm->setKind(CatalogKind::live);
        m_vm->setQuery(query);
        m_vm->setCatId(entry);
        QCOMPARE(shownIds(m_vm->items()), shown);
        QCOMPARE(m_vm->catId(), entry);
        // The text is kept even under the entries that ignore it, so it applies again when another
        // entry is chosen.
        QCOMPARE(m_vm->query(), query);
    }

    void watchedFromHistory_data()
    {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");

        // Watched as 12, 7, 12 from the newest on, yet shown as 7, 12: the history decides which
        // movies appear, not their order, and a repeat adds no second row.
        QTest::newRow("catalogue order, once each")
            << QByteArray(R"([{"id":"vod:12","kind":"vod","title":"","cover":"","at":3},)"
                          R"({"id":"vod:7","kind":"vod","title":"","cover":"","at":2},)"
                          R"({"id":"vod:12","kind":"vod","title":"","cover":"","at":1}])")
            << "" << QStringList{"7", "12"};
        // "vod:a:30" gives 30 and the bare "12" gives 12. "vod:" leaves no movie id, and
        // "series:7" is left out by its kind, although a movie 7 exists.
        QTest::newRow("last piece, no colon")
            << QByteArray(R"([{"id":"vod:a:30","kind":"vod","title":"","cover":"","at":3},)"
                          R"({"id":"12","kind":"vod","title":"","cover":"","at":2},)"
                          R"({"id":"vod:","kind":"vod","title":"","cover":"","at":1},)"
                          R"({"id":"series:7","kind":"series","title":"","cover":"","at":1}])")
            << "" << QStringList{"12", "30"};
        // The accented capital has to match "Amélie", so ignoring case must work beyond ASCII.
        // Heat was watched too but does not match.
        QTest::newRow("searched")
            << QByteArray(R"([{"id":"vod:12","kind":"vod","title":"","cover":"","at":3},)"
                          R"({"id":"vod:7","kind":"vod","title":"","cover":"","at":2}])")
            << "AMÉ" << QStringList{"7"};
        // A history that cannot be parsed counts as an empty one.
        QTest::newRow("unreadable history") << QByteArray("{not json") << "" << QStringList{};
    }

    void watchedFromHistory()
    {
        QFETCH(QByteArray, history);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        writeHistory(history);
        m_vm->setKind(CatalogKind::movies);
        m_vm->setQuery(query);
        m_vm->setCatId("watched");
        QCOMPARE(shownIds(m_vm->items()), shown);
    }

    // The 50 newest of 60 movies, newest first; the search only looks among them.
    void addedIsTheNewestFifty()
    {
        QList<VodItem> movies;
        // Movie i gets the added time 1000 + i, so the newest fifty are 60 down to 11. "Old Heat"
        // (3) falls outside them and "New Heat" (55) inside.
        for (int i = 1; i <= 60; ++i)
            movies.append(movie(QString::number(i), i == 3 ? "Old Heat" : i == 55 ? "New Heat" : "Film",
                                "5", QString::number(1000 + i), "7.1"));
        m_model->catalogService()->setMovies(movies);
        m_vm->setKind(CatalogKind::movies);
        m_vm->setCatId("added");
        const QStringList shown = shownIds(m_vm->items());
        QCOMPARE(shown.size(), 50);
        QCOMPARE(shown.first(), "60");
        QCOMPARE(shown.last(), "11");
        m_vm->setQuery("heat");
        // Movie 3 matches the text as well, but the cut to fifty comes before the search. Under
        // "all", with the text still set, both appear in catalogue order.
        QCOMPARE(shownIds(m_vm->items()), QStringList{"55"});
        m_vm->setCatId("all");
        QCOMPARE(shownIds(m_vm->items()), (QStringList{"3", "55"}));
    }

    // A large list assigned outside a load is indexed on a worker. Meanwhile
    // what needs no index shows at once; an entry or search that needs it
    // shows no rows and says it is loading, never an empty result; the rows
    // follow with the index.
    void largeListFilteredOnceItsIndexComes_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("meanwhile"); // -1: loading
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("firstAfter");

        QTest::newRow("all") << false << "all" << "" << 30000 << 30000 << "0";
        // Category 6 holds the ids divisible by 3, which is 10000 of the 30000. "Amélie" at 29997
        // is one of them, so the same search under category 5 finds nothing.
        QTest::newRow("category") << false << "6" << "" << -1 << 10000 << "0";
        QTest::newRow("search") << false << "all" << "AMÉ" << -1 << 1 << "29997";
        QTest::newRow("category and search") << false << "6" << "amé" << -1 << 1 << "29997";
        QTest::newRow("category, no match") << false << "5" << "amé" << -1 << 0 << "";
        // Ready at once with both movies. Movie 4 comes first although 29997 was watched later,
        // since catalogue order applies.
        QTest::newRow("watched") << false << "watched" << "" << 2 << 2 << "4";
        QTest::newRow("watched and search") << false << "watched" << "amé" << -1 << 1 << "29997";
        QTest::newRow("newest") << false << "added" << "" << 50 << 50 << "29999";
        // 29997 is the third newest, so it lies within the fifty that the search looks among.
        QTest::newRow("newest and search") << false << "added" << "amé" << -1 << 1 << "29997";
        QTest::newRow("channels: all") << true << "all" << "" << 6000 << 6000 << "0";
        QTest::newRow("channels: favourites, search ignored") << true << "fav" << "jazz" << 1 << 1 << "3";
        QTest::newRow("channels: radio") << true << "radio" << "" << -1 << 1 << "5000";
        // Odd ids are in category 20, so 3000 channels starting with 1. The channel replaced at
        // 5000 is even and stays in category 10, which keeps that count.
        QTest::newRow("channels: category") << true << "20" << "" << -1 << 3000 << "1";
        QTest::newRow("channels: search") << true << "all" << "jazz" << -1 << 1 << "5000";
    }

    void largeListFilteredOnceItsIndexComes()
    {
        QFETCH(bool, live);
        QFETCH(QString, entry);
        QFETCH(QString, query);
        QFETCH(int, meanwhile);
        QFETCH(int, after);
        QFETCH(QString, firstAfter);

        CatalogIndex *index = m_model->catalogService()->catalogIndex();
        // Has to exist before the lists are assigned; otherwise a build could finish before the
        // checks of the state in between.
        HeldIndexBuilds held(index);
        if (live) {
            QList<LiveChannel> channels;
            for (int i = 0; i < 6000; ++i)
                channels.append(channel(QString::number(i), QStringLiteral("Channel %1").arg(i), i % 2 ? "20" : "10"));
            channels[5000] = channel("5000", "Jazz FM", "10", "radio_streams");
            m_model->catalogService()->setLive(channels);
            m_model->catalogService()->setFavorites({"3"});
        } else {
            m_model->catalogService()->setVodCats({{"5", "Drama"}, {"6", "Comedy"}});
            QList<VodItem> movies;
            for (int i = 0; i < 30000; ++i)
                movies.append(movie(QString::number(i), QStringLiteral("Film %1").arg(i), i % 3 ? "5" : "6",
                                    QString::number(1000 + i), "7.1"));
            movies[29997].name = QStringLiteral("Amélie");
            m_model->catalogService()->setMovies(movies);
            writeHistory(R"([{"id":"vod:29997","kind":"vod","title":"","cover":"","at":2},)"
                         R"({"id":"vod:4","kind":"vod","title":"","cover":"","at":1}])");
        }
        m_vm->setKind(live ? CatalogKind::live : CatalogKind::movies);
        // Created after setKind(), so it counts just what the entry and the search text cause.
        // Where both need the index, loading stays on and is still announced once.
        QSignalSpy loadingChanged(m_vm.get(), &CatalogViewModel::loadingChanged);
        m_vm->setCatId(entry);
        m_vm->setQuery(query);
        QCOMPARE(m_vm->loading(), meanwhile < 0);
        // -1 becomes 0 here: while loading there are no rows at all, not the rows of the previous
        // selection.
        QCOMPARE(m_vm->items()->count(), std::max(meanwhile, 0));
        QCOMPARE(loadingChanged.size(), meanwhile < 0 ? 1 : 0);

        // Set up before the release so the signal cannot be missed. The checks after the wait are
        // not retried, so the rows must be up to date by the time it returns.
        QSignalSpy ready(index, live ? &CatalogIndex::liveReady : &CatalogIndex::moviesReady);
        held.release();
        QVERIFY(ready.wait(30000));
        QVERIFY(!m_vm->loading());
        QCOMPARE(m_vm->items()->count(), after);
        // value(0) gives an empty string for an empty list, which is what the row without a match
        // expects.
        QCOMPARE(shownIds(m_vm->items()).value(0), firstAfter);
        // One signal for loading going on and one for it going off; rows that never needed the
        // index must stay silent.
        QCOMPARE(loadingChanged.size(), meanwhile < 0 ? 2 : 0);
    }

    // Under "fav" a toggle removes the one card at once and brings it back.
    void favouriteToggleUnderFav()
    {
        m_model->catalogService()->setFavorites({});
        SessionStore::toggleFavorite("1");
        SessionStore::toggleFavorite("3");
        // The toggles above write to the store, so the service is given the same set before the
        // view model reads it.
        m_model->catalogService()->setFavorites(SessionStore::favorites());
        m_vm->setKind(CatalogKind::live);
        m_vm->setCatId("fav");
        QCOMPARE(shownIds(m_vm->items()), (QStringList{"1", "3"}));

        QSignalSpy removed(m_vm->items(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(m_vm->items(), &QAbstractItemModel::modelReset);
        m_vm->toggleFavorite(0);
        QCOMPARE(shownIds(m_vm->items()), QStringList{"3"});
        // One removed row and no reset, so a view can keep its other cards and its position.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(m_model->catalogService()->favorites(), QSet<QString>{"3"});
        // A toggle has to reach both the running service and the store, or the favourite would
        // come back at the next start.
        QCOMPARE(Preferences::store().value(SessionStore::Keys::favs).toStringList(), QStringList{"3"});

        m_vm->setCatId("all");
        // Row 0 under "all" is channel 1, so this adds it again. It was added last but is listed
        // first, in catalogue order.
        m_vm->toggleFavorite(0);
        m_vm->setCatId("fav");
        QCOMPARE(shownIds(m_vm->items()), (QStringList{"1", "3"}));
    }

    // Taps push the screen of the item; a channel under "radio" opens live TV
    // without its radio tab.
    void tapsOpenTheItem()
    {
        m_vm->setKind(CatalogKind::live);
        m_vm->setCatId("radio");
        // The row counts within the filtered list: row 1 under "radio" is channel 3, not channel
        // 2.
        m_vm->open(1);
        QCOMPARE(m_nav.depth(), 1);
        QVERIFY(m_nav.stack().last().liveLaunch());
        const LiveLaunch launch = *m_nav.stack().last().liveLaunch();
        QCOMPARE(launch.channelId, "3");
        QCOMPARE(launch.radio, false);

        m_vm->setKind(CatalogKind::movies);
        m_vm->setCatId("all");
        m_vm->setQuery("heat");
        QCOMPARE(shownIds(m_vm->items()), QStringList{"12"});
        // Row 0 is Heat (12) only because of the search; unfiltered it would be movie 7.
        m_vm->open(0);
        QVERIFY(m_nav.stack().last().movie());
        QCOMPARE(m_nav.stack().last().movie()->streamId, "12");
        // There is a single row, so row 5 is out of range and must push nothing: the depth stays
        // at 2, the live screen and the movie.
        m_vm->open(5);
        QCOMPARE(m_nav.depth(), 2);
    }

    // A reload replaces the rows; the selected category stays even when gone.
    void reloadKeepsTheSelection()
    {
        m_vm->setKind(CatalogKind::live);
        m_vm->setCatId("20");
        QCOMPARE(shownIds(m_vm->items()), (QStringList{"2", "3"}));
        m_model->catalogService()->setLiveCats({{"10", "News"}});
        m_model->catalogService()->setLive({channel("8", "BBC Two", "10")});
        QCOMPARE(m_vm->catId(), "20");
        // Nothing is left in category 20, and the list goes empty instead of jumping to another
        // entry. Choosing "10" afterwards shows the reloaded channel.
        QCOMPARE(m_vm->items()->count(), 0);
        m_vm->setCatId("10");
        QCOMPARE(shownIds(m_vm->items()), QStringList{"8"});
        QCOMPARE(m_vm->items()->data(m_vm->items()->index(0), CatalogItemListModel::TitleRole).toString(), "BBC Two");
    }

    void historyPiece_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("piece");
        QTest::newRow("kind and id") << "vod:12" << "12";
        QTest::newRow("two pieces") << "vod:a:b" << "b";
        QTest::newRow("no colon") << "12" << "12";
        // Empty pieces are skipped, so the last one that holds text counts: "vod:12:" gives 12,
        // and "::" gives an empty string.
        QTest::newRow("trailing colon") << "vod:12:" << "12";
        QTest::newRow("nothing") << "::" << "";
    }

    void historyPiece()
    {
        QFETCH(QString, id);
        QFETCH(QString, piece);
        QCOMPARE(CatalogViewModel::historyPiece(id), piece);
    }

private:
    // Declared first and so destroyed last, after the view model that was given its address.
    NavigationModel m_nav;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<CatalogViewModel> m_vm;
    std::unique_ptr<QAbstractItemModelTester> m_itemsTester;
    std::unique_ptr<QAbstractItemModelTester> m_filtersTester;
};

// No window is created, so the test runs without a display. The core application still provides
// the event loop that the wait for the index needs.
QTEST_GUILESS_MAIN(TestCatalogViewModel)
#include "tst_catalogviewmodel.moc"
