// Zapping: time from the zap to the first frame of the new channel, inside one
// running player, for a paced live MPEG-TS channel and an HLS stream from the
// local media server. Our side zaps the live-TV screen's model (as the arrow
// keys do) with its video on screen, on the app's engines and on libmpv alone;
// the reference is the mpv player switching the same streams with its
// `loadfile` command over its IPC socket. Process start-up counts on neither
// side. Also the open: a fresh player (our new screen, an idle mpv) to its
// first frame.
//
// "First frame": on the Qt engine, the first frame of the new stream reaching
// the video sink (told from a late frame of the old one by its timestamp: every
// open starts the media from its beginning, and the old stream has played for
// over a second); on libmpv our layer's "buffer finished", which is mpv's
// "playback-restart" event, the one timed on the mpv side. PlayerEngine.playing
// is no measure: the engine sets it on "ready to play", which the Qt engine
// reports on GStreamer's first buffering message, before any frame.
#include "appmodel.h"
#include "enginecoordinator.h"
#include "enginedefaults.h"
#include "enginehostview.h"
#include "liveplayerscreenmodel.h"
#include "playercoordinator.h"
#include "playerengine.h"
#include "playerlayer.h"
#include "serverprocess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

void settle(int ms)
{
    waitUntil([] { return false; }, ms);
}

double median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Result
{
    std::vector<double> open;
    std::vector<double> zap;
};

LiveChannel channelOf(const QString &id, const QString &url)
{
    LiveChannel c;
    c.streamId = id;
    c.name = id;
    c.directUrl = url;
    return c;
}

// One live-TV screen model with its video shown in a window.
struct OurScreen
{
    std::unique_ptr<LivePlayerScreenModel> screen;
    EngineHostView *view = nullptr;

    OurScreen(AppModel *app, QQuickWindow &window)
    {
        LivePlayerScreenModel::Dependencies deps;
        screen = std::make_unique<LivePlayerScreenModel>(std::move(deps));
        screen->setAppModel(app);
        PlayerEngine *engine = screen->engine();
        view = new EngineHostView(window.contentItem());
        view->setSize({640, 360});
        view->setCoordinator(engine->coordinator());
        // What EngineVideoView binds in QML.
        QObject::connect(engine, &PlayerEngine::optionsChanged, view, [view = view, engine] { view->setOptions(engine->options()); });
        QObject::connect(engine, &PlayerEngine::playURLChanged, view, [view = view, engine] { view->setUrl(engine->playURL()); });
    }
    ~OurScreen()
    {
        screen->end();
        delete view;
        QCoreApplication::processEvents();
    }
};

// The Qt engine's video sink inside the view (the VideoOutput's), or null.
QVideoSink *videoSinkIn(QQuickItem *view)
{
    for (QQuickItem *surface : view->childItems())
        for (QQuickItem *item : surface->childItems())
            if (auto *sink = item->property("videoSink").value<QVideoSink *>())
                return sink;
    return nullptr;
}

// Frames reaching a Qt video sink, with their stream time.
struct FrameWatch
{
    QPointer<QVideoSink> sink;
    QMetaObject::Connection connection;
    qint64 lastStart = -1;  // µs of stream time of the latest frame
    qint64 firstStart = -1; // ... of the first frame of the stream now shown
    qint64 before = -1;     // lastStart when the zap was made
    bool fresh = false;     // a frame of the new stream has come

    void attach(QVideoSink *s)
    {
        if (s == sink)
            return;
        QObject::disconnect(connection);
        sink = s;
        if (s)
            connection = QObject::connect(s, &QVideoSink::videoFrameChanged, s, [this](const QVideoFrame &f) {
                if (!f.isValid())
                    return;
                lastStart = f.startTime();
                // A new open starts the media again: its stream time lies
                // before where the old stream had got to (whose own late
                // frames only go forward).
                if (!fresh && (before < 0 || (lastStart >= 0 && lastStart < before))) {
                    fresh = true;
                    firstStart = lastStart;
                }
            });
    }
    // The stream has moved on from its first frame (a zap before that could
    // not be told from the next stream's start).
    [[nodiscard]] bool movedOn() const { return lastStart > firstStart + 300000; }
    ~FrameWatch() { QObject::disconnect(connection); }
    void expectNew()
    {
        before = lastStart;
        fresh = false;
    }
};

