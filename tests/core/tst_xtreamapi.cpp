/*
 * Drives XtreamAPI over real sockets against local KitServer processes and checks both what it
 * returns and which requests it sent. initTestCase() starts the servers and installs the trusted
 * certificates, and init() then restores short limits and a fresh m_server before each data row. A
 * test usually adds rules that override the catalogue answers, awaits one call, and compares the
 * outcome with the server's request log. The network limits and the default TLS configuration are
 * shared by the whole process, so a test that changes them affects whatever runs next until they
 * are set again.
 */
#include "awaittask.h"
#include "demodata.h"
#include "iptvhttp.h"
#include "jsondom.h"
#include "kitserver.h"
#include "testrecords.h"
#include "xtreamapi.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
Q_DECLARE_METATYPE(QJsonArray)

namespace {

// Blanks at both ends show that a password is not trimmed, and the signs between them have a
// meaning of their own in a query string, so a missed escape changes what the server decodes.
const QString kPassword = QStringLiteral(" p+ss &=?% word ");

// Turns a failure into a word that data tables can hold. "parser" stands for whatever is not an
// AppError, and kinds without a case of their own fall into "other", so a row that expects a new
// kind needs a new case here first.
QString describe(const Failure &failure)
{
    if (!failure.isAppError())
        return QStringLiteral("parser");
    switch (failure.appError()->kind()) {
    case AppError::Kind::loginIncorrect: return QStringLiteral("loginIncorrect");
    case AppError::Kind::loginConnect: return QStringLiteral("loginConnect");
    case AppError::Kind::serverNoJSON: return QStringLiteral("serverNoJSON");
    default: return QStringLiteral("other");
    }
}

// Lets a table name success and failure in one column: "ok" for a value, otherwise the word for
// the failure.
template <typename T>
QString describe(const Outcome<T> &outcome)
{
    return outcome ? QStringLiteral("ok") : describe(outcome.failure());
}

// The length of a list, or the failure: a failed load reads as a mismatch, not a throw.
template <typename T>
QString countOf(const Outcome<QList<T>> &outcome)
{
    return outcome ? QString::number(outcome.value().size()) : describe(outcome.failure());
}

} // namespace

// Sign-in and the six lists against a local Xtream server that speaks http and
// https on one port: the order of attempts, the path fallback, the reading of
// every record and the failures of bad answers.
class TestXtreamApi : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Used by most tests. init() resets it before each row, so request counts start from nothing;
    // the other servers are reset by the tests that use them.
    KitServer m_server;
    KitServer m_untrusted; // http and https, certificate nobody trusts
    KitServer m_wrongName; // http and https, trusted certificate made for another name
    KitServer m_plain;     // plain http only
    // Holds the process-wide TLS default, which cleanupTestCase() puts back.
    QSslConfiguration m_originalTls;

    XtreamSession session(const QString &user = QStringLiteral("ana"), const QString &password = kPassword) const
    {
        // normalised to https://, so http is the twin
        return TestRecords::session(m_server.hostPort(), user, password);
    }

