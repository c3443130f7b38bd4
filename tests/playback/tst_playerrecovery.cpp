// PlayerEngine's state machine over a scripted engine and a manual clock:
// opening, and recovery (watchdog, back-off, error limit, rotation, network path).
#include "playerfixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {

// Stands in for the desktop's screensaver on the test's private session bus.
class ScreenSaverService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // The calls in order of arrival, each as text with its reason or cookie, so a test can compare
    // the whole exchange at once.
    QStringList calls;
    // Raised before it is returned, so the first Inhibit answers 42 and the second 43. The display
    // test relies on both numbers.
    uint nextCookie = 41;

public slots:
    // The return value travels back as the D-Bus reply, and the caller needs it to release the
    // inhibition. Only the reason is recorded; the application name is ignored.
    uint Inhibit(const QString &, const QString &reason)
    {
        calls << QStringLiteral("Inhibit ") + reason;
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

} // namespace

// Qt Test runs the private slots in declaration order and calls X() once for each row that
// X_data() adds. Time moves only when a test advances rig.clock, so stalls and back-offs of many
// seconds take no real time. The display test is the exception: it waits for real D-Bus messages.
class TestPlayerRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StorageSandbox::enter(); }
    // Runs before each data row too, not just before each test. The row "nothing stored is normal"
    // depends on this, because the row before it has stored a buffer profile.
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
};

// ---------------------------------------------------------------- opening

void TestPlayerRecovery::noUsableUrlFailsAtOnce_data()
{
    // Three ways to have nothing to open: no entries, entries without text, and text that does not
    // count as a URL. All must end the same way, so there is no column for the expected result.
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("empty list") << QStringList{};
    QTest::newRow("only empty texts") << QStringList{QString(), QString()};
    QTest::newRow("not a URL") << QStringList{QStringLiteral("no url here")};
}

void TestPlayerRecovery::noUsableUrlFailsAtOnce()
{
    QFETCH(QStringList, urls);
    Rig rig;
    rig.engine->play(urls, QString(), false, 0);
    QVERIFY(rig.engine->failed());
    QVERIFY(!rig.engine->buffering());
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->showsVideo());
    // The failure has to come before a view is made, so not even one attempt to open reaches the
    // coordinator.
    QCOMPARE(rig.coord->makeViewCalls, 0);
    // Watchdog and path monitor run all the same.
    QVERIFY(rig.monitor && rig.monitor->running);
    QVERIFY(rig.clock.pendingCount() > 0);
}

void TestPlayerRecovery::startPosition_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expected");
    // Only a usable start survives. NaN, infinity and a negative value fall back to 0, and so does
    // 1e300, which is finite: the start has to lie in a sensible range as well as be a number.
    QTest::newRow("vod at 1500") << false << 1500.0 << 1500.0;
    QTest::newRow("vod negative") << false << -5.0 << 0.0;
    QTest::newRow("vod not a number") << false << kNaN << 0.0;
    QTest::newRow("vod infinite") << false << kInf << 0.0;
    QTest::newRow("vod huge") << false << 1e300 << 0.0;
    QTest::newRow("live ignores start") << true << 120.0 << 0.0;
}

void TestPlayerRecovery::startPosition()
{
    QFETCH(bool, isLive);
    QFETCH(double, start);
    QFETCH(double, expected);
    Rig rig;
    rig.engine->play({kA}, QStringLiteral("vod:1"), isLive, start);
    rig.settle();
    // No ReadyToPlay is reported here, so the target is still pending. The same value must show up
    // as the pending seek, in the engine's options and in the options the layer received; if one
    // differed, the stream would open at one place while the engine waited for another.
    QCOMPARE(rig.engine->pendingSeek(), expected);
    QCOMPARE(rig.engine->options().startTime, expected);
    QCOMPARE(rig.layer()->lastOptions.startTime, expected);
}

