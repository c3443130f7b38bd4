// A player of the first engine taken out of service (a zap, the screen left,
// the switch to the second engine), in the app's own window on the demo media:
// nothing queued for it before reaches it after, and it is neither heard nor
// seen from that moment.
#include "appharness.h"
#include "appmodel.h"
#include "catalogservice.h"
#include "enginebackend.h"
#include "enginecoordinator.h"
#include "heldmediathreads.h"
#include "liveplayerscreenmodel.h"
#include "mediathreads.h"
#include "mediaserverlog.h"
#include "navigationmodel.h"
#include "playerengine.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QMutex>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

#include <gst/gst.h>

#include <array>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <pthread.h>

// QtCore's table of hooks for tools.
extern quintptr qtHookData[];

namespace {

pthread_t s_mainThread;
// The pipeline taken out of service, and its state changes asked for on the
// main thread since (to NULL, the state it is taken to, aside).
std::atomic<GstElement *> s_retired{nullptr};
std::atomic<int> s_mainThreadChanges{0};

} // namespace

// Every state change of a pipeline, Qt's included, comes through here first.
extern "C" GstStateChangeReturn gst_element_set_state(GstElement *element, GstState state)
{
    if (element == s_retired.load() && state != GST_STATE_NULL && pthread_equal(pthread_self(), s_mainThread))
        ++s_mainThreadChanges;
    using SetState = GstStateChangeReturn (*)(GstElement *, GstState);
    static const auto next = reinterpret_cast<SetState>(dlsym(RTLD_NEXT, "gst_element_set_state"));
    return next(element, state);
}

namespace {

// Top-level pipelines in the order they were built, and whether each is gone.
// Built on the main thread, finalized on the media threads: under the lock.
struct Built
{
    GstElement *pipeline;
    bool gone = false;
};
QMutex s_builtLock;
std::vector<Built> s_built;

// Addresses only: a pipeline recorded before may be finalized and its memory
// freed, and a GObject cast reads the object to check its type.
void pipelineGone(gpointer, GObject *pipeline)
{
    const QMutexLocker lock(&s_builtLock);
    for (Built &b : s_built) {
        if (static_cast<gpointer>(b.pipeline) == static_cast<gpointer>(pipeline))
            b.gone = true;
    }
}

// The pipeline built last, while it is there.
GstElement *lastBuilt()
{
    const QMutexLocker lock(&s_builtLock);
    return s_built.empty() || s_built.back().gone ? nullptr : s_built.back().pipeline;
}

// GStreamer's deep-element-added, on the thread that builds: a QMediaPlayer
// adds its first elements to its pipeline as it is made, on the main thread.
gboolean onElementAdded(GSignalInvocationHint *, guint count, const GValue *values, gpointer)
{
    if (count < 1)
        return TRUE;
    auto *bin = static_cast<GstElement *>(g_value_get_object(&values[0]));
    if (!GST_IS_PIPELINE(bin) || GST_OBJECT_PARENT(bin) || !pthread_equal(pthread_self(), s_mainThread))
        return TRUE;
    {
        const QMutexLocker lock(&s_builtLock);
        for (const Built &b : s_built) {
            if (b.pipeline == bin && !b.gone)
                return TRUE;
        }
        s_built.push_back({bin});
    }
    g_object_weak_ref(G_OBJECT(bin), pipelineGone, nullptr);
    return TRUE;
}

void watchPipelinesBuilt()
{
    gst_init(nullptr, nullptr);
    s_mainThread = pthread_self();
    g_signal_add_emission_hook(g_signal_lookup("deep-element-added", GST_TYPE_BIN), 0, onElementAdded, nullptr,
                               nullptr);
}

// Slots of QtCore's hook table that take each QObject made and deleted; the
// app puts its own hooks there at its first player.
constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;
using ObjectHook = void (*)(QObject *);

// A tool's hooks written over the table's, as a debugging tool may do: they
// count their calls on this thread and, if the tool chains, call what the
// slots held before them.
std::atomic<quintptr> s_toolsPrevious[2];
std::atomic<bool> s_toolChains{false};
thread_local int t_toolCalls = 0;

void toolHook(int which, QObject *object)
{
    ++t_toolCalls;
    const quintptr previous = s_toolsPrevious[which].load();
    if (s_toolChains.load() && previous)
        reinterpret_cast<ObjectHook>(previous)(object);
}
void toolObjectAdded(QObject *object) { toolHook(0, object); }
void toolObjectRemoved(QObject *object) { toolHook(1, object); }

// What a tool leaves in the object hook slots: "zeroed", or hooks of its own
// that "chain" to the ones before or "replace" them.
void rewriteObjectHooks(const QString &how)
{
    s_toolsPrevious[0] = qtHookData[kAddObject];
    s_toolsPrevious[1] = qtHookData[kRemoveObject];
    s_toolChains = how == u"chain";
    const bool zeroed = how == u"zeroed";
    qtHookData[kAddObject] = zeroed ? 0 : reinterpret_cast<quintptr>(&toolObjectAdded);
    qtHookData[kRemoveObject] = zeroed ? 0 : reinterpret_cast<quintptr>(&toolObjectRemoved);
}

bool makeMedia(const QString &dir)
{
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), dir, QStringLiteral("12")});
    return make.waitForFinished(120000) && make.exitCode() == 0;
}

