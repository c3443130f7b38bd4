// PlayerEngine's state machine over a scripted engine and a manual clock:
// opening, recovery (watchdog, back-off, error limit, rotation, network path),
// resume seeking and progress saving.
#include "manualclock.h"
#include "playerengine.h"
#include "preferences.h"
#include "scriptedcoordinator.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Values that are not usable times. The tests feed them in as start position, seek target and
// engine report, where a plain less-than or greater-than check would let NaN through, because
// every ordered comparison with NaN is false.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Three addresses that differ only in the file name, so a test can tell from a URL which list
// entry is in use. The coordinator is scripted, so the tests compare these addresses and need no
// server behind them.
const QString kA = QStringLiteral("http://127.0.0.1:9/a.ts");
const QString kB = QStringLiteral("http://127.0.0.1:9/b.ts");
const QString kC = QStringLiteral("http://127.0.0.1:9/c.ts");

// One engine on a scripted coordinator, a manual clock and a path monitor the
// test switches. Engine events are delivered queued, as the real ones are.
struct Rig
{
    // Declared before the engine, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the clock is still there while the engine is torn down.
    ManualClock clock;
    // A non-owning view. The constructor moves the coordinator into the dependencies and keeps
    // this pointer so that tests can script it and read its counters.
    ScriptedCoordinator *coord = nullptr;
    // Becomes null by itself when the monitor is deleted, so a test may look at it after stop()
    // without knowing whether the engine stopped the monitor or destroyed it.
    QPointer<ManualPathMonitor> monitor;
    int monitorsMade = 0;
    std::unique_ptr<PlayerEngine> engine;

    Rig()
    {
        auto c = std::make_unique<ScriptedCoordinator>();
        // The raw pointer has to be taken before the move two lines below, which leaves c empty.
        coord = c.get();
        PlayerEngine::Dependencies deps;
        deps.coordinator = std::move(c);
        deps.clock = &clock;
        // The factory captures this, and the clock pointer above refers to a member, so a Rig has
        // to stay at the address where it was built. The engine may call the factory again later,
        // in which case monitor follows the newest one.
        deps.pathMonitors = [this] {
            auto m = std::make_unique<ManualPathMonitor>();
            monitor = m.get();
            ++monitorsMade;
            return std::unique_ptr<NetworkPathMonitor>(std::move(m));
        };
        engine = std::make_unique<PlayerEngine>(std::move(deps));
    }

    // Null before the first usable play() and again after stop(). player() below dereferences it
    // unchecked, so it may be called only while a layer exists.
    ScriptedLayer *layer() const { return coord->layer(); }
    ScriptedMediaPlayer &player() const { return coord->layer()->player; }
    // Moves no time and just lets work that is already due run. Events are queued, so without this
    // call an assertion right after an emit would still see the state from before the event.
    void settle() { clock.advance(0); }
    void state(PlayerState s)
    {
        coord->emitState(s);
        settle();
    }
    // The player reports a position (what currentTime reads) and a progress tick.
    void progress(double current, double total = 3600)
    {
        // Set before the tick goes out, so that the engine finds the same number whether it uses
        // the report or asks the player. The value stays after the tick, and a later
        // persistProgress() or stop() therefore still reads it.
        player().currentTimeValue = current;
        coord->emitProgress(current, total);
        settle();
    }
    // Settling delivers the error but leaves the back-off running, so reconnectPending() is true
    // afterwards as long as the engine means to retry. The reopen itself needs clock time, usually
    // through timeToReopen().
    void error()
    {
        coord->emitState(PlayerState::Error);
        settle();
    }
    // The default key makes these runs write to the progress store under "vod:42". live() passes
    // an empty key instead, and an empty key saves nothing.
    void vod(const QStringList &urls, double start = 0, const QString &key = QStringLiteral("vod:42"))
    {
        engine->play(urls, key, false, start);
        settle();
    }
    void live(const QStringList &urls)
    {
        engine->play(urls, QString(), true, 0);
        settle();
    }
    // Reopens so far: opens and reloads of the layer.
    int opens() const { return layer() ? layer()->openCount : 0; }
    // Advances in small steps until the layer is opened again; the elapsed time,
    // or -1 when nothing reopened within the limit.
    double timeToReopen(double limit = 20)
    {
        // The baseline is taken on entry, so a reopen made inside the preceding call is not
        // counted. A hit comes after at least one 0.05 s step and is thus above zero, which is why
        // callers can test for "reopened at all" with a plain > 0.
        const int before = opens();
        const double start = clock.now();
        while (clock.now() - start < limit) {
            clock.advance(0.05);
            if (opens() != before)
                return clock.now() - start;
        }
        return -1;
    }
};

// Stands in for the desktop's screensaver on the test's private session bus.
class ScreenSaverService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    uint nextCookie = 41;

public slots:
    // Being a public slot is what exports it, since the object is registered with ExportAllSlots.
    // The counter is raised before it is returned: starting from 41, the first caller gets cookie
    // 42 and the second 43, the numbers the test expects back in UnInhibit.
    uint Inhibit(const QString &, const QString &reason)
    {
        calls << QStringLiteral("Inhibit ") + reason;
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

// The store is shared by the whole process, so progress, buffer profile or aspect left by one test
// would change the next. Tests that need stored values write them after this has run and, where
// the engine reads them early, before building the Rig.
void clearStore()
{
    Preferences::store().clear();
    Preferences::sync();
}

} // namespace

// Qt Test runs the private slots in order, calling a slot once per row of its matching _data slot.
// Each test builds its own Rig, so the preferences store is the state that could leak between
// tests, and init() wipes it before each test and each row.
class TestPlayerEngine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(), so the sandbox is entered before clearStore() erases
    // anything.
    void initTestCase() { StorageSandbox::enter(); }
    void init() { clearStore(); }

    // --- opening ---
    void noUsableUrlFailsAtOnce_data();
    void noUsableUrlFailsAtOnce();
    void startPosition_data();
    void startPosition();
    void optionsOfEveryOpen_data();
    void optionsOfEveryOpen();
    void stopReleasesEverything();
    void restartAfterStopOpensNothing();
    void displayKeptAwakeWhilePlaying();
    void restartReloadsTheLoadedUrl();
    void staleReloadDroppedByNewerPlay();
    void finishCallback_data();
    void finishCallback();

    // --- controls ---
    void seekClamps_data();
    void seekClamps();
    void tracksAndSelection();
    void cycleAspectStoresAndScales();
    void engineNumbersThatAreNotTimes();

    // --- recovery ---
    void backOffDelays();
    void errorLimit_data();
    void errorLimit();
    void urlRotation_data();
    void urlRotation();
    void stallThresholds_data();
    void stallThresholds();
    void neverStartedReopensAfter15s();
    void smallMovementDoesNotResetStallClock();
    void frozenReportsDoNotPassForRecovery();
    void delayedIndicator_data();
    void delayedIndicator();
    void secondPlayInvalidatesReconnect();
    void reconnectReopensAtLastPosition();
    void pauseCancelsWaitingReconnect();
    void networkPath();

    // --- resume and saving ---
    void resumeWindow_data();
    void resumeWindow();
    void seekRetrySchedule();
    void smallStartIsNoTarget();
    void stopWhilePendingSavesTarget();
    void keySplitting_data();
    void keySplitting();
    void savedThresholds_data();
    void savedThresholds();
    void savingCadence();
    void nearEnd_data();
    void nearEnd();
    void playedToEndRemovesEntry();
    void giveUpKeepsSavedPosition();
    void userSeekCancelsResumeTarget();
};