void TestPlayerRecovery::optionsOfEveryOpen_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("maximum");
    // Forward and maximum are in seconds. Live and VOD differ in the stable profile, 14 against 16
    // forward, while the maximum stays at 30. "Stable" with a capital letter falls back to normal,
    // so the stored text is matched exactly.
    QTest::newRow("fast vod") << "fast" << false << 4.0 << 12.0;
    QTest::newRow("normal live") << "normal" << true << 8.0 << 20.0;
    QTest::newRow("nothing stored is normal") << "" << false << 8.0 << 20.0;
    QTest::newRow("unknown text is normal") << "Stable" << false << 8.0 << 20.0;
    QTest::newRow("stable live") << "stable" << true << 14.0 << 30.0;
    QTest::newRow("stable vod") << "stable" << false << 16.0 << 30.0;
}

void TestPlayerRecovery::optionsOfEveryOpen()
{
    QFETCH(QString, profile);
    QFETCH(bool, isLive);
    QFETCH(double, forward);
    QFETCH(double, maximum);
    // Writes nothing for the empty profile, so that row tests a missing key and not an empty
    // value. The write comes before the Rig is built, so the setting is in place whenever the
    // engine reads it.
    if (!profile.isEmpty())
        Preferences::store().setValue(SessionStore::Keys::bufferProfile, profile);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    const EngineOptions o = rig.engine->options();
    QCOMPARE(o.forwardBufferDuration, forward);
    QCOMPARE(o.maximumBufferDuration, maximum);
    // Accurate seeking goes with VOD only; a live stream has no start position to hit, as
    // startPosition() shows.
    QCOMPARE(o.accurateSeek, !isLive);
    QCOMPARE(o.live, isLive);
    QVERIFY(o.secondOpen && o.autoPlayAfterSeek);
    QVERIFY(!o.noBufferMode && !o.windowAutoResize && !o.remoteControlRegistration);
    const QMap<QString, QString> headers{{"Accept", "*/*"}, {"Connection", "keep-alive"}};
    QCOMPARE(o.httpHeaders, headers);
    // The whole map is compared, so an added or dropped option fails this test as much as a
    // changed value does. Any change to the engine's format options has to be made here too.
    const QVariantMap format{{"reconnect", 1},          {"reconnect_streamed", 1}, {"reconnect_at_eof", 1},
                             {"reconnect_delay_max", 5}, {"timeout", 8000000},      {"rw_timeout", 8000000}};
    QCOMPARE(o.formatOptions, format);
    // The options reach the engine with the URL.
    QCOMPARE(rig.layer()->lastOptions, o);
    QCOMPARE(rig.engine->playURL(), QUrl(kA));
}

void TestPlayerRecovery::stopReleasesEverything()
{
    Rig rig;
    rig.vod({kA});
    rig.state(PlayerState::ReadyToPlay);
    QVERIFY(rig.engine->playing());
    rig.engine->stop();
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->buffering() && !rig.engine->reconnecting() && !rig.engine->offline());
    // stop() lets go of the layer, so code that runs after it must expect rig.layer() to be null.
    QVERIFY(!rig.layer());
    QCOMPARE(rig.coord->resets, 1);
    // The monitor may be destroyed or merely stopped; both count as released.
    QVERIFY(!rig.monitor || !rig.monitor->running);
    // Nothing left to fire.
    QCOMPARE(rig.clock.pendingCount(), 0);
    // Stopped: callbacks, watchdog and errors do nothing.
    rig.clock.advance(60);
    QVERIFY(rig.engine->playURL().isEmpty());
    QCOMPARE(rig.coord->makeViewCalls, 1);
}

void TestPlayerRecovery::displayKeptAwakeWhilePlaying()
{
    // The test's own bus (see its CMake entry): nobody else may own the name or call it.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    QVERIFY(!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver")));
    ScreenSaverService service;
    QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &service, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.ScreenSaver"));
    // QVERIFY and QCOMPARE return from the function when they fail, so the cleanup has to be a
    // scope guard. It is declared after the service and therefore runs before the service is
    // destroyed, which keeps the bus from holding a registration for a dead object.
    auto cleanup = qScopeGuard([&] {
        bus.unregisterService("org.freedesktop.ScreenSaver");
        bus.unregisterObject("/org/freedesktop/ScreenSaver");
    });

    Rig first;
    Rig second;
    first.live({kA});
    second.vod({kB});          // one process-wide inhibition for both
    // The call arrives through the event loop, so the test polls in real time; advancing the rigs'
    // clocks would not deliver it. Two playing engines must give exactly one entry.
    QTRY_COMPARE_WITH_TIMEOUT(service.calls, QStringList{"Inhibit Zelvane playback"}, 5000);
    first.engine->stop();      // any engine's stop ends it
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 2, 5000);
    QCOMPARE(service.calls.last(), QStringLiteral("UnInhibit 42"));
    // An extra release sent here would show up in the comparison of the last two calls below.
    second.engine->stop();     // nothing held: nothing more to release
    // Begun and ended before the answer arrives: released as soon as it does.
    first.live({kA});
    // The cookie is not known yet at this point, and UnInhibit needs it. The release therefore has
    // to wait for the reply that brings 43; if it were dropped, the display would stay awake after
    // playback.
    first.engine->stop();
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 4, 5000);
    QCOMPARE(service.calls.mid(2), (QStringList{"Inhibit Zelvane playback", "UnInhibit 43"}));
}

