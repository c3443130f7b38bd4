// Main-thread blocks during playback, in the app's own window on the demo
// provider's catalogue. The media test server serves the demo's media with its
// first three live channels answered by other streams (bench/mapped_media_server.py):
// 1 a paced live MPEG-TS, 2 a 404, 3 the same MPEG-TS cut after 128 KiB; 4 is
// the demo's HLS sample.
//
// One walk per process, so the first tune of a walk is the first of its process:
// - live: home, the Live TV tile (the screen tunes channel 1), zaps to 2, 3, 4
//   and back to 1 by the right arrow key, Escape back home; then a movie;
// - movie: home, Movies, the first title, its play button.
// Each step prints the main thread's longest block (BlockProbe, from just before
// the user's action to a second after the step's end, so that what the step
// left queued counts too) and its duration (action to end). The driver runs
// both walks RUNS times, each in a new process with empty settings, and prints
// per step the best, median and worst.
//
//   zlv_bench_playback [RUNS]     (under an X server and a D-Bus session:
//                                  scripts/run-zap-bench.sh)
//   zlv_bench_playback --walk live|movie RESULTS_FILE    (one walk)

#include "appharness.h"
#include "appmodel.h"
#include "blockprobe.h"
#include "enginecoordinator.h"
#include "liveplayerscreenmodel.h"
#include "playerengine.h"
#include "screenprimer.h"
#include "serverprocess.h"

#include <QCoroTask>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// What the demo's live channels are answered with, by path on the server.
const char *const kChannelPaths[][2] = {
    {"/m/-/d/demo/sample_live_1.mp4", "/m/live/t/live.ts"},
    {"/m/-/d/demo/sample_live_2.mp4", "/m/status=404/t/live.ts"},
    {"/m/-/d/demo/sample_live_3.mp4", "/m/live,stall=131072/t/live.ts"},
};
const QString kMovieId = QStringLiteral("demo-vod-1");

// After each step's end: the old engine's deferred deletion and the like.
constexpr int kSettleMs = 1000;
constexpr int kWalkBoundMs = 240000;

struct Step
{
    QString name;
    double blockMs = 0;
    double ms = -1; // action to end; below 0 when the end did not come
    QString missed; // why there is no figure
};

void print(const Step &s)
{
    if (s.missed.isEmpty())
        std::printf("  %-48s longest block %6.0f ms   duration %6.0f ms\n", qPrintable(s.name), s.blockMs, s.ms);
    else
        std::printf("  %-48s %s\n", qPrintable(s.name), qPrintable(s.missed));
    std::fflush(stdout);
}

// The first frame of the engine's current stream on screen: on the Qt engine a
// frame of that stream reaching the VideoOutput's sink, on libmpv the layer's
// "buffer finished" (mpv's playback-restart, once its first frame is out); in
// both cases the window's next frame swap. The engine's "playing" is no
// measure: the Qt engine reports it before any frame.
class FirstFrame
{
public:
    explicit FirstFrame(QQuickWindow *window)
    {
        // Emitted on the render thread.
        m_swapConnection = QObject::connect(window, &QQuickWindow::frameSwapped, [seen = m_seen] { ++seen->swaps; });
    }
    ~FirstFrame()
    {
        QObject::disconnect(m_swapConnection);
        QObject::disconnect(m_frameConnection);
    }
    FirstFrame(const FirstFrame &) = delete;
    FirstFrame &operator=(const FirstFrame &) = delete;

    // Polled: true once the engine's stream has its first frame on screen.
    bool shown(PlayerEngine *engine)
    {
        if (m_decodedAt < 0) {
            if (!decoded(engine))
                return false;
            m_decodedAt = m_seen->swaps;
        }
        return m_seen->swaps > m_decodedAt;
    }

private:
    // Shared with the handlers, which may still be queued when this goes.
    struct Seen
    {
        std::atomic<int> swaps{0};
        QUrl frameOf; // the stream of the latest frame, on the main thread
    };

