// What playback hands to the media threads (the media layer's set-up, a
// player's way down, libmpv's start), in the app's own window on the demo
// media, with the user faster than that work. The test holds the media
// threads with jobs of its own, so the work it hands over waits behind them
// for as long as the test needs.
#include "appharness.h"
#include "appmodel.h"
#include "catalogservice.h"
#include "enginecoordinator.h"
#include "enginedefaults.h"
#include "heldmediathreads.h"
#include "liveplayerscreenmodel.h"
#include "medialayer.h"
#include "mediathreads.h"
#include "mpvbackend.h"
#include "navigationmodel.h"
#include "playerengine.h"
#include "mediaserverlog.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QDir>
#include <QMediaPlayer>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <cstring>

namespace {

constexpr char quitMode[] = "--quit-while";

// The VideoOutputs in the window, shown or parked.
int videoOutputsUnder(const QQuickItem *item)
{
    int count = item->inherits("QQuickVideoOutput") ? 1 : 0;
    for (const QQuickItem *child : item->childItems())
        count += videoOutputsUnder(child);
    return count;
}

int videoOutputsIn(QQuickWindow *window)
{
    return videoOutputsUnder(window->contentItem());
}

// Once the window has drawn two more frames: what waited for its next frame has run.
bool twoFramesLater(QQuickWindow *window)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    for (int i = 1; i <= 2; ++i) {
        window->update();
        if (!QTest::qWaitFor([&frames, i] { return frames.size() >= i; }, 10000))
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Players taken out of service that have not gone yet (they wait for their
// pipeline's way down, as children of the application object).
int retiredPlayers()
{
    return int(QCoreApplication::instance()->findChildren<QMediaPlayer *>().size());
}

EngineLayer *layerOf(const PlayerEngine *engine)
{
    return qobject_cast<EngineLayer *>(engine->coordinator()->playerLayer());
}

bool makeMedia(const QString &dir)
{
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), dir, QStringLiteral("12")});
    return make.waitForFinished(120000) && make.exitCode() == 0;
}

void send(QQuickItem *screen, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &up);
}

LiveChannel deadChannel(const QString &server)
{
    LiveChannel dead;
    dead.streamId = QStringLiteral("dead-1");
    dead.name = QStringLiteral("Dead channel");
    dead.directUrl = server + QStringLiteral("/m/status=404/demo/sample_live_1.mp4");
    QList<LiveChannel> live = AppModel::instance()->catalogService()->live();
    live.append(dead);
    AppModel::instance()->catalogService()->setLive(live);
    return dead;
}

} // namespace

class PlayerHandoffTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void tuneDuringTheSetUpWaitsForIt();
    void screenGoneWhileItsPlayersGoDown();
    void quitDuringTheWorkEndsCleanly_data();
    void quitDuringTheWorkEndsCleanly();

private:
    bool leaveToHome();
    LivePlayerScreenModel *screenModel(QQuickItem **screen = nullptr);
    QProcessEnvironment childEnvironment() const;

    QTemporaryDir m_dir;
    ServerProcess m_media;
    std::unique_ptr<HeldMediaThreads> m_held;
    AppHarness m_app;
};

void PlayerHandoffTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_dir.isValid());
    QVERIFY(makeMedia(m_dir.filePath(QStringLiteral("media"))));
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {m_dir.filePath(QStringLiteral("media"))}),
             qPrintable(m_media.log()));
    qputenv("ZLV_DEMO_SERVER", (m_media.baseUrl() + QStringLiteral("/m/-")).toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_media.baseUrl() + QStringLiteral("/m/-/hls/master.m3u8")).toUtf8());
    // The app starts on the live screen, which tunes its first channel at once.
    qputenv("ZLV_SHOT", "player");
    // Before the app's first engine is asked for: its set-up waits.
    m_held = std::make_unique<HeldMediaThreads>();
    QVERIFY(m_app.start());
}

// A test that failed half-way lets the media threads go for the next one.
void PlayerHandoffTest::cleanup()
{
    if (m_held)
        m_held->release();
}

LivePlayerScreenModel *PlayerHandoffTest::screenModel(QQuickItem **screen)
{
    QQuickItem *item = m_app.waitScreen(QStringLiteral("LivePlayerScreen"), 60000);
    if (screen)
        *screen = item;
    return item ? item->property("screen").value<LivePlayerScreenModel *>() : nullptr;
}