void TestPlayerRecovery::restartAfterStopOpensNothing()
{
    Rig rig;
    rig.vod({kA});
    rig.engine->stop();
    rig.engine->restart();
    // Gives a wrongly scheduled reopen 30 s to show itself.
    rig.clock.advance(30);
    QVERIFY(rig.engine->playURL().isEmpty());
    QVERIFY(!rig.engine->buffering());
    QCOMPARE(rig.coord->makeViewCalls, 1);
}

void TestPlayerRecovery::restartReloadsTheLoadedUrl()
{
    Rig rig;
    rig.vod({kA});
    // Created after the first open, so it counts only the changes made by restart(): one to empty
    // and one back to the URL.
    QSignalSpy urls(rig.engine.get(), &PlayerEngine::playURLChanged);
    const int opensBefore = rig.opens();
    rig.engine->restart();
    // Taken down at once, back one turn later; the stream itself is reopened.
    QVERIFY(rig.engine->playURL().isEmpty());
    // The reopen happens inside restart() itself, before settle(), while the URL is published
    // again only in a later turn.
    QCOMPARE(rig.opens(), opensBefore + 1);
    QVERIFY(rig.layer()->calls.contains("reload"));
    rig.settle();
    QCOMPARE(rig.engine->playURL(), QUrl(kA));
    QCOMPARE(urls.count(), 2);
}

void TestPlayerRecovery::staleReloadDroppedByNewerPlay()
{
    Rig rig;
    rig.live({kA});
    rig.engine->restart(); // playURL empty, re-publish of A pending
    rig.engine->play({kB}, QString(), true, 0);
    // Time enough for the postponed publishing of A to run. If it were not dropped, playURL would
    // go back to A while the layer plays B.
    rig.clock.advance(0.5);
    QCOMPARE(rig.engine->playURL(), QUrl(kB));
    QCOMPARE(rig.layer()->url(), QUrl(kB));
}

void TestPlayerRecovery::finishCallback_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("reconnects");
    QTest::newRow("vod clean finish only stops playing") << false << false << false;
    QTest::newRow("vod finish with error") << false << true << true;
    // A live channel has no natural end, so a finish without an error still means the stream was
    // lost. For VOD the same callback is simply the end of the movie.
    QTest::newRow("live finish is an error") << true << false << true;
}

void TestPlayerRecovery::finishCallback()
{
    QFETCH(bool, isLive);
    QFETCH(bool, withError);
    QFETCH(bool, reconnects);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    rig.state(PlayerState::ReadyToPlay);
    QVERIFY(rig.engine->playing());
    rig.coord->emitFinish(withError ? std::optional<EngineError>(EngineError{-13, "x"}) : std::nullopt);
    rig.settle();
    // A finish that counts as an error goes the way of any other error: it raises retries and
    // schedules a reconnect.
    QCOMPARE(rig.engine->retries(), reconnects ? 1 : 0);
    QCOMPARE(rig.engine->reconnectPending(), reconnects);
    QCOMPARE(rig.engine->reconnecting(), reconnects);
    if (!reconnects)
        QVERIFY(!rig.engine->playing());
}

// ---------------------------------------------------------------- recovery

