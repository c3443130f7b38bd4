// Start-up of playback: time from open to the first frame and to the first
// progress, for a local live MPEG-TS channel and an HLS stream, through our
// engine layer (as the app uses it, and on its second engine alone) and
// through the mpv command-line player on the same stream.
//
// "First frame": the engine reports playback running after its first decoded
// frame (the layer's "buffer finished"; mpv's "playback-restart" event).
// "First progress": the first position above 0 (the layer's progress
// callback, which ticks every 0.1 s; mpv's time-pos).
#include "enginecoordinator.h"
#include "enginedefaults.h"
#include "mpvbackend.h"
#include "playerlayer.h"
#include "serverprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// A value of -1 means the event was not seen before the timeout. The callbacks use it to record
// only the first occurrence, and median() leaves such values out.
struct Sample
{
    double frameMs = -1;
    double progressMs = -1;
};

// Keeps events flowing while it polls the condition, without sleeping between rounds, so times are
// noted soon after the event. It doesn't tell whether the condition or the timeout ended it;
// callers look at their own values.
void waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

EngineOptions appOptions()
{
    // What the player engine hands over for a live open on the normal profile.
    EngineOptions o;
    o.appendHttpHeaders({{QStringLiteral("Accept"), QStringLiteral("*/*")},
                         {QStringLiteral("Connection"), QStringLiteral("keep-alive")}});
    // These two match the 8 and 20 seconds given to the mpv command line in runMpvCli. Change them
    // together, or the players no longer buffer alike.
    o.forwardBufferDuration = 8;
    o.maximumBufferDuration = 20;
    // FFmpeg takes both timeouts in microseconds, so 8000000 is 8 seconds; the reconnect delay is
    // in seconds.
    o.formatOptions = {{QStringLiteral("reconnect"), 1},           {QStringLiteral("reconnect_streamed"), 1},
                       {QStringLiteral("reconnect_at_eof"), 1},    {QStringLiteral("reconnect_delay_max"), 5},
                       {QStringLiteral("timeout"), 8000000},       {QStringLiteral("rw_timeout"), 8000000}};
    return o;
}