    bool decoded(PlayerEngine *engine)
    {
        if (!engine)
            return false;
        const QUrl url = engine->playURL();
        auto *layer = qobject_cast<EngineLayer *>(engine->coordinator()->playerLayer());
        if (url.isEmpty() || !layer || layer->url() != url)
            return false;
        if (layer->engineKind() == EngineKind::Mpv)
            return layer->state() == PlayerState::BufferFinished;
        watchSink(layer);
        return m_seen->frameOf == url;
    }

    void watchSink(EngineLayer *layer)
    {
        QVideoSink *sink = nullptr;
        for (QQuickItem *item : layer->surface()->childItems())
            if ((sink = item->property("videoSink").value<QVideoSink *>()))
                break;
        if (!sink || sink == m_sink)
            return;
        QObject::disconnect(m_frameConnection);
        m_sink = sink;
        m_frameConnection = QObject::connect(
            sink, &QVideoSink::videoFrameChanged, sink,
            [seen = m_seen, watched = QPointer<EngineLayer>(layer)](const QVideoFrame &f) {
                if (!f.isValid() || !watched)
                    return;
                // A late frame of the stream before comes while the player
                // still holds that one (it waits for its sink before switching).
                for (const QMediaPlayer *player : watched->findChildren<QMediaPlayer *>())
                    if (player->source() == watched->url())
                        seen->frameOf = watched->url();
            });
    }

    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
    QMetaObject::Connection m_swapConnection;
    QMetaObject::Connection m_frameConnection;
    int m_decodedAt = -1;
    QPointer<QVideoSink> m_sink;
};

class Walk
{
public:
    // Each step's figures are added to the results file as it ends, so a walk
    // stopped on its bound still leaves those of the steps it finished.
    Walk(AppHarness &app, const QString &resultsPath) : m_app(app), m_results(resultsPath) { }

    // Signed in to the demo provider, home shown, its catalogue loaded and the
    // screens it makes ahead made, then a quiet second.
    bool reachHome()
    {
        AppModel *model = AppModel::instance();
        model->sessionService()->applyDemoBranding();
        model->sessionService()->setSession(SessionService::demoSession());
        model->setRoute(AppRoute::home);
        if (!m_app.waitScreen(QStringLiteral("HomeView"), 30000))
            return false;
        QCoro::waitFor(model->catalogService()->loadAllTask(false));
        for (const char *name : {"cataloguePrimer", "livePrimer"}) {
            auto *primer = m_app.stack()->findChild<ScreenPrimer *>(QLatin1String(name));
            if (primer)
                waitFor([primer] { return primer->done(); }, 30000);
        }
        pause(1000);
        return true;
    }

