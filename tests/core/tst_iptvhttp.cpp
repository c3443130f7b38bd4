/*
 * Sends requests through the shared IptvHTTP client to scripted local servers and checks what
 * comes back. A test adds rules that say how m_server answers a path, calls getData() or
 * getJSONData(), and may then read the server's log to see what was really requested.
 * initTestCase() starts the servers and installs the trusted certificates before the client is
 * first used. init() then restores default limits and a blank m_server before each test and data
 * row, because the client, its limits and the TLS default are shared by the whole process.
 */
#include "iptvhttp.h"
#include "jsondom.h"
#include "kitserver.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "awaittask.h"

using namespace std::chrono_literals;
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// "ok:<body>" or the AppError kind of a result.
QString describe(const Result<QByteArray> &result)
{
    if (result)
        return QStringLiteral("ok:") + QString::fromUtf8(result.value());
    switch (result.error().kind()) {
    case AppError::Kind::loginIncorrect: return QStringLiteral("loginIncorrect");
    case AppError::Kind::loginConnect: return QStringLiteral("loginConnect");
    case AppError::Kind::invalidReseller: return QStringLiteral("invalidReseller");
    // No expected text in the tests is "other", so an error kind they do not foresee fails the
    // comparison.
    default: return QStringLiteral("other");
    }
}

QString getData(const QString &url)
{
    return describe(awaitTask(IptvHTTP::shared().getData(QUrl(url))));
}

QString getJSONData(const QString &url)
{
    // The outcome of this call sits in the body member, so both helpers can be compared with the
    // same texts.
    return describe(awaitTask(IptvHTTP::shared().getJSONData(QUrl(url))).body);
}

} // namespace

// The HTTP client against a real local server: status mapping, headers, TLS,
// redirects and the waiting bounds.
class TestIptvHttp : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    KitServer m_server;    // http and https, certificate trusted by the tests
    KitServer m_wrongName; // https, trusted certificate made for another name
    KitServer m_untrusted; // https, certificate nobody trusts
    QSslConfiguration m_originalTls;