// Passing the same kind twice leaves the layer no other engine to fall back to, which is how
// libmpv is measured alone.
Sample runLayer(const QUrl &url, EngineKind first, EngineKind second)
{
    EngineDefaults d = engineDefaults();
    d.firstEngine = first;
    d.secondEngine = second;
    // The setting outlasts this call, so each run sets both engines again and inherits nothing
    // from the run before.
    setEngineDefaultsForTesting(d);

    QQuickWindow window;
    window.resize(320, 240);
    window.show();
    // The window must be on screen before the clock starts, or creating it would count as start-up
    // of playback.
    waitUntil([&] { return window.isExposed(); }, 5000);

    Sample s;
    QElapsedTimer clock;
    // Declared after the sample and the clock, which its callbacks hold by reference, so it is
    // destroyed before them.
    EngineCoordinator c;
    c.setStateCallback([&](PlayerLayer *, PlayerState st) {
        if (st == PlayerState::BufferFinished && s.frameMs < 0)
            s.frameMs = clock.nsecsElapsed() / 1e6;
    });
    c.setProgressCallback([&](double current, double) {
        if (current > 0 && s.progressMs < 0)
            s.progressMs = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    // The callbacks are already in place, so states reported while the view is being made are
    // caught. Without a view the wait below runs its full 15 seconds unless the callbacks still
    // deliver both figures.
    QQuickItem *view = c.makePlayerView(url, appOptions());
    if (view) {
        view->setParentItem(window.contentItem());
        view->setSize({320, 240});
    }
    waitUntil([&] { return s.frameMs >= 0 && s.progressMs >= 0; }, 15000);
    c.resetPlayer();
    QCoreApplication::processEvents();
    return s;
}

Sample runMpvCli(const QUrl &url, const QString &socketPath)
{
    QString lavf = QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=5,timeout=8000000,"
                                  "rw_timeout=8000000");
    if (!isPlaylistUrl(url))
        lavf += QStringLiteral(",reconnect_at_eof=1");
    // Every run uses the same socket path. With a leftover file gone, the connection attempts
    // below can only reach the process started here.
    QFile::remove(socketPath);
    QProcess mpv;
    mpv.setProgram(QStringLiteral("mpv"));
    mpv.setArguments({QStringLiteral("--no-config"), QStringLiteral("--really-quiet"),
                      QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--hwdec=auto-safe"),
                      QStringLiteral("--audio-fallback-to-null=yes"), QStringLiteral("--ytdl=no"),
                      QStringLiteral("--tls-verify=yes"), QStringLiteral("--geometry=320x240"),
                      QStringLiteral("--demuxer-readahead-secs=8"), QStringLiteral("--cache-secs=20"),
                      QStringLiteral("--http-header-fields=Accept: */*,Connection: keep-alive"),
                      // The same FFmpeg options as the layer gives (no reconnect at the
                      // end of each HLS file).
                      QStringLiteral("--stream-lavf-o=") + lavf, QStringLiteral("--demuxer-lavf-o=") + lavf,
                      QStringLiteral("--input-ipc-server=") + socketPath, url.toString()});
    Sample s;
    QElapsedTimer clock;
    // Started before the process, so mpv's own launch is part of its figures, whereas the layer is
    // measured inside a process that is already running.
    clock.start();
    mpv.start();
    QLocalSocket sock;
    // The socket doesn't exist until mpv has created it, so connecting is tried again and again,
    // with at most 2 ms of waiting per attempt.
    waitUntil([&] {
        sock.connectToServer(socketPath);
        return sock.waitForConnected(2);
    }, 5000);
    if (sock.state() != QLocalSocket::ConnectedState)
        std::fprintf(stderr, "mpv CLI: no IPC connection (%s)\n", qPrintable(sock.errorString()));
    // mpv sends time-pos changes only to a client that has asked for them; playback-restart comes
    // without a request.
    sock.write("{\"command\":[\"observe_property\",1,\"time-pos\"]}\n");
    QByteArray buffer;
    waitUntil([&] {
        sock.waitForReadyRead(2);
        buffer += sock.readAll();
        int nl;
        // A read can end in the middle of a message. Only complete lines are taken out; after one
        // full line and half of the next, the half stays in the buffer until the rest arrives.
        while ((nl = buffer.indexOf('\n')) >= 0) {
            const QJsonObject o = QJsonDocument::fromJson(buffer.left(nl)).object();
            if (qEnvironmentVariableIsSet("ZLV_BENCH_DEBUG"))
                std::fprintf(stderr, "%s\n", buffer.left(nl).constData());
            buffer.remove(0, nl + 1);
            const QString event = o.value(QStringLiteral("event")).toString();
            if (event == u"playback-restart" && s.frameMs < 0)
                s.frameMs = clock.nsecsElapsed() / 1e6;
            if (event == u"property-change" && o.value(QStringLiteral("data")).toDouble() > 0 && s.progressMs < 0)
                s.progressMs = clock.nsecsElapsed() / 1e6;
        }
        return s.frameMs >= 0 && s.progressMs >= 0;
    }, 15000);
    mpv.kill();
    // Waits for the process to be gone, so that it doesn't compete with the next run.
    mpv.waitForFinished(3000);
    return s;
}

// Takes a copy, since it filters and sorts. With an even number of values it returns the upper of
// the middle two: -1, 300, 100, 400, 200 becomes 100, 200, 300, 400 and gives 300. It returns -1
// if no run succeeded.
double median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    // Has to follow the application object, whose constructor sets the locale from the
    // environment; libmpv requires the C locale for numbers.
    ensureCNumericLocale();
    // Text that isn't a number becomes 0 and is raised to 1 run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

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

    const std::pair<const char *, QString> streams[] = {
        {"live MPEG-TS", QStringLiteral("/m/live/live.ts")},
        {"HLS", QStringLiteral("/m/-/hls/index.m3u8")},
    };
    // The position here is the key used in the frame and progress maps below; index 2, the mpv
    // command line, is the reference for the ratios.
    const char *players[] = {"layer (app: Qt first)", "layer (libmpv)", "mpv CLI"};
    std::printf("%d runs each, medians in ms (open to first frame / first progress)\n\n", runs);
    std::printf("%-14s %-22s %10s %10s %14s %14s\n", "stream", "player", "frame", "progress", "frame vs mpv",
                "progress vs mpv");
    for (const auto &[name, path] : streams) {
        std::map<int, std::vector<double>> frame, progress;
        for (int r = 0; r < runs; ++r) {
            // Interleaved, so a slow moment of the machine hits all alike.
            const QUrl url(server.baseUrl() + path);
            const Sample a = runLayer(url, EngineKind::QtMultimedia, EngineKind::Mpv);
            const Sample b = runLayer(url, EngineKind::Mpv, EngineKind::Mpv);
            const Sample c = runMpvCli(url, tmp.filePath(QStringLiteral("mpv.sock")));
            for (auto [i, s] : {std::pair{0, a}, std::pair{1, b}, std::pair{2, c}}) {
                frame[i].push_back(s.frameMs);
                progress[i].push_back(s.progressMs);
            }
        }
        const double cliFrame = median(frame[2]), cliProgress = median(progress[2]);
        for (int i = 0; i < 3; ++i) {
            const double f = median(frame[i]), p = median(progress[i]);
            // A ratio above 1 means slower than the mpv command line: 300 ms against 200 ms prints
            // 1.50x. It prints 0.00x when the command line has no valid figure.
            std::printf("%-14s %-22s %10.0f %10.0f %13.2fx %13.2fx\n", name, players[i], f, p,
                        cliFrame > 0 ? f / cliFrame : 0, cliProgress > 0 ? p / cliProgress : 0);
        }
    }
    return 0;
}