EngineLayer *layerOf(const LivePlayerScreenModel *vm)
{
    return qobject_cast<EngineLayer *>(vm->engine()->coordinator()->playerLayer());
}

// The first engine's player on the screen, once there is one.
QMediaPlayer *playerOf(const LivePlayerScreenModel *vm)
{
    EngineLayer *layer = layerOf(vm);
    auto *backend = layer ? dynamic_cast<QObject *>(layer->mediaPlayer()) : nullptr;
    const QList<QMediaPlayer *> players =
        backend ? backend->findChildren<QMediaPlayer *>(Qt::FindDirectChildrenOnly) : QList<QMediaPlayer *>();
    return players.size() == 1 ? players.constFirst() : nullptr;
}

// Players taken out of service that have not gone yet.
QList<QMediaPlayer *> retiredPlayers()
{
    return QCoreApplication::instance()->findChildren<QMediaPlayer *>();
}

void send(QQuickItem *screen, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &up);
}

// Requests for `path` by the first engine's HTTP source (the second engine
// names itself otherwise).
int requestsByFirstEngine(const QString &baseUrl, const QString &path)
{
    int count = 0;
    for (const QJsonValue &entry : fetchRequestLog(baseUrl)) {
        const QJsonObject headers = entry[QStringLiteral("headers")].toObject();
        const QString agent = headers.value(QStringLiteral("User-Agent")).toString();
        if (entry[QStringLiteral("path")].toString() == path && agent.contains(u"GStreamer"))
            ++count;
    }
    return count;
}

// Posts an end of stream on the pipeline's bus, as the pipeline does when its
// stream ends, and turns the event loop one turn at a time until Qt's bus watch
// has taken it off the bus: the call the watch queued with it has not run yet.
// Null when that moment was not met.
GstMessage *endOfStreamTaken(GstElement *pipeline)
{
    GstBus *bus = gst_element_get_bus(pipeline);
    // Nothing ahead of it on the bus: the watch takes it next.
    if (!QTest::qWaitFor([bus] { return !gst_bus_have_pending(bus); }, 10000)) {
        gst_object_unref(bus);
        return nullptr;
    }
    GstMessage *eos = gst_message_new_eos(GST_OBJECT(pipeline));
    gst_message_ref(eos);
    gst_bus_post(bus, eos);
    const auto onBus = [bus, eos] {
        GstMessage *head = gst_bus_peek(bus);
        if (head)
            gst_message_unref(head);
        return head == eos;
    };
    QElapsedTimer bound;
    bound.start();
    while (onBus() && !bound.hasExpired(10000))
        QCoreApplication::processEvents();
    gst_object_unref(bus);
    // Besides ours, a reference is held by the queued call until it has run.
    if (onBus() || GST_MINI_OBJECT_REFCOUNT_VALUE(eos) < 2) {
        gst_message_unref(eos);
        return nullptr;
    }
    return eos;
}