void TestPlayerRecovery::backOffDelays()
{
    Rig rig;
    rig.vod({kA});
    QList<double> delays;
    for (int i = 0; i < 4; ++i) {
        rig.error();
        QVERIFY(!rig.engine->failed());
        // Rounded to a tenth of a second so that small errors from adding up clock steps do not
        // upset the comparison. timeToReopen() also moves the clock through the wait, so each
        // error hits a freshly reopened stream.
        delays << std::round(rig.timeToReopen() * 10) / 10;
    }
    QCOMPARE(delays, (QList<double>{1, 2, 4, 8}));
    // The fifth error passes the limit for a single URL. From here on nothing is scheduled, and
    // timeToReopen() gives -1 after looking for 30 s.
    rig.error();
    QVERIFY(rig.engine->failed());
    QVERIFY(!rig.engine->buffering() && !rig.engine->reconnecting());
    QCOMPARE(rig.timeToReopen(30), -1.0);
}

void TestPlayerRecovery::errorLimit_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<int>("urlCount");
    QTest::addColumn<int>("failsOn"); // 0 = never within 12 errors
    QTest::newRow("vod, one URL: 5th error") << false << 1 << 5;
    QTest::newRow("vod, two URLs: 5th error") << false << 2 << 5;
    // A third URL raises the limit from five errors to six; a second one does not change it.
    QTest::newRow("vod, three URLs: 6th error") << false << 3 << 6;
    QTest::newRow("live never gives up") << true << 2 << 0;
}

void TestPlayerRecovery::errorLimit()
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
        // Runs the pending reopen before the next error, so each error belongs to an attempt of
        // its own.
        QVERIFY(rig.timeToReopen() > 0);
    }
    // Reached only when no error from 1 to 12 was the expected last one. It catches a row whose
    // failsOn lies outside that range.
    QCOMPARE(failsOn, 0);
}

void TestPlayerRecovery::urlRotation_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<QList<int>>("indexAfterError"); // -1 = gave up
    // Three errors are spent on a URL and the next one switches: the 4th error moves from index 0
    // to 1, and the 7th wraps round to 0. With two VOD URLs the error limit of five cuts this
    // short, so the second URL gets a single retry.
    QTest::newRow("live: 4th and 7th error switch") << true << QList<int>{0, 0, 0, 1, 1, 1, 0, 0};
    QTest::newRow("vod: 4th switches, 5th gives up") << false << QList<int>{0, 0, 0, 1, -1};
}

void TestPlayerRecovery::urlRotation()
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
        // The index changes with the error itself, before the back-off has passed; the layer and
        // playURL follow at the reopen.
        QCOMPARE(rig.engine->urlIndex(), indexAfterError[i]);
        QVERIFY(rig.timeToReopen() > 0);
        // The reopen goes to the URL in use.
        QCOMPARE(rig.layer()->url(), QUrl(indexAfterError[i] == 0 ? kA : kB));
        QCOMPARE(rig.engine->playURL(), QUrl(indexAfterError[i] == 0 ? kA : kB));
    }
}

void TestPlayerRecovery::stallThresholds_data()
{
    // The watchdog looks once a second from play(); the last progress is
    // reported `phase` seconds after one of its looks, so the rows sit on
    // either side of each threshold.
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("indicatorAfter");
    QTest::addColumn<double>("reconnectAfter");
    // Worked through: progress comes at 3.35 s, so the looks at 4 and 5 s find it 0.65 and 1.65 s
    // old, and the second forces the indicator. The look at 15 s finds 11.65 s, still under 12,
    // and the one at 16 s finds 12.65 s and reconnects.
    QTest::newRow("vod, 1.65 s forces the indicator, 12 s reconnects") << false << 0.35 << 1.65 << 12.65;
    QTest::newRow("vod, 1.55 s does not yet") << false << 0.45 << 2.55 << 12.55;
    QTest::newRow("vod, 11.95 s is not yet 12") << false << 0.05 << 1.95 << 12.95;
    // With phase 0 the looks fall on whole seconds after the progress. An age of exactly 8 s is
    // enough, so the limit itself counts as a stall.
    QTest::newRow("live, 8 s reconnects") << true << 0.0 << 2.0 << 8.0;
    QTest::newRow("live, 7.9 s is not yet 8") << true << 0.1 << 1.9 << 8.9;
}

