// The movie and episode player screen's rules over a scripted engine and a
// manual clock: one start, the HUD's one pending hiding, the keys, closing,
// saving when the app stops being active, and the clock texts.
#include "playerscreenrig.h"

#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The progress key "vod:42" is what the cases later read back as SessionStore::progress("vod",
// "42"), so the two must change together. Two addresses are given; the first is the one a start is
// expected to open.
PlayRequest movieRequest(double startAt = 0)
{
    PlayRequest r;
    r.id = QStringLiteral("vod-42#0");
    r.title = QStringLiteral("A movie");
    r.meta = QStringLiteral("Its plot");
    r.urls = {QStringLiteral("http://127.0.0.1:9/m.mp4"), QStringLiteral("http://127.0.0.1:9/m.mkv")};
    r.progressKey = QStringLiteral("vod:42");
    r.startAt = startAt;
    return r;
}

} // namespace

// Each case runs against its own rig, made in init() and dropped in cleanup(). Models have to be
// created after the rig, which installs the engine factory and clock they use, and must be gone
// before it, since the clock lives inside the rig. Locals satisfy this because they end with the
// test function. Time moves only through the rig, so no case waits in real time.
class TestPlayerScreenModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once ahead of the first init(), so the sandbox is entered before any case clears or
        // writes preferences.
        StorageSandbox::enter();
    }
    void init()
    {
        Preferences::store().clear();
        rig = std::make_unique<PlayerScreenRig>();
    }
    void cleanup() { rig.reset(); }

    void beginStartsPlaybackOnce()
    {
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest(420)));
        QVERIFY(!m.hud());
        m.begin();
        QVERIFY(m.hud());
        QCOMPARE(m.hudAnimation(), PlayerScreenModel::HudAnimation::None);
        QVERIFY(rig->layer());
        QCOMPARE(rig->layer()->url(), QUrl(QStringLiteral("http://127.0.0.1:9/m.mp4")));
        // No ready state has been emitted yet, so the start position is still waiting in the
        // engine as a pending seek.
        QCOMPARE(rig->engine()->pendingSeek(), 420.0);
        // Remembered instead of assumed to be 1: the case cares only that a second begin() adds no
        // open.
        const int opens = rig->layer()->openCount;
        // A later appearance of the same screen starts nothing again.
        m.begin();
        // A second of clock time also runs queued events and short delays, so a late reopening
        // would show up in the count.
        rig->advance(1);
        QCOMPARE(rig->layer()->openCount, opens);
        QVERIFY(!rig->engine()->isStopped());
    }

    void hudHidesFiveSecondsAfterTheLastAction()
    {
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        // 4.9 s and then 5.1 s bracket the five-second limit from both sides.
        rig->advance(4.9);
        QVERIFY(m.hud());
        rig->advance(0.2);
        QVERIFY(!m.hud());
        QCOMPARE(m.hudAnimation(), PlayerScreenModel::HudAnimation::Default);

        // A button 4 s after the HUD showed keeps it 5 s from that press.
        m.showHUD();
        rig->advance(4);
        // Pressed at 4 s, this moves the hiding from 5 s to 9 s. The checks fall at 8.9 s, well
        // past the first limit, and at 9.1 s.
        m.cycleAspect();
        rig->advance(4.9);
        QVERIFY(m.hud());
        rig->advance(0.2);
        QVERIFY(!m.hud());
    }

    void clickOnVideoToggles()
    {
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        rig->advance(6);
        QVERIFY(!m.hud());

        m.toggleHUD();
        QVERIFY(m.hud());
        QCOMPARE(m.hudAnimation(), PlayerScreenModel::HudAnimation::Toggle);
        QVERIFY(m.hideScheduled());
        rig->advance(2);
        m.toggleHUD();
        QVERIFY(!m.hud());
        QCOMPARE(m.hudAnimation(), PlayerScreenModel::HudAnimation::Toggle);
        QVERIFY(!m.hideScheduled());
        // Shown again by a key: the earlier hiding never fires into it.
        rig->advance(1);
        // Counting from the first toggle, its hiding was due at 5 s, the second toggle came at 2 s
        // and this key comes at 3 s. The HUD must therefore survive 7.5 s, beyond the old limit,
        // and be gone by 8.1 s, after the new one at 8 s.
        QVERIFY(m.pressKey(Qt::Key_Space));
        rig->advance(4.5);
        QVERIFY(m.hud());
        rig->advance(0.6);
        QVERIFY(!m.hud());
    }

    // An empty "call" means the layer must receive nothing at all, even when the key counts as
    // handled.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("call");
        // Steps are 10 s: 4 - 10 would be -6, so the seek stops at 0.
        QTest::newRow("left at 4 s seeks to 0") << int(Qt::Key_Left) << 4.0 << true << "seek 0";
        QTest::newRow("left at 95 s") << int(Qt::Key_Left) << 95.0 << true << "seek 85";
        QTest::newRow("right at 4 s") << int(Qt::Key_Right) << 4.0 << true << "seek 14";
        // 595 + 10 would be 605, past the 600 s duration.
        QTest::newRow("right is limited to the duration") << int(Qt::Key_Right) << 595.0 << true << "seek 600";
        QTest::newRow("space pauses") << int(Qt::Key_Space) << 30.0 << true << "pause";
        QTest::newRow("escape while playing leaves") << int(Qt::Key_Escape) << 30.0 << true << "";
        QTest::newRow("tab stays on the player") << int(Qt::Key_Tab) << 30.0 << true << "";
        QTest::newRow("shift-tab stays on the player") << int(Qt::Key_Backtab) << 30.0 << true << "";
        QTest::newRow("up is not ours") << int(Qt::Key_Up) << 30.0 << false << "";
        QTest::newRow("a letter is not ours") << int(Qt::Key_K) << 30.0 << false << "";
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(double, position);
        QFETCH(bool, handled);
        QFETCH(QString, call);
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        // Gives the engine the position and duration that the seek keys work from; the six seconds
        // after it let the HUD hide, so a key that shows it can be told apart.
        rig->playAt(position, 600);
        rig->advance(6);
        QVERIFY(!m.hud());
        // Starting playback may have left calls and seeks on the layer; dropping them leaves only
        // what the key causes.
        rig->layer()->calls.clear();
        rig->layer()->seeks.clear();

        QCOMPARE(m.pressKey(key), handled);
        // A handled key also brings the HUD back, while one that is not ours leaves it hidden, so
        // one column serves both checks.
        QCOMPARE(m.hud(), handled);
        const QStringList calls = rig->layerCalls();
        if (call.isEmpty())
            QCOMPARE(calls, QStringList());
        else
            QVERIFY2(calls.contains(call), qPrintable(calls.join(u',')));
    }

    void escapeLeavesOpeningAndFailedStreams()
    {
        PlayerScreenModel m;
        QSignalSpy closed(&m, &PlayerScreenModel::closeRequested);
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        QVERIFY(m.pressKey(Qt::Key_Escape));
        QCOMPARE(closed.count(), 1);
        // Emits errors with 20 s between them, up to 12 times, until the engine reports failure.
        QVERIFY(rig->failUntilGivenUp());
        QVERIFY(m.pressKey(Qt::Key_Escape));
        QCOMPARE(closed.count(), 2);

        // Retry clears the failure and opens the request again.
        const int opens = rig->layer()->openCount;
        m.retry();
        rig->advance(0);
        QVERIFY(!rig->engine()->failed());
        QVERIFY(rig->layer()->openCount > opens);
    }

    void closeLeavesStoppingToTheDisappearance()
    {
        auto *m = new PlayerScreenModel;
        QSignalSpy closed(m, &PlayerScreenModel::closeRequested);
        m->setRequest(QVariant::fromValue(movieRequest()));
        m->begin();
        rig->playAt(320, 600); // the first tick saves at once, later ones every few seconds
        // playAt() advances the clock by 0, so this tick comes at the same instant as the first
        // and is too early to be saved: 320 stays stored until something forces a save.
        rig->playAt(512, 600);
        m->close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(m->hud());
        QVERIFY(!rig->engine()->isStopped());
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 320.0);

        // Ending is what stops the engine, drops the pending hiding and stores the last position,
        // 512.
        m->end();
        QVERIFY(rig->engine()->isStopped());
        QVERIFY(!m->hideScheduled());
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 512.0);
        // Deleted while the rig, and with it the clock, still exists.
        delete m;
    }

    void savesWhenTheAppStopsBeingActive()
    {
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        rig->playAt(320, 600); // the first tick saves at once, later ones every few seconds
        rig->playAt(400, 600);
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 320.0);
        m.persistOnBackground(Qt::ApplicationInactive);
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 400.0);

        // Again no clock time has passed, so this tick stores nothing itself. Becoming active must
        // leave 400 in place, and only the hidden state writes 450.
        rig->playAt(450, 600);
        m.persistOnBackground(Qt::ApplicationActive);
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 400.0);
        m.persistOnBackground(Qt::ApplicationHidden);
        QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("42")), 450.0);
    }

    void muteFlipsTheEngine()
    {
        PlayerScreenModel m;
        m.setRequest(QVariant::fromValue(movieRequest()));
        m.begin();
        rig->playAt(10, 600);
        m.toggleMute();
        QVERIFY(rig->engine()->muted());
        // Checked on the coordinator too, so a flag that flips in the engine without reaching
        // playback fails the case.
        QVERIFY(rig->coord->muted);
        m.toggleMute();
        QVERIFY(!rig->engine()->muted());
        QVERIFY(!rig->coord->muted);
    }

    void formatClock_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("fraction dropped") << 59.9 << "0:59";
        QTest::newRow("one minute") << 60.0 << "1:00";
        // 3725 whole seconds are 62 * 60 + 5: minutes run on past 59 instead of turning into
        // hours.
        QTest::newRow("no hour field") << 3725.9 << "62:05";
        QTest::newRow("ten hours") << 36000.0 << "600:00";
        QTest::newRow("negative") << -3.0 << "0:00";
        QTest::newRow("tiny negative") << -0.1 << "0:00";
        // NaN and infinity have no integer value, and converting them to one is undefined in C++,
        // so they need an answer of their own.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0:00";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0:00";
    }

    void formatClock()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(PlayerScreenModel::formatClock(seconds), text);
    }

private:
    std::unique_ptr<PlayerScreenRig> rig;
};

QTEST_MAIN(TestPlayerScreenModel)
#include "tst_playerscreenmodel.moc"