// ---------------------------------------------------------------- opening

void TestPlayerEngine::noUsableUrlFailsAtOnce_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("empty list") << QStringList{};
    QTest::newRow("only empty texts") << QStringList{QString(), QString()};
    QTest::newRow("not a URL") << QStringList{QStringLiteral("no url here")};
}

// There is no settle() before the checks: play() itself has to report the failure, not a later
// event. With zero makeViewCalls the engine must have turned the list down before building a
// layer, so layer() is null here.
void TestPlayerEngine::noUsableUrlFailsAtOnce()
{
    QFETCH(QStringList, urls);
    Rig rig;
    rig.engine->play(urls, QString(), false, 0);
    QVERIFY(rig.engine->failed());
    QVERIFY(!rig.engine->buffering());
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->showsVideo());
    QCOMPARE(rig.coord->makeViewCalls, 0);
    // Watchdog and path monitor run all the same.
    QVERIFY(rig.monitor && rig.monitor->running);
    QVERIFY(rig.clock.pendingCount() > 0);
}

void TestPlayerEngine::startPosition_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expected");
    QTest::newRow("vod at 1500") << false << 1500.0 << 1500.0;
    QTest::newRow("vod negative") << false << -5.0 << 0.0;
    QTest::newRow("vod not a number") << false << kNaN << 0.0;
    QTest::newRow("vod infinite") << false << kInf << 0.0;
    // Finite and still not a time. The start is dropped to 0 rather than clamped to some largest
    // value, so an isfinite() check alone would not satisfy this row.
    QTest::newRow("vod huge") << false << 1e300 << 0.0;
    QTest::newRow("live ignores start") << true << 120.0 << 0.0;
}

// Follows one number through three stations: the resume target the engine keeps, the options it
// builds, and the options the layer was really opened with. A start cleaned up in just one of them
// would either seek to nonsense later or hand it to the engine at once.
void TestPlayerEngine::startPosition()
{
    QFETCH(bool, isLive);
    QFETCH(double, start);
    QFETCH(double, expected);
    Rig rig;
    rig.engine->play({kA}, QStringLiteral("vod:1"), isLive, start);
    rig.settle();
    QCOMPARE(rig.engine->pendingSeek(), expected);
    QCOMPARE(rig.engine->options().startTime, expected);
    QCOMPARE(rig.layer()->lastOptions.startTime, expected);
}

void TestPlayerEngine::optionsOfEveryOpen_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("maximum");
    QTest::newRow("fast vod") << "fast" << false << 4.0 << 12.0;
    QTest::newRow("normal live") << "normal" << true << 8.0 << 20.0;
    QTest::newRow("nothing stored is normal") << "" << false << 8.0 << 20.0;
    // The stored text is matched with its case, so "Stable" is not "stable" and falls back to the
    // same 8 and 20 seconds as no setting at all.
    QTest::newRow("unknown text is normal") << "Stable" << false << 8.0 << 20.0;
    // The stable profile is the one whose forward buffer depends on the kind of stream: 14 s for
    // live here, 16 s for the film in the next row, with the same maximum of 30 s.
    QTest::newRow("stable live") << "stable" << true << 14.0 << 30.0;
    QTest::newRow("stable vod") << "stable" << false << 16.0 << 30.0;
}

void TestPlayerEngine::optionsOfEveryOpen()
{
    QFETCH(QString, profile);
    QFETCH(bool, isLive);
    QFETCH(double, forward);
    QFETCH(double, maximum);
    // The empty row leaves the key unwritten instead of storing an empty text, so it exercises the
    // default for a missing setting. The write must precede play(), because the options are read
    // straight after it.
    if (!profile.isEmpty())
        Preferences::store().setValue(SessionStore::Keys::bufferProfile, profile);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    const EngineOptions o = rig.engine->options();
    QCOMPARE(o.forwardBufferDuration, forward);
    QCOMPARE(o.maximumBufferDuration, maximum);
    QCOMPARE(o.accurateSeek, !isLive);
    QVERIFY(o.secondOpen && o.autoPlayAfterSeek);
    QVERIFY(!o.noBufferMode && !o.windowAutoResize && !o.remoteControlRegistration);
    // The maps here and below are compared whole, so an extra, missing or changed entry fails the
    // test. Whoever adds a header or format option to the engine has to add it here too.
    const QMap<QString, QString> headers{{"Accept", "*/*"}, {"Connection", "keep-alive"}};
    QCOMPARE(o.httpHeaders, headers);
    const QVariantMap format{{"reconnect", 1},          {"reconnect_streamed", 1}, {"reconnect_at_eof", 1},
                             {"reconnect_delay_max", 5}, {"timeout", 8000000},      {"rw_timeout", 8000000}};
    QCOMPARE(o.formatOptions, format);
    // The options reach the engine with the URL.
    QCOMPARE(rig.layer()->lastOptions, o);
    QCOMPARE(rig.engine->playURL(), QUrl(kA));
}

// After stop() the pending count must be exactly zero, so the watchdog may not re-arm itself
// either. The further minute of clock time then shows that nothing late republishes a URL, and
// makeViewCalls stays at the 1 from the original open.
void TestPlayerEngine::stopReleasesEverything()
{
    Rig rig;
    rig.vod({kA});
    rig.state(PlayerState::ReadyToPlay);
    QVERIFY(rig.engine->playing());
    rig.engine->stop();
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->buffering() && !rig.engine->reconnecting() && !rig.engine->offline());
    QVERIFY(!rig.layer());
    QCOMPARE(rig.coord->resets, 1);
    // Either outcome will do: the monitor is gone and the pointer null, or it still exists but no
    // longer runs.
    QVERIFY(!rig.monitor || !rig.monitor->running);
    // Nothing left to fire.
    QCOMPARE(rig.clock.pendingCount(), 0);
    // Stopped: callbacks, watchdog and errors do nothing.
    rig.clock.advance(60);
    QVERIFY(rig.engine->playURL().isEmpty());
    QCOMPARE(rig.coord->makeViewCalls, 1);
}

