/*
 * Pins the rules of the plain data records, their enums and the error type: what makes two values
 * equal, how they hash, which text identifies them and which number orders them by age. The tests
 * build small values by hand, change one thing and compare, and they share nothing but a few
 * constant inputs. Equality and hash are tested together because hashed containers need equal
 * values to have equal hashes. Reading enum texts is tested in two forms, one exact and one
 * lenient.
 */
#include "apperror.h"
#include "models.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <limits>

// Lets the theme travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(UITheme)

namespace {
// "é" precomposed and decomposed: the same text in two normal forms.
const QString composed = QStringLiteral("Caf\u00e9");
// An "e" followed by a combining accent, so this string is one code unit longer than the composed
// one although both display alike.
const QString decomposed = QStringLiteral("Cafe\u0301");

// Builds a fresh, fully populated movie at each call, so a test can change its copy and still have
// an untouched one to compare with.
VodItem movie()
{
    return {"812", "Film", "http://img/1.jpg", "7", "mkv", "Plot", "7.5", "2020-01-01", "", "1700000000", "3"};
}

// Fills the nested record and both lists, so that tests can change something at each level. The
// two hosts differ, which makes swapping them a real change.
ResellerBranding branding()
{
    ResellerBranding b;
    b.name = "Prov";
    b.connectionCode = "1234";
    b.hosts = {{"Main", "http://a.example"}, {"Backup", "http://b.example"}};
    b.links.whatsapp = "+40 700";
    b.uiTheme = UITheme::portal;
    b.uiPosters = {{"http://p/1.jpg", "One", "8"}};
    return b;
}
}