void TestPlayerRecovery::stallThresholds()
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
    // Clears the indicator left from opening. With no Buffering state reported afterwards, only
    // the watchdog can switch it on again.
    rig.state(PlayerState::BufferFinished);
    QVERIFY(!rig.engine->buffering());
    const double frozenAt = rig.clock.now();
    double indicator = -1;
    double reconnect = -1;
    const int attemptsBefore = rig.engine->reconnectAttempt();
    // Steps of 0.05 s note the first moment of each event. The 20 s cap lies beyond the latest
    // expected reconnect, 12.95 s, and a missing event leaves -1, which matches no row.
    while (rig.clock.now() - frozenAt < 20 && reconnect < 0) {
        rig.clock.advance(0.05);
        if (indicator < 0 && rig.engine->buffering())
            indicator = rig.clock.now() - frozenAt;
        if (rig.engine->reconnectAttempt() > attemptsBefore)
            reconnect = rig.clock.now() - frozenAt;
    }
    // Many steps of 0.05 s add up to a slightly inexact sum, hence the rounding to hundredths.
    QCOMPARE(std::round(indicator * 100) / 100, indicatorAfter);
    QCOMPARE(std::round(reconnect * 100) / 100, reconnectAfter);
    QVERIFY(rig.engine->reconnecting());
    QCOMPARE(rig.engine->retries(), 0); // stalls are no errors
}

void TestPlayerRecovery::neverStartedReopensAfter15s()
{
    Rig rig;
    rig.vod({kA});
    QCOMPARE(rig.timeToReopen(30), 15.0 + 1.0); // found at 15 s, reopened after the 1 s back-off
    // Playback never began, so the viewer still sees plain loading: buffering is on and
    // reconnecting is off, although the attempt is counted. After real progress the same kind of
    // stall sets reconnecting, as stallThresholds() checks.
    QVERIFY(!rig.engine->reconnecting());
    QVERIFY(rig.engine->buffering());
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
}

void TestPlayerRecovery::smallMovementDoesNotResetStallClock()
{
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(10);
    for (int i = 0; i < 15; ++i) {
        rig.clock.advance(0.5);
        // The reports creep from 10.00 to 10.14 in 7.5 s. Together they stay below 0.2 s, so slow
        // creeping must not pass for playback either.
        rig.progress(10 + 0.01 * i); // jitter below 0.2 s
    }
    QCOMPARE(rig.engine->reconnectAttempt(), 0);
    // 8 s after the last real movement the live stream reconnects anyway.
    rig.clock.advance(0.5);
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
}

void TestPlayerRecovery::frozenReportsDoNotPassForRecovery()
{
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(10);
    rig.progress(12);
    // Frozen: the engine keeps reporting 12 s ten times a second.
    int attempts = 0;
    // Ends at the third attempt, or after 40 s of clock time if the count never gets there. If a
    // repeated report of 12 cleared the count, each stall would start again at attempt 1.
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
    // A reopened channel counts from the start again, so the position falls from 12 to 0.5. The
    // step on to 1.0 is above the 0.2 s jitter limit and proves that the picture moves.
    rig.progress(0.5);
    rig.progress(1.0);
    QVERIFY(!rig.engine->reconnecting());
    QCOMPARE(rig.engine->reconnectAttempt(), 0);
}

void TestPlayerRecovery::delayedIndicator_data()
{
    QTest::addColumn<double>("lasts");
    QTest::addColumn<bool>("shown");
    // The rows bracket the delay: it is longer than 0.44 s and has run out by 0.5 s. All of them
    // stay below the watchdog's indicator limit, so only the reported Buffering state is at work.
    QTest::newRow("0.3 s rebuffer stays hidden") << 0.3 << false;
    QTest::newRow("0.44 s rebuffer stays hidden") << 0.44 << false;
    QTest::newRow("0.5 s rebuffer shows") << 0.5 << true;
}