void TestPlayerEngine::displayKeptAwakeWhilePlaying()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QSKIP("no session bus");
    ScreenSaverService service;
    QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &service, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.ScreenSaver"));
    // Declared after the service and before the two rigs. On every way out, a failed check
    // included, the rigs go first, then the bus registration, and the service object last, so the
    // bus never refers to a destroyed object.
    auto cleanup = qScopeGuard([&] {
        bus.unregisterService("org.freedesktop.ScreenSaver");
        bus.unregisterObject("/org/freedesktop/ScreenSaver");
    });

    Rig first;
    Rig second;
    first.live({kA});
    second.vod({kB});          // one process-wide inhibition for both
    // Bus calls are answered through the real event loop, which the manual clock does not drive,
    // hence the waiting comparison. The list must hold one entry although two engines are playing.
    QTRY_COMPARE_WITH_TIMEOUT(service.calls, QStringList{"Inhibit Zelvane playback"}, 5000);
    first.engine->stop();      // any engine's stop ends it
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 2, 5000);
    QCOMPARE(service.calls.last(), QStringLiteral("UnInhibit 42"));
    second.engine->stop();     // nothing held: nothing more to release
    // Begun and ended before the answer arrives: released as soon as it does.
    first.live({kA});
    first.engine->stop();
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 4, 5000);
    // Skips the first pair of calls and compares the rest exactly. That is also the proof that the
    // second engine's stop sent nothing: a stray UnInhibit would sit in this list.
    QCOMPARE(service.calls.mid(2), (QStringList{"Inhibit Zelvane playback", "UnInhibit 43"}));
}

void TestPlayerEngine::restartAfterStopOpensNothing()
{
    Rig rig;
    rig.vod({kA});
    rig.engine->stop();
    rig.engine->restart();
    rig.clock.advance(30);
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->buffering());
    QCOMPARE(rig.coord->makeViewCalls, 1);
}

// The reload is counted inside restart() itself, while the URL comes back only after the next
// turn. The spy is created after the first open, so its two signals are the clearing and the
// republishing.
void TestPlayerEngine::restartReloadsTheLoadedUrl()
{
    Rig rig;
    rig.vod({kA});
    QSignalSpy urls(rig.engine.get(), &PlayerEngine::playURLChanged);
    const int opensBefore = rig.opens();
    rig.engine->restart();
    // Taken down at once, back one turn later; the stream itself is reopened.
    QVERIFY(rig.engine->playURL().isEmpty());
    QCOMPARE(rig.opens(), opensBefore + 1);
    QVERIFY(rig.layer()->calls.contains("reload"));
    rig.settle();
    QCOMPARE(rig.engine->playURL(), QUrl(kA));
    QCOMPARE(urls.count(), 2);
}

// restart() leaves the republishing of the first URL waiting. play() has to make that work void,
// otherwise it would run during the half second and put the old address back over the new one.
void TestPlayerEngine::staleReloadDroppedByNewerPlay()
{
    Rig rig;
    rig.live({kA});
    rig.engine->restart(); // playURL empty, re-publish of A pending
    rig.engine->play({kB}, QString(), true, 0);
    rig.clock.advance(0.5);
    QCOMPARE(rig.engine->playURL(), QUrl(kB));
    QCOMPARE(rig.layer()->url(), QUrl(kB));
}

void TestPlayerEngine::finishCallback_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("reconnects");
    QTest::newRow("vod clean finish only stops playing") << false << false << false;
    QTest::newRow("vod finish with error") << false << true << true;
    // A live stream has no natural end, so even a finish without an error counts as one: retries
    // becomes 1 and a reconnect is scheduled, where a film would just stop playing.
    QTest::newRow("live finish is an error") << true << false << true;
}

void TestPlayerEngine::finishCallback()
{
    QFETCH(bool, isLive);
    QFETCH(bool, withError);
    QFETCH(bool, reconnects);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    rig.state(PlayerState::ReadyToPlay);
    QVERIFY(rig.engine->playing());
    // Both arms of the conditional need a common type, so the error is wrapped in an optional
    // explicitly and nullopt converts to it.
    rig.coord->emitFinish(withError ? std::optional<EngineError>(EngineError{-13, "x"}) : std::nullopt);
    rig.settle();
    QCOMPARE(rig.engine->retries(), reconnects ? 1 : 0);
    QCOMPARE(rig.engine->reconnectPending(), reconnects);
    QCOMPARE(rig.engine->reconnecting(), reconnects);
    if (!reconnects)
        QVERIFY(!rig.engine->playing());
}

// ---------------------------------------------------------------- controls

void TestPlayerEngine::seekClamps_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("beyond the end") << false << 5000.0 << 3600.0;
    QTest::newRow("negative") << false << -3.0 << 0.0;
    QTest::newRow("not a number") << false << kNaN << 0.0;
    QTest::newRow("inside") << false << 61.5 << 61.5;
    // The expected 7 is the position reported just before the seek. A live stream must keep it and
    // send no seek to the layer.
    QTest::newRow("live does nothing") << true << 100.0 << 7.0;
}

// The progress report supplies the 3600 s length that the upper clamp needs, so a target of 5000
// becomes 3600. Position is read right after seek(), without a new report: the engine publishes
// the target at once and sends the same clamped number to the layer.
void TestPlayerEngine::seekClamps()
{
    QFETCH(bool, isLive);
    QFETCH(double, to);
    QFETCH(double, expected);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(7, 3600);
    rig.engine->seek(to);
    QCOMPARE(rig.engine->position(), expected);
    if (isLive) {
        QVERIFY(rig.layer()->seeks.isEmpty());
    } else {
        QCOMPARE(rig.layer()->seeks.size(), 1);
        QCOMPARE(rig.layer()->seeks.first().seconds, expected);
        QVERIFY(rig.layer()->seeks.first().autoPlay);
    }
}