class TestModels : public QObject
{
    Q_OBJECT
private slots:
    // The expected ids are spelled out because other code may compare or store them as text, so a
    // change in their format is a change in behaviour.
    void identities_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("category is its id") << Category{"12", "News"}.id() << "12";
        QTest::newRow("channel is its stream id") << LiveChannel{"55", "One"}.id() << "55";
        QTest::newRow("series is its series id") << SeriesItem{"9", "Show"}.id() << "9";
        // The address comes first in the id although the name comes first in the record.
        QTest::newRow("host joins dns and name") << ResellerHost{"Main", "http://a"}.id() << "http://a|Main";
        QTest::newRow("host differing by case") << ResellerHost{"main", "HTTP://a"}.id() << "HTTP://a|main";
        // The first two fields are joined with no separator, so this poster and the next one share
        // the id "abc" although they differ; the third field takes no part.
        QTest::newRow("poster a + bc") << UiPoster{"a", "bc", ""}.id() << "abc";
        QTest::newRow("poster ab + c") << UiPoster{"ab", "c", "9"}.id() << "abc";
        // The suffix tells the live list from the radio list, so even an empty channel gives two
        // distinct ids.
        QTest::newRow("launch empty, live list") << LiveLaunch{"", false}.id() << "|l";
        QTest::newRow("launch empty, radio list") << LiveLaunch{"", true}.id() << "|r";
        QTest::newRow("launch channel radio") << LiveLaunch{"44", true}.id() << "44|r";
    }
    void identities()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Changes a single field in each record and expects inequality. An id that stays the same must
    // not make two records equal, or a changed rating would go unnoticed.
    void equalityCoversEveryField()
    {
        VodItem a = movie();
        VodItem b = movie();
        QVERIFY(a == b);
        // Hashes are comparable only under the same seed, so both calls pass 7.
        QCOMPARE(qHash(a, 7), qHash(b, 7));
        b.rating = "7.6";
        QVERIFY(a != b);
        QCOMPARE(a.id(), b.id());

        XtreamSession s1{"http://s", "u", "p", "u", "Active", "0", "1", "0", "0", "0", "Europe/Madrid"};
        XtreamSession s2 = s1;
        s2.timezone = "UTC";
        QVERIFY(s1 != s2);

        SavedProfile p1{"http://s|u", "u", "http://s", "Main", "u", "", 100};
        SavedProfile p2 = p1;
        p2.lastOk = 101;
        QVERIFY(p1 != p2);
        QCOMPARE(p1.id, p2.id);

        SeriesItem series{"1", "S"};
        SeriesItem seriesPresent = series;
        // Only the flag changes and the number stays as it was, so "not given" remains distinct
        // from a given value that happens to be equal.
        seriesPresent.lastModifiedPresent = true;
        QVERIFY(series != seriesPresent);

        Episode e1{"5", "Ep", "mp4", 2, "1", "", ""};
        Episode e2 = e1;
        e2.episodeNum = 3;
        QVERIFY(e1 != e2);
    }

    // The same film started at 0 and at 600 seconds must count as two requests, otherwise resuming
    // could be taken for what is already playing.
    void playRequestsFromDifferentPositions()
    {
        const PlayRequest fromStart{"vod:1@0", "Film", {"http://x/1.mkv"}, false, "", "", "", "vod:1", 0};
        const PlayRequest resumed{"vod:1@600", "Film", {"http://x/1.mkv"}, false, "", "", "", "vod:1", 600};
        QVERIFY(fromStart.id != resumed.id);
        QVERIFY(fromStart != resumed);

        PlayRequest reordered = fromStart;
        reordered.urls = {"http://x/1.mkv", "https://x/1.mkv"};
        // Holds the same two addresses in the other order. Equality must respect order in the list
        // and not treat it as a set.
        PlayRequest swapped = reordered;
        swapped.urls = {"https://x/1.mkv", "http://x/1.mkv"};
        QVERIFY(reordered != swapped);
    }

    // The start position is a double, so equality follows floating-point rules: 0.0 equals -0.0,
    // and NaN equals nothing.
    void floatingPointFields()
    {
        PlayRequest plus{"1", "t", {}, true, "", "", "", "", 0.0};
        PlayRequest minus = plus;
        minus.startAt = -0.0;
        QVERIFY(plus == minus);
        // The two zeros differ in their sign bit, so hashing the raw bytes would break the rule
        // that equal values hash alike.
        QCOMPARE(qHash(plus, 3), qHash(minus, 3));

        PlayRequest nan = plus;
        nan.startAt = std::numeric_limits<double>::quiet_NaN();
        // Comparing a value with itself also rules out a shortcut that answers true for the same
        // address. It is written as a negated == so that this very operator is tested.
        QVERIFY(!(nan == nan));
    }

    // Records treat texts as equal when they are canonically equivalent, which is wider than
    // QString's own comparison. The hash has to follow, or the set lookup at the end would miss an
    // entry that compares equal.
    void canonicallyEquivalentTexts()
    {
        QVERIFY(composed != decomposed); // different code units
        const Category a{"1", composed};
        const Category b{"1", decomposed};
        QVERIFY(a == b);
        QCOMPARE(qHash(a, 11), qHash(b, 11));
        QSet<Category> set{a};
        QVERIFY(set.contains(b));
    }

    // Equality must reach into the nested links and both lists. Each copy differs from the
    // original in one place, so a failing line points to the part that is not compared.
    void nestedRecordsAndLists()
    {
        const ResellerBranding a = branding();
        QVERIFY(a == branding());
        QCOMPARE(qHash(a, 5), qHash(branding(), 5));

        ResellerBranding hostsSwapped = a;
        std::swap(hostsSwapped.hosts[0], hostsSwapped.hosts[1]);
        QVERIFY(a != hostsSwapped);

        ResellerBranding otherLink = a;
        otherLink.links.telegram = "@x";
        QVERIFY(a != otherLink);

        ResellerBranding otherTheme = a;
        otherTheme.uiTheme = UITheme::movie;
        QVERIFY(a != otherTheme);

        ResellerBranding noPosters = a;
        noPosters.uiPosters.clear();
        QVERIFY(a != noPosters);
        // Different values may share a hash in general. Here the seed and the inputs are fixed, so
        // the line shows that the poster list contributes to the hash.
        QVERIFY(qHash(a, 5) != qHash(noPosters, 5));
    }

    // The third insert has the same key as the first and replaces its value, leaving two entries
    // with 3 under the live key. The flag alone keeps the other entry apart.
    void hashedContainers()
    {
        QHash<LiveLaunch, int> launches;
        launches.insert({"1", false}, 1);
        launches.insert({"1", true}, 2);
        launches.insert({"1", false}, 3);
        QCOMPARE(launches.size(), 2);
        QCOMPARE(launches.value({"1", false}), 3);
    }

    // Converts each case to text and back, so two cases sharing a text, or one missing from the
    // reverse lookup, would be found. The catalog kinds are listed by hand, the other enums come
    // from allCases().
    void rawTextsRoundTrip()
    {
        for (CatalogKind kind : {CatalogKind::live, CatalogKind::movies, CatalogKind::series})
            QCOMPARE(fromRawText<CatalogKind>(rawText(kind)), kind);
        for (UITheme theme : allCases<UITheme>())
            QCOMPARE(fromRawText<UITheme>(rawText(theme)), theme);
        for (StreamFormat format : allCases<StreamFormat>())
            QCOMPARE(fromRawText<StreamFormat>(rawText(format)), format);
        for (BufferProfile profile : allCases<BufferProfile>())
            QCOMPARE(fromRawText<BufferProfile>(rawText(profile)), profile);
        for (VideoAspect aspect : allCases<VideoAspect>())
            QCOMPARE(fromRawText<VideoAspect>(rawText(aspect)), aspect);
        // A capital letter is enough to be rejected, and a rejected text gives an empty optional,
        // not a default case.
        QCOMPARE(fromRawText<StreamFormat>(QStringLiteral("Auto")), std::nullopt);
        QCOMPARE(fromRawText<CatalogKind>(QStringLiteral("movie")), std::nullopt);
    }

    // Fixes the order in which allCases() returns the values; code that lists them depends on it.
    void caseListsInDeclarationOrder()
    {
        QCOMPARE(allCases<UITheme>(), (QList<UITheme>{UITheme::classic, UITheme::movie, UITheme::portal}));
        QCOMPARE(allCases<StreamFormat>(),
                 (QList<StreamFormat>{StreamFormat::automatic, StreamFormat::ts, StreamFormat::hls}));
        // The text is "auto" and not the enumerator's name, so it cannot be derived from the
        // identifier.
        QCOMPARE(rawText(StreamFormat::automatic), QStringLiteral("auto"));
        QCOMPARE(allCases<BufferProfile>(),
                 (QList<BufferProfile>{BufferProfile::fast, BufferProfile::normal, BufferProfile::stable}));
        QCOMPARE(allCases<VideoAspect>(),
                 (QList<VideoAspect>{VideoAspect::fit, VideoAspect::fill, VideoAspect::stretch}));
    }

    // Near misses that the exact conversion must refuse. Several of them are accepted by
    // themeFromText() below, which trims and ignores case.
    void rawTextIsExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("capitalised") << "Portal";
        QTest::newRow("leading space") << " movie";
        QTest::newRow("trailing newline") << "classic\n";
        QTest::newRow("empty") << "";
        QTest::newRow("plural") << "movies";
    }
    void rawTextIsExact()
    {
        QFETCH(QString, text);
        QCOMPARE(fromRawText<UITheme>(text), std::nullopt);
    }

    // A hash of the enum equals the hash of its text under the same seed, so it does not depend on
    // the numeric value of the enumerator.
    void enumsHashAsRawText()
    {
        QCOMPARE(qHash(UITheme::portal, 9), qHash(QStringLiteral("portal"), 9));
        QCOMPARE(qHash(StreamFormat::automatic, 9), qHash(QStringLiteral("auto"), 9));
        QCOMPARE(qHash(CatalogKind::series, 9), qHash(QStringLiteral("series"), 9));
    }

    // The lenient reading: surrounding white space and case are ignored, and whatever is still
    // unknown, empty or null becomes classic instead of an error.
    void themeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<UITheme>("theme");
        QTest::newRow("portal with spaces and capital") << " Portal \n" << UITheme::portal;
        QTest::newRow("movie upper case") << "MOVIE" << UITheme::movie;
        QTest::newRow("plural is classic") << "movies" << UITheme::classic;
        QTest::newRow("classic") << "classic" << UITheme::classic;
        QTest::newRow("empty") << "" << UITheme::classic;
        QTest::newRow("missing") << QString() << UITheme::classic;
    }
    void themeFromText()
    {
        QFETCH(QString, text);
        QFETCH(UITheme, theme);
        QCOMPARE(::themeFromText(text), theme);
    }

    // The key is the first usable number among added, stream id and num, tried in that order. The
    // first two must be whole numbers above zero; num is the last resort and is taken as it is.
    void movieRecencyKey_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("streamId");
        QTest::addColumn<QString>("num");
        QTest::addColumn<qint64>("key");
        QTest::newRow("added wins") << "1700000000" << "812" << "3" << qint64(1700000000);
        QTest::newRow("added 0 falls to id") << "0" << "812" << "3" << qint64(812);
        // The sign is accepted, but the rows below show that a fraction or a leading space is not:
        // those texts are skipped whole, not cut down to 17.
        QTest::newRow("added with plus sign") << "+17" << "812" << "3" << qint64(17);
        QTest::newRow("negative added falls to id") << "-5" << "812" << "3" << qint64(812);
        QTest::newRow("fractional added falls to id") << "17.5" << "812" << "3" << qint64(812);
        QTest::newRow("padded added falls to id") << " 17" << "812" << "3" << qint64(812);
        // Neither earlier field is usable, and num has no lower limit, so -3 is returned and not
        // replaced by 0.
        QTest::newRow("negative num kept") << "" << "abc" << "-3" << qint64(-3);
        QTest::newRow("zero id falls to num") << "" << "0" << "4" << qint64(4);
        QTest::newRow("nothing numeric") << "x" << "abc" << "n/a" << qint64(0);
        // One more than the largest qint64. It must fail to parse and lead to the id, neither
        // wrapping round to a negative number nor being clamped; the next row is the largest value
        // that still fits.
        QTest::newRow("overflowing added") << "9223372036854775808" << "9" << "" << qint64(9);
        QTest::newRow("largest added") << "9223372036854775807" << "9" << ""
                                       << std::numeric_limits<qint64>::max();
    }
    void movieRecencyKey()
    {
        QFETCH(QString, added);
        QFETCH(QString, streamId);
        QFETCH(QString, num);
        QFETCH(qint64, key);
        VodItem item;
        item.added = added;
        item.streamId = streamId;
        item.num = num;
        QCOMPARE(item.recencyKey(), key);
    }

    // The modification time counts only if it is marked as present and is above zero. Otherwise
    // the key is the added value, 500, which comes before the series id 77 set in the test.
    void seriesRecencyKey_data()
    {
        QTest::addColumn<qint64>("lastModified");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("key");
        QTest::newRow("present and positive") << qint64(1600000000) << true << qint64(1600000000);
        QTest::newRow("present but 0 falls to added") << qint64(0) << true << qint64(500);
        QTest::newRow("present but negative falls to added") << qint64(-1) << true << qint64(500);
        QTest::newRow("absent ignores value") << qint64(1600000000) << false << qint64(500);
    }
    void seriesRecencyKey()
    {
        QFETCH(qint64, lastModified);
        QFETCH(bool, present);
        QFETCH(qint64, key);
        SeriesItem item;
        item.seriesId = "77";
        item.added = "500";
        item.lastModified = lastModified;
        item.lastModifiedPresent = present;
        QCOMPARE(item.recencyKey(), key);
    }

    // Each row carries the number of the error's kind and the text key expected for it, because
    // the test rebuilds the error from that number.
    void appErrorKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        const auto row = [](const char *name, AppError error, const char *key) {
            QTest::newRow(name) << int(error.kind()) << QString::fromLatin1(key);
        };
        // A custom error has no text key of its own and shows the general connection message, the
        // same as loginConnect.
        row("custom shares connect key", AppError::custom("boom http://x"), "login_connect_fail");
        row("needReseller", AppError::needReseller(), "need_reseller");
        row("invalidReseller", AppError::invalidReseller(), "invalid_reseller");
        row("needHosts", AppError::needHosts(), "need_reseller_hosts");
        row("loginIncorrect", AppError::loginIncorrect(), "login_incorrect");
        row("loginConnect", AppError::loginConnect(), "login_connect_fail");
        row("serverNoJSON", AppError::serverNoJSON(), "server_no_json");
    }
    void appErrorKeys()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        // Indexed by kind, so the entries must stand in the order of the enumerators. A new kind
        // has to be added at the matching place; at() throws if a number has no entry.
        const std::array errors{AppError::custom("boom http://x"), AppError::needReseller(),
                                AppError::invalidReseller(),       AppError::needHosts(),
                                AppError::loginIncorrect(),        AppError::loginConnect(),
                                AppError::serverNoJSON()};
        const AppError &error = errors.at(kind);
        QCOMPARE(error.messageKey(), key);
        // The raw text given to a custom error, which may hold a server address, must not appear
        // in the description shown for it.
        QVERIFY(!error.errorDescription().contains(QLatin1String("boom")));
    }

    // A Result is built from either a value or an error and tells which through ok() or its
    // conversion to bool. Tests ask that first, then read the matching side.
    void resultCarriesValueOrError()
    {
        Result<QList<Category>> good(QList<Category>{{"1", "News"}});
        QVERIFY(good.ok());
        QCOMPARE(good.value().size(), 1);
        Result<QList<Category>> bad(AppError::serverNoJSON());
        QVERIFY(!bad);
        QCOMPARE(bad.error(), AppError::serverNoJSON());
        // The kinds agree and only the texts differ, so the text takes part in equality although
        // the user never sees it.
        QVERIFY(AppError::custom("a") != AppError::custom("b"));
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