private slots:
    void initTestCase()
    {
        // Kept before anything is changed, because the default configuration is process-wide and
        // cleanupTestCase() has to put it back.
        m_originalTls = QSslConfiguration::defaultConfiguration();
        const QString good = makeTlsDir(m_dir.path(), QStringLiteral("IP:127.0.0.1"));
        const QString wrong = makeTlsDir(m_dir.path(), QStringLiteral("DNS:localhost"));
        // This certificate carries the right address but is not among those added below, so its
        // server fails on trust and not on the name.
        const QString stranger = makeTlsDir(m_dir.path() + QStringLiteral("/other"), QStringLiteral("IP:127.0.0.1"));
        QVERIFY(!good.isEmpty() && !wrong.isEmpty() && !stranger.isEmpty());
        QVERIFY(m_server.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--tls-dir"), good}));
        QVERIFY(m_wrongName.start(QStringLiteral("xtream_server.py"),
                                  {QStringLiteral("--tls-dir"), wrong, QStringLiteral("--schemes"), QStringLiteral("https")}));
        QVERIFY(m_untrusted.start(QStringLiteral("xtream_server.py"),
                                  {QStringLiteral("--tls-dir"), stranger, QStringLiteral("--schemes"), QStringLiteral("https")}));
        QSslConfiguration tls = m_originalTls;
        tls.addCaCertificates(good + QStringLiteral("/cert.pem"));
        // The certificate made for localhost is trusted too, so a refusal of m_wrongName can only
        // come from the name.
        tls.addCaCertificates(wrong + QStringLiteral("/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    void cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(m_originalTls); }
    void init()
    {
        // Limits set by one test would otherwise stay on the shared client, and the short bounds
        // of waitingBounds() could cut answers in later tests.
        IptvHTTP::shared().setLimits({});
        // The log starts empty, so its first entry belongs to the running test; providerHeaders()
        // and configurationGet() read entry 0.
        QVERIFY(m_server.reset());
    }

    void statusMapping_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::addColumn<QString>("expected");
        QTest::newRow("200 body") << QJsonObject{{"body", "hello"}} << "ok:hello";
        QTest::newRow("204 empty") << QJsonObject{{"status", 204}} << "ok:";
        // Success is the class of 2xx codes and not 200 alone: 204 yields an empty body, and the
        // unassigned 299 still yields its own.
        QTest::newRow("299 body") << QJsonObject{{"status", 299}, {"body", "odd"}} << "ok:odd";
        QTest::newRow("401") << QJsonObject{{"status", 401}, {"body", "{}"}} << "loginIncorrect";
        QTest::newRow("403") << QJsonObject{{"status", 403}} << "loginIncorrect";
        // A JSON body does not rescue an error status in getData(); configurationGet() shows the
        // other call accepting a 404.
        QTest::newRow("404 with JSON") << QJsonObject{{"status", 404}, {"json", QJsonArray()}} << "loginConnect";
        QTest::newRow("500") << QJsonObject{{"status", 500}, {"body", "boom"}} << "loginConnect";
        QTest::newRow("302 followed") << QJsonObject{{"redirect", "/moved"}} << "ok:moved";
        QTest::newRow("gzip decoded") << QJsonObject{{"body", "[1,2,3]"}, {"gzip", true}} << "ok:[1,2,3]";
        // No status arrives here at all, and the result is the same as for a 404 or 500. Only the
        // 401 and 403 rows give loginIncorrect.
        QTest::newRow("dropped connection") << QJsonObject{{"close", true}} << "loginConnect";
    }
    void statusMapping()
    {
        QFETCH(QJsonObject, rule);
        QFETCH(QString, expected);
        // Rows leave the path out, so it is filled in here. /moved is added for each row, although
        // only the redirect row goes there.
        rule[QStringLiteral("path")] = QStringLiteral("/x");
        QVERIFY(m_server.addRule(rule));
        QVERIFY(m_server.addRule({{"path", "/moved"}, {"body", "moved"}}));
        QCOMPARE(getData(m_server.url() + QStringLiteral("/x")), expected);
    }

    // A large answer arrives in one buffer that the JSON reader can parse in place.
    void largeBodyKeepsParserPadding()
    {
        QVERIFY(m_server.addRule({{"path", "/big"}, {"prefix", "["}, {"body", "{\"stream_id\":1},"}, {"repeat", 300000},
                                  {"suffix", "{}]"}}));
        auto body = awaitTask(IptvHTTP::shared().getData(QUrl(m_server.url() + QStringLiteral("/big"))));
        QVERIFY(body);
        // One opening bracket, 300000 records of 16 bytes and three closing bytes make 4800004.
        QCOMPARE(body.value().size(), qsizetype(1 + 16 * 300000 + 3));
        // simdjson may read up to SIMDJSON_PADDING bytes past the end of its input; without this
        // spare capacity the answer would have to be copied before parsing.
        QVERIFY(body.value().data_ptr().freeSpaceAtEnd() >= qsizetype(simdjson::SIMDJSON_PADDING));
        // The suffix puts an empty object after the last comma, hence 300001; without it the
        // trailing comma would make the array malformed.
        QCOMPARE(jsonObjects(body.value()).value().objects.size(), size_t(300001));
    }

    void providerHeaders()
    {
        QCOMPARE(getData(m_server.url() + QStringLiteral("/x?a=1")), QStringLiteral("loginConnect")); // default 404
        const QJsonObject headers = m_server.requestLog().at(0)[QStringLiteral("headers")].toObject();
        QCOMPARE(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json,*/*"));
        QCOMPARE(headers.value(QStringLiteral("User-Agent")).toString(), QStringLiteral("Zelvane/1.0 (Apple)"));
    }

    void unreachable()
    {
        QTcpServer gone; // a port that nobody listens on any more
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        // The port has to be read before close(), because a server that is not listening reports
        // port 0.
        const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(gone.serverPort());
        gone.close();
        QCOMPARE(getData(url), QStringLiteral("loginConnect"));
        QCOMPARE(getJSONData(url), QStringLiteral("loginConnect"));
        // The top-level domain "invalid" is reserved and does not resolve, so this covers a failed
        // name lookup, while the calls above cover a refused connection.
        QCOMPARE(getData(QStringLiteral("http://no-such-host.invalid/x")), QStringLiteral("loginConnect"));
    }

    void tls()
    {
        QVERIFY(m_server.addRule({{"path", "/x"}, {"body", "secret"}}));
        QCOMPARE(getData(m_server.url(QStringLiteral("https")) + QStringLiteral("/x")), QStringLiteral("ok:secret"));
        QCOMPARE(getData(m_wrongName.url(QStringLiteral("https")) + QStringLiteral("/x")), QStringLiteral("loginConnect"));
        QCOMPARE(getData(m_untrusted.url(QStringLiteral("https")) + QStringLiteral("/x")), QStringLiteral("loginConnect"));
        QCOMPARE(getJSONData(m_untrusted.url(QStringLiteral("https")) + QStringLiteral("/x")),
                 QStringLiteral("loginConnect"));
        // Empty logs show that the connection was given up before a request was sent, so neither
        // path nor headers reached these servers.
        QVERIFY(m_wrongName.requestLog().isEmpty());
        QVERIFY(m_untrusted.requestLog().isEmpty());
    }

    // A redirect may stay on https or go up from http, never down to http.
    void redirectNeverDowngrades()
    {
        QVERIFY(m_server.addRule({{"path", "/down"}, {"redirect", m_server.url() + QStringLiteral("/landing")}}));
        QVERIFY(m_server.addRule({{"path", "/up"}, {"redirect", m_server.url(QStringLiteral("https")) + QStringLiteral("/landing")}}));
        QVERIFY(m_server.addRule({{"path", "/landing"}, {"body", "landed"}}));
        QCOMPARE(getData(m_server.url(QStringLiteral("https")) + QStringLiteral("/down")), QStringLiteral("loginConnect"));
        // Read before the next call, which would add a second entry. Only the https request is
        // listed, so the client refused the redirect without asking for /landing over http.
        QCOMPARE(m_server.attempts(), QStringList{QStringLiteral("https /down")});
        QCOMPARE(getJSONData(m_server.url(QStringLiteral("https")) + QStringLiteral("/down")),
                 QStringLiteral("loginConnect"));
        QCOMPARE(getData(m_server.url() + QStringLiteral("/up")), QStringLiteral("ok:landed"));
    }

    void waitingBounds_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::newRow("slow headers") << QJsonObject{{"delay", 30}, {"body", "late"}};
        QTest::newRow("body stalls") << QJsonObject{{"body", QString(200, u'x')}, {"stall_after", 10}};
        // Bytes keep arriving in small steps, so the idle bound alone might not fire; the total
        // bound has to end this answer.
        QTest::newRow("body trickles") << QJsonObject{{"body", QString(200, u'x')}, {"drip", QJsonArray{1, 0.1}}};
        QTest::newRow("body never ends") << QJsonObject{{"endless", true}};
    }
    void waitingBounds()
    {
        QFETCH(QJsonObject, rule);
        rule[QStringLiteral("path")] = QStringLiteral("/x");
        QVERIFY(m_server.addRule(rule));
        IptvHTTP::Limits limits;
        // The provider bounds govern getData() and the config bounds getJSONData(). Both pairs are
        // set alike so that one rule can test both calls.
        limits.providerIdle = 500ms;
        limits.providerTotal = 1200ms;
        limits.configIdle = 500ms;
        limits.configTotal = 1200ms;
        limits.maxBodyBytes = 4 << 20;
        IptvHTTP::shared().setLimits(limits);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(getData(m_server.url() + QStringLiteral("/x")), QStringLiteral("loginConnect"));
        QCOMPARE(getJSONData(m_server.url() + QStringLiteral("/x")), QStringLiteral("loginConnect"));
        // Two calls of at most about 1.2 s each take 2.4 s together; 9 s leaves room for a slow
        // machine. The measured time is printed on failure.
        QVERIFY2(clock.elapsed() < 9000, qPrintable(QString::number(clock.elapsed())));
    }

    // Answers that never end, on both schemes at once, are cut by the bounds and
    // leave the session free: the next requests on it are answered.
    void endlessAnswersLeaveSessionUsable()
    {
        QVERIFY(m_server.addRule({{"path", "/endless"}, {"endless", true}}));
        QVERIFY(m_server.addRule({{"path", "/x"}, {"body", "fine"}}));
        IptvHTTP::Limits limits;
        limits.providerIdle = 5s;
        limits.providerTotal = 10s;
        limits.maxBodyBytes = 4 << 20;
        IptvHTTP::shared().setLimits(limits);
        // All four requests, two for each scheme, are started before the first is awaited, so they
        // are in flight together.
        std::vector<QCoro::Task<Result<QByteArray>>> endless;
        for (const QString scheme : {QStringLiteral("https"), QStringLiteral("http")}) {
            for (int i = 0; i < 2; ++i)
                endless.push_back(IptvHTTP::shared().getData(QUrl(m_server.url(scheme) + QStringLiteral("/endless"))));
        }
        for (auto &task : endless)
            QCOMPARE(describe(awaitTask(std::move(task))), QStringLiteral("loginConnect"));
        QCOMPARE(getData(m_server.url(QStringLiteral("https")) + QStringLiteral("/x")), QStringLiteral("ok:fine"));
        QCOMPARE(getData(m_server.url() + QStringLiteral("/x")), QStringLiteral("ok:fine"));
    }

    // Answers in flight share one bound on the bytes held, far below the sum of
    // their own: endless answers fail near it, the largest first, while a real
    // answer that arrives meanwhile still succeeds.
    void answersInFlightShareOneBound()
    {
        QVERIFY(m_server.addRule({{"path", "/endless"}, {"endless", true}}));
        // The 2 MiB list is sent in eight pieces of 256 KiB, so that it is still arriving while
        // the endless answers grow.
        QVERIFY(m_server.addRule(
            {{"path", "/list"}, {"body", QString(2 << 20, u'x')}, {"drip", QJsonArray{256 << 10, 0.05}}}));
        IptvHTTP::Limits limits;
        limits.providerIdle = 10s;
        limits.providerTotal = 30s;
        limits.maxBodyBytes = 96 << 20;
        // Under 96 MiB each, four answers could hold 384 MiB, so only this shared bound of 12 MiB
        // can keep the total low. The list needs just 2 MiB of it.
        limits.maxBytesInFlight = 12 << 20;
        IptvHTTP::shared().setLimits(limits);
        std::vector<QCoro::Task<Result<QByteArray>>> endless;
        for (int i = 0; i < 3; ++i)
            endless.push_back(IptvHTTP::shared().getData(QUrl(m_server.url() + QStringLiteral("/endless"))));
        auto list = IptvHTTP::shared().getData(QUrl(m_server.url() + QStringLiteral("/list")));
        for (auto &task : endless)
            QCOMPARE(describe(awaitTask(std::move(task))), QStringLiteral("loginConnect"));
        // Awaited only after the endless answers have failed; the size below proves that the list
        // came through whole.
        const auto body = awaitTask(std::move(list));
        QVERIFY(body);
        QCOMPARE(body.value().size(), 2 << 20);

        // What the server wrote includes the sockets' own buffers; without the
        // shared bound each endless answer alone would reach 96 MiB.
        qint64 sent = 0;
        const auto allEnded = [&] {
            // The lambda runs again on each retry, so the sum has to start from zero or earlier
            // rounds would be added in.
            sent = 0;
            int ended = 0;
            for (const QJsonValue entry : m_server.requestLog()) {
                // An endless answer counts as ended only when its entry carries a sent total, so
                // the sum is complete once three are found.
                if (entry[u"path"].toString() == u"/endless" && entry.toObject().contains(u"sent")) {
                    ++ended;
                    sent += entry[u"sent"].toInteger();
                }
            }
            return ended == 3;
        };
        // The client can give up before the server notices the closed sockets and completes its
        // log, so the log is polled for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 20000);
        QVERIFY2(sent < (96 << 20), qPrintable(QString::number(sent)));
    }

    void configurationGet()
    {
        QVERIFY(m_server.addRule({{"path", "/c"}, {"status", 404}, {"json", QJsonObject{{"success", 0}}}}));
        // Unlike getData(), this call hands over the body of a 404. The space after the colon is
        // how the server writes JSON, and the bytes come back as sent.
        QCOMPARE(getJSONData(m_server.url() + QStringLiteral("/c")), QStringLiteral(R"(ok:{"success": 0})"));
        const QJsonObject headers = m_server.requestLog().at(0)[QStringLiteral("headers")].toObject();
        QCOMPARE(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json"));
        // The provider's User-Agent belongs to getData(); the configuration request must not carry
        // it.
        QVERIFY(!headers.value(QStringLiteral("User-Agent")).toString().contains(QStringLiteral("Zelvane")));
    }
};

QTEST_GUILESS_MAIN(TestIptvHttp)
#include "tst_iptvhttp.moc"