    void live()
    {
        FirstFrame tuned(m_app.window());
        measure(QStringLiteral("first tune: Live TV tile to first frame"),
                [this] { return click(QStringLiteral("liveTile")); }, [&] { return tuned.shown(liveEngine()); }, 30000,
                QStringLiteral("no first frame"));
        LivePlayerScreenModel *vm = m_app.waitScreen(QStringLiteral("LivePlayerScreen"), 10000) ? liveScreen() : nullptr;
        if (!vm) {
            skip({QStringLiteral("zap to 404 channel, until engine switch"),
                  QStringLiteral("zap to stalling channel, until first reconnect"),
                  QStringLiteral("zap stalled -> HLS, to first frame"),
                  QStringLiteral("zap HLS -> MPEG-TS, to first frame"),
                  QStringLiteral("leave the player, until home")},
                 QStringLiteral("not run: no live screen"));
            return;
        }
        // The channel panel opens with the screen and would take the arrow keys.
        closeOverlays(vm);

        // The first error of the first engine switches the layer to the
        // second; an error there (or on a layer already switched) starts the
        // engine's own retries.
        zap(vm, QStringLiteral("zap to 404 channel, until engine switch"), QStringLiteral("demo-live-2"), 20000,
            QStringLiteral("no switch nor retry"), [vm] {
                PlayerEngine *engine = vm->engine();
                auto *layer = qobject_cast<EngineLayer *>(engine->coordinator()->playerLayer());
                return (layer && layer->switched()) || engine->failed() || engine->reconnecting();
            });

        // The engine's first reopen of the stream after the stall: the layer
        // opens it again while the engine counts a reconnect.
        bool reopened = false;
        QMetaObject::Connection reopen;
        if (auto *layer = qobject_cast<EngineLayer *>(vm->engine()->coordinator()->playerLayer()))
            reopen = QObject::connect(layer, &EngineLayer::stateReported, layer, [&reopened, vm](PlayerState s) {
                // The 404 channel's own retries come here too until the zap.
                if (s == PlayerState::Preparing && vm->engine()->reconnectAttempt() >= 1
                    && vm->channel()->streamId == u"demo-live-3")
                    reopened = true;
            });
        zap(vm, QStringLiteral("zap to stalling channel, until first reconnect"), QStringLiteral("demo-live-3"), 40000,
            QStringLiteral("no reconnect"), [&reopened] { return reopened; });
        QObject::disconnect(reopen);

        FirstFrame hls(m_app.window());
        zap(vm, QStringLiteral("zap stalled -> HLS, to first frame"), QStringLiteral("demo-live-apple"), 20000,
            QStringLiteral("no first frame"), [&] { return hls.shown(vm->engine()); });
        FirstFrame ts(m_app.window());
        zap(vm, QStringLiteral("zap HLS -> MPEG-TS, to first frame"), QStringLiteral("demo-live-1"), 20000,
            QStringLiteral("no first frame"), [&] { return ts.shown(vm->engine()); });

        closeOverlays(vm);
        measure(QStringLiteral("leave the player, until home"),
                [this] {
                    QTest::keyClick(m_app.window(), Qt::Key_Escape);
                    return true;
                },
                [this] {
                    QQuickItem *top = m_app.currentScreen();
                    return top && top->objectName() == u"HomeView" && !m_app.stack()->property("busy").toBool();
                },
                20000, QStringLiteral("home did not come back"));
        pause(1000);
    }

    void movie(const QString &name)
    {
        QQuickItem *detail = openMovie();
        if (!detail) {
            skip({name}, QStringLiteral("not run: the movie's detail screen did not open"));
            return;
        }
        FirstFrame frame(m_app.window());
        measure(name, [this, detail] { return m_app.ui().click(m_app.ui().find(QStringLiteral("playButton"), detail)); },
                [&] {
                    QQuickItem *player = m_app.ui().find(QStringLiteral("PlayerScreen"), detail);
                    return frame.shown(player ? player->property("engine").value<PlayerEngine *>() : nullptr);
                },
                30000, QStringLiteral("no first frame"));
    }

private:
    // Times one step: the probe from just before the action to kSettleMs after
    // the end condition, the duration from the action to the condition.
    bool measure(const QString &name, const std::function<bool()> &act, const std::function<bool()> &done,
                 int boundMs, const QString &missing)
    {
        Step step{name};
        BlockProbe probe;
        probe.start();
        QElapsedTimer clock;
        clock.start();
        const bool acted = act();
        const bool reached = acted && waitFor(done, boundMs);
        const double ms = clock.nsecsElapsed() / 1e6;
        pause(kSettleMs);
        probe.stop();
        if (!acted) {
            step.missed = QStringLiteral("not run: nothing to act on");
        } else if (!reached) {
            step.missed = QStringLiteral("timed out: %1 within %2 s").arg(missing).arg(boundMs / 1000);
        } else {
            step.blockMs = probe.worstMs();
            step.ms = ms;
        }
        record(step);
        return reached;
    }

    // A zap by the right arrow key to the channel of that id.
    void zap(LivePlayerScreenModel *vm, const QString &name, const QString &channelId, int boundMs,
             const QString &missing, const std::function<bool()> &done)
    {
        // The zap guard counts from the last accepted zap.
        pause(int(LivePlayerScreenModel::zapGuard * 1000) + 100);
        const QUrl before = vm->engine()->playURL();
        measure(name,
                [this] {
                    QTest::keyClick(m_app.window(), Qt::Key_Right);
                    return true;
                },
                [&] {
                    return vm->channel() && vm->channel()->streamId == channelId && vm->engine()->playURL() != before
                        && done();
                },
                boundMs, missing);
    }

