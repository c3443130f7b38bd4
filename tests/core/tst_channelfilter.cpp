/*
 * Checks a name search and a channel filter against fixed tables of expected rows. Names and
 * searches are folded before they are compared, and answers come back as zero-based positions in
 * the list, not as stream ids. The tests start with plain and indexed name matching, go on to
 * filter entries with and without a ListIndex, and end with the CatalogIndex an AppModel keeps for
 * its live, movie and series lists. Small lists are expected to be indexed as soon as they are
 * set, while a very large one has to be waited for through a signal.
 */
#include "appmodel.h"
#include "channelfilter.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QSignalSpy>
#include <QTest>

using TestRecords::channel;

namespace {

// Five channels over three categories; two are radio, one by its type only and
// one by its name only.
QList<LiveChannel> fixture()
{
    // Rows count from zero, so stream id "1" is row 0 and "5" is row 4. The two BBC names differ
    // in letter case and sit in categories "10" and "30", which lets a search for "bbc" give two
    // channels over the whole list but one within category "10".
    return {
        channel("1", "BBC One", "10", "live"),
        channel("2", "Radio Uno", "10", ""),
        channel("3", "Jazz FM", "20", "RADIO_streams"),
        channel("4", "Café TV", "20", "live"),
        channel("5", "bbc two", "30", "live"),
    };
}

// Ids are appended in the order of the rows, so comparing the result checks the order as well as
// the selection. Each row must be a valid position in the list, because QList::at does not accept
// others.
QStringList streamIds(const QList<LiveChannel> &channels, const QList<int> &rows)
{
    QStringList ids;
    for (int row : rows)
        ids.append(channels.at(row).streamId);
    return ids;
}

// Lets a braced list be used inside QCOMPARE and after <<. The preprocessor splits macro arguments
// at commas inside bare braces, but not at those inside the parentheses of this call.
QList<int> rowList(std::initializer_list<int> rows)
{
    return QList<int>(rows);
}

} // namespace