// The retired pipeline's audio: its volume element muted (none linked yet
// counts as silent).
bool silent(GstElement *pipeline)
{
    GstIterator *it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    bool muted = true;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto *element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && std::strcmp(GST_OBJECT_NAME(factory), "volume") == 0) {
            gboolean mute = FALSE;
            g_object_get(element, "mute", &mute, nullptr);
            muted = muted && mute;
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return muted;
}

} // namespace

class PlayerRetirementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nothingQueuedReachesARetiredPlayer_data();
    void nothingQueuedReachesARetiredPlayer();
    void retiredPlayerIsSilentAndShowsNothing_data();
    void retiredPlayerIsSilentAndShowsNothing();

private:
    bool leaveToHome();
    LivePlayerScreenModel *openChannel(const QString &streamId, QQuickItem **screen);
    void addChannel(const QString &streamId, const QString &path);

    QTemporaryDir m_dir;
    // The object hook slots as a case found them, when it rewrote them.
    std::optional<std::array<quintptr, 2>> m_hooksFound;
    ServerProcess m_media;
    AppHarness m_app;
};

void PlayerRetirementTest::initTestCase()
{
    StorageSandbox::enter();
    watchPipelinesBuilt();
    QVERIFY(m_dir.isValid());
    QVERIFY(makeMedia(m_dir.filePath(QStringLiteral("media"))));
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {m_dir.filePath(QStringLiteral("media"))}),
             qPrintable(m_media.log()));
    qputenv("ZLV_DEMO_SERVER", (m_media.baseUrl() + QStringLiteral("/m/-")).toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_media.baseUrl() + QStringLiteral("/m/-/hls/master.m3u8")).toUtf8());
    qputenv("ZLV_SHOT", "player");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("LivePlayerScreen"), 60000));
    QVERIFY(leaveToHome());

    // Channels whose server takes the request and never answers it, and whose
    // server answers 404.
    addChannel(QStringLiteral("unanswered-1"), QStringLiteral("/m/late=600/demo/sample_live_1.mp4"));
    addChannel(QStringLiteral("missing-1"), QStringLiteral("/m/status=404/demo/sample_live_3.mp4"));
}

void PlayerRetirementTest::addChannel(const QString &streamId, const QString &path)
{
    LiveChannel channel;
    channel.streamId = streamId;
    channel.name = streamId;
    channel.directUrl = m_media.baseUrl() + path;
    QList<LiveChannel> live = AppModel::instance()->catalogService()->live();
    live.append(channel);
    AppModel::instance()->catalogService()->setLive(live);
}

// A case that failed half-way leaves the next one the home screen all the same.
void PlayerRetirementTest::cleanup()
{
    if (const auto found = std::exchange(m_hooksFound, std::nullopt)) {
        qtHookData[kAddObject] = (*found)[0];
        qtHookData[kRemoveObject] = (*found)[1];
    }
    s_retired = nullptr;
    QVERIFY(leaveToHome());
    QTRY_VERIFY_WITH_TIMEOUT(retiredPlayers().isEmpty(), 30000);
}

bool PlayerRetirementTest::leaveToHome()
{
    for (int i = 0; i < 4; ++i) {
        QQuickItem *top = m_app.currentScreen();
        if (!top || top->objectName() == u"HomeView")
            break;
        send(top, Qt::Key_Escape);
    }
    return m_app.waitScreen(QStringLiteral("HomeView"), 60000) != nullptr;
}

LivePlayerScreenModel *PlayerRetirementTest::openChannel(const QString &streamId, QQuickItem **screen)
{
    m_app.navigation()->openLive(false, streamId);
    *screen = m_app.waitScreen(QStringLiteral("LivePlayerScreen"), 60000);
    return *screen ? (*screen)->property("screen").value<LivePlayerScreenModel *>() : nullptr;
}