    void skip(const QStringList &names, const QString &why)
    {
        for (const QString &name : names) {
            record({name, 0, -1, why});
        }
    }

    void record(const Step &step)
    {
        print(step);
        if (!m_results.isOpen() && !m_results.open(QIODevice::WriteOnly | QIODevice::Text))
            return;
        m_results.write(QStringLiteral("%1\t%2\t%3\n").arg(step.name).arg(step.blockMs).arg(step.ms).toUtf8());
        m_results.flush();
    }

    bool click(const QString &name)
    {
        return m_app.ui().click(m_app.ui().find(name, m_app.currentScreen()));
    }

    static void pause(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        waitFor([&clock, ms] { return clock.elapsed() >= ms; }, ms + 1000);
    }

    LivePlayerScreenModel *liveScreen() const
    {
        QQuickItem *top = m_app.currentScreen();
        if (!top || top->objectName() != u"LivePlayerScreen")
            return nullptr;
        return top->property("screen").value<LivePlayerScreenModel *>();
    }

    PlayerEngine *liveEngine() const
    {
        LivePlayerScreenModel *vm = liveScreen();
        return vm ? vm->engine() : nullptr;
    }

    // Escape until neither the channel panel nor the display is up.
    void closeOverlays(LivePlayerScreenModel *vm)
    {
        for (int i = 0; i < 4 && vm && (vm->panel() || vm->hud()); ++i) {
            QTest::keyClick(m_app.window(), Qt::Key_Escape);
            pause(300);
        }
    }

    // Home, Movies, the title's card: its detail screen once loaded.
    QQuickItem *openMovie()
    {
        if (!click(QStringLiteral("moviesTile")) || !m_app.waitScreen(QStringLiteral("CatalogView"), 20000))
            return nullptr;
        QQuickItem *card = nullptr;
        waitFor([&] {
            card = m_app.ui().find(QStringLiteral("card_") + kMovieId, m_app.currentScreen());
            return card && ScreenDriver::shown(card);
        }, 15000);
        if (!m_app.ui().click(card))
            return nullptr;
        QQuickItem *detail = m_app.waitScreen(QStringLiteral("MovieDetailView"), 20000);
        QQuickItem *play = nullptr;
        const bool ready = detail && waitFor([&] {
            QQuickItem *busy = m_app.ui().find(QStringLiteral("detailBusy"), detail);
            play = m_app.ui().find(QStringLiteral("playButton"), detail);
            return !(busy && busy->isVisible()) && play && ScreenDriver::shown(play);
        }, 15000);
        if (!ready)
            return nullptr;
        pause(1000);
        return detail;
    }

    AppHarness &m_app;
    QFile m_results;
};

int runWalk(int &argc, char **argv)
{
    const QString which = QString::fromLocal8Bit(argv[2]);
    const QString resultsPath = QString::fromLocal8Bit(argv[3]);
    zlvSetUpAppTest();
    QGuiApplication qapp(argc, argv);
    zlvSetUpApplication();
    AppHarness app;
    if (!app.start()) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    Walk walk(app, resultsPath);
    if (!walk.reachHome()) {
        std::fprintf(stderr, "no home screen\n");
        return 1;
    }
    if (which == u"live") {
        walk.live();
        walk.movie(QStringLiteral("movie after the live steps, to first frame"));
    } else {
        walk.movie(QStringLiteral("movie, first play of the run, to first frame"));
    }
    return 0;
}

// ---- the driver ---------------------------------------------------------------

struct Figures
{
    std::vector<double> block;
    std::vector<double> ms;
    int runs = 0;
};