void TestPlayerEngine::tracksAndSelection()
{
    Rig rig;
    rig.vod({kA});
    // Filled in before the ready state, after which the engine's lists are expected to be
    // complete. Two subtitle tracks are enabled on purpose, so that the choice of the current one,
    // the first enabled, is pinned down.
    rig.player().trackList = {
        {1, "eng stereo", "English", false, TrackKind::Audio},
        {2, "commentary", "", false, TrackKind::Audio},
        {3, "subs", "Deutsch", true, TrackKind::Subtitle},
        {4, "forced", "", true, TrackKind::Subtitle},
    };
    rig.state(PlayerState::ReadyToPlay);
    // The id joins track number and name, so it stays unique when names repeat. The label is the
    // third field when it has text and the name otherwise: track 1 shows as "English", track 2 as
    // "commentary".
    const QList<MediaTrack> audio{{"1-eng stereo", "English"}, {"2-commentary", "commentary"}};
    QCOMPARE(rig.engine->audioTracks(), audio);
    // Three entries for two subtitle tracks, because an "off" entry is put in front.
    QCOMPARE(rig.engine->textTracks().size(), 3);
    QCOMPARE(rig.engine->textTracks().first().id, QStringLiteral("off"));
    QCOMPARE(rig.engine->textTracks().at(1), (MediaTrack{"3-subs", "Deutsch"}));
    // No audio track enabled: the first entry counts as current.
    QCOMPARE(rig.engine->currentAudio(), std::optional<QString>("1-eng stereo"));
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("3-subs"));

    rig.engine->selectAudio("2-commentary");
    QCOMPARE(rig.engine->currentAudio(), std::optional<QString>("2-commentary"));
    QVERIFY(rig.player().calls.contains("select 2"));

    rig.player().calls.clear();
    // An id that matches no track must change nothing: the choice stays and the player gets no
    // call. The call log is cleared beforehand to make that visible, and it also leaves the "off"
    // step below with an exact list.
    rig.engine->selectText("9-nothing");
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("3-subs"));
    QVERIFY(rig.player().calls.isEmpty());

    rig.engine->selectText("off");
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("off"));
    // Switching off disables both subtitle tracks, not just the one shown as current, since the
    // player had both enabled.
    QCOMPARE(rig.player().calls, (QStringList{"disable 3", "disable 4"}));
}

void TestPlayerEngine::cycleAspectStoresAndScales()
{
    // Stored before the Rig is built, because the aspect is expected right after construction. The
    // cycle then runs stretch, fit, fill, stretch, and the scaling reaches the coordinator
    // although nothing is playing.
    Preferences::store().setValue(SessionStore::Keys::aspect, "stretch");
    Rig rig;
    QCOMPARE(rig.engine->aspect(), VideoAspect::stretch);
    rig.engine->cycleAspect();
    QCOMPARE(rig.engine->aspect(), VideoAspect::fit);
    QCOMPARE(Preferences::store().value(SessionStore::Keys::aspect).toString(), QStringLiteral("fit"));
    QCOMPARE(rig.coord->scaling, VideoScaling::Fit);
    rig.engine->cycleAspect();
    QCOMPARE(rig.coord->scaling, VideoScaling::Fill);
    rig.engine->cycleAspect();
    QCOMPARE(rig.coord->scaling, VideoScaling::Stretch);
    QCOMPARE(rig.engine->property("aspect").toString(), QStringLiteral("stretch"));
}

// Checks the three ways a number gets in: the player's duration at ready, the progress report, and
// the current time read when saving. In each case a bad number is ignored and the last good value
// stays, so 400 s survives a later reading of 1e300.
void TestPlayerEngine::engineNumbersThatAreNotTimes()
{
    Rig rig;
    rig.vod({kA}, 0, "vod:7");
    rig.player().durationValue = 1e300;
    rig.state(PlayerState::ReadyToPlay);
    QCOMPARE(rig.engine->duration(), 0.0);
    rig.progress(kNaN, kInf);
    rig.progress(-kInf, 1e308);
    QCOMPARE(rig.engine->position(), 0.0);
    QCOMPARE(rig.engine->duration(), 0.0);
    // Bad reading with no good position behind it: the save must write nothing at all, not a zero
    // or an infinity.
    rig.player().currentTimeValue = kInf;
    rig.engine->persistProgress();
    QVERIFY(SessionStore::loadProgressMap().isEmpty());
    rig.progress(400, 3600);
    rig.player().currentTimeValue = 1e300;
    rig.engine->persistProgress();
    QCOMPARE(SessionStore::loadProgressMap().value("vod:7"), 400.0);
}

// ---------------------------------------------------------------- recovery

void TestPlayerEngine::backOffDelays()
{
    Rig rig;
    rig.vod({kA});
    QList<double> delays;
    for (int i = 0; i < 4; ++i) {
        rig.error();
        QVERIFY(!rig.engine->failed());
        // The clock is advanced in steps of 0.05 s, whose sum carries small rounding errors, so
        // the delay is rounded to tenths before the exact comparison with 1, 2, 4 and 8.
        delays << std::round(rig.timeToReopen() * 10) / 10;
    }
    QCOMPARE(delays, (QList<double>{1, 2, 4, 8}));
    // The reopens between the errors were never followed by playback, so they did not reset the
    // count. This is the fifth error in a row and the engine gives up instead of waiting longer.
    rig.error();
    QVERIFY(rig.engine->failed());
    QVERIFY(!rig.engine->buffering() && !rig.engine->reconnecting());
    QCOMPARE(rig.timeToReopen(30), -1.0);
}

void TestPlayerEngine::errorLimit_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<int>("urlCount");
    QTest::addColumn<int>("failsOn"); // 0 = never within 12 errors
    QTest::newRow("vod, one URL: 5th error") << false << 1 << 5;
    QTest::newRow("vod, two URLs: 5th error") << false << 2 << 5;
    // A third address buys one more try: the limit is the sixth error here against the fifth with
    // one or two addresses.
    QTest::newRow("vod, three URLs: 6th error") << false << 3 << 6;
    QTest::newRow("live never gives up") << true << 2 << 0;
}

void TestPlayerEngine::errorLimit()
{
    QFETCH(bool, isLive);
    QFETCH(int, urlCount);
    QFETCH(int, failsOn);
    const QStringList urls = QStringList{kA, kB, kC}.mid(0, urlCount);
    Rig rig;
    rig.engine->play(urls, QString(), isLive, 0);
    rig.settle();
    for (int n = 1; n <= 12; ++n) {
        rig.error();
        if (n == failsOn) {
            QVERIFY2(rig.engine->failed(), qPrintable(QString("error %1").arg(n)));
            return;
        }
        QVERIFY2(!rig.engine->failed(), qPrintable(QString("error %1").arg(n)));
        // Waiting for the reopen puts each error on a freshly opened stream. It also bounds the
        // back-off: even at the twelfth live error the delay has to stay below the 20 s limit of
        // timeToReopen().
        QVERIFY(rig.timeToReopen() > 0);
    }
    // Reached when no error made the engine give up, so it holds only for the row that expects
    // none.
    QCOMPARE(failsOn, 0);
}