// Each way a player is taken out of service, with an end of stream already
// queued for it: from then on no state change of its pipeline is asked on the
// main thread (which would wait on the pipeline going down elsewhere, then
// start it again), and its server is not asked for the stream again. Qt's bus
// watch queues each message to the main thread as it takes it off the bus:
// the test forces the order that went wrong, an end of stream taken off the
// bus, then the retirement, then the queued call's turn. The same holds for a
// player made after a tool wrote QtCore's object hook slots over the app's.
void PlayerRetirementTest::nothingQueuedReachesARetiredPlayer_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("path");    // the channel's stream on the media server
    QTest::addColumn<bool>("picture");    // a frame shown before
    QTest::addColumn<QString>("retired"); // how: "zap", "screen left", "engine switch"
    QTest::addColumn<QString>("hooks");   // before the player: "kept", or rewritten (see rewriteObjectHooks)

    QTest::newRow("zap away from a channel that shows nothing yet")
        << "unanswered-1" << "/m/late=600/demo/sample_live_1.mp4" << false << "zap" << "kept";
    QTest::newRow("screen left with a picture") << "demo-live-2" << "/m/-/demo/sample_live_2.mp4" << true
                                                << "screen left" << "kept";
    QTest::newRow("switch to the second engine") << "demo-live-3" << "/m/-/demo/sample_live_3.mp4" << true
                                                 << "engine switch" << "kept";
    QTest::newRow("screen left, the object hooks zeroed before")
        << "demo-live-2" << "/m/-/demo/sample_live_2.mp4" << true << "screen left" << "zeroed";
    QTest::newRow("screen left, a tool's object hooks that chain put in before")
        << "demo-live-2" << "/m/-/demo/sample_live_2.mp4" << true << "screen left" << "chain";
    QTest::newRow("screen left, a tool's object hooks that replace put in before")
        << "demo-live-2" << "/m/-/demo/sample_live_2.mp4" << true << "screen left" << "replace";
}