QString spread(std::vector<double> v)
{
    if (v.empty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return QStringLiteral("%1 / %2 / %3").arg(v.front(), 0, 'f', 0).arg(median, 0, 'f', 0).arg(v.back(), 0, 'f', 0);
}

bool makeMedia(const QString &dir)
{
    const QStringList scripts[] = {
        {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), dir + QStringLiteral("/d"), QStringLiteral("12")},
        {QStringLiteral(ZLV_SOURCE_DIR "/tests/playback/make_media.sh"), dir + QStringLiteral("/t")},
    };
    for (const QStringList &args : scripts) {
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(QStringLiteral("bash"), args);
        if (!make.waitForFinished(300000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
            std::fprintf(stderr, "%s", make.readAll().constData());
            return false;
        }
    }
    return true;
}

int drive(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir tmp;
    const QString media = tmp.filePath(QStringLiteral("media"));
    std::printf("Making the media with ffmpeg...\n");
    std::fflush(stdout);
    if (!makeMedia(media)) {
        std::fprintf(stderr, "could not make the media\n");
        return 1;
    }
    QStringList serverArgs{media};
    for (const auto &[from, to] : kChannelPaths)
        serverArgs << QString::fromLatin1(from) << QString::fromLatin1(to);
    ServerProcess server;
    if (!server.start(QStringLiteral(ZLV_SOURCE_DIR "/bench/mapped_media_server.py"), serverArgs)) {
        std::fprintf(stderr, "the media server did not start\n%s", qPrintable(server.log()));
        return 1;
    }

    std::printf("\nMain-thread blocks during playback in the app's window: longest block from the action\n"
                "to %d ms after the step's end, duration from the action to the end; each walk in a new\n"
                "process with empty settings.\n",
                kSettleMs);
    std::map<QString, Figures> figures;
    QStringList order;
    for (int run = 1; run <= runs; ++run) {
        for (const QString &which : {QStringLiteral("live"), QStringLiteral("movie")}) {
            std::printf("\nrun %d of %d, %s\n", run, runs,
                        which == u"live" ? "live TV, then a movie" : "a movie first");
            std::fflush(stdout);
            QTemporaryDir home;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // No channel, position or setting kept from an earlier walk. HOME and
            // the caches stay, as between two starts of the app: GStreamer
            // scans again the plugins whose registry entries depend on paths
            // under HOME when it changes.
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
            env.insert(QStringLiteral("ZLV_DEMO_SERVER"), server.baseUrl() + QStringLiteral("/m/-/d"));
            env.insert(QStringLiteral("ZLV_HLS_SAMPLE"), server.baseUrl() + QStringLiteral("/m/-/d/hls/master.m3u8"));
            const QString results = home.filePath(QStringLiteral("steps.tsv"));
            QProcess walk;
            walk.setProcessEnvironment(env);
            // The engines' complaints about the missing sound device stay out of the figures.
            walk.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            walk.setStandardErrorFile(home.filePath(QStringLiteral("stderr.log")));
            walk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--walk"), which, results});
            if (!walk.waitForFinished(kWalkBoundMs)) {
                walk.kill();
                walk.waitForFinished(5000);
                std::printf("  the walk did not end within %d s: stopped\n", kWalkBoundMs / 1000);
            } else if (walk.exitStatus() != QProcess::NormalExit || walk.exitCode() != 0) {
                QFile log(home.filePath(QStringLiteral("stderr.log")));
                const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000) : QByteArray();
                std::printf("  the walk's process failed (exit %d); the end of its error output:\n%s\n",
                            walk.exitCode(), text.constData());
            }
            QFile file(results);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList f = line.split(u'\t');
                if (f.size() != 3)
                    continue;
                if (!figures.count(f[0]))
                    order << f[0];
                Figures &s = figures[f[0]];
                ++s.runs;
                if (f[2].toDouble() >= 0) {
                    s.block.push_back(f[1].toDouble());
                    s.ms.push_back(f[2].toDouble());
                }
            }
        }
    }
    server.stop();

    std::printf("\nOver %d runs, best / median / worst in ms (runs that reached the step's end):\n", runs);
    std::printf("  %-48s %7s %22s %22s\n", "step", "reached", "longest block", "duration");
    for (const QString &name : order) {
        const Figures &s = figures[name];
        std::printf("  %-48s %3zu of %d %22s %22s\n", qPrintable(name), s.ms.size(), s.runs, qPrintable(spread(s.block)),
                    qPrintable(spread(s.ms)));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--walk") == 0)
        return runWalk(argc, argv);
    return drive(argc, argv);
}