void TestPlayerEngine::urlRotation_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<QList<int>>("indexAfterError"); // -1 = gave up
    // Three errors are spent on an address before moving on. With two addresses the index goes to
    // 1 at the fourth error and wraps to 0 at the seventh.
    QTest::newRow("live: 4th and 7th error switch") << true << QList<int>{0, 0, 0, 1, 1, 1, 0, 0};
    QTest::newRow("vod: 4th switches, 5th gives up") << false << QList<int>{0, 0, 0, 1, -1};
}

void TestPlayerEngine::urlRotation()
{
    QFETCH(bool, isLive);
    QFETCH(QList<int>, indexAfterError);
    Rig rig;
    rig.engine->play({kA, kB}, QString(), isLive, 0);
    rig.settle();
    for (int i = 0; i < indexAfterError.size(); ++i) {
        rig.error();
        if (indexAfterError[i] < 0) {
            QVERIFY(rig.engine->failed());
            return;
        }
        // The index changes when the error is handled, before the back-off has passed, while the
        // layer's URL follows with the reopen. That is why the two are checked on either side of
        // the wait.
        QCOMPARE(rig.engine->urlIndex(), indexAfterError[i]);
        QVERIFY(rig.timeToReopen() > 0);
        // The reopen goes to the URL in use.
        QCOMPARE(rig.layer()->url(), QUrl(indexAfterError[i] == 0 ? kA : kB));
        QCOMPARE(rig.engine->playURL(), QUrl(indexAfterError[i] == 0 ? kA : kB));
    }
}

void TestPlayerEngine::stallThresholds_data()
{
    // The watchdog looks once a second from play(); the last progress is
    // reported `phase` seconds after one of its looks, so the rows sit on
    // either side of each threshold.
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("indicatorAfter");
    QTest::addColumn<double>("reconnectAfter");
    // Worked through: looks fall on whole seconds and the last report at 3.35 s. The look at 4 s
    // finds 0.65 s of silence, the one at 5 s finds 1.65 s and shows the indicator. At 15 s it is
    // 11.65 s, still under the limit, so the look at 16 s reconnects after 12.65 s.
    QTest::newRow("vod, 1.65 s forces the indicator, 12 s reconnects") << false << 0.35 << 1.65 << 12.65;
    QTest::newRow("vod, 1.55 s does not yet") << false << 0.45 << 2.55 << 12.55;
    QTest::newRow("vod, 11.95 s is not yet 12") << false << 0.05 << 1.95 << 12.95;
    QTest::newRow("live, 8 s reconnects") << true << 0.0 << 2.0 << 8.0;
    // Last report at 3.1 s. The look at 11 s sees 7.9 s and lets it pass, so the reconnect waits
    // for the look at 12 s, 8.9 s after the report. A threshold is thus met up to one second late.
    QTest::newRow("live, 7.9 s is not yet 8") << true << 0.1 << 1.9 << 8.9;
}

void TestPlayerEngine::stallThresholds()
{
    QFETCH(bool, isLive);
    QFETCH(double, phase);
    QFETCH(double, indicatorAfter);
    QFETCH(double, reconnectAfter);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    rig.settle();
    rig.state(PlayerState::ReadyToPlay);
    rig.clock.advance(3 + phase); // three looks of the watchdog, then the phase
    rig.progress(50);
    // Takes the indicator down, so that when it appears in the loop it can only have come from the
    // watchdog.
    rig.state(PlayerState::BufferFinished);
    QVERIFY(!rig.engine->buffering());
    const double frozenAt = rig.clock.now();
    double indicator = -1;
    double reconnect = -1;
    const int attemptsBefore = rig.engine->reconnectAttempt();
    while (rig.clock.now() - frozenAt < 20 && reconnect < 0) {
        rig.clock.advance(0.05);
        if (indicator < 0 && rig.engine->buffering())
            indicator = rig.clock.now() - frozenAt;
        // Measures when the stall is detected, which is when the attempt count rises. The reopen
        // itself follows a back-off later.
        if (rig.engine->reconnectAttempt() > attemptsBefore)
            reconnect = rig.clock.now() - frozenAt;
    }
    QCOMPARE(std::round(indicator * 100) / 100, indicatorAfter);
    QCOMPARE(std::round(reconnect * 100) / 100, reconnectAfter);
    QVERIFY(rig.engine->reconnecting());
    QCOMPARE(rig.engine->retries(), 0); // stalls are no errors
}

void TestPlayerEngine::neverStartedReopensAfter15s()
{
    Rig rig;
    rig.vod({kA});
    QCOMPARE(rig.timeToReopen(30), 15.0 + 1.0); // found at 15 s, reopened after the 1 s back-off
    // Nothing has played yet, so the viewer is still opening the stream and sees buffering, not
    // reconnecting, although an attempt has been counted.
    QVERIFY(!rig.engine->reconnecting());
    QVERIFY(rig.engine->buffering());
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
}

// The stall clock starts with the report of 10 s at time 0. The fifteen ticks that follow drift to
// 10.14 at most, and after 7.5 s no attempt is counted. If that drift had restarted the clock, the
// look at 8 s would find only half a second of silence and the last check would fail.
void TestPlayerEngine::smallMovementDoesNotResetStallClock()
{
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(10);
    for (int i = 0; i < 15; ++i) {
        rig.clock.advance(0.5);
        rig.progress(10 + 0.01 * i); // jitter below 0.2 s
    }
    QCOMPARE(rig.engine->reconnectAttempt(), 0);
    // 8 s after the last real movement the live stream reconnects anyway.
    rig.clock.advance(0.5);
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
}

void TestPlayerEngine::frozenReportsDoNotPassForRecovery()
{
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(10);
    rig.progress(12);
    // Frozen: the engine keeps reporting 12 s ten times a second.
    int attempts = 0;
    // Ends at the third attempt, or after 40 s of clock time so that a failure cannot loop for
    // ever. If repeated reports of 12 s counted as recovery, the attempts would fall back after
    // each reopen and never reach 3.
    for (int i = 0; i < 400 && rig.engine->reconnectAttempt() < 3; ++i) {
        rig.clock.advance(0.1);
        rig.progress(12);
        attempts = std::max(attempts, rig.engine->reconnectAttempt());
    }
    // Each stall reconnect counts on: the attempts and the back-off grow.
    QCOMPARE(attempts, 3);
    QVERIFY(rig.engine->reconnecting());
    // Real movement after the reopen clears them.
    rig.clock.advance(5);
    rig.progress(0.5);
    // The two reports are 0.5 s apart, above the 0.2 s that passes for jitter, so this one shows
    // that the stream really runs again.
    rig.progress(1.0);
    QVERIFY(!rig.engine->reconnecting());
    QCOMPARE(rig.engine->reconnectAttempt(), 0);
}