void PlayerRetirementTest::nothingQueuedReachesARetiredPlayer()
{
    QFETCH(QString, channel);
    QFETCH(QString, path);
    QFETCH(bool, picture);
    QFETCH(QString, retired);
    QFETCH(QString, hooks);

    if (hooks != u"kept") {
        m_hooksFound = {qtHookData[kAddObject], qtHookData[kRemoveObject]};
        QVERIFY2((*m_hooksFound)[0] && (*m_hooksFound)[1], "no object hooks after the first player");
        rewriteObjectHooks(hooks);
    }
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = openChannel(channel, &screen);
    QVERIFY(vm);
    QCOMPARE(vm->channel()->streamId, channel);
    QTRY_VERIFY_WITH_TIMEOUT(playerOf(vm) && playerOf(vm)->playbackState() == QMediaPlayer::PlayingState, 30000);
    QMediaPlayer *player = playerOf(vm);
    if (hooks != u"kept") {
        // The tool's hooks still run, once for each object made and deleted.
        const int before = t_toolCalls;
        delete new QObject;
        QCOMPARE(t_toolCalls - before, hooks == u"zeroed" ? 0 : 2);
    }
    if (picture)
        QTRY_VERIFY_WITH_TIMEOUT(player->videoSink() && player->videoSink()->videoFrame().isValid(), 30000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(requestsByFirstEngine(m_media.baseUrl(), path), 1, 30000);
    GstElement *pipeline = lastBuilt();
    QVERIFY(pipeline);
    const int asked = requestsByFirstEngine(m_media.baseUrl(), path);
    QCOMPARE(retiredPlayers().size(), 0);

    const std::unique_ptr<GstMessage, void (*)(GstMessage *)> eos(endOfStreamTaken(pipeline),
                                                                  [](GstMessage *m) { gst_message_unref(m); });
    QVERIFY2(eos, "the end of stream was not held in Qt's queue");
    if (retired == u"zap") {
        if (vm->panel())
            send(screen, Qt::Key_Escape);
        send(screen, Qt::Key_Right);
        QVERIFY(vm->channel()->streamId != channel);
    } else {
        if (retired == u"screen left") {
            // What the screen does as it leaves the stack.
            vm->end();
        } else {
            auto *first = dynamic_cast<EngineBackend *>(layerOf(vm)->mediaPlayer());
            QVERIFY(first);
            // The first engine reports its stream lost, as it does when the server drops it.
            emit first->failed({int(QMediaPlayer::NetworkError), QStringLiteral("the stream ended before its end")});
            QVERIFY(layerOf(vm)->switched());
        }
        // The engine's deferred deletion runs before the queued call's turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Retired: from here on, its pipeline's state changes are counted.
    s_mainThreadChanges = 0;
    s_retired = pipeline;
    QCOMPARE(retiredPlayers().size(), 1);
    QVERIFY(retiredPlayers().constFirst() == player);

    // Gone once its pipeline is down.
    QTRY_VERIFY_WITH_TIMEOUT(retiredPlayers().isEmpty(), 30000);
    s_retired = nullptr;
    QCOMPARE(s_mainThreadChanges.load(), 0);
    QCOMPARE(requestsByFirstEngine(m_media.baseUrl(), path), asked);
}

// Each way a player is taken out of service, as the user and the server bring
// it about: from that moment its pipeline's volume is muted and its picture is
// off the screen, though its way down waits on the media threads (held here).
void PlayerRetirementTest::retiredPlayerIsSilentAndShowsNothing_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("retired"); // by: "zap", "leaving", "failure" (the second engine takes over)

    QTest::newRow("zap away from a channel that shows nothing yet") << "unanswered-1" << "zap";
    QTest::newRow("screen left with a picture") << "demo-live-2" << "leaving";
    QTest::newRow("first engine fails, the second takes over") << "missing-1" << "failure";
}

void PlayerRetirementTest::retiredPlayerIsSilentAndShowsNothing()
{
    QFETCH(QString, channel);
    QFETCH(QString, retired);

    QTRY_COMPARE_WITH_TIMEOUT(MediaThreads::pool()->activeThreadCount(), 0, 30000);
    std::unique_ptr<HeldMediaThreads> held;
    // The failure comes at once: the threads are held before.
    if (retired == u"failure")
        held = std::make_unique<HeldMediaThreads>();
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = openChannel(channel, &screen);
    QVERIFY(vm);
    GstElement *pipeline = nullptr;
    if (retired != u"failure") {
        QTRY_VERIFY_WITH_TIMEOUT(playerOf(vm) && playerOf(vm)->playbackState() == QMediaPlayer::PlayingState, 30000);
        QMediaPlayer *player = playerOf(vm);
        if (retired == u"leaving")
            QTRY_VERIFY_WITH_TIMEOUT(player->videoSink() && player->videoSink()->videoFrame().isValid(), 30000);
        pipeline = lastBuilt();
        QVERIFY(pipeline);
        held = std::make_unique<HeldMediaThreads>();
        if (retired == u"zap") {
            if (vm->panel())
                send(screen, Qt::Key_Escape);
            send(screen, Qt::Key_Right);
        } else {
            QVERIFY(leaveToHome());
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(retiredPlayers().size(), 1, 30000);
    QMediaPlayer *old = retiredPlayers().constFirst();
    // The failed player's, the last built: the second engine builds none.
    if (!pipeline) {
        pipeline = lastBuilt();
        QVERIFY(pipeline);
    }
    QVERIFY2(old->audioOutput() && old->audioOutput()->isMuted(), "the retired player's sound is on");
    QVERIFY2(silent(pipeline), "the retired pipeline's volume element is not muted");
    auto *shown = qobject_cast<QQuickItem *>(old->videoOutput());
    QVERIFY2(!shown || !shown->isVisible(), "the retired player's video item is on screen");

    held->release();
    QTRY_VERIFY_WITH_TIMEOUT(retiredPlayers().isEmpty(), 30000);
    if (retired == u"failure")
        QVERIFY(layerOf(vm)->switched());
}

ZLV_APP_TEST_MAIN(PlayerRetirementTest)

#include "tst_playerretirement.moc"
