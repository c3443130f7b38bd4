/*
 * Exercises the provider lookup against a local service run from a script, and the reading of its
 * JSON answer without any network. The lookup tests register an answer for a code through
 * answer(), wait for lookUpProvider with awaitTask and compare the outcome as the single word that
 * describe() makes of it. The parsing tests pass JSON through parse() and compare the resulting
 * fields. The service, the ZLV_CONFIG_BASE variable and the shared HTTP limits outlive a single
 * test, so init() resets the service and a test that changes the variable or the limits puts them
 * back.
 */
#include "awaittask.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "providerconfig.h"
#include "providerreading.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Reduces an outcome to one word, so that a data row can state its expected result as text. A
// failure that carries no AppError becomes "parser", which is what the rows with malformed JSON
// expect.
QString describe(const Outcome<ResellerBranding> &outcome)
{
    if (outcome)
        return QStringLiteral("ok");
    const Failure &failure = outcome.failure();
    // Must come before the switch, which dereferences appError().
    if (!failure.isAppError())
        return QStringLiteral("parser");
    switch (failure.appError()->kind()) {
    case AppError::Kind::needReseller: return QStringLiteral("needReseller");
    case AppError::Kind::invalidReseller: return QStringLiteral("invalidReseller");
    case AppError::Kind::serverNoJSON: return QStringLiteral("serverNoJSON");
    case AppError::Kind::loginConnect: return QStringLiteral("connectionFailed");
    // A kind without a word of its own still gives a text, so the comparison fails with "other"
    // against the expected word.
    default: return QStringLiteral("other");
    }
}

// Supplies the two fallbacks of the parser: the code for an answer without a connection code, and
// "Server" for a host without a name. For example {"dns":"d"} gives the host Server=d and the
// connection code C1.
ResellerBranding parse(const QByteArray &json, const QString &code = QStringLiteral("C1"))
{
    return parseBranding(json, code, QStringLiteral("Server"));
}

} // namespace

// The provider lookup against a local configuration service, and the reading
// of its answer with every alias and fallback.
class TestProviderConfig : public QObject
{
    Q_OBJECT
    KitServer m_service;

    // What the service answers for a code (answer members of serverkit.py).
    bool answer(const QString &code, const QJsonObject &entry)
    {
        // The entry is nested under its code, so answer("X1", {"status": 404}) sends
        // {"answers":{"X1":{"status":404}}}.
        return m_service.set({{"answers", QJsonObject{{code, entry}}}});
    }

private slots:
    void initTestCase()
    {
        // The sandbox comes first because a later test writes the language through SessionStore.
        // The service has to be started before its address is put into the variable.
        StorageSandbox::enter();
        QVERIFY(m_service.start(QStringLiteral("config_server.py")));
        qputenv("ZLV_CONFIG_BASE", m_service.url().toUtf8());
    }
    // Qt Test runs this before each test function and each data row. The request counts of one in
    // request() and none in emptyCodeSendsNothing() depend on the log starting empty.
    void init() { QVERIFY(m_service.reset()); }

    void request()
    {
        // The code holds a plus sign and a space because form decoders commonly read a bare + as a
        // space. Only %2B brings it through unchanged.
        QVERIFY(answer(QStringLiteral("a+b 7"), {{"json", QJsonObject{{"success", 1}, {"name", "Acme"}}}}));
        const auto result = awaitTask(lookUpProvider(QStringLiteral(" \n a+b 7\t")));
        QVERIFY2(result, qPrintable(describe(result)));
        QCOMPARE(result.value().name, QStringLiteral("Acme"));
        QCOMPARE(result.value().connectionCode, QStringLiteral("a+b 7")); // none sent: the code, trimmed
        const QJsonArray log = m_service.requestLog();
        QCOMPARE(log.size(), 1);
        const QJsonObject entry = log.at(0).toObject();
        QCOMPARE(entry[u"path"].toString(), QStringLiteral("/v4/api/reseller-branding"));
        // Compares the raw query before any decoding, so it fixes both the escaping and the order
        // of the parameters: "a+b 7" has to arrive as a%2Bb%207.
        QCOMPARE(entry[u"query"].toString(), QStringLiteral("code=a%2Bb%207&platform=ios"));
        QCOMPARE(entry[u"headers"].toObject()[u"Accept"].toString(), QStringLiteral("application/json"));
    }

    // A code made only of whitespace is empty once trimmed, and the lookup has to fail before it
    // sends anything.
    void emptyCodeSendsNothing()
    {
        QCOMPARE(describe(awaitTask(lookUpProvider(QStringLiteral(" \r\n\t ")))), QStringLiteral("needReseller"));
        QVERIFY(m_service.requestLog().isEmpty());
    }