Result runOurs(AppModel *app, EngineKind first, int zaps)
{
    EngineDefaults d = engineDefaults();
    d.firstEngine = first;
    d.secondEngine = EngineKind::Mpv;
    setEngineDefaultsForTesting(d);

    QQuickWindow window;
    window.resize(640, 360);
    window.show();
    waitUntil([&] { return window.isExposed(); }, 5000);

    const bool qt = first == EngineKind::QtMultimedia;
    Result r;
    for (int i = 0; i < 3; ++i) {
        OurScreen s(app, window);
        FrameWatch frames;
        // The first frame of what the layer now plays.
        auto shown = [&](const QUrl &url) {
            PlayerLayer *layer = s.screen->engine()->coordinator()->playerLayer();
            if (!layer || layer->url() != url)
                return false;
            if (!qt)
                return layer->state() == PlayerState::BufferFinished;
            frames.attach(videoSinkIn(s.view));
            return frames.fresh;
        };
        QElapsedTimer clock;
        clock.start();
        s.screen->appeared();
        const bool ok = waitUntil([&] { return shown(s.screen->engine()->playURL()); }, 15000);
        r.open.push_back(ok ? clock.nsecsElapsed() / 1e6 : -1);
        if (i < 2)
            continue;
        for (int z = 0; z < zaps; ++z) {
            settle(1200);
            if (qt)
                waitUntil([&] { return frames.movedOn(); }, 5000);
            const QUrl before = s.screen->engine()->playURL();
            frames.expectNew();
            clock.restart();
            s.screen->zap(1);
            const bool zapped = waitUntil([&] {
                const QUrl now = s.screen->engine()->playURL();
                return now != before && shown(now);
            }, 15000);
            r.zap.push_back(zapped ? clock.nsecsElapsed() / 1e6 : -1);
        }
    }
    return r;
}

// mpv itself, one process, driven over its IPC socket.
struct Mpv
{
    QProcess process;
    QLocalSocket socket;
    QByteArray buffer;

    bool start(const QString &socketPath, bool hls)
    {
        QString lavf = QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=5,timeout=8000000,"
                                      "rw_timeout=8000000");
        if (!hls)
            lavf += QStringLiteral(",reconnect_at_eof=1");
        QFile::remove(socketPath);
        process.setProgram(QStringLiteral("mpv"));
        process.setArguments({QStringLiteral("--no-config"), QStringLiteral("--really-quiet"), QStringLiteral("--idle=yes"),
                              QStringLiteral("--force-window=yes"), QStringLiteral("--vo=gpu"),
                              QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--hwdec=auto-safe"),
                              QStringLiteral("--audio-fallback-to-null=yes"), QStringLiteral("--ytdl=no"),
                              QStringLiteral("--tls-verify=yes"), QStringLiteral("--geometry=640x360"),
                              QStringLiteral("--demuxer-readahead-secs=8"), QStringLiteral("--cache-secs=20"),
                              QStringLiteral("--http-header-fields=Accept: */*,Connection: keep-alive"),
                              QStringLiteral("--stream-lavf-o=") + lavf, QStringLiteral("--demuxer-lavf-o=") + lavf,
                              QStringLiteral("--input-ipc-server=") + socketPath});
        process.start();
        waitUntil([&] {
            socket.connectToServer(socketPath);
            return socket.waitForConnected(5);
        }, 10000);
        // Idle with its window up before anything is timed.
        settle(800);
        return socket.state() == QLocalSocket::ConnectedState;
    }
    ~Mpv()
    {
        process.kill();
        process.waitForFinished(3000);
    }
    // Loads the URL and returns the time to its first frame, -1 on timeout.
    double load(const QString &url)
    {
        socket.readAll();
        buffer.clear();
        QElapsedTimer clock;
        clock.start();
        const QJsonObject command{{QStringLiteral("command"), QJsonArray{QStringLiteral("loadfile"), url, QStringLiteral("replace")}}};
        socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        socket.flush();
        bool started = false, shown = false;
        waitUntil([&] {
            socket.waitForReadyRead(1);
            buffer += socket.readAll();
            int nl;
            while ((nl = buffer.indexOf('\n')) >= 0) {
                const QString event = QJsonDocument::fromJson(buffer.left(nl)).object().value(QStringLiteral("event")).toString();
                buffer.remove(0, nl + 1);
                if (event == u"start-file")
                    started = true;
                else if (started && event == u"playback-restart")
                    shown = true;
            }
            return shown;
        }, 15000);
        return shown ? clock.nsecsElapsed() / 1e6 : -1;
    }
};