// The shared name search and channel filter: the indexed paths agree with the
// plain per-item rules and give rows in list order.
class TestChannelFilter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so each AppModel built below starts with the
    // sandbox already entered.
    void initTestCase() { StorageSandbox::enter(); }

    void nameMatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("match");

        QTest::newRow("empty search matches") << "BBC One" << "" << true;
        QTest::newRow("other letter case") << "BBC One" << "bbc o" << true;
        QTest::newRow("middle of the name") << "The Movie Channel" << "VIE CH" << true;
        QTest::newRow("accented capital") << "Café Noir" << "CAFÉ" << true;
        // This also limits how accents may be folded. Were "é" split into "e" and a combining
        // mark, "cafe" would be found at the start of "café", so the fold has to keep the letter
        // and its accent together.
        QTest::newRow("accents count") << "Café Noir" << "cafe" << false;
        // Here "é" is the letter "e" followed by the mark U+0301, while the search holds it as a
        // single character. They match only if both sides are brought to the same form, and the
        // next row checks the opposite case.
        QTest::newRow("decomposed name, precomposed search") << QString::fromUtf8("Cafe\u0301 Noir") << "café"
                                                             << true;
        QTest::newRow("precomposed name, decomposed search") << "Café Noir" << QString::fromUtf8("CAFE\u0301")
                                                             << true;
        // The name ends in "ς", but the capital "Σ" folds to "σ". The match needs the final form
        // folded to "σ" as well.
        QTest::newRow("greek final sigma") << "Οδυσσέας" << "ΟΔΥΣΣΈΑΣ" << true;
        QTest::newRow("cyrillic") << "Первый канал" << "КАНАЛ" << true;
        QTest::newRow("longer than the name") << "TV" << "TV5" << false;
        QTest::newRow("empty name") << "" << "a" << false;
    }

    void nameMatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, search);
        QFETCH(bool, match);
        QCOMPARE(NameSearch::matches(name, search), match);
        // The tested name sits between two others, so that row 1 has a neighbour on either side. A
        // lookup that is off by one row, or runs past the end of the name, would read "x" or "y"
        // instead.
        const FoldedNames names({QStringLiteral("x"), name, QStringLiteral("y")});
        QCOMPARE(names.contains(1, NameSearch::fold(search)), match);
        QCOMPARE(names.search(NameSearch::fold(search)).contains(1), match);
    }

    void indexedSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("among");
        QTest::addColumn<QList<int>>("rows");

        // An empty list stands for no candidate list at all: indexedSearch() then calls the search
        // overload that covers all eight names.
        const QList<int> all;
        QTest::newRow("one letter") << "a" << all << rowList({0, 1, 4, 5, 7});
        QTest::newRow("two letters") << "an" << all << rowList({0, 1, 5, 7});
        QTest::newRow("whole word") << "sport" << all << rowList({3, 6});
        QTest::newRow("accented word") << "ÉTÉ" << all << rowList({2});
        QTest::newRow("no match") << "zz" << all << rowList({});
        QTest::newRow("not across two names") << "uk" << all << rowList({});
        QTest::newRow("hit at the very end") << "cinema" << all << rowList({7});
        // Row 0, "Channel A", matches too but is not a candidate, so it must not appear. Seven of
        // the eight names are candidates here, against two in the next row; both sizes must follow
        // the same rule.
        QTest::newRow("many candidates") << "a" << rowList({1, 2, 3, 4, 5, 6, 7}) << rowList({1, 4, 5, 7});
        QTest::newRow("few candidates") << "a" << rowList({3, 5}) << rowList({5});
        // The result follows the candidates' order, not the list's: 7, 6, 5, 4, 1 loses only row
        // 6, "SPORT 2", and stays descending.
        QTest::newRow("many candidates, their order") << "a" << rowList({7, 6, 5, 4, 1}) << rowList({7, 5, 4, 1});
        QTest::newRow("few candidates, their order") << "a" << rowList({5, 0}) << rowList({5, 0});
        QTest::newRow("empty search keeps candidates") << "" << rowList({3, 5}) << rowList({3, 5});
    }

    void indexedSearch()
    {
        QFETCH(QString, search);
        QFETCH(QList<int>, among);
        QFETCH(QList<int>, rows);
        // "uk" would only be found across the end of "Planet Blu" and "K..." were
        // the names not kept apart.
        const FoldedNames names({"Channel A", "Planet Blu", "Été Show", "K Sport", "Arte", "Fan Zone",
                                 "SPORT 2", "Anime Cinema"});
        QCOMPARE(names.size(), 8);
        if (among.isEmpty())
            QCOMPARE(names.search(NameSearch::fold(search)), rows);
        else
            QCOMPARE(names.search(NameSearch::fold(search), among), rows);
    }

    void channelRows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("favorites");
        QTest::addColumn<QStringList>("shown");

        // The ids are deliberately out of list order, and "99" belongs to no channel. The
        // favourites entry must therefore give "1" before "4" and pass over the unknown id.
        const QStringList favs{"4", "1", "99"};
        QTest::newRow("all") << "all" << "" << favs << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("all narrowed") << "all" << "BBC" << favs << QStringList{"1", "5"};
        QTest::newRow("all, accent kept") << "all" << "café" << favs << QStringList{"4"};
        QTest::newRow("all, accent missing") << "all" << "cafe" << favs << QStringList{};
        QTest::newRow("category") << "10" << "" << favs << QStringList{"1", "2"};
        QTest::newRow("category narrowed") << "10" << "bbc" << favs << QStringList{"1"};
        QTest::newRow("unknown category") << "77" << "" << favs << QStringList{};
        QTest::newRow("favourites in list order") << "fav" << "" << favs << QStringList{"1", "4"};
        QTest::newRow("favourites ignore the search") << "fav" << "zzz" << favs << QStringList{"1", "4"};
        QTest::newRow("no favourites") << "fav" << "" << QStringList{} << QStringList{};
        QTest::newRow("radio by type or name") << "radio" << "" << favs << QStringList{"2", "3"};
        QTest::newRow("radio ignores the search") << "radio" << "bbc" << favs << QStringList{"2", "3"};
        // Only the lower-case "all" selects the whole list. "ALL" is no category of the fixture
        // either, so nothing is shown.
        QTest::newRow("entry ids are exact") << "ALL" << "" << favs << QStringList{};
    }

    void channelRows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, search);
        QFETCH(QStringList, favorites);
        QFETCH(QStringList, shown);
        const QList<LiveChannel> channels = fixture();
        const QSet<QString> favs(favorites.cbegin(), favorites.cend());
        const ListIndex index = ListIndex::of(channels);
        const std::optional<QList<int>> rows = ChannelFilter::rows(channels, &index, entry, search, favs);
        // An empty optional means the answer is not known yet. QVERIFY leaves the test in that
        // case, before the next line dereferences it.
        QVERIFY(rows);
        QCOMPARE(streamIds(channels, *rows), shown);

        // The same question is put to the per-channel rule, without the index. Both ways must give
        // the same ids in the same order, so a change to one of them has to be made in the other
        // too.
        QStringList plain;
        for (const LiveChannel &c : channels) {
            if (ChannelFilter::matches(c, entry, search, favs))
                plain.append(c.streamId);
        }
        QCOMPARE(plain, shown);
    }

    // While the list's index is built, the entries that need no name search
    // or category look-up are answered; the others are not known yet, which
    // is not the same as an empty answer.
    void channelRowsWithoutTheIndex_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("all") << "all" << "" << true << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("favourites") << "fav" << "" << true << QStringList{"1", "4"};
        QTest::newRow("favourites ignore the search") << "fav" << "zzz" << true << QStringList{"1", "4"};
        QTest::newRow("all narrowed") << "all" << "bbc" << false << QStringList{};
        QTest::newRow("radio") << "radio" << "" << false << QStringList{};
        QTest::newRow("category") << "10" << "" << false << QStringList{};
        QTest::newRow("unknown category") << "77" << "" << false << QStringList{};
    }

    void channelRowsWithoutTheIndex()
    {
        QFETCH(QString, entry);
        QFETCH(QString, search);
        QFETCH(bool, known);
        QFETCH(QStringList, shown);
        const QList<LiveChannel> channels = fixture();
        // The null index stands for one that is still being built. For an entry with known set to
        // false the result must be an empty optional, and the empty shown list in its data row is
        // never compared.
        const std::optional<QList<int>> rows = ChannelFilter::rows(channels, nullptr, entry, search, {"4", "1", "99"});
        QCOMPARE(rows.has_value(), known);
        if (rows)
            QCOMPARE(streamIds(channels, *rows), shown);
    }

    void radioWordInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("radio");

        QTest::newRow("type in capitals") << "Jazz" << "RADIO" << true;
        QTest::newRow("type mixed") << "Jazz" << "live_Radio" << true;
        QTest::newRow("name, empty type") << "KISS rAdIo" << "" << true;
        QTest::newRow("name, other type") << "Radiohead TV" << "live" << true;
        QTest::newRow("neither") << "Jazz" << "live" << false;
        // Neither text holds the word unbroken, and the pieces must not be joined across the
        // space.
        QTest::newRow("split word") << "Rad io" << "ra dio" << false;
    }

    void radioWordInAnyCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, radio);
        const QList<LiveChannel> channels{channel("7", name, "1", type)};
        const ListIndex index = ListIndex::of(channels);
        // A missing result counts as zero rows, so it fails each case that expects the channel to
        // be found.
        QCOMPARE(ChannelFilter::rows(channels, &index, "radio", "", {}).value_or(QList<int>{}).size(), radio ? 1 : 0);
    }

    void categoryRows()
    {
        // The fixture list is a temporary that is gone after this statement, so the index has to
        // answer without it.
        const ListIndex index = ListIndex::of(fixture());
        QCOMPARE(index.categoryRows("20"), rowList({2, 3}));
        QCOMPARE(index.categoryRows(""), rowList({}));
        QCOMPARE(index.radioRows, rowList({1, 2}));
    }

    // The shared index follows each new list of AppModel, also one of the same
    // size, and serves the movie and series lists the same way.
    void catalogIndexFollowsTheLists()
    {
        AppModel model;
        model.catalogService()->setLive(fixture());
        CatalogIndex *index = model.catalogService()->catalogIndex();
        QVERIFY(index->live());
        QCOMPARE(index->live()->names.search(u"bbc"), rowList({0, 4}));

        QList<LiveChannel> renamed = fixture();
        // The list keeps its five entries and only the name at row 2 changes. An index that looked
        // for a new size alone would go on answering 0 and 4.
        renamed[2].name = QStringLiteral("BBC Radio 3");
        model.catalogService()->setLive(renamed);
        QCOMPARE(index->live()->names.search(u"bbc"), rowList({0, 2, 4}));

        VodItem film;
        film.streamId = QStringLiteral("12");
        film.name = QStringLiteral("Amélie");
        film.categoryId = QStringLiteral("5");
        // The copy keeps the stream id and category of the first film, so the two differ by name
        // only and the rows below can tell them apart only by position.
        VodItem other = film;
        other.name = QStringLiteral("Heat");
        model.catalogService()->setMovies({other, film});
        // A null category means no restriction. "Heat" is row 0 and "Amélie" row 1, in the order
        // given to setMovies.
        QCOMPARE(index->movies()->searchIn(nullptr, NameSearch::fold(u"AMÉ")), rowList({1}));
        const QString category = QStringLiteral("5");
        // Both names hold a plain "e": "Heat" in the middle and "Amélie" at its end. The accented
        // letter does not count as one.
        QCOMPARE(index->movies()->searchIn(&category, u"e"), rowList({0, 1}));

        SeriesItem show;
        show.seriesId = QStringLiteral("3");
        show.name = QStringLiteral("Dark");
        model.catalogService()->setSeries({show});
        QCOMPARE(index->series()->names.search(u"dar"), rowList({0}));
        // An emptied list still has an index, one with no names in it, rather than a null one.
        model.catalogService()->setSeries({});
        QCOMPARE(index->series()->names.size(), 0);
    }

    // A large list is indexed on a worker: asking for its index never waits for
    // the build (null until it is done), and the ready signal brings it; the
    // result of a build for a list replaced meanwhile is dropped.
    void largeListIsIndexedOnAWorker()
    {
        AppModel model;
        CatalogIndex *index = model.catalogService()->catalogIndex();
        // The spy has to exist before the first setLive, or a signal sent early would be missed.
        QSignalSpy ready(index, &CatalogIndex::liveReady);
        QList<LiveChannel> many;
        for (int i = 0; i < 60000; ++i)
            many.append(channel(QString::number(i), QStringLiteral("Channel %1").arg(i), QString::number(i % 7), "live"));
        many[41999].name = QStringLiteral("Télé Zürich");
        model.catalogService()->setLive(many);
        QCOMPARE(index->live(), nullptr);
        QList<LiveChannel> renamed = many;
        renamed[41999].name = QStringLiteral("Radio Zürich");
        model.catalogService()->setLive(renamed);
        QCOMPARE(index->live(), nullptr);

        // Waiting runs the event loop for up to 30 seconds and ends at the first ready signal, so
        // the index read next must already be that of the second list.
        QVERIFY(ready.wait(30000));
        QVERIFY(index->live());
        QCOMPARE(index->live()->names.search(NameSearch::fold(u"ZÜRICH")), rowList({41999}));
        // This tells the two builds apart. The search for "ZÜRICH" finds row 41999 in either list,
        // but only the second list has "Radio" in that name.
        QCOMPARE(index->live()->radioRows, rowList({41999}));
        // Categories are the row number modulo 7. 60000 is 7 times 8571 plus 3, so categories 0 to
        // 2 hold 8572 channels and 3 to 6 hold 8571.
        QCOMPARE(index->live()->categoryRows("3").size(), 8571);
    }
};

QTEST_GUILESS_MAIN(TestChannelFilter)
#include "tst_channelfilter.moc"