// The first tune comes while the media layer's set-up waits: the window goes
// on (a zap is taken meanwhile), no engine is made before the set-up is done,
// and then one engine opens the channel the user ended on, not the first,
// with the video item the set-up made ahead.
void PlayerHandoffTest::tuneDuringTheSetUpWaitsForIt()
{
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = screenModel(&screen);
    QVERIFY(vm);
    QTRY_VERIFY_WITH_TIMEOUT(vm->hasChannel() && layerOf(vm->engine()), 20000);
    QCOMPARE(vm->channel()->streamId, QStringLiteral("demo-live-1"));
    EngineLayer *layer = layerOf(vm->engine());
    QCOMPARE(layer->state(), PlayerState::Preparing);
    QVERIFY(!MediaLayer::isReady());
    QVERIFY(!layer->mediaPlayer());

    if (vm->panel())
        send(screen, Qt::Key_Escape);
    send(screen, Qt::Key_Right);
    QCOMPARE(vm->channel()->streamId, QStringLiteral("demo-live-2"));
    // What the zap posted has run: still nothing made, the set-up still held.
    QCoreApplication::processEvents();
    QVERIFY(!MediaLayer::isReady());
    QCOMPARE(layerOf(vm->engine()), layer);
    QVERIFY(!layer->mediaPlayer());
    QCOMPARE(retiredPlayers(), 0);

    // The set-up goes on; its last step, the first video item's GL context,
    // is held in turn. Meanwhile the window draws, and the player waits for
    // that item rather than making one of its own on this thread.
    bool heldAgain = false;
    MediaLayer::whenReady(this, [this, &heldAgain] {
        m_held = std::make_unique<HeldMediaThreads>();
        heldAgain = true;
    });
    m_held->release();
    QTRY_VERIFY_WITH_TIMEOUT(heldAgain, 30000);
    QVERIFY(MediaLayer::isReady());
    QTRY_VERIFY_WITH_TIMEOUT(layer->mediaPlayer(), 10000);
    QVERIFY(twoFramesLater(m_app.window()));
    QVERIFY2(videoOutputsIn(m_app.window()) == 0, "a video item entered the window before its GL context was made");
    QVERIFY(!vm->engine()->playing());

    m_held->release();
    QTRY_VERIFY_WITH_TIMEOUT(vm->engine()->playing(), 30000);
    QCOMPARE(layerOf(vm->engine()), layer);
    QCOMPARE(layer->findChildren<QMediaPlayer *>().size(), 1);
    const QStringList asked = requestedPaths(m_media.baseUrl());
    QVERIFY2(asked.contains(QStringLiteral("/m/-/demo/sample_live_2.mp4")), qPrintable(asked.join(u' ')));
    QVERIFY2(!asked.contains(QStringLiteral("/m/-/demo/sample_live_1.mp4")), qPrintable(asked.join(u' ')));
}

