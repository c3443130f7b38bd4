// The player on each real engine against Xtream test servers whose stream
// addresses redirect to the media test server. Every candidate address of a
// stream holds the account's user name and password: once an https address
// of the stream failed its certificate, none of them may go out in clear. A
// server without TLS still plays over http after its https twin failed.
#include "enginedefaults.h"
#include "kitserver.h"
#include "manualclock.h"
#include "models.h"
#include "playercoordinator.h"
#include "playerengine.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "streamurls.h"
#include "testrecords.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUser = QStringLiteral("viewer");
const QString kPass = QStringLiteral("s3cret");

// "<scheme> <path>" of every request that carried the account in its path.
QStringList credentialRequests(KitServer &server)
{
    QStringList out;
    const QJsonArray log = server.requestLog();
    for (const QJsonValue &entry : log) {
        const QString path = entry[QStringLiteral("path")].toString();
        if (path.contains(kUser + u'/' + kPass))
            out << entry[QStringLiteral("scheme")].toString() + u' ' + path;
    }
    return out;
}

} // namespace

class TestPlayerTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { setEngineDefaultsForTesting(m_defaults); }

    void noClearTextAfterCertificateFailure_data();
    void noClearTextAfterCertificateFailure();
    void serverWithoutTlsPlaysOverHttp_data();
    void serverWithoutTlsPlaysOverHttp();

private:
    void useEngine(const QString &engine);
    // The stream's addresses redirect to the media server's channel or movie.
    void serveStreams(KitServer &server);

    EngineDefaults m_defaults;
    QTemporaryDir m_dir;
    ServerProcess m_media;
    KitServer m_untrusted; // https with a self-signed certificate, and http, on one port
    KitServer m_plain;     // http only
};

void TestPlayerTls::initTestCase()
{
    m_defaults = engineDefaults();
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {QStringLiteral(ZLV_PLAYER_MEDIA_DIR)}),
             qPrintable(m_media.log()));
    const QString tls = makeTlsDir(m_dir.path());
    QVERIFY(!tls.isEmpty());
    QVERIFY(m_untrusted.start(QStringLiteral("xtream_server.py"),
                              {QStringLiteral("--tls-dir"), tls, QStringLiteral("--schemes"), QStringLiteral("both")}));
    QVERIFY(m_plain.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--schemes"), QStringLiteral("http")}));
}

void TestPlayerTls::init()
{
    SessionStore::saveProgressMap({});
    QVERIFY(m_untrusted.reset());
    QVERIFY(m_plain.reset());
    serveStreams(m_untrusted);
    serveStreams(m_plain);
}

void TestPlayerTls::serveStreams(KitServer &server)
{
    const QString media = m_media.baseUrl();
    for (const QString &ext : {QStringLiteral("m3u8"), QStringLiteral("ts"), QStringLiteral("m3u")}) {
        QVERIFY(server.addRule({{QStringLiteral("path"), QStringLiteral("/live/%1/%2/101.%3").arg(kUser, kPass, ext)},
                                {QStringLiteral("redirect"), media + QStringLiteral("/m/live/channel.ts")}}));
    }
    QVERIFY(server.addRule({{QStringLiteral("path"), QStringLiteral("/movie/%1/%2/102.mp4").arg(kUser, kPass)},
                            {QStringLiteral("redirect"), media + QStringLiteral("/m/-/movie.mp4")}}));
}

void TestPlayerTls::useEngine(const QString &engine)
{
    // Both engine slots the same: the one under test is the only one asked.
    EngineDefaults d = m_defaults;
    d.firstEngine = d.secondEngine = engine == u"mpv" ? EngineKind::Mpv : EngineKind::QtMultimedia;
    setEngineDefaultsForTesting(d);
}

void TestPlayerTls::noClearTextAfterCertificateFailure_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("live");
    QTest::newRow("Qt Multimedia, channel") << "qt" << true;
    QTest::newRow("Qt Multimedia, movie") << "qt" << false;
    QTest::newRow("libmpv, channel") << "mpv" << true;
    QTest::newRow("libmpv, movie") << "mpv" << false;
}