void TestPlayerEngine::delayedIndicator_data()
{
    QTest::addColumn<double>("lasts");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0.3 s rebuffer stays hidden") << 0.3 << false;
    QTest::newRow("0.44 s rebuffer stays hidden") << 0.44 << false;
    QTest::newRow("0.5 s rebuffer shows") << 0.5 << true;
}

// The indicator is down again at the end of each row, so the final state says nothing about
// whether it flashed. The signal spy does, and it is created after the start-up changes so as not
// to count them.
void TestPlayerEngine::delayedIndicator()
{
    QFETCH(double, lasts);
    QFETCH(bool, shown);
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(5);
    rig.state(PlayerState::BufferFinished);
    QSignalSpy spy(rig.engine.get(), &PlayerEngine::bufferingChanged);
    rig.state(PlayerState::Buffering);
    QVERIFY(!rig.engine->buffering());
    rig.clock.advance(lasts);
    rig.state(PlayerState::BufferFinished);
    QCOMPARE(spy.count() > 0, shown);
    QVERIFY(!rig.engine->buffering());
}

void TestPlayerEngine::secondPlayInvalidatesReconnect()
{
    Rig rig;
    rig.live({kA});
    rig.error();
    QVERIFY(rig.engine->reconnectPending());
    rig.engine->play({kB}, QString(), true, 0);
    rig.settle();
    QVERIFY(!rig.engine->reconnectPending());
    // Taken once the new stream has been opened. Ten seconds is well beyond the 1 s back-off of
    // the first error, so an unchanged call list means the old reconnect was cancelled and not
    // just late.
    const QStringList callsBefore = rig.layer()->calls;
    rig.clock.advance(10);
    QCOMPARE(rig.layer()->calls, callsBefore);
    QCOMPARE(rig.engine->playURL(), QUrl(kB));
}

void TestPlayerEngine::reconnectReopensAtLastPosition()
{
    Rig rig;
    rig.vod({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(700);
    rig.state(PlayerState::BufferFinished);
    rig.layer()->calls.clear();
    rig.error();
    QVERIFY(rig.engine->reconnecting());
    QCOMPARE(rig.timeToReopen(), 1.0);
    // A real reopen of the same stream, starting where playback was.
    QCOMPARE(rig.layer()->calls, QStringList{"reload"});
    QCOMPARE(rig.layer()->lastOptions.startTime, 700.0);
    // The start option alone is not relied on: the position also becomes a resume target, so the
    // engine can seek there if the reopened stream begins somewhere else.
    QCOMPARE(rig.engine->pendingSeek(), 700.0);
    QVERIFY(!rig.engine->playURL().isEmpty());
}

void TestPlayerEngine::pauseCancelsWaitingReconnect()
{
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(5);
    rig.error();
    QVERIFY(rig.engine->reconnectPending());
    rig.engine->togglePause();
    QVERIFY(!rig.engine->reconnectPending());
    QVERIFY(!rig.engine->buffering() && !rig.engine->reconnecting() && !rig.engine->playing());
    QCOMPARE(rig.timeToReopen(30), -1.0);
    // Errors while paused are ignored; resuming plays the layer.
    rig.error();
    // Still the 1 from the error before the pause. Without this rule a paused stream would use up
    // its retries and be reopened behind the user's back.
    QCOMPARE(rig.engine->retries(), 1);
    rig.engine->togglePause();
    QVERIFY(rig.engine->playing());
    QCOMPARE(rig.layer()->calls.last(), QStringLiteral("play"));
}

void TestPlayerEngine::networkPath()
{
    Rig rig;
    rig.live({kA});
    QVERIFY(rig.monitor);
    rig.monitor->report(false); // first update: no network
    QVERIFY(rig.engine->offline());
    QVERIFY(rig.engine->buffering());
    // Longer than the 15 s after which an opening that never started is normally retried, so being
    // offline must hold the watchdog back as well.
    rig.clock.advance(30);
    QCOMPARE(rig.opens(), 1); // nothing reopened while offline
    rig.monitor->report(true);
    QVERIFY(!rig.engine->offline());
    // The return of the network counts as an attempt, which sets the back-off to 1 s, but not as
    // an error, so a flaky connection does not bring a film closer to its error limit.
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
    QCOMPARE(rig.engine->retries(), 0);
    QCOMPARE(rig.timeToReopen(), 1.0);

    // Going offline while a reconnect waits cancels it; coming back schedules one.
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(3);
    rig.error();
    QVERIFY(rig.engine->reconnectPending());
    rig.monitor->report(false);
    QVERIFY(!rig.engine->reconnectPending());
    QCOMPARE(rig.timeToReopen(20), -1.0);
    rig.monitor->report(true);
    QVERIFY(rig.engine->reconnectPending());
    QVERIFY(rig.timeToReopen() > 0);
}

// ---------------------------------------------------------------- resume and saving

void TestPlayerEngine::resumeWindow_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("reported");
    QTest::addColumn<bool>("arrived");
    QTest::newRow("15 s short") << 1500.0 << 1485.0 << true;
    QTest::newRow("15 s past") << 1500.0 << 1515.0 << true;
    QTest::newRow("just outside, short") << 1500.0 << 1484.9 << false;
    QTest::newRow("just outside, past") << 1500.0 << 1515.1 << false;
    QTest::newRow("still at the start") << 1500.0 << 0.0 << false;
    // Only 8.5 s from the target and so inside the 15 s window, yet a player that has barely left
    // the start must not pass for having arrived. With small targets the window would otherwise
    // reach down to 0.
    QTest::newRow("below 2 s never counts") << 10.0 << 1.5 << false;
    QTest::newRow("2 s counts") << 10.0 << 2.0 << true;
    QTest::newRow("not a number") << 1500.0 << kNaN << false;
}

void TestPlayerEngine::resumeWindow()
{
    QFETCH(double, target);
    QFETCH(double, reported);
    QFETCH(bool, arrived);
    Rig rig;
    rig.vod({kA}, target);
    QCOMPARE(rig.layer()->lastOptions.startTime, target);
    // Has to be set before the ready state, since that is when the engine asks the player where it
    // is. Inside the window it takes the position over without a seek; outside it sends one seek
    // to the target and keeps the target pending.
    rig.player().currentTimeValue = reported;
    rig.state(PlayerState::ReadyToPlay);
    if (arrived) {
        QVERIFY(rig.layer()->seeks.isEmpty());
        QCOMPARE(rig.engine->pendingSeek(), 0.0);
        QCOMPARE(rig.engine->position(), reported);
    } else {
        QCOMPARE(rig.layer()->seeks.size(), 1);
        QCOMPARE(rig.layer()->seeks.first().seconds, target);
        QCOMPARE(rig.engine->pendingSeek(), target);
    }
}

void TestPlayerEngine::seekRetrySchedule()
{
    Rig rig;
    rig.vod({kA}, 1500);
    rig.player().currentTimeValue = 0;
    rig.layer()->currentState = PlayerState::ReadyToPlay;
    rig.state(PlayerState::ReadyToPlay);
    const double readyAt = rig.clock.now();
    QList<double> at;
    // Starts from the count that already includes the seek forced at ready, so the list collects
    // the retries alone. No progress is reported in this part, which leaves the timers as the one
    // source of seeks.
    int seen = rig.layer()->seeks.size();
    while (rig.clock.now() - readyAt < 40) {
        rig.clock.advance(0.05);
        if (rig.layer()->seeks.size() != seen) {
            seen = rig.layer()->seeks.size();
            at << std::round((rig.clock.now() - readyAt) * 10) / 10;
        }
    }
    // Times since ready, not gaps. The gaps are 0.3, 0.7, 1.2, 2, 3.5, 5, 8 and 12 s, so the
    // retries thin out for a stream that is slow to become seekable.
    QCOMPARE(at, (QList<double>{0.3, 1.0, 2.2, 4.2, 7.7, 12.7, 20.7, 32.7}));
    QCOMPARE(rig.engine->seekAttempts(), 9); // the forced seek at ready plus eight retries

    // Arrival stops the retries and publishes the arrived position.
    Rig arriving;
    arriving.vod({kA}, 1500);
    arriving.state(PlayerState::ReadyToPlay);
    arriving.clock.advance(1.5);
    arriving.player().currentTimeValue = 1499;
    arriving.clock.advance(1); // the retry at 2.2 s finds it there
    QCOMPARE(arriving.engine->pendingSeek(), 0.0);
    QCOMPARE(arriving.engine->position(), 1499.0);
    const int seeks = arriving.layer()->seeks.size();
    arriving.clock.advance(40);
    QCOMPARE(arriving.layer()->seeks.size(), seeks);
}

// Half a second is too little to resume at. Were it taken as a target, the report of 400 s would
// lie outside its window, causing a seek back to the start and holding up the save that is
// expected here.
void TestPlayerEngine::smallStartIsNoTarget()
{
    Rig rig;
    rig.vod({kA}, 0.5, "vod:9");
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(400);
    QVERIFY(rig.layer()->seeks.isEmpty());
    QCOMPARE(SessionStore::loadProgressMap().value("vod:9"), 400.0);
}

// The player is at 3 s while the viewer's place is 1500 s. Saving the player's position would lose
// that place, because the store drops entries that close to the start, so the target is written
// instead and then cleared.
void TestPlayerEngine::stopWhilePendingSavesTarget()
{
    Rig rig;
    rig.vod({kA}, 1500, "vod:42");
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(3);
    rig.engine->stop();
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1500.0);
    QCOMPARE(rig.engine->pendingSeek(), 0.0);
}