    // The first rows settle which values of "success" count as yes: the number 1 however it is
    // written, true, and the text "1". The other values tried, and a missing member, make the code
    // invalid. The later rows cover statuses, bodies that are not JSON objects, and transport
    // failures.
    void answers_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("expected");
        const QJsonObject named{{"name", "Acme"}};
        auto success = [&](QJsonValue value) {
            QJsonObject body = named;
            body[QStringLiteral("success")] = value;
            return QJsonObject{{"json", body}};
        };
        QTest::newRow("success number 1") << success(1) << "ok";
        QTest::newRow("success true") << success(true) << "ok";
        QTest::newRow("success text 1") << success("1") << "ok";
        // Given as literal text because Qt writes a whole double as 1, which would lose the form
        // under test.
        QTest::newRow("success 1.0") << QJsonObject{{"body", R"({"success":1.0})"}} << "ok";
        QTest::newRow("success text true") << success("true") << "invalidReseller";
        QTest::newRow("success text with space") << success(" 1") << "invalidReseller";
        QTest::newRow("success 0") << success(0) << "invalidReseller";
        QTest::newRow("success false") << success(false) << "invalidReseller";
        QTest::newRow("success null") << success(QJsonValue()) << "invalidReseller";
        QTest::newRow("success in an array") << success(QJsonArray{1}) << "invalidReseller";
        QTest::newRow("success absent") << QJsonObject{{"json", named}} << "invalidReseller";
        QTest::newRow("404 with JSON, status ignored")
            << QJsonObject{{"status", 404}, {"json", QJsonObject{{"success", 1}}}} << "ok";
        QTest::newRow("404 with JSON failure")
            << QJsonObject{{"status", 404}, {"json", QJsonObject{{"success", 0}, {"message", "no"}}}} << "invalidReseller";
        // Qt reports these statuses as errors of their own kind; a JSON body
        // still counts. An error status over anything else is an error page (a
        // failing service, a captive portal): nothing was said about the code.
        for (int status : {400, 407, 418}) {
            const QByteArray name = QByteArray::number(status);
            QTest::newRow(name + " with JSON success")
                << QJsonObject{{"status", status}, {"json", QJsonObject{{"success", 1}, {"name", "Acme"}}}} << "ok";
            // An array is still JSON, so the result speaks about its shape and not about the
            // connection, even under an error status.
            QTest::newRow(name + " with a JSON array")
                << QJsonObject{{"status", status}, {"json", QJsonArray{QJsonObject{{"success", 1}}}}} << "serverNoJSON";
            QTest::newRow(name + " with HTML")
                << QJsonObject{{"status", status}, {"body", "<html>teapot</html>"}} << "connectionFailed";
        }
        QTest::newRow("500 with HTML") << QJsonObject{{"status", 500}, {"body", "<html>oops</html>"}}
                                       << "connectionFailed";
        QTest::newRow("502 with nothing") << QJsonObject{{"status", 502}} << "connectionFailed";
        QTest::newRow("511 portal page")
            << QJsonObject{{"status", 511}, {"body", "<html>Log in to the network</html>"}, {"content_type", "text/html"}}
            << "connectionFailed";
        // No error status is set here, and that alone changes the result: the same kind of page
        // under 500 or 511 is a connection failure, here it is a parser failure.
        QTest::newRow("HTML page") << QJsonObject{{"body", "<!DOCTYPE html><html></html>"}, {"content_type", "text/html"}}
                                   << "parser";
        QTest::newRow("bare word") << QJsonObject{{"body", "ok"}} << "parser";
        // Quoted text is valid JSON of the wrong shape, while the bare word above is no JSON at
        // all; hence the different results.
        QTest::newRow("bare quoted text") << QJsonObject{{"body", "\"ok\""}} << "serverNoJSON";
        QTest::newRow("array") << QJsonObject{{"json", QJsonArray{QJsonObject{{"success", 1}}}}} << "serverNoJSON";
        QTest::newRow("number") << QJsonObject{{"body", "1"}} << "serverNoJSON";
        QTest::newRow("truncated") << QJsonObject{{"body", "{\"success\":1,\"name\":\"Ac"}} << "parser";
        // The bytes ED A0 80 would encode a surrogate, which UTF-8 forbids. They go as base64
        // because a JSON string cannot carry them.
        QTest::newRow("invalid UTF-8")
            << QJsonObject{{"body_b64", QString::fromLatin1(QByteArray("{\"success\":1,\"name\":\"\xed\xa0\x80\"}").toBase64())}}
            << "parser";
        QTest::newRow("dropped connection") << QJsonObject{{"close", true}} << "connectionFailed";
        QTest::newRow("gzip") << QJsonObject{{"json", QJsonObject{{"success", "1"}}}, {"gzip", true}} << "ok";
    }
    void answers()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, expected);
        // The QFETCH variable hides the member function of the same name, so the call needs
        // this->.
        QVERIFY(this->answer(QStringLiteral("X1"), answer));
        QCOMPARE(describe(awaitTask(lookUpProvider(QStringLiteral("X1")))), expected);
    }

    void lookupHasOneDeadline_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        // The long name keeps the body from being complete before the deadline.
        const QJsonObject found{{"success", 1}, {"name", QString(300, u'A')}};
        QTest::newRow("answer trickles") << QJsonObject{{"json", found}, {"drip", QJsonArray{1, 0.2}}};
        QTest::newRow("answer stalls") << QJsonObject{{"json", found}, {"stall_after", 5}};
    }

    // The lookup ends at its own deadline whatever each read waits, and a
    // service that never finished answering is a connection failure, not a
    // verdict on the code.
    void lookupHasOneDeadline()
    {
        QFETCH(QJsonObject, answer);
        QVERIFY(this->answer(QStringLiteral("X1"), answer));
        // The limits belong to the shared instance that other tests use too, so the old ones are
        // kept for restoring.
        const IptvHTTP::Limits before = IptvHTTP::shared().limits();
        IptvHTTP::Limits limits = before;
        // The limits of 5 and 10 seconds lie far above the 1.5 seconds of the whole lookup, so
        // that only lookupTotal can end it in time.
        limits.configIdle = 5s;
        limits.configTotal = 10s;
        limits.lookupTotal = 1500ms;
        IptvHTTP::shared().setLimits(limits);
        QElapsedTimer clock;
        clock.start();
        const QString outcome = describe(awaitTask(lookUpProvider(QStringLiteral("X1"))));
        const qint64 took = clock.elapsed();
        // Restored before the checks, since a failing QCOMPARE returns at once and would leave the
        // short limits to later tests.
        IptvHTTP::shared().setLimits(before);
        QCOMPARE(outcome, QStringLiteral("connectionFailed"));
        // 4.5 seconds leaves a slow machine 3 seconds of slack and still lies below the 5 second
        // idle limit, so a lookup ended by that limit fails here.
        QVERIFY2(took < 4500, qPrintable(QString::number(took)));
    }

    void unknownCodeAndDeadService()
    {
        QCOMPARE(describe(awaitTask(lookUpProvider(QStringLiteral("nobody")))), QStringLiteral("invalidReseller"));
        // Listening for a moment gets a free port from the system, and closing leaves nobody on
        // it, so the connection is refused. The port is read before close() because serverPort()
        // is 0 afterwards.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        qputenv("ZLV_CONFIG_BASE", QStringLiteral("http://127.0.0.1:%1").arg(gone.serverPort()).toUtf8());
        gone.close();
        QCOMPARE(describe(awaitTask(lookUpProvider(QStringLiteral("X1")))), QStringLiteral("connectionFailed"));
        // A space in the host makes the URL invalid. The lookup reports that as an invalid code,
        // not as a failed connection.
        qputenv("ZLV_CONFIG_BASE", "http://bad host");
        QCOMPARE(describe(awaitTask(lookUpProvider(QStringLiteral("X1")))), QStringLiteral("invalidReseller"));
        // Later tests look up providers again and need the running service.
        qputenv("ZLV_CONFIG_BASE", m_service.url().toUtf8());
    }

    void fullAnswer()
    {
        QFile fixture(QStringLiteral(ZLV_TEST_DATA_DIR "/config/branding-full.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const ResellerBranding b = parse(fixture.readAll());
        QCOMPARE(b.name, QStringLiteral("Acme TV"));
        QCOMPARE(b.logo, QStringLiteral("http://l/s.png"));
        QCOMPARE(b.splashLogo, QStringLiteral("http://l/s.png"));
        QCOMPARE(b.connectionCode, QStringLiteral("77"));
        QCOMPARE(b.dns, QStringLiteral("http://top:8080"));
        QCOMPARE(b.info, QStringLiteral("Hello"));
        // The order of the hosts is kept. The second one shows the fallback name, and an address
        // without a scheme is taken as it stands.
        const QList<ResellerHost> hosts{{QStringLiteral("Uno"), QStringLiteral("http://u1")},
                                        {QStringLiteral("Server"), QStringLiteral("h2")},
                                        {QStringLiteral("Cuatro"), QStringLiteral("d4")}};
        QCOMPARE(b.hosts, hosts);
        QVERIFY(b.multiProfile);
        QCOMPARE(b.uiTheme, UITheme::movie);
        // A poster needs only its image; a missing title or rating stays empty.
        const QList<UiPoster> posters{{QStringLiteral("http://p/1.jpg"), {}, {}},
                                      {QStringLiteral("http://p/2.jpg"), QStringLiteral("Two"), {}},
                                      {QStringLiteral("\n"), {}, {}}, // line breaks are not trimmed here
                                      {QStringLiteral("http://p/3.jpg"), {}, QStringLiteral("8.5")}};
        QCOMPARE(b.uiPosters, posters);
        const ResellerLinks links{QStringLiteral("600"), QStringLiteral("a@b.c"), QStringLiteral("w"),
                                  QStringLiteral("P"), QStringLiteral("+34 600"), QStringLiteral("@acme")};
        QCOMPARE(b.links, links);
    }

    // The theme column holds the enum as a number: 0 is the default, 1 is movie and 2 is portal.
    void fallbacks_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("hosts");  // "name=dns;..."
        QTest::addColumn<bool>("multiProfile");
        QTest::addColumn<int>("theme");
        QTest::newRow("dns and name, no hosts") << QByteArray(R"({"dns":"d","name":"Acme"})") << "Acme=d" << false << 0;
        QTest::newRow("dns without name") << QByteArray(R"({"dns":"d"})") << "Server=d" << false << 0;
        QTest::newRow("neither hosts nor dns") << QByteArray(R"({"name":"Acme"})") << "" << false << 0;
        // A host without dns is dropped. That leaves the list empty, so the top-level dns supplies
        // the only host, just as when there is no list.
        QTest::newRow("hosts all unusable, dns") << QByteArray(R"({"dns":"d","hosts":[{"name":"x"}]})") << "Server=d"
                                                 << false << 0;
        // An object in place of the list counts as no hosts, and its inner dns is not picked up.
        QTest::newRow("hosts not an array") << QByteArray(R"({"hosts":{"dns":"h"}})") << "" << false << 0;
        QTest::newRow("multi_profile only in features")
            << QByteArray(R"({"features":{"multi_profile":1}})") << "" << true << 0;
        // Either place can switch the option on; a false in features does not veto a yes at the
        // top.
        QTest::newRow("multi_profile false in features, yes at top")
            << QByteArray(R"({"features":{"multi_profile":false},"multi_profile":"yes"})") << "" << true << 0;
        // An empty theme at the top counts as absent, and the name is matched without regard to
        // case.
        QTest::newRow("theme empty at top, Portal in features")
            << QByteArray(R"({"ui_theme":"","features":{"ui_theme":"Portal"}})") << "" << false << 2;
        QTest::newRow("theme at top wins") << QByteArray(R"({"ui_theme":"movie","features":{"ui_theme":"portal"}})")
                                           << "" << false << 1;
        QTest::newRow("features not an object") << QByteArray(R"({"features":"portal","ui_theme":null})") << "" << false
                                                << 0;
        QTest::newRow("unknown theme") << QByteArray(R"({"ui_theme":"movies"})") << "" << false << 0;
    }
    void fallbacks()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, hosts);
        QFETCH(bool, multiProfile);
        QFETCH(int, theme);
        const ResellerBranding b = parse(json);
        QStringList got;
        for (const ResellerHost &host : b.hosts)
            got.append(host.name + u'=' + host.dns);
        QCOMPARE(got.join(u';'), hosts);
        QCOMPARE(b.multiProfile, multiProfile);
        QCOMPARE(int(b.uiTheme), theme);
        // None of the rows sends a connection code, so each one falls back to the code given to
        // parse().
        QCOMPARE(b.connectionCode, QStringLiteral("C1"));
    }

    // A member of the wrong type costs only itself: it reads as empty and the parse still returns
    // a result.
    void oddShapesReadAsEmpty()
    {
        const ResellerBranding b = parse(R"({"links":"call us","ui_posters":"x","name":["A"],"logo":{"u":1}})");
        QCOMPARE(b.links, ResellerLinks{});
        QVERIFY(b.uiPosters.isEmpty());
        QVERIFY(b.name.isEmpty());
        QVERIFY(b.logo.isEmpty());
    }

    void unnamedServerUsesTranslation()
    {
        const QJsonObject body{{"success", 1}, {"hosts", QJsonArray{QJsonObject{{"dns", "h"}}}}};
        QVERIFY(answer(QStringLiteral("T"), {{"json", body}}));
        // Set explicitly so that the result does not depend on the language of the machine. The
        // same answer is then read in two languages, which shows that the fallback name is chosen
        // at each lookup.
        SessionStore::setLanguage(QStringLiteral("en"));
        const auto result = awaitTask(lookUpProvider(QStringLiteral("T")));
        QVERIFY(result);
        // value(0) gives an empty host for an empty list, so a missing host fails the comparison
        // and does not assert.
        QCOMPARE(result.value().hosts.value(0).name, QStringLiteral("Server"));
        SessionStore::setLanguage(QStringLiteral("es"));
        QCOMPARE(awaitTask(lookUpProvider(QStringLiteral("T"))).value().hosts.value(0).name, QStringLiteral("Servidor"));
    }
};

// The lookups need an event loop but no display. The moc output is included because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestProviderConfig)
#include "tst_providerconfig.moc"