void TestPlayerTls::noClearTextAfterCertificateFailure()
{
    QFETCH(QString, engine);
    QFETCH(bool, live);
    useEngine(engine);
    XtreamSession session = TestRecords::session(m_untrusted.url(QStringLiteral("https")), kUser, kPass);
    const QStringList urls = live ? XtreamAPI::liveURLs(session, QStringLiteral("101"), {}, QStringLiteral("ts"))
                                  : XtreamAPI::movieURLs(session, QStringLiteral("102"), QStringLiteral("mp4"), {});
    // Before any certificate is seen, the plain twins are on the list.
    QVERIFY(urls.size() >= 2 && urls.at(1).startsWith(u"http://"));

    ManualClock clock;
    PlayerEngine::Dependencies deps;
    deps.coordinator = PlayerCoordinator::make();
    deps.clock = &clock;
    deps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
    PlayerEngine player(std::move(deps));
    QStringList opened;
    connect(&player, &PlayerEngine::playURLChanged, this, [&] {
        if (!player.playURL().isEmpty())
            opened << player.playURL().toString();
    });
    QElapsedTimer started;
    started.start();
    player.play(urls, live ? QString() : QStringLiteral("vod:102"), live, 0);

    // Errors come one after the other; each back-off is passed at once. A
    // channel retries for ever: 14 errors take it through four addresses. A
    // movie gives up after its limit.
    QDeadlineTimer deadline(150000);
    QStringList clear;
    while (!deadline.hasExpired() && (live ? player.retries() < 14 : !player.failed())) {
        clear = credentialRequests(m_untrusted);
        if (!clear.isEmpty())
            break;
        if (player.reconnectPending())
            clock.advance(9);
        else
            QTest::qWait(20);
    }
    clear = credentialRequests(m_untrusted);
    QVERIFY2(clear.isEmpty(), qPrintable(QStringLiteral("%1 after %2 ms and %3 errors")
                                             .arg(clear.join(u", "))
                                             .arg(started.elapsed())
                                             .arg(player.retries())));
    QVERIFY2(!deadline.hasExpired(), qPrintable(QString::number(player.retries())));
    for (const QString &url : std::as_const(opened))
        QVERIFY2(url.startsWith(u"https://"), qPrintable(url));
    // More than one https address was tried: the list went on without its twins.
    QVERIFY2(QSet<QString>(opened.begin(), opened.end()).size() >= 3, qPrintable(opened.join(u'\n')));
    QCOMPARE(player.failed(), !live);
    player.stop();
}

void TestPlayerTls::serverWithoutTlsPlaysOverHttp_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("Qt Multimedia") << "qt";
    QTest::newRow("libmpv") << "mpv";
}

void TestPlayerTls::serverWithoutTlsPlaysOverHttp()
{
    QFETCH(QString, engine);
    useEngine(engine);
    // The provider gave its server with "https://"; the server speaks http only.
    XtreamSession session = TestRecords::session(m_plain.url(QStringLiteral("https")), kUser, kPass);
    ManualClock clock;
    PlayerEngine::Dependencies deps;
    deps.coordinator = PlayerCoordinator::make();
    deps.clock = &clock;
    deps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
    PlayerEngine player(std::move(deps));
    player.play(XtreamAPI::liveURLs(session, QStringLiteral("101"), {}, QStringLiteral("ts")), QString(), true, 0);

    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && !(player.playing() && player.position() > 1)) {
        if (player.reconnectPending())
            clock.advance(9);
        else
            QTest::qWait(20);
    }
    QVERIFY2(player.playing() && player.position() > 1, qPrintable(QString::number(player.retries())));
    QVERIFY(player.playURL().toString().startsWith(u"http://"));
    QCOMPARE(credentialRequests(m_plain).value(0), QStringLiteral("http /live/%1/%2/101.m3u8").arg(kUser, kPass));
    player.stop();
}

int main(int argc, char **argv)
{
    StorageSandbox::enter();
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    ensureCNumericLocale();
    TestPlayerTls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playertls.moc"
