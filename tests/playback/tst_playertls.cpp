// The player on each real engine against Xtream test servers whose stream
// addresses redirect to the media test server. Every candidate address of a
// stream holds the account's user name and password: once an https address
// of the stream failed its certificate, none of them may go out in clear to
// that host. A server without TLS still plays over http after its https twin
// failed; so do an account that already signs in over http and a provider
// whose channel's own https source is on another host.
#include "appmodel.h"
#include "enginedefaults.h"
#include "kitserver.h"
#include "liveplayerscreenmodel.h"
#include "manualclock.h"
#include "models.h"
#include "playercoordinator.h"
#include "playerengine.h"
#include "playerscreenmodel.h"
#include "playrequests.h"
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

#include <algorithm>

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
    void plainAddressesOffTheRefusedHostPlay_data();
    void plainAddressesOffTheRefusedHostPlay();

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

void TestPlayerTls::plainAddressesOffTheRefusedHostPlay_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("scene");
    const auto engines = {std::pair{"qt", QByteArray("Qt Multimedia")}, std::pair{"mpv", QByteArray("libmpv")}};
    for (const auto &[engine, name] : engines) {
        // Signed in over http; the https twins meet a self-signed certificate.
        // The first plain address is missing; the plain one after the first
        // refused twin plays (.ts for the channel, .m3u8 for the movie).
        QTest::newRow(name + ", http account, channel") << engine << "account channel";
        QTest::newRow(name + ", http account, movie") << engine << "account movie";
        // A provider on http whose channel's own https source is a CDN with a
        // self-signed certificate: the CDN gets nothing in clear, the provider
        // plays over http.
        QTest::newRow(name + ", http provider, https source on a CDN") << engine << "cdn";
    }
}

// Through the screens, as a user starts them: the signed-in account and the
// catalogue entry make the request, the screen hands it to its engine.
void TestPlayerTls::plainAddressesOffTheRefusedHostPlay()
{
    QFETCH(QString, engine);
    QFETCH(QString, scene);
    useEngine(engine);
    const bool cdn = scene == u"cdn";
    const bool live = scene != u"account movie";
    KitServer &provider = cdn ? m_plain : m_untrusted;
    QVERIFY(m_untrusted.reset());
    // Only this plain address of the account's server plays.
    const auto servePlain = [&](const QString &kind, const QString &file, const QString &media) {
        return m_untrusted.addRule({{QStringLiteral("scheme"), QStringLiteral("http")},
                                    {QStringLiteral("path"), QStringLiteral("/%1/%2/%3/%4").arg(kind, kUser, kPass, file)},
                                    {QStringLiteral("redirect"), m_media.baseUrl() + media}});
    };
    if (scene == u"account channel")
        QVERIFY(servePlain(QStringLiteral("live"), QStringLiteral("101.ts"), QStringLiteral("/m/live/channel.ts")));
    else if (scene == u"account movie")
        QVERIFY(servePlain(QStringLiteral("movie"), QStringLiteral("102.m3u8"), QStringLiteral("/m/-/movie.mp4")));
    AppModel app;
    app.sessionService()->setSession(TestRecords::session(provider.url(QStringLiteral("http")), kUser, kPass));
    // Another name of the same machine: a host of its own.
    const QString cdnSource =
        QStringLiteral("https://localhost:%1/live/%2/%3/101.ts").arg(m_untrusted.port()).arg(kUser, kPass);

    ManualClock clock;
    const auto makeEngine = [&clock](QObject *parent) {
        PlayerEngine::Dependencies deps;
        deps.coordinator = PlayerCoordinator::make();
        deps.clock = &clock;
        deps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
        return new PlayerEngine(std::move(deps), parent);
    };
    // Declared before the screens: their engines report to these until they go.
    PlayerEngine *player = nullptr;
    QStringList opened;
    std::unique_ptr<LivePlayerScreenModel> liveScreen;
    std::unique_ptr<PlayerScreenModel> movieScreen;
    const auto record = [&] {
        connect(player, &PlayerEngine::playURLChanged, this, [&] {
            if (!player->playURL().isEmpty())
                opened << player->playURL().toString();
        });
    };
    if (live) {
        LivePlayerScreenModel::Dependencies deps;
        deps.clock = &clock;
        deps.engine.reset(makeEngine(nullptr));
        liveScreen = std::make_unique<LivePlayerScreenModel>(std::move(deps));
        liveScreen->setAppModel(&app);
        player = liveScreen->engine();
        record();
        LiveChannel channel = TestRecords::channel(QStringLiteral("101"), QStringLiteral("News"));
        channel.containerExtension = QStringLiteral("ts");
        if (cdn)
            channel.directUrl = cdnSource;
        liveScreen->tune(channel);
    } else {
        PlayerScreenModel::setUpForTesting(&clock, makeEngine);
        movieScreen = std::make_unique<PlayerScreenModel>();
        PlayerScreenModel::setUpForTesting(nullptr, {});
        VodItem movie = TestRecords::movie(QStringLiteral("102"), QStringLiteral("Film"));
        movie.containerExtension = QStringLiteral("mp4");
        const std::optional<PlayRequest> request = playRequestForMovie(app.sessionService()->session(), movie, true);
        QVERIFY(request);
        movieScreen->setRequest(QVariant::fromValue(*request));
        player = movieScreen->engine();
        record();
        movieScreen->begin();
    }

    // A channel retries for ever: 14 errors are far more than the way to the
    // playing address takes. A movie gives up at its limit.
    QDeadlineTimer deadline(150000);
    const auto playingNow = [&] { return player->playing() && player->position() > 1; };
    while (!deadline.hasExpired() && !playingNow() && player->retries() < 14 && !player->failed()) {
        if (player->reconnectPending())
            clock.advance(9);
        else
            QTest::qWait(20);
    }
    const QString tried = QStringLiteral("%1 errors, opened:\n%2").arg(player->retries()).arg(opened.join(u'\n'));
    QVERIFY2(playingNow(), qPrintable(tried));
    QVERIFY2(player->playURL().toString().startsWith(provider.url(QStringLiteral("http")) + u'/'), qPrintable(tried));
    // The way there led through a refused certificate.
    const QString refused = cdn ? cdnSource : m_untrusted.url(QStringLiteral("https")) + u'/';
    QVERIFY2(std::any_of(opened.begin(), opened.end(), [&](const QString &url) { return url.startsWith(refused); }),
             qPrintable(tried));
    if (cdn)
        QCOMPARE(credentialRequests(m_untrusted), QStringList());
    player->stop();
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