void TestPlayerRecovery::delayedIndicator()
{
    QFETCH(double, lasts);
    QFETCH(bool, shown);
    Rig rig;
    rig.live({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(5);
    rig.state(PlayerState::BufferFinished);
    // Created after the first BufferFinished, so changes from opening do not count.
    QSignalSpy spy(rig.engine.get(), &PlayerEngine::bufferingChanged);
    rig.state(PlayerState::Buffering);
    QVERIFY(!rig.engine->buffering());
    rig.clock.advance(lasts);
    rig.state(PlayerState::BufferFinished);
    // The spy is needed because the indicator is off again by now in all rows; only the signal
    // tells whether it was ever shown.
    QCOMPARE(spy.count() > 0, shown);
    QVERIFY(!rig.engine->buffering());
}

void TestPlayerRecovery::secondPlayInvalidatesReconnect()
{
    Rig rig;
    rig.live({kA});
    rig.error();
    QVERIFY(rig.engine->reconnectPending());
    rig.engine->play({kB}, QString(), true, 0);
    rig.settle();
    QVERIFY(!rig.engine->reconnectPending());
    // The error's reconnect was due 1 s after it. Comparing the full call list after 10 s shows
    // that the old timer did not touch the stream of the new play().
    const QStringList callsBefore = rig.layer()->calls;
    rig.clock.advance(10);
    QCOMPARE(rig.layer()->calls, callsBefore);
    QCOMPARE(rig.engine->playURL(), QUrl(kB));
}

void TestPlayerRecovery::reconnectReopensAtLastPosition()
{
    Rig rig;
    rig.vod({kA});
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(700);
    rig.state(PlayerState::BufferFinished);
    // Drops the calls made while opening, so the list below holds only what the reconnect did.
    rig.layer()->calls.clear();
    rig.error();
    QVERIFY(rig.engine->reconnecting());
    QCOMPARE(rig.timeToReopen(), 1.0);
    // A real reopen of the same stream, starting where playback was.
    QCOMPARE(rig.layer()->calls, QStringList{"reload"});
    // The position goes in as the start option of the reload, and pendingSeek holds it as well
    // until playback gets there. Without it a movie would start from the beginning after each
    // drop.
    QCOMPARE(rig.layer()->lastOptions.startTime, 700.0);
    QCOMPARE(rig.engine->pendingSeek(), 700.0);
    QVERIFY(!rig.engine->playURL().isEmpty());
}

void TestPlayerRecovery::pauseCancelsWaitingReconnect()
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
    // 30 s is well past the 8 s live stall limit, so this also shows that the watchdog does not
    // take a paused picture for a stall.
    QCOMPARE(rig.timeToReopen(30), -1.0);
    // Errors while paused are ignored; resuming plays the layer.
    rig.error();
    // Still the one error from before the pause.
    QCOMPARE(rig.engine->retries(), 1);
    rig.engine->togglePause();
    QVERIFY(rig.engine->playing());
    QCOMPARE(rig.layer()->calls.last(), QStringLiteral("play"));
}

void TestPlayerRecovery::networkPath()
{
    Rig rig;
    rig.live({kA});
    QVERIFY(rig.monitor);
    rig.monitor->report(false); // first update: no network
    QVERIFY(rig.engine->offline());
    QVERIFY(rig.engine->buffering());
    // Longer than the 15 s after which a stream that never started is normally reopened, so the
    // watchdog has to hold back while offline.
    rig.clock.advance(30);
    QCOMPARE(rig.opens(), 1); // nothing reopened while offline
    rig.monitor->report(true);
    QVERIFY(!rig.engine->offline());
    QCOMPARE(rig.engine->reconnectAttempt(), 1);
    // Losing the network is not the URL's fault, so it uses up neither the error limit nor the
    // errors that lead to a rotation.
    QCOMPARE(rig.engine->retries(), 0);
    QCOMPARE(rig.timeToReopen(), 1.0);

    // Going offline while a reconnect waits cancels it; coming back schedules one.
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(3);
    rig.error();
    QVERIFY(rig.engine->reconnectPending());
    rig.monitor->report(false);
    QVERIFY(!rig.engine->reconnectPending());
    // The cancelled back-off must not fire later, and no new one may start until the network is
    // back.
    QCOMPARE(rig.timeToReopen(20), -1.0);
    rig.monitor->report(true);
    QVERIFY(rig.engine->reconnectPending());
    QVERIFY(rig.timeToReopen() > 0);
}

// Makes main() with the application object and runs the test class. The .moc include after it is
// needed because the classes with Q_OBJECT are declared in this .cpp and not in a header.
QTEST_MAIN(TestPlayerRecovery)
#include "tst_playerrecovery.moc"