Result runMpv(const QString &a, const QString &b, bool hls, const QString &socketPath, int zaps)
{
    Result r;
    for (int i = 0; i < 3; ++i) {
        Mpv mpv;
        if (!mpv.start(socketPath, hls)) {
            std::fprintf(stderr, "mpv: no IPC connection\n");
            return r;
        }
        r.open.push_back(mpv.load(a));
        if (i < 2)
            continue;
        for (int z = 0; z < zaps; ++z) {
            settle(1200);
            r.zap.push_back(mpv.load(z % 2 ? a : b));
        }
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    ensureCNumericLocale();
    const int zaps = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir tmp;
    const QString media = tmp.filePath(QStringLiteral("media"));
    if (QProcess::execute(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/tests/playback/make_media.sh"), media}) != 0) {
        std::fprintf(stderr, "could not make the media\n");
        return 1;
    }
    ServerProcess server;
    if (!server.start(QStringLiteral("media_server.py"), {media})) {
        std::fprintf(stderr, "media server did not start\n");
        return 1;
    }
    const QString base = server.baseUrl();

    struct Stream
    {
        const char *name;
        QString a;
        QString b;
        bool hls;
    };
    // Two addresses of the same media: every zap is a full reopen.
    const Stream streams[] = {
        {"live MPEG-TS", base + QStringLiteral("/m/live/live.ts"), base + QStringLiteral("/m/live,late=0/live.ts"), false},
        {"HLS", base + QStringLiteral("/m/-/hls/index.m3u8"), base + QStringLiteral("/m/late=0/hls/index.m3u8"), true},
    };

    std::printf("%d zaps each after 1.2 s of playback; medians in ms (open: 3 fresh players)\n\n", zaps);
    std::printf("%-14s %-24s %10s %10s %12s %12s\n", "stream", "player", "open", "zap", "open vs mpv", "zap vs mpv");
    for (const Stream &s : streams) {
        AppModel model;
        XtreamSession session;
        session.server = base; // guide requests get a quick 404
        session.username = QStringLiteral("u");
        session.password = QStringLiteral("p");
        model.sessionService()->setSession(session);
        model.catalogService()->setLive({channelOf(QStringLiteral("a"), s.a), channelOf(QStringLiteral("b"), s.b)});

        const Result qt = runOurs(&model, EngineKind::QtMultimedia, zaps);
        const Result lib = runOurs(&model, EngineKind::Mpv, zaps);
        const Result ref = runMpv(s.a, s.b, s.hls, tmp.filePath(QStringLiteral("mpv.sock")), zaps);
        const double refOpen = median(ref.open), refZap = median(ref.zap);
        const std::pair<const char *, const Result *> rows[] = {
            {"app (Qt first)", &qt}, {"app on libmpv", &lib}, {"mpv loadfile (IPC)", &ref}};
        for (const auto &[label, res] : rows) {
            const double o = median(res->open), z = median(res->zap);
            std::printf("%-14s %-24s %10.0f %10.0f %11.2fx %11.2fx\n", s.name, label, o, z,
                        refOpen > 0 ? o / refOpen : 0, refZap > 0 ? z / refZap : 0);
        }
        if (qEnvironmentVariableIsSet("ZLV_BENCH_DEBUG")) {
            for (const auto &[label, res] : rows) {
                std::printf("  %s zaps:", label);
                for (double x : res->zap)
                    std::printf(" %.0f", x);
                std::printf("\n");
            }
        }
    }
    return 0;
}