private slots:
    // Runs once before the tests; if a QVERIFY fails here, Qt Test runs none of them. The TLS
    // default is saved first, so cleanupTestCase() has a real value to restore even when a server
    // does not start.
    void initTestCase()
    {
        m_originalTls = QSslConfiguration::defaultConfiguration();
        const QString tls = makeTlsDir(m_dir.path());
        QVERIFY(!tls.isEmpty());
        QVERIFY(m_server.start(QStringLiteral("xtream_server.py"),
                               {QStringLiteral("--tls-dir"), tls, QStringLiteral("--catalog"),
                                QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/catalog.json")}));
        const QStringList catalog{QStringLiteral("--catalog"),
                                  QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/catalog.json")};
        const QString untrusted = makeTlsDir(m_dir.filePath(QStringLiteral("untrusted")));
        const QString wrongName =
            makeTlsDir(m_dir.filePath(QStringLiteral("other-name")), QStringLiteral("DNS:localhost"));
        QVERIFY(!untrusted.isEmpty() && !wrongName.isEmpty());
        const QString tlsDir = QStringLiteral("--tls-dir");
        QVERIFY(m_untrusted.start(QStringLiteral("xtream_server.py"), QStringList{tlsDir, untrusted} + catalog));
        QVERIFY(m_wrongName.start(QStringLiteral("xtream_server.py"), QStringList{tlsDir, wrongName} + catalog));
        QVERIFY(m_plain.start(QStringLiteral("xtream_server.py"), catalog));
        // Starts from a copy of the original configuration and adds two certificates. The one in
        // the "untrusted" directory is left out on purpose: the self-signed rows need it to stay
        // unknown.
        QSslConfiguration trusted = m_originalTls;
        trusted.addCaCertificates(tls + QStringLiteral("/cert.pem"));
        // With this certificate trusted, the name it was made for is the one thing left to refuse,
        // so the "certificate for another name" row tests the name check and not the missing
        // trust.
        trusted.addCaCertificates(wrongName + QStringLiteral("/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(trusted);
    }
    void cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(m_originalTls); }
    // Qt Test calls this before each test function and each data row. It builds the limits from a
    // default-constructed object instead of editing the shared ones, so the values
    // signInHasOneDeadline() sets, signInTotal included, do not reach the next row.
    void init()
    {
        IptvHTTP::Limits limits;
        // Short enough for stalled answers to cost little, long enough for a busy machine.
        limits.providerIdle = 2500ms;
        limits.providerTotal = 8s;
        // 8 << 20 is 8388608 bytes. The large list in listAnswers_data() unpacks to about 2.2
        // million bytes and stays below it.
        limits.maxBodyBytes = 8 << 20;
        IptvHTTP::shared().setLimits(limits);
        QVERIFY(m_server.reset());
    }

    // The plain case: the first attempt succeeds, so the log must hold one https request to
    // /player_api.php and nothing else.
    void signIn()
    {
        // The user name is typed with a tab and blanks around it and must arrive as "ana", while
        // the password keeps its outer blanks.
        const auto result = awaitTask(XtreamAPI::login(m_server.hostPort(), QStringLiteral(" \tana "), kPassword));
        QVERIFY2(result, qPrintable(describe(result)));
        const XtreamSession &s = result.value();
        // The session stores the base address with its scheme but without the API path, since
        // later requests append a path of their own.
        QCOMPARE(s.server, QStringLiteral("https://") + m_server.hostPort());
        QCOMPARE(s.username, QStringLiteral("ana"));
        QCOMPARE(s.password, kPassword);
        QCOMPARE(s.displayName, QStringLiteral("ana"));
        QCOMPARE(s.status, QStringLiteral("Active"));
        QCOMPARE(s.expDate, QStringLiteral("1893456000"));
        QCOMPARE(s.maxConnections, QStringLiteral("2"));
        QCOMPARE(s.activeCons, QStringLiteral("0"));
        QCOMPARE(s.isTrial, QStringLiteral("0"));
        QCOMPARE(s.createdAt, QStringLiteral("1700000000"));
        QCOMPARE(s.timezone, QStringLiteral("Europe/Madrid"));

        const QJsonArray log = m_server.requestLog();
        QCOMPARE(log.size(), 1);
        const QJsonObject entry = log.at(0).toObject();
        QCOMPARE(entry[u"scheme"].toString(), QStringLiteral("https"));
        QCOMPARE(entry[u"path"].toString(), QStringLiteral("/player_api.php"));
        // Decoded the way PHP decodes it, the password is exactly what was typed.
        const QJsonObject params = entry[u"params"].toObject();
        // QJsonObject returns its keys sorted, so "password" comes first here although the query
        // sends "username" first. The exact list also proves that a sign-in carries no "action"
        // item.
        QCOMPARE(params.keys(), (QStringList{QStringLiteral("password"), QStringLiteral("username")}));
        QCOMPARE(params[u"password"].toString(), kPassword);
        // Traced through the password: blank becomes %20, + becomes %2B, & becomes %26, = becomes
        // %3D, ? becomes %3F and % becomes %25. A bare + would reach PHP as a blank, and a bare &
        // would end the value early.
        QCOMPARE(entry[u"query"].toString(), QStringLiteral("username=ana&password=%20p%2Bss%20%26%3D%3F%25%20word%20"));
        const QJsonObject headers = entry[u"headers"].toObject();
        QCOMPARE(headers[u"User-Agent"].toString(), QStringLiteral("Zelvane/1.0 (Apple)"));
        QCOMPARE(headers[u"Accept"].toString(), QStringLiteral("application/json,*/*"));
    }

    // The text "1" is enough for auth. With no name in the answer the typed one is shown, trimmed
    // from "who\t" to "who", and absent fields become empty text instead of failing the sign-in.
    void signInFallbackToUserName()
    {
        // No "username" and no "server_info" in the answer.
        QVERIFY(m_server.addRule({{"json", QJsonObject{{"user_info", QJsonObject{{"auth", "1"}}}}}}));
        const auto result = awaitTask(XtreamAPI::login(m_server.hostPort(), QStringLiteral("who\t"), QStringLiteral("x")));
        QVERIFY(result);
        QCOMPARE(result.value().displayName, QStringLiteral("who"));
        QCOMPARE(result.value().timezone, QString());
        QCOMPARE(result.value().status, QString());
    }

    // Fields of the wrong type cost their own value, not the sign-in. The text "true" passes as
    // auth, the number 5 reads as "5" and false as "0", while an array, an object or null reads as
    // empty. A server_info that is an array simply yields no time zone.
    void signInOddTypes()
    {
        const QJsonObject info{{"auth", "true"}, {"username", 5}, {"exp_date", QJsonArray{1}},
                               {"status", QJsonObject{{"a", 1}}}, {"max_connections", QJsonValue()}, {"is_trial", false}};
        QVERIFY(m_server.addRule({{"json", QJsonObject{{"user_info", info}, {"server_info", QJsonArray{}}}}}));
        const auto result = awaitTask(XtreamAPI::login(m_server.hostPort(), QStringLiteral("ana"), kPassword));
        QVERIFY(result);
        QCOMPARE(result.value().displayName, QStringLiteral("5"));
        QCOMPARE(result.value().expDate, QString());
        QCOMPARE(result.value().status, QString());
        QCOMPARE(result.value().maxConnections, QString());
        QCOMPARE(result.value().isTrial, QStringLiteral("0"));
        QCOMPARE(result.value().timezone, QString());
    }

    // Each row gives the rules for m_server, the expected word from describe() and the exact order
    // of requests. A request that no rule matches gets the normal catalogue answer, which is why a
    // row that breaks one scheme or path can still end in "ok".
    void signInAttempts_data()
    {
        QTest::addColumn<QJsonArray>("rules");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("attempts");
        // Named in the order login() tries them: https then http on /player_api.php, then https
        // then http on /panel_api.php.
        const QString hp = QStringLiteral("https /player_api.php"), pp = QStringLiteral("http /player_api.php");
        const QString hq = QStringLiteral("https /panel_api.php"), pq = QStringLiteral("http /panel_api.php");
        const QJsonObject html{{"body", "<html>Suspended</html>"}, {"content_type", "text/html"}};
        // Adds the match conditions to an answer. An empty scheme or path leaves that condition
        // out, so on("", "", ...) applies to all sign-in requests and on("https", "", ...) to both
        // paths over https.
        auto on = [](const char *scheme, const char *path, QJsonObject answer) {
            if (*scheme)
                answer[QStringLiteral("scheme")] = QLatin1StringView(scheme);
            if (*path)
                answer[QStringLiteral("path")] = QLatin1StringView(path);
            return answer;
        };
        QTest::newRow("first candidate answers") << QJsonArray{} << "ok" << QStringList{hp};
        // A failed status moves on to the other scheme on the same path before the other path is
        // tried.
        QTest::newRow("https fails, twin answers")
            << QJsonArray{on("https", "", {{"status", 500}})} << "ok" << QStringList{hp, pp};
        QTest::newRow("player 404 on both, panel answers")
            << QJsonArray{on("", "/player_api.php", {{"status", 404}})} << "ok" << QStringList{hp, pp, hq};
        // A refusal by status does not end the search: all four candidates are asked before
        // loginIncorrect is reported.
        QTest::newRow("everything 403") << QJsonArray{on("", "", {{"status", 403}})} << "loginIncorrect"
                                        << QStringList{hp, pp, hq, pq};
        // The delay outlasts the limits from init(), so the http attempts end as connection
        // failures. The refusal seen on https must survive them, or a wrong password would be
        // reported as a network problem; the next row checks the same with the schemes swapped.
        QTest::newRow("401, then the twin fails to connect: the refusal wins")
            << QJsonArray{on("https", "", {{"status", 401}}), on("http", "", {{"delay", 60}})} << "loginIncorrect"
            << QStringList{hp, pp, hq, pq};
        QTest::newRow("https fails to connect, the twin says 401")
            << QJsonArray{on("https", "", {{"delay", 60}}), on("http", "", {{"status", 401}})} << "loginIncorrect"
            << QStringList{hp, pp, hq, pq};
        // Here the server answered with readable JSON and said no. That is final, so one request
        // is sent, unlike the 401 and 403 rows, which go through all four.
        QTest::newRow("auth 0: no fallback")
            << QJsonArray{on("", "", {{"json", QJsonObject{{"user_info", QJsonObject{{"auth", 0}}}}}})}
            << "loginIncorrect" << QStringList{hp};
        QTest::newRow("no user_info: no fallback")
            << QJsonArray{on("", "", {{"json", QJsonObject{{"error", "bad"}}}})} << "loginIncorrect"
            << QStringList{hp};
        // An answer that arrives but cannot be read skips the twin and goes straight to the other
        // path, so the attempts are https, https. Compare the status rows, where http comes
        // second.
        QTest::newRow("HTML on both paths") << QJsonArray{on("", "", html)} << "parser" << QStringList{hp, hq};
        QTest::newRow("HTML on player, panel answers")
            << QJsonArray{on("", "/player_api.php", html)} << "ok" << QStringList{hp, hq};
        // Valid JSON of the wrong shape takes the same two steps as HTML but ends as serverNoJSON
        // instead of "parser".
        QTest::newRow("array on both paths") << QJsonArray{on("", "", {{"json", QJsonArray{}}})} << "serverNoJSON"
                                             << QStringList{hp, hq};
        QTest::newRow("bare text") << QJsonArray{on("", "", {{"body", "\"ok\""}})} << "serverNoJSON"
                                   << QStringList{hp, hq};
        // Shows both kinds of step in one run: the 502 leads to the twin, the empty body there
        // leads to the next path, and that path starts again with https.
        QTest::newRow("empty body on the twin")
            << QJsonArray{on("https", "/player_api.php", {{"status", 502}}),
                          on("http", "/player_api.php", {{"body", ""}})}
            << "ok" << QStringList{hp, pp, hq};
        QTest::newRow("gzip answer") << QJsonArray{on("", "", {{"json", QJsonObject{{"user_info", QJsonObject{{"auth", 1}}}}},
                                                               {"gzip", true}})}
                                     << "ok" << QStringList{hp};
        // The answer starts and then stops, so the idle limit ends it. This counts as a failed
        // connection, not as unreadable JSON, and so the twin is asked before the other path.
        QTest::newRow("answer stalls, panel answers")
            << QJsonArray{on("", "/player_api.php", {{"body", "{\"user_info\":{}}"}, {"stall_after", 3}})} << "ok"
            << QStringList{hp, pp, hq};
        // The byte 0xff cannot occur in UTF-8. It travels as base64 because the rule itself is
        // JSON and could not carry the raw byte.
        QTest::newRow("invalid UTF-8")
            << QJsonArray{on("", "", {{"body_b64", QString::fromLatin1(QByteArray("{\"user_info\":{\"auth\":\"\xff\"}}").toBase64())}})}
            << "parser" << QStringList{hp, hq};
    }
    void signInAttempts()
    {
        QFETCH(QJsonArray, rules);
        QFETCH(QString, expected);
        QFETCH(QStringList, attempts);
        QVERIFY(m_server.control({{"rules", rules}}));
        const auto result = awaitTask(XtreamAPI::login(m_server.hostPort(), QStringLiteral("ana"), kPassword));
        QCOMPARE(describe(result), expected);
        QCOMPARE(m_server.attempts(), attempts);
        // Holds even in the rows where http answered: the session keeps the normalised https
        // address, not the scheme that happened to work.
        if (result)
            QCOMPARE(result.value().server, QStringLiteral("https://") + m_server.hostPort());
    }

    // After https failed on its certificate or on a redirect to http, the
    // credentials never go out over plain http; a port that only speaks plain
    // http still gets its twin.
    void noClearTextAfterTlsFailure_data()
    {
        // "server" is a label that the test maps to one of the four servers, "typed" is the scheme
        // put before the address, and "attempts" lists the requests that server really received.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("attempts");
        // The handshake fails before a request can be sent, so the log stays empty. An http entry
        // here would mean that the password had gone out in the clear.
        QTest::newRow("self-signed certificate") << "untrusted" << "" << "loginConnect" << QStringList{};
        QTest::newRow("self-signed certificate, typed with https://")
            << "untrusted" << "https://" << "loginConnect" << QStringList{};
        QTest::newRow("certificate for another name") << "wrongName" << "" << "loginConnect" << QStringList{};
        // Both https paths are tried and both redirects are refused. The list has no http entry,
        // so neither the redirect target nor the twin was asked.
        QTest::newRow("redirect from https to http")
            << "redirecting" << "" << "loginConnect"
            << QStringList{"https /player_api.php", "https /panel_api.php"};
        // Here the user chose http, so http requests are allowed on both paths. The https attempts
        // in between fail on the certificate and leave no entry, and the 401 outranks them in the
        // result.
        QTest::newRow("typed http://, https twin untrusted, wrong password")
            << "untrusted401" << "http://" << "loginIncorrect"
            << QStringList{"http /player_api.php", "http /panel_api.php"};
        // A port that speaks no TLS fails without showing a certificate, and in that case the http
        // twin is still allowed.
        QTest::newRow("plain http port: twin tried") << "plain" << "" << "ok" << QStringList{"http /player_api.php"};
    }

    void noClearTextAfterTlsFailure()
    {
        QFETCH(QString, server);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QStringList, attempts);
        // startsWith() sends both "untrusted" and "untrusted401" to the same server; they differ
        // in the rule added below. "redirecting" falls through to m_server.
        KitServer *target = server.startsWith(u"untrusted") ? &m_untrusted
            : server == u"wrongName"                        ? &m_wrongName
            : server == u"plain"                            ? &m_plain
                                                            : &m_server;
        // init() resets m_server alone, so the rules and log of the other servers would otherwise
        // carry over from the row before.
        QVERIFY(target->reset());
        if (server == u"redirecting") {
            const QString to = m_server.url() + QStringLiteral("/player_api.php");
            QVERIFY(target->addRule({{"scheme", "https"}, {"redirect", to}}));
        } else if (server == u"untrusted401") {
            QVERIFY(target->addRule({{"scheme", "http"}, {"status", 401}}));
        }
        const auto result = awaitTask(XtreamAPI::login(typed + target->hostPort(), QStringLiteral("ana"), kPassword));
        QCOMPARE(describe(result), expected);
        QCOMPARE(target->attempts(), attempts);
    }

    // The first row uses the http-only server and the others the one with both schemes, so the
    // deadline is tested where attempts can follow one another on either kind of port.
    void signInHasOneDeadline_data()
    {
        QTest::addColumn<bool>("bothSchemes");
        QTest::addColumn<QJsonObject>("answer");
        const QString body(400, u'x');
        const QJsonObject trickle{{"body", body}, {"drip", QJsonArray{1, 0.2}}};
        QTest::newRow("http only, answer trickles") << false << trickle;
        QTest::newRow("https then http, answer trickles") << true << trickle;
        QTest::newRow("https then http, answer stalls") << true << QJsonObject{{"body", body}, {"stall_after", 5}};
    }

    // A server that keeps every request alive without ever finishing its answer:
    // each request stays under its idle bound, yet the sign-in as a whole ends
    // at its own deadline, not after one full request bound per address and path.
    void signInHasOneDeadline()
    {
        QFETCH(bool, bothSchemes);
        QFETCH(QJsonObject, answer);
        // Changes a copy of the current limits, which keeps maxBodyBytes from init(). The idle and
        // total bounds are raised well above signInTotal, so an early end can come from the 1.5 s
        // deadline and not from a limit on a single request.
        IptvHTTP::Limits limits = IptvHTTP::shared().limits();
        limits.providerIdle = 5s;
        limits.providerTotal = 10s;
        limits.signInTotal = 1500ms;
        IptvHTTP::shared().setLimits(limits);
        KitServer &target = bothSchemes ? m_server : m_plain;
        QVERIFY(target.reset());
        QVERIFY(target.addRule(answer));

        QElapsedTimer clock;
        clock.start();
        // hostPort() has no scheme and so begins with https, while url() names http and makes the
        // plain server the first address tried.
        const auto result = awaitTask(
            XtreamAPI::login(bothSchemes ? target.hostPort() : target.url(), QStringLiteral("ana"), kPassword));
        const qint64 took = clock.elapsed();
        // Running out of time is reported like an unreachable server. The bound below leaves 3 s
        // of slack over the deadline for a slow machine and still stays under the 5 s of one
        // stalled request.
        QCOMPARE(describe(result), QStringLiteral("loginConnect"));
        // Without the deadline one request alone runs 5 s (stalled) or 10 s (trickling).
        QVERIFY2(took < 4500, qPrintable(QString::number(took)));
    }

    // An address that makes no URL is skipped without a request.
    void unusableAddress()
    {
        // Normalising removes inner blanks but keeps an inner tab, so the tab reaches the URL and
        // spoils it. With no attempt made there is no failure to pass on, and loginConnect is the
        // result.
        const auto result = awaitTask(XtreamAPI::login(QStringLiteral("ho\tst:80"), QStringLiteral("ana"), kPassword));
        QCOMPARE(describe(result), QStringLiteral("loginConnect"));
    }

    // Everything from "/player_api.php" on is cut from the typed link, the folder stays, and both
    // API paths are appended to it. Because http was typed, http leads and https is the twin: 404
    // on both, then the panel path answers over http. The stored server keeps the scheme and the
    // folder.
    void serverInSubFolder()
    {
        const QString typed = QStringLiteral("http://%1/iptv/player_api.php?username=x").arg(m_server.hostPort());
        QVERIFY(m_server.addRule({{"path", "/iptv/player_api.php"}, {"status", 404}}));
        QVERIFY(m_server.addRule({{"path", "/iptv/panel_api.php"},
                                  {"json", QJsonObject{{"user_info", QJsonObject{{"auth", true}}}}}}));
        const auto result = awaitTask(XtreamAPI::login(typed, QStringLiteral("ana"), kPassword));
        QVERIFY(result);
        QCOMPARE(result.value().server, QStringLiteral("http://%1/iptv").arg(m_server.hostPort()));
        QCOMPARE(m_server.attempts(), (QStringList{QStringLiteral("http /iptv/player_api.php"),
                                                   QStringLiteral("https /iptv/player_api.php"),
                                                   QStringLiteral("http /iptv/panel_api.php")}));
    }

    // Expects the lists in the order of the catalogue. "Orphans" has no usable id and is kept with
    // an empty one, whereas a fourth record without a name, visible in rawListKeepsServerOrder(),
    // is dropped.
    void categoryLists()
    {
        const auto live = awaitTask(XtreamAPI::categories(session(), QStringLiteral("get_live_categories"), false));
        QVERIFY(live);
        const QList<Category> expected{{QStringLiteral("1"), QStringLiteral("News")},
                                       {QStringLiteral("2"), QStringLiteral("Sports")},
                                       {QString(), QStringLiteral("Orphans")}};
        QCOMPARE(live.value(), expected);
        const auto vod = awaitTask(XtreamAPI::categories(session(), QStringLiteral("get_vod_categories"), false));
        QCOMPARE(vod.value(), (QList<Category>{{QStringLiteral("10"), QStringLiteral("Cinema")}}));
        const auto series = awaitTask(XtreamAPI::categories(session(), QStringLiteral("get_series_categories"), false));
        QCOMPARE(series.value(), (QList<Category>{{QStringLiteral("20"), QStringLiteral("Drama")}}));

        // Three entries for three calls: each list came from its first request. The action is
        // checked at the end of the query, after the credentials.
        const QJsonArray log = m_server.requestLog();
        QCOMPARE(log.size(), 3);
        const QJsonObject params = log.at(0)[u"params"].toObject();
        QCOMPARE(params[u"action"].toString(), QStringLiteral("get_live_categories"));
        QCOMPARE(params[u"password"].toString(), kPassword);
        QVERIFY(log.at(0)[u"query"].toString().endsWith(QStringLiteral("&action=get_live_categories")));
    }

    // fetchList() is the step before records are built, so nothing is filtered: four objects
    // arrive, and the last has no category_name, which jsonString() reads as empty text.
    void rawListKeepsServerOrder()
    {
        const auto list = awaitTask(XtreamAPI::fetchList(session(), QStringLiteral("get_live_categories")));
        QVERIFY(list);
        QStringList names;
        for (JsonObject object : list.value().objects)
            names.append(jsonString(object, {"category_name"}));
        QCOMPARE(names, (QStringList{QStringLiteral("News"), QStringLiteral("Sports"), QStringLiteral("Orphans"),
                                     QString()}));
    }

    void liveChannels()
    {
        const auto result = awaitTask(XtreamAPI::liveStreams(session(), false));
        QVERIFY(result);
        const QList<LiveChannel> &list = result.value();
        QCOMPARE(list.size(), 4);
        // Filled by position, and all eight values are strings, so reordering the members of
        // LiveChannel would still compile but shift the values.
        const LiveChannel first{QStringLiteral("101"), QStringLiteral("Canal Uno"), QStringLiteral("http://img/1.png"),
                                QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("live"), QString(),
                                QStringLiteral("ts")};
        QCOMPARE(list.at(0), first);
        QCOMPARE(list.at(1).name, QStringLiteral("Radio Dos"));
        QCOMPARE(list.at(1).categoryId, QStringLiteral("2"));
        QCOMPARE(list.at(1).streamType, QStringLiteral("radio_streams"));
        QCOMPARE(list.at(1).directUrl, QStringLiteral("http://direct/dos.m3u8"));
        QCOMPARE(list.at(2).streamType, QStringLiteral("live"));
        QCOMPARE(list.at(3).streamId, QStringLiteral("106"));
        // The literal is split after \xb1 because a hex escape takes in all the hex digits that
        // follow, and the "a" of the word is one.
        QCOMPARE(list.at(3).name, QString::fromUtf8("Espa\xc3\xb1" "a \xf0\x9f\x93\xba"));
        QCOMPARE(list.at(3).streamType, QStringLiteral("live"));
    }

    // The two records cover a filled and a missing rating; a missing one stays empty text and does
    // not turn into "0".
    void movies()
    {
        const auto result = awaitTask(XtreamAPI::vodStreams(session(), false));
        QVERIFY(result);
        const QList<VodItem> &list = result.value();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).streamId, QStringLiteral("201"));
        QCOMPARE(list.at(0).containerExtension, QStringLiteral("mkv"));
        QCOMPARE(list.at(0).rating, QStringLiteral("7.5"));
        QCOMPARE(list.at(0).directUrl, QString()); // "direct_source" of a movie is ignored
        QCOMPARE(list.at(0).added, QStringLiteral("1600000000"));
        QCOMPARE(list.at(1).containerExtension, QStringLiteral("mp4"));
        QCOMPARE(list.at(1).releasedate, QStringLiteral("2021-02-02"));
        QCOMPARE(list.at(1).rating, QString());
    }

    void series()
    {
        const auto result = awaitTask(XtreamAPI::seriesList(session(), false));
        QVERIFY(result);
        const QList<SeriesItem> &list = result.value();
        QCOMPARE(list.size(), 6);
        // Pairs of lastModified and lastModifiedPresent. Zero occurs with both flags, so the
        // number alone cannot tell a missing date from a present one that reads as 0. The size
        // check above keeps the index within these six pairs.
        const QList<std::pair<qint64, bool>> lastModified{{1700000000, true}, {0, false}, {0, false},
                                                          {0, true},          {0, true},  {1700000001, true}};
        for (qsizetype i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i).lastModified, lastModified.at(i).first);
            QCOMPARE(list.at(i).lastModifiedPresent, lastModified.at(i).second);
        }
        QCOMPARE(list.at(0).seriesId, QStringLiteral("301"));
        QCOMPARE(list.at(0).cover, QStringLiteral("http://img/a.jpg"));
        QCOMPARE(list.at(0).plot, QStringLiteral("Plot A"));
    }

    // One record with a number no 64-bit integer or double holds costs only that
    // field's reading, never the list.
    void numbersBeyondRange()
    {
        // Sent as raw text because a QJsonObject could not hold these numbers.
        // 99999999999999999999 is above the largest unsigned 64-bit value, about 1.8e19, and 1e400
        // and -2e308 lie outside the range of a double, about 1.8e308 either way. Each comes back
        // as the digits the server wrote, and the single request shows that the body counted as
        // readable.
        QVERIFY(m_server.addRule({{"action", "get_vod_streams"},
                                  {"body", "[{\"stream_id\":99999999999999999999,\"name\":\"Uno\",\"added\":1e400},"
                                           "{\"stream_id\":5,\"name\":\"Dos\",\"releasedate\":-2e308}]"}}));
        const auto result = awaitTask(XtreamAPI::vodStreams(session(), false));
        QVERIFY(result);
        const QList<VodItem> &list = result.value();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).streamId, QStringLiteral("99999999999999999999"));
        QCOMPARE(list.at(0).name, QStringLiteral("Uno"));
        QCOMPARE(list.at(0).added, QStringLiteral("1e400"));
        QCOMPARE(list.at(1).streamId, QStringLiteral("5"));
        QCOMPARE(list.at(1).releasedate, QStringLiteral("-2e308"));
        QCOMPARE(m_server.requestLog().size(), 1);
    }

    // The request count tells which way the load went: 1 when the first answer was usable, 2 when
    // a bad body led from one path to the other, 4 when connection or status failures used up both
    // schemes on both paths.
    void listAnswers_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("expected"); // channel count, or the failure
        QTest::addColumn<int>("requests");
        // An empty list is a proper answer, so a provider without channels does not cause a second
        // request.
        QTest::newRow("empty array: no fallback") << QJsonObject{{"json", QJsonArray{}}} << "0" << 1;
        QTest::newRow("object on both paths") << QJsonObject{{"json", QJsonObject{{"user_info", QJsonObject{}}}}}
                                              << "serverNoJSON" << 2;
        // Of five elements just the last is an object; the number, the text, null and the inner
        // array are skipped without failing the list.
        QTest::newRow("mixed elements")
            << QJsonObject{{"json", QJsonArray{1, "x", QJsonValue(), QJsonArray{}, QJsonObject{{"stream_id", 9}}}}}
            << "1" << 1;
        // Three objects give two channels. An array as stream_id yields no text and so no id,
        // while true and 1.5 can be read as text, and a wrong type in another field does not cost
        // the record.
        QTest::newRow("wrong types at every level")
            << QJsonObject{{"json", QJsonArray{QJsonObject{{"stream_id", QJsonArray{1}}, {"name", QJsonObject{}}},
                                               QJsonObject{{"stream_id", true}, {"name", 5}, {"stream_type", 0}},
                                               QJsonObject{{"stream_id", 1.5}, {"category_id", QJsonArray{}}}}}}
            << "2" << 1;
        // The first record is complete, yet it is not salvaged: a cut body fails as a whole.
        QTest::newRow("truncated") << QJsonObject{{"body", "[{\"stream_id\":1},{\"stream_id\":2,\"na"}} << "parser" << 2;
        // 0xc3 opens a two-byte sequence and must be followed by a byte from 0x80 to 0xbf, which
        // 0x28 is not.
        QTest::newRow("invalid UTF-8")
            << QJsonObject{{"body_b64", QString::fromLatin1(QByteArray("[{\"stream_id\":\"\xc3\x28\"}]").toBase64())}}
            << "parser" << 2;
        QTest::newRow("401 everywhere") << QJsonObject{{"status", 401}} << "loginIncorrect" << 4;
        QTest::newRow("500 everywhere") << QJsonObject{{"status", 500}} << "loginConnect" << 4;
        // The body never finishes, so the limits from init() have to end each of the four
        // requests.
        QTest::newRow("never ends") << QJsonObject{{"endless", true}} << "loginConnect" << 4;
        // The 50000 repeated records each end in a comma; the suffix adds one more without a comma
        // and closes the array, which makes 50001.
        QTest::newRow("large list")
            << QJsonObject{{"prefix", "["}, {"body", "{\"stream_id\":\"7\",\"name\":\"Canal\",\"num\":null},"},
                           {"repeat", 50000}, {"suffix", "{\"stream_id\":8}]"}, {"gzip", true}}
            << "50001" << 1;
    }
    void listAnswers()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        // Ties the rule to this one action, so the row shapes the channel list and no other
        // request.
        answer[QStringLiteral("action")] = QStringLiteral("get_live_streams");
        QVERIFY(m_server.addRule(answer));
        const auto result = awaitTask(XtreamAPI::liveStreams(session(), false));
        QCOMPARE(result ? QString::number(result.value().size()) : describe(result.failure()), expected);
        QCOMPARE(m_server.requestLog().size(), requests);
    }

    // The request that detail operations build on: one further query item.
    void requestWithItem()
    {
        // The further item must follow the action in the query. request() hands back the body
        // unparsed, and the caller reads it with JsonDocument.
        const auto body = awaitTask(XtreamAPI::request(session(), QStringLiteral("/player_api.php"),
                                                       QStringLiteral("get_vod_info"),
                                                       XtreamAPI::QueryItem{QStringLiteral("vod_id"), QStringLiteral("201")}));
        QVERIFY(body);
        const auto doc = JsonDocument::parse(body.value());
        QVERIFY(doc && doc.value().object());
        QCOMPARE(jsonString(*jsonObject(*doc.value().object(), "info"), {"name"}), QStringLiteral("Pelicula"));
        const QString query = m_server.requestLog().at(0)[u"query"].toString();
        QVERIFY2(query.endsWith(QStringLiteral("&action=get_vod_info&vod_id=201")), qPrintable(query));
        // Without an action, no "action" item at all.
        QVERIFY(awaitTask(XtreamAPI::request(session(), QStringLiteral("/panel_api.php"), QString(), std::nullopt)));
        QVERIFY(!m_server.requestLog().at(1)[u"params"].toObject().contains(u"action"));
    }

    // With the demo flag set, the lists come from the demo data. The empty session makes sure of
    // it, since it has no address a request could go to.
    void demoAnswersWithoutRequests()
    {
        XtreamSession none; // no server at all
        QCOMPARE(awaitTask(XtreamAPI::categories(none, QStringLiteral("get_live_categories"), true)).value(),
                 demoLiveCategories());
        QCOMPARE(awaitTask(XtreamAPI::categories(none, QStringLiteral("get_series_categories"), true)).value(),
                 demoSeriesCategories());
        QCOMPARE(awaitTask(XtreamAPI::liveStreams(none, true)).value(), demoLiveChannels());
        QCOMPARE(awaitTask(XtreamAPI::vodStreams(none, true)).value(), demoMovies());
        QCOMPARE(awaitTask(XtreamAPI::seriesList(none, true)).value(), demoSeries());
        QVERIFY(m_server.requestLog().isEmpty());
        // Only the three category actions have a demo answer.
        const auto other = awaitTask(XtreamAPI::categories(session(), QStringLiteral("get_live_streams"), true));
        // A real session is needed for this call: an action without demo data goes to the server
        // in spite of the flag, and the log shows exactly that one request.
        QVERIFY(other);
        QCOMPARE(m_server.requestLog().size(), 1);
    }

    // The catalogue load runs the six lists at once; each gets its own answer.
    void sixListsAtOnce()
    {
        const XtreamSession s = session();
        // All six tasks are created before the first is awaited, so they can overlap.
        auto liveCats = XtreamAPI::categories(s, QStringLiteral("get_live_categories"), false);
        auto live = XtreamAPI::liveStreams(s, false);
        auto vodCats = XtreamAPI::categories(s, QStringLiteral("get_vod_categories"), false);
        auto vod = XtreamAPI::vodStreams(s, false);
        auto seriesCats = XtreamAPI::categories(s, QStringLiteral("get_series_categories"), false);
        auto series = XtreamAPI::seriesList(s, false);
        // The counts 3, 4, 1, 2, 1 and 6 would expose most mix-ups between answers; the two lists
        // of length 1 cannot be told apart this way. A total of six requests also shows that
        // running together caused no retry or fallback.
        QCOMPARE(countOf(awaitTask(std::move(liveCats))), QStringLiteral("3"));
        QCOMPARE(countOf(awaitTask(std::move(live))), QStringLiteral("4"));
        QCOMPARE(countOf(awaitTask(std::move(vodCats))), QStringLiteral("1"));
        QCOMPARE(countOf(awaitTask(std::move(vod))), QStringLiteral("2"));
        QCOMPARE(countOf(awaitTask(std::move(seriesCats))), QStringLiteral("1"));
        QCOMPARE(countOf(awaitTask(std::move(series))), QStringLiteral("6"));
        QCOMPARE(m_server.requestLog().size(), 6);
    }
};

// Creates a QCoreApplication without a GUI, which provides the event loop the network calls need.
QTEST_GUILESS_MAIN(TestXtreamApi)
#include "tst_xtreamapi.moc"