// A channel that fails takes its player out of service (the first engine's
// way down, the second engine's start, both on the media threads); the user
// leaves the screen before that work is done. When it is, it reaches nothing
// of the screen, and the next screen plays as usual.
void PlayerHandoffTest::screenGoneWhileItsPlayersGoDown()
{
    QVERIFY(leaveToHome());
    // What leaving handed to the media threads is done before they are held.
    QTRY_COMPARE_WITH_TIMEOUT(retiredPlayers(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(MediaThreads::pool()->activeThreadCount(), 0, 30000);

    m_held = std::make_unique<HeldMediaThreads>();
    const LiveChannel dead = deadChannel(m_media.baseUrl());
    m_app.navigation()->openLive(false, dead.streamId);
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = screenModel(&screen);
    QVERIFY(vm);
    // The first engine failed: the layer went over to the second, whose
    // handle waits on the media threads as the first one's player does.
    QTRY_VERIFY_WITH_TIMEOUT(layerOf(vm->engine()) && layerOf(vm->engine())->switched(), 30000);
    auto *mpv = dynamic_cast<MpvBackend *>(layerOf(vm->engine())->mediaPlayer());
    QVERIFY(mpv);
    QVERIFY(!mpv->hasHandle());
    QTRY_COMPARE_WITH_TIMEOUT(retiredPlayers(), 1, 10000);

    QVERIFY(leaveToHome());
    QCOMPARE(retiredPlayers(), 1);

    m_held->release();
    QTRY_COMPARE_WITH_TIMEOUT(retiredPlayers(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(MediaThreads::pool()->activeThreadCount(), 0, 30000);

    m_app.navigation()->openLive(false, QStringLiteral("demo-live-3"));
    vm = screenModel(&screen);
    QVERIFY(vm);
    QTRY_VERIFY_WITH_TIMEOUT(vm->engine()->playing(), 30000);
}

// Escape, as a user leaves the live screen (its panel and display first).
bool PlayerHandoffTest::leaveToHome()
{
    for (int i = 0; i < 4; ++i) {
        QQuickItem *top = m_app.currentScreen();
        if (!top || top->objectName() == u"HomeView")
            break;
        send(top, Qt::Key_Escape);
    }
    return m_app.waitScreen(QStringLiteral("HomeView"), 60000) != nullptr;
}

QProcessEnvironment PlayerHandoffTest::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZLV_TEST_STORAGE_HOME"), StorageSandbox::home());
    return env;
}

// The app quits with the work still waiting on the media threads: it waits
// for that work and ends normally, the work reaching nothing torn down.
void PlayerHandoffTest::quitDuringTheWorkEndsCleanly_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("the media layer's set-up") << "set-up";
    QTest::newRow("a failed player's way down") << "way down";
    QTest::newRow("libmpv's start") << "libmpv";
    QTest::newRow("the first video item's GL context") << "video item";
}

void PlayerHandoffTest::quitDuringTheWorkEndsCleanly()
{
    QFETCH(QString, work);
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(quitMode), work});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the app did not end");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// The child of quitDuringTheWorkEndsCleanly: the app on the live screen, the
// work named by `work` waiting on held media threads, then a quit; the
// threads are let go as the event loop ends, before the app's teardown.
int quitWhile(int argc, char **argv, const QByteArray &work)
{
    zlvSetUpAppTest();
    if (work == "libmpv") {
        EngineDefaults d = engineDefaults();
        d.firstEngine = EngineKind::Mpv;
        setEngineDefaultsForTesting(d);
    }
    QGuiApplication app(argc, argv);
    zlvSetUpApplication();
    StorageSandbox::enter();
    std::unique_ptr<HeldMediaThreads> held;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&held] { held.reset(); });
    if (work != "way down")
        held = std::make_unique<HeldMediaThreads>();
    AppHarness harness;
    if (!harness.start())
        return 2;
    QQuickItem *screen = harness.waitScreen(QStringLiteral("LivePlayerScreen"), 30000);
    auto *vm = screen ? screen->property("screen").value<LivePlayerScreenModel *>() : nullptr;
    if (!vm)
        return 3;
    const auto waitFor = [](const std::function<bool()> &done) { return QTest::qWaitFor(done, 30000); };
    if (!waitFor([vm] { return layerOf(vm->engine()) != nullptr; }))
        return 4;
    if (work == "way down") {
        // On a new screen whose first tune fails, with the media threads
        // held once the first screen's own players have gone.
        if (!waitFor([vm] { return vm->engine()->playing(); }))
            return 5;
        const LiveChannel dead = deadChannel(qEnvironmentVariable("ZLV_DEMO_SERVER").section(u'/', 0, 2));
        harness.navigation()->popToRoot();
        if (!harness.waitScreen(QStringLiteral("HomeView"))
            || !waitFor([] { return retiredPlayers() == 0 && MediaThreads::pool()->activeThreadCount() == 0; }))
            return 6;
        held = std::make_unique<HeldMediaThreads>();
        harness.navigation()->openLive(false, dead.streamId);
        if (!waitFor([] { return retiredPlayers() > 0; }))
            return 9;
    } else if (work == "video item") {
        // The set-up let go, its last step held in turn.
        bool heldAgain = false;
        MediaLayer::whenReady(&app, [&held, &heldAgain] {
            held = std::make_unique<HeldMediaThreads>();
            heldAgain = true;
        });
        held->release();
        if (!waitFor([&heldAgain] { return heldAgain; }) || videoOutputsIn(harness.window()) != 0)
            return 10;
    } else if (work == "libmpv") {
        auto *mpv = dynamic_cast<MpvBackend *>(layerOf(vm->engine())->mediaPlayer());
        if (!mpv || mpv->hasHandle())
            return 7;
    } else if (MediaLayer::isReady()) {
        return 8;
    }
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], quitMode) == 0)
        return quitWhile(argc, argv, argv[2]);
    return zlvRunAppTest<PlayerHandoffTest>(argc, argv);
}

#include "tst_playerhandoff.moc"