void TestPlayerEngine::keySplitting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("storedAs"); // empty = nothing saved
    QTest::newRow("kind and id") << "vod:42" << "vod:42";
    // The key is split at its first colon: the kind is "ep" and the id "a:b". Both halves must
    // have text, which the four rows below show from each side.
    QTest::newRow("id with a colon") << "ep:a:b" << "ep:a:b";
    QTest::newRow("no colon") << "vod" << "";
    QTest::newRow("empty kind") << ":42" << "";
    QTest::newRow("empty id") << "vod:" << "";
    QTest::newRow("empty key") << "" << "";
}

void TestPlayerEngine::keySplitting()
{
    QFETCH(QString, key);
    QFETCH(QString, storedAs);
    Rig rig;
    QSignalSpy saved(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    rig.vod({kA}, 0, key);
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(400);
    rig.engine->stop();
    const SessionStore::ProgressMap map = SessionStore::loadProgressMap();
    if (storedAs.isEmpty()) {
        QVERIFY(map.isEmpty());
        // An empty map could also mean that an entry was refused or removed by the store. The
        // missing signal shows that the store was not called at all.
        QCOMPARE(saved.count(), 0);
    } else {
        QCOMPARE(map.keys(), QStringList{storedAs});
    }
}

void TestPlayerEngine::savedThresholds_data()
{
    QTest::addColumn<double>("at");
    QTest::addColumn<bool>("notified");
    QTest::addColumn<double>("stored"); // 0 = no entry
    QTest::newRow("under 1 s calls nothing") << 0.5 << false << 0.0;
    QTest::newRow("120 s removes the entry") << 120.0 << true << 0.0;
    QTest::newRow("400 s is stored") << 400.0 << true << 400.0;
}

void TestPlayerEngine::savedThresholds()
{
    QFETCH(double, at);
    QFETCH(bool, notified);
    QFETCH(double, stored);
    // An older entry tells the outcomes apart: at 0.5 s it stays at 900 because nothing is called,
    // at 120 s it is removed, at 400 s it is overwritten. For a removed entry value() returns 0,
    // which is how the rows spell "no entry".
    SessionStore::saveProgressMap({{"vod:5", 900}});
    Rig rig;
    rig.vod({kA}, 0, "vod:5");
    rig.state(PlayerState::ReadyToPlay);
    QSignalSpy saved(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    rig.progress(at);
    QCOMPARE(saved.count() > 0, notified);
    if (notified)
        QCOMPARE(SessionStore::loadProgressMap().value("vod:5"), stored);
    else
        QCOMPARE(SessionStore::loadProgressMap().value("vod:5"), 900.0);
}

void TestPlayerEngine::savingCadence()
{
    Rig rig;
    rig.vod({kA}, 0, "vod:3");
    rig.state(PlayerState::ReadyToPlay);
    QList<double> savedAt;
    // The notifier is shared by the whole process. Naming the engine as context ends the
    // connection with it, so the lambda cannot run later on locals that are gone.
    QObject::connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, rig.engine.get(),
                     [&] { savedAt << rig.clock.now(); });
    const double start = rig.clock.now();
    for (int i = 0; i <= 70; ++i) { // 7 s of ticks every 0.1 s
        rig.progress(400 + i * 0.1);
        rig.clock.advance(0.1);
    }
    // The first tick saves at once and later ones wait until 2 s have passed. The ticks end at 7
    // s, before the next save would be due at 8 s.
    QCOMPARE(savedAt.size(), 4); // at 0, 2, 4 and 6 s
    for (int i = 0; i < savedAt.size(); ++i)
        QCOMPARE(std::round((savedAt[i] - start) * 10) / 10, 2.0 * i);
    QVERIFY(SessionStore::loadProgressMap().value("vod:3") >= 406.0);
}

void TestPlayerEngine::nearEnd_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("at");
    QTest::addColumn<bool>("removed");
    // 216 s remain of 7200, exactly 3 %. In the next row 240 s remain, about 3.3 %, and the entry
    // is kept.
    QTest::newRow("2 h movie, 3 % left: removed") << 7200.0 << 6984.0 << true;
    QTest::newRow("2 h movie, 4 min left: kept") << 7200.0 << 6960.0 << false;
    // 20 s of 400 is 5 %, more than the share that is left on a long film. Short items therefore
    // go by a fixed number of seconds, since 3 % would be just 12 s here.
    QTest::newRow("short item, 20 s left: removed") << 400.0 << 380.0 << true;
    QTest::newRow("short item, 25 s left: kept") << 400.0 << 375.0 << false;
    QTest::newRow("90 s or shorter never counts") << 90.0 << 89.0 << false;
    QTest::newRow("unknown duration never counts") << 0.0 << 5000.0 << false;
}

