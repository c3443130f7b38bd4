/*
 * Table-driven Qt tests for the way XtreamAPI turns an account, a stream id, a file extension and
 * an optional direct address into an ordered list of candidate URLs. The live and movie tables
 * build their expected lists with pairs(), so each suffix stands beside its http or https twin and
 * the order itself is under test. Further slots cover duplicate removal, escaping of credentials
 * in the path, removal of plain http addresses after a refused certificate, and demo ids. The demo
 * slot depends on two environment variables that initTestCase sets before the other slots run.
 */
#include "demodata.h"
#include "models.h"
#include "streamurls.h"
#include "testrecords.h"

#include <QTest>
#include <QUrl>

using TestRecords::session;

namespace {

// base + each suffix, each followed by its other-scheme twin.
QStringList pairs(const QString &base, const QStringList &suffixes)
{
    const bool tls = base.startsWith(QLatin1String("https://"));
    const QString rest = base.mid(tls ? 8 : 7);
    QStringList out;
    for (const QString &suffix : suffixes) {
        // The scheme of the base leads each pair: with an http base and .ts, the http address
        // comes first and the https one right after it. The tests compare whole lists, so swapping
        // these two lines would fail them.
        out << (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + rest + suffix;
        out << (tls ? QStringLiteral("http://") : QStringLiteral("https://")) + rest + suffix;
    }
    return out;
}

// The u and p segments are the credentials session() supplies when a test passes none, so these
// bases must change together with those defaults.
const QString liveBase = QStringLiteral("http://host:8080/live/u/p/7");
const QString movieBase = QStringLiteral("http://host:8080/movie/u/p/9");

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the slot with the same name without that ending, which then runs once per row.
// Column names and types must therefore match the QFETCH lines of the partner slot.
class TestStreamUrls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test calls initTestCase ahead of the other slots, so both values are in place before
        // a URL is built. demoIdsGiveOneAddress expects the first one in front of a /demo/ path
        // and the second one unchanged.
        qputenv("ZLV_DEMO_SERVER", "https://demo.example");
        qputenv("ZLV_HLS_SAMPLE", "https://hls.example/master.m3u8");
    }

    void live_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("direct");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QStringList>("expected");