void TestPlayerEngine::nearEnd()
{
    QFETCH(double, duration);
    QFETCH(double, at);
    QFETCH(bool, removed);
    // A position under 300 s is removed by the store anyway: keep the rows' times above.
    SessionStore::saveProgressMap({{"vod:8", 350}});
    Rig rig;
    rig.vod({kA}, 0, "vod:8");
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(at, duration);
    rig.engine->persistProgress();
    const SessionStore::ProgressMap map = SessionStore::loadProgressMap();
    // Three outcomes: removed by the near-end rule, kept at the reported time, or gone because the
    // time lies under the store's 300 s minimum. The 90 s row at 89 s takes the last way.
    if (removed)
        QVERIFY(!map.contains("vod:8"));
    else if (at >= 300)
        QCOMPARE(map.value("vod:8"), at);
    else
        QVERIFY(!map.contains("vod:8"));
}

void TestPlayerEngine::playedToEndRemovesEntry()
{
    SessionStore::saveProgressMap({{"ep:77", 1200}, {"vod:1", 600}});
    Rig rig;
    rig.vod({kA}, 1200, "ep:77");
    // Puts the player on its resume target, so none is pending later. A pending target would be
    // what stop() saves.
    rig.player().currentTimeValue = 1200;
    rig.state(PlayerState::ReadyToPlay);
    // With 300 s of 2700 left this is not near the end, so the removal checked below must come
    // from the end state itself. The player also still reads 2400 s afterwards, a position that
    // stop() would store if the end were not remembered.
    rig.progress(2400, 2700);
    rig.state(PlayerState::PlayedToEnd);
    QVERIFY(!rig.engine->playing());
    QVERIFY(!SessionStore::loadProgressMap().contains("ep:77"));
    rig.engine->stop(); // the final save does not bring it back
    QCOMPARE(SessionStore::loadProgressMap(), (SessionStore::ProgressMap{{"vod:1", 600}}));

    // On live the end is an error.
    Rig live;
    live.live({kA});
    live.state(PlayerState::PlayedToEnd);
    QCOMPARE(live.engine->retries(), 1);
    QVERIFY(live.engine->reconnectPending());
}

void TestPlayerEngine::giveUpKeepsSavedPosition()
{
    SessionStore::saveProgressMap({{"vod:42", 1500}});
    Rig rig;
    rig.vod({kA}, 1500, "vod:42");
    rig.layer()->currentState = PlayerState::ReadyToPlay;
    rig.state(PlayerState::ReadyToPlay);
    // The player never leaves the start: forced and throttled seeks pile up.
    double t = 3;
    // The position creeps from 3 s upwards and stays far outside the window around 1500 s. Both
    // the timers and the reports trigger seeks until the engine drops the target at 40 attempts;
    // the limit of 200 keeps a failing engine from looping for ever.
    while (rig.engine->pendingSeek() > 0 && t < 200) {
        rig.clock.advance(0.7);
        rig.progress(t += 0.7);
    }
    QCOMPARE(rig.engine->pendingSeek(), 0.0);
    QCOMPARE(rig.engine->seekAttempts(), 40);
    // Saving resumes, but never below the position the user came back for.
    for (int i = 0; i < 10; ++i) {
        rig.clock.advance(1);
        rig.progress(t += 1);
    }
    rig.engine->persistProgress();
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1500.0);
    // Playing past it saves again.
    rig.clock.advance(2);
    // 10 s past the abandoned target, which lifts the bound. The 2 s step before it makes sure
    // that the save is not held back by the cadence.
    rig.progress(1510);
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1510.0);
}

// The seek to 600 s must also stop the retries already scheduled for 1500 s. They would fall
// within the 20 s of the loop and pull the viewer back, and the count of two seeks would grow.
void TestPlayerEngine::userSeekCancelsResumeTarget()
{
    Rig rig;
    rig.vod({kA}, 1500, "vod:42");
    rig.state(PlayerState::ReadyToPlay);
    QCOMPARE(rig.layer()->seeks.size(), 1);
    rig.engine->seek(600);
    QCOMPARE(rig.engine->pendingSeek(), 0.0);
    for (int i = 0; i < 40; ++i) { // 20 s of ticks and seek retries
        rig.clock.advance(0.5);
        rig.progress(600 + i * 0.5);
    }
    QCOMPARE(rig.layer()->seeks.size(), 2); // the resume seek and the user's, nothing after
    QCOMPARE(rig.layer()->seeks.last().seconds, 600.0);
    rig.engine->stop();
    // The last tick is at 600 + 39 × 0.5 = 619.5 s. The exact value shows that saving works
    // normally again once the resume target is gone.
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 619.5);
}

// Creates the application object before running the tests; queued events and the bus test need its
// event loop. The moc include that follows is required because classes with Q_OBJECT are defined
// in this source file and not in a header.
QTEST_MAIN(TestPlayerEngine)
#include "tst_playerengine.moc"