        const QString host = QStringLiteral("http://host:8080");
        // Asking for ts moves .ts from fourth place to second, while .m3u8 stays in front. The
        // empty suffix is a candidate too: the address that ends in the bare id.
        const QStringList tsOrder = {".m3u8", ".ts", ".m3u", "", ".mp4", ".mkv"};
        const QStringList plainOrder = {".m3u8", ".m3u", "", ".ts", ".mp4", ".mkv"};
        QTest::newRow("ts puts .ts second") << host << QString() << "ts" << pairs(liveBase, tsOrder);
        QTest::newRow("upper case with dot reads as ts") << host << QString() << ".TS" << pairs(liveBase, tsOrder);
        // The requested extension goes in after .m3u8, and the .mkv that would close the plain
        // order is then a repeat. The list stays at six suffixes, or 12 URLs.
        QTest::newRow("mkv inserted second, later repeat dropped")
            << host << QString() << "mkv" << pairs(liveBase, {".m3u8", ".mkv", ".m3u", "", ".ts", ".mp4"});
        QTest::newRow("m3u8 keeps the plain order") << host << QString() << "m3u8" << pairs(liveBase, plainOrder);
        QTest::newRow("m3u keeps the plain order") << host << QString() << "m3u" << pairs(liveBase, plainOrder);
        QTest::newRow("no extension keeps the plain order") << host << QString() << "" << pairs(liveBase, plainOrder);
        // A direct address that is neither http nor https adds one entry, giving 13 URLs here; an
        // http one adds two, giving 14 in the next row.
        QTest::newRow("rtmp direct source first, without twin")
            << host << "rtmp://cdn/x" << "ts" << QStringList{"rtmp://cdn/x"} + pairs(liveBase, tsOrder);
        QTest::newRow("http direct source first, with its twin")
            << host << "http://cdn/x.ts" << ""
            << QStringList{"http://cdn/x.ts", "https://cdn/x.ts"} + pairs(liveBase, plainOrder);
        QTest::newRow("https account: https first in every pair")
            << "https://host" << QString() << "ts" << pairs(QStringLiteral("https://host/live/u/p/7"), tsOrder);
        // Outer blanks, the path and the query are cut away. With no scheme typed, port 80 makes
        // http the leading scheme, whereas host:8080 in episodeUsesSeriesPath leads with https.
        QTest::newRow("server written loosely is normalised")
            << " host:80/player_api.php?x=1 " << QString() << "m3u8"
            << pairs(QStringLiteral("http://host:80/live/u/p/7"), plainOrder);
    }

    void live()
    {
        QFETCH(QString, server);
        QFETCH(QString, direct);
        QFETCH(QString, ext);
        QFETCH(QStringList, expected);
        QCOMPARE(XtreamAPI::liveURLs(session(server), QStringLiteral("7"), direct, ext), expected);
    }

    void movie_data()
    {
        QTest::addColumn<QString>("direct");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QStringList>("expected");

        // The requested extension comes first, and its later repeat in the fixed order is dropped.
        // As mkv is one of the nine fixed suffixes, the list holds nine pairs.
        QTest::newRow("mkv first, then the fixed order")
            << QString() << "mkv"
            << pairs(movieBase, {".mkv", ".m3u8", ".m4v", ".mp4", ".mov", ".ts", ".avi", ".mpg", ".mpeg"});
        // Repeats are matched with case, because a path on a server may be case-sensitive. MKV and
        // mkv are thus two different files, and the list grows to ten pairs.
        QTest::newRow("upper-case MKV kept beside mkv")
            << QString() << "MKV"
            << pairs(movieBase, {".MKV", ".m3u8", ".m4v", ".mp4", ".mov", ".ts", ".mkv", ".avi", ".mpg", ".mpeg"});
        QTest::newRow("empty extension becomes mp4")
            << QString() << ""
            << pairs(movieBase, {".mp4", ".m3u8", ".m4v", ".mov", ".ts", ".mkv", ".avi", ".mpg", ".mpeg"});
        QTest::newRow("dots removed, case kept")
            << QString() << ".Mp4"
            << pairs(movieBase, {".Mp4", ".m3u8", ".m4v", ".mp4", ".mov", ".ts", ".mkv", ".avi", ".mpg", ".mpeg"});
        // The direct address goes in before the built ones. Its twin follows at once, so when the
        // .ts pair is reached later both entries are already present and nothing is added.
        QTest::newRow("direct equal to a built URL occurs once, at the front")
            << movieBase + ".ts" << "mp4"
            << pairs(movieBase, {".ts", ".mp4", ".m3u8", ".m4v", ".mov", ".mkv", ".avi", ".mpg", ".mpeg"});
        // The order inside a pair depends on which address comes first. The direct https address
        // brings in its http twin, so this one pair is reversed while the other eight still begin
        // with http.
        QTest::newRow("direct equal to a built twin pulls the pair to the front")
            << "https://host:8080/movie/u/p/9.mp4" << "mp4"
            << QStringList{"https://host:8080/movie/u/p/9.mp4", "http://host:8080/movie/u/p/9.mp4"}
                   + pairs(movieBase, {".m3u8", ".m4v", ".mov", ".ts", ".mkv", ".avi", ".mpg", ".mpeg"});
    }

    void movie()
    {
        QFETCH(QString, direct);
        QFETCH(QString, ext);
        QFETCH(QStringList, expected);
        // Here the extension comes before the direct address, the reverse of liveURLs. Both are
        // strings, so swapped arguments would still compile.
        const auto urls = XtreamAPI::movieURLs(session(QStringLiteral("http://host:8080")), QStringLiteral("9"), ext,
                                               direct);
        QCOMPARE(urls, expected);
    }

    void episodeUsesSeriesPath()
    {
        const auto urls = XtreamAPI::episodeURLs(session(QStringLiteral("host:8080")), QStringLiteral("e1"),
                                                 QStringLiteral("mkv"));
        // The nine fixed suffixes already include mkv, so nine pairs make 18. The server is typed
        // without a scheme, and on port 8080 that puts https first.
        QCOMPARE(urls.size(), 18);
        QCOMPARE(urls.first(), QStringLiteral("https://host:8080/series/u/p/e1.mkv"));
        QCOMPARE(urls.at(1), QStringLiteral("http://host:8080/series/u/p/e1.mkv"));
    }

    void uniqueWithTwins_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empties and repeats dropped")
            << QStringList{"", "http://a/1", "", "http://a/1"} << QStringList{"http://a/1", "https://a/1"};
        QTest::newRow("a later twin is already taken")
            << QStringList{"https://a/1", "http://a/1", "http://a/2"}
            << QStringList{"https://a/1", "http://a/1", "http://a/2", "https://a/2"};
        // The given address keeps its spelling, while the twin is written with a lower-case
        // scheme.
        QTest::newRow("scheme test is case-blind")
            << QStringList{"HTTP://a/1"} << QStringList{"HTTP://a/1", "https://a/1"};
        QTest::newRow("other schemes have no twin")
            << QStringList{"rtsp://a/1", "file:///x", "a/1"} << QStringList{"rtsp://a/1", "file:///x", "a/1"};
        QTest::newRow("a repeat's twin is not reconsidered")
            << QStringList{"https://a/1", "http://a/1"} << QStringList{"https://a/1", "http://a/1"};
    }

    void uniqueWithTwins()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        QCOMPARE(XtreamAPI::uniqueWithTwins(input), expected);
    }

    void fileVariantsCount()
    {
        // No twins are made at this level, so the count is that of the suffixes: mpeg is one of
        // the nine, and webm makes a tenth, placed first.
        QCOMPARE(XtreamAPI::fileVariants(QStringLiteral("b"), QStringLiteral("mpeg")).size(), 9);
        QCOMPARE(XtreamAPI::fileVariants(QStringLiteral("b"), QStringLiteral("webm")).size(), 10);
        QCOMPARE(XtreamAPI::fileVariants(QStringLiteral("b"), QStringLiteral("webm")).first(), QStringLiteral("b.webm"));
    }

    // Credentials are path segments: whatever they hold, the URL names the same
    // host, the same kind and id, and decodes back to exactly what was typed.
    void credentialsStayInTheirSegments_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::newRow("slash") << "u" << "a/b";
        QTest::newRow("query and fragment marks") << "u?x=1" << "p#frag";
        QTest::newRow("percent and space") << "u" << "50% off";
        QTest::newRow("plus, at and colon") << "me@x" << "a+b:c";
        QTest::newRow("non-ASCII") << "Zoë" << "пароль";
    }

    void credentialsStayInTheirSegments()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        // A failing check macro returns from this lambda only. The row is marked as failed, yet
        // the calls for the other kinds of stream still run.
        const auto check = [&](const QString &url, const QString &kind, const QString &file) {
            const QUrl parsed(url, QUrl::StrictMode);
            QVERIFY2(parsed.isValid(), qPrintable(url));
            QCOMPARE(parsed.host(), QStringLiteral("host"));
            QCOMPARE(parsed.port(), 8080);
            QVERIFY(!parsed.hasQuery());
            QVERIFY(!parsed.hasFragment());
            // The path must stay encoded until it is split: a decoded %2F from the password a/b
            // would look like a separator and give six segments. The leading slash yields an empty
            // first segment, hence five in all with the kind at index 1.
            const QStringList segments = parsed.path(QUrl::FullyEncoded).split(u'/');
            QCOMPARE(segments.size(), 5);
            QCOMPARE(segments.at(1), kind);
            // Decoding comes after the split, one segment at a time. It leaves a plus sign as it
            // is, so a+b:c must come back unchanged.
            QCOMPARE(QUrl::fromPercentEncoding(segments.at(2).toLatin1()), user);
            QCOMPARE(QUrl::fromPercentEncoding(segments.at(3).toLatin1()), pass);
            QCOMPARE(segments.at(4), file);
        };
        const XtreamSession s = session(QStringLiteral("http://host:8080"), user, pass);
        // The live list starts with .m3u8 even when ts is requested, while the movie list starts
        // with the requested extension. The episode call passes none and gets mp4.
        check(XtreamAPI::liveURLs(s, QStringLiteral("7"), {}, QStringLiteral("ts")).first(), "live", "7.m3u8");
        check(XtreamAPI::movieURLs(s, QStringLiteral("9"), QStringLiteral("mkv"), {}).first(), "movie", "9.mkv");
        check(XtreamAPI::episodeURLs(s, QStringLiteral("3"), {}).first(), "series", "3.mp4");
    }

    // What a path segment may hold as it is goes out unescaped: a server that
    // does not decode escapes in paths must still know the account.
    void credentialsWrittenAsTyped_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters, digits and -._~") << "User_01" << "Pa.ss-9~"
                                                  << "http://host:8080/live/User_01/Pa.ss-9~/7.m3u8";
        QTest::newRow("plus signs") << "bo+b" << "pa+ss" << "http://host:8080/live/bo+b/pa+ss/7.m3u8";
        QTest::newRow("other marks a segment may hold")
            << "me@x:1" << "a!$&'()*,;=b" << "http://host:8080/live/me@x:1/a!$&'()*,;=b/7.m3u8";
        // The percent sign needs escaping as well, or a server would read it as the start of an
        // escape. The password a/b?c#d%e f becomes a%2Fb%3Fc%23d%25e%20f, with a blank as %20 and
        // not as a plus sign.
        QTest::newRow("slash, query, fragment, percent, blank")
            << "u" << "a/b?c#d%e f" << "http://host:8080/live/u/a%2Fb%3Fc%23d%25e%20f/7.m3u8";
        QTest::newRow("tab and line break") << "u\t" << "p\n" << "http://host:8080/live/u%09/p%0A/7.m3u8";
        // Each UTF-8 byte gets its own escape in upper-case hex, so ë becomes %C3%AB.
        QTest::newRow("non-ASCII as UTF-8") << "Zoë" << "ü" << "http://host:8080/live/Zo%C3%AB/%C3%BC/7.m3u8";
    }

    void credentialsWrittenAsTyped()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(QString, expected);
        const XtreamSession s = session(QStringLiteral("http://host:8080"), user, pass);
        QCOMPARE(XtreamAPI::liveURLs(s, QStringLiteral("7"), {}, {}).first(), expected);
    }

    // After opening an address on `refused` failed its certificate, what is
    // left of a stream's candidates for the account on `server`.
    void plainAddressesAfterRefusedCertificate_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("expected");
        // A plain http address goes when its host is the refused one, unless the account itself
        // uses http on that host. The https addresses stay, and the order is kept.
        QTest::newRow("https account, its host refused: no plain address there")
            << "https://host" << "host"
            << QStringList{"https://host/a", "http://host/a", "https://host/b", "http://host/b"}
            << QStringList{"https://host/a", "https://host/b"};
        QTest::newRow("http account, its host refused: all stay")
            << "http://host:8080" << "host" << QStringList{"http://host:8080/a", "https://host:8080/a"}
            << QStringList{"http://host:8080/a", "https://host:8080/a"};
        QTest::newRow("http account, a CDN refused: only the CDN's plain twin goes")
            << "http://host:8080" << "cdn"
            << QStringList{"https://cdn/x", "http://cdn/x", "http://host:8080/a", "https://host:8080/a"}
            << QStringList{"https://cdn/x", "http://host:8080/a", "https://host:8080/a"};
        QTest::newRow("https account, a CDN refused: the account's plain twins stay")
            << "https://host" << "cdn" << QStringList{"https://cdn/x", "http://cdn/x", "https://host/a", "http://host/a"}
            << QStringList{"https://cdn/x", "https://host/a", "http://host/a"};
        QTest::newRow("another port of the refused host is that host")
            << "https://host" << "host" << QStringList{"http://host:8080/a", "https://host/a"}
            << QStringList{"https://host/a"};
        QTest::newRow("account typed on port 80 is an http account")
            << "host:80" << "host" << QStringList{"http://host:80/a"} << QStringList{"http://host:80/a"};
        QTest::newRow("account typed without a scheme is an https account")
            << "host:8080" << "host" << QStringList{"https://host:8080/a", "http://host:8080/a"}
            << QStringList{"https://host:8080/a"};
        QTest::newRow("host names and schemes compare case-blind")
            << "https://Host" << "host" << QStringList{"HTTP://HOST/a", "https://host/a"}
            << QStringList{"https://host/a"};
        QTest::newRow("refused host unknown: every plain address but the account's goes")
            << "http://host" << "" << QStringList{"http://cdn/x", "http://host/a", "rtmp://cdn/y"}
            << QStringList{"http://host/a", "rtmp://cdn/y"};
    }

    void plainAddressesAfterRefusedCertificate()
    {
        QFETCH(QString, server);
        QFETCH(QString, refused);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, expected);
        // The account decides which host may keep its http addresses, so that host is worked out
        // from the session first and then handed to the filter.
        const QString clear = XtreamAPI::clearTextHost(session(server));
        QCOMPARE(XtreamAPI::withoutClearText(urls, refused, clear), expected);
    }

    // Demo ids answer with their one sample address, whatever the account.
    void demoIdsGiveOneAddress()
    {
        const XtreamSession s = session(QStringLiteral("http://host:8080"));
        // The direct address and the extension are both ignored for a demo id, and the single
        // result gets no http twin.
        QCOMPARE(XtreamAPI::liveURLs(s, QStringLiteral("demo-live-1"), QStringLiteral("http://x/y"), "ts"),
                 QStringList{"https://demo.example/demo/sample_live_1.mp4"});
        // An empty session is enough, since the address comes from the environment and not from
        // the account.
        QCOMPARE(XtreamAPI::liveURLs(XtreamSession{}, QStringLiteral("demo-live-apple"), {}, {}),
                 QStringList{"https://hls.example/master.m3u8"});
        QCOMPARE(XtreamAPI::movieURLs(s, QStringLiteral("demo-vod-2"), "mkv", {}),
                 QStringList{"https://demo.example/demo/demo_short_2.mp4"});
        QCOMPARE(XtreamAPI::episodeURLs(s, QStringLiteral("demo-ep-4"), {}),
                 QStringList{"https://demo.example/demo/demo_short_4.mp4"});
        // Demo ids are matched with case. Demo-Live-1 is treated as an ordinary id and gets the
        // usual six suffixes in two schemes, 12 URLs.
        QCOMPARE(XtreamAPI::liveURLs(s, QStringLiteral("Demo-Live-1"), {}, "ts").size(), 12);
    }
};

// Supplies main() with a core application, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStreamUrls)
#include "tst_streamurls.moc"
