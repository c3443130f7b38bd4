// PlayerEngine's state machine over a scripted engine and a manual clock:
// seeking and track controls, resume seeking and progress saving.
#include "playerfixture.h"

// Drives a PlayerEngine through the Rig, which feeds it player states and progress reports, while
// a manual clock makes retry and save times exact. Results are read at three places: the engine's
// own getters, the seeks and calls recorded by the scripted player, and the progress map or
// preference left in SessionStore. That store is the state the tests share, so it is cleared
// before each run and seeded, where needed, before the Rig plays. The usual order is play,
// ReadyToPlay, then progress, since a resume target is first checked at ready and decides what
// later reports may save.
class TestPlayerResume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StorageSandbox::enter(); }
    // Qt Test calls this before each test function and again before each data row. Rows that
    // expect an empty progress map depend on it, because the rows before them may have saved an
    // entry.
    void init() { clearStore(); }

    // --- controls ---
    void seekClamps_data();
    void seekClamps();
    void tracksAndSelection();
    void cycleAspectStoresAndScales();
    void engineNumbersThatAreNotTimes();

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

// ---------------------------------------------------------------- controls

void TestPlayerResume::seekClamps_data()
{
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("beyond the end") << false << 5000.0 << 3600.0;
    QTest::newRow("negative") << false << -3.0 << 0.0;
    // NaN fails ordinary comparisons, so a plain clamp could let it through; it has to end as a
    // real seek to 0.
    QTest::newRow("not a number") << false << kNaN << 0.0;
    QTest::newRow("inside") << false << 61.5 << 61.5;
    // The expected 7 is the position reported before the seek, so on live neither the position nor
    // the player moves.
    QTest::newRow("live does nothing") << true << 100.0 << 7.0;
}

void TestPlayerResume::seekClamps()
{
    QFETCH(bool, isLive);
    QFETCH(double, to);
    QFETCH(double, expected);
    Rig rig;
    rig.engine->play({kA}, QString(), isLive, 0);
    rig.state(PlayerState::ReadyToPlay);
    // Has to come before the seek: 3600 is the upper limit for the clamp (5000 becomes 3600), and
    // 7 is the position the live row must keep.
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

void TestPlayerResume::tracksAndSelection()
{
    Rig rig;
    rig.vod({kA});
    rig.player().trackList = {
        {1, "eng stereo", "English", false, TrackKind::Audio},
        {2, "commentary", "", false, TrackKind::Audio},
        {3, "subs", "Deutsch", true, TrackKind::Subtitle},
        {4, "forced", "", true, TrackKind::Subtitle},
    };
    rig.state(PlayerState::ReadyToPlay);
    // An id is the track number, a dash and the track's name. The title is the third field, or the
    // name when that is empty, as for track 2.
    const QList<MediaTrack> audio{{"1-eng stereo", "English"}, {"2-commentary", "commentary"}};
    QCOMPARE(rig.engine->audioTracks(), audio);
    // Two subtitle tracks plus the "off" entry, which comes first.
    QCOMPARE(rig.engine->textTracks().size(), 3);
    QCOMPARE(rig.engine->textTracks().first().id, QStringLiteral("off"));
    QCOMPARE(rig.engine->textTracks().at(1), (MediaTrack{"3-subs", "Deutsch"}));
    // No audio track enabled: the first entry counts as current.
    QCOMPARE(rig.engine->currentAudio(), std::optional<QString>("1-eng stereo"));
    // Tracks 3 and 4 are both enabled; the first enabled one counts as current.
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("3-subs"));

    rig.engine->selectAudio("2-commentary");
    QCOMPARE(rig.engine->currentAudio(), std::optional<QString>("2-commentary"));
    QVERIFY(rig.player().calls.contains("select 2"));

    rig.player().calls.clear();
    // An id that matches no track must change neither the selection nor the player. The call list
    // was emptied just before, so a call made here would show.
    rig.engine->selectText("9-nothing");
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("3-subs"));
    QVERIFY(rig.player().calls.isEmpty());

    rig.engine->selectText("off");
    QCOMPARE(rig.engine->currentText(), std::optional<QString>("off"));
    // Turning text off disables both subtitle tracks, not just the current one; track 4 would
    // otherwise stay enabled.
    QCOMPARE(rig.player().calls, (QStringList{"disable 3", "disable 4"}));
}

void TestPlayerResume::cycleAspectStoresAndScales()
{
    // Written before the Rig is built, so that the new engine starts from the stored value.
    Preferences::store().setValue(SessionStore::Keys::aspect, "stretch");
    Rig rig;
    QCOMPARE(rig.engine->aspect(), VideoAspect::stretch);
    // Stretch is the last step of the cycle, so this wraps round to fit; the next two calls go on
    // to fill and back to stretch.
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

void TestPlayerResume::engineNumbersThatAreNotTimes()
{
    Rig rig;
    rig.vod({kA}, 0, "vod:7");
    // 1e300 is finite, so a check for NaN and infinity alone would accept it as a duration.
    rig.player().durationValue = 1e300;
    rig.state(PlayerState::ReadyToPlay);
    QCOMPARE(rig.engine->duration(), 0.0);
    rig.progress(kNaN, kInf);
    rig.progress(-kInf, 1e308);
    QCOMPARE(rig.engine->position(), 0.0);
    QCOMPARE(rig.engine->duration(), 0.0);
    // No usable position has been reported yet, so there is nothing to fall back on and the save
    // must leave the map empty.
    rig.player().currentTimeValue = kInf;
    rig.engine->persistProgress();
    QVERIFY(SessionStore::loadProgressMap().isEmpty());
    rig.progress(400, 3600);
    // Now a good position of 400 is known. The absurd player time must not replace it in the
    // store.
    rig.player().currentTimeValue = 1e300;
    rig.engine->persistProgress();
    QCOMPARE(SessionStore::loadProgressMap().value("vod:7"), 400.0);
}

// ---------------------------------------------------------------- resume and saving

void TestPlayerResume::resumeWindow_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("reported");
    QTest::addColumn<bool>("arrived");
    // The window is 15 s to either side of the target and includes its edges: for 1500 it runs
    // from 1485 to 1515.
    QTest::newRow("15 s short") << 1500.0 << 1485.0 << true;
    QTest::newRow("15 s past") << 1500.0 << 1515.0 << true;
    QTest::newRow("just outside, short") << 1500.0 << 1484.9 << false;
    QTest::newRow("just outside, past") << 1500.0 << 1515.1 << false;
    QTest::newRow("still at the start") << 1500.0 << 0.0 << false;
    // 1.5 is only 8.5 s from the target and so inside the window, but a player that has barely
    // left the start is not taken as arrived.
    QTest::newRow("below 2 s never counts") << 10.0 << 1.5 << false;
    QTest::newRow("2 s counts") << 10.0 << 2.0 << true;
    QTest::newRow("not a number") << 1500.0 << kNaN << false;
}

void TestPlayerResume::resumeWindow()
{
    QFETCH(double, target);
    QFETCH(double, reported);
    QFETCH(bool, arrived);
    Rig rig;
    rig.vod({kA}, target);
    QCOMPARE(rig.layer()->lastOptions.startTime, target);
    // Set before the ready state, because the engine compares the player's time with the target on
    // becoming ready and seeks at once if it is outside the window.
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

void TestPlayerResume::seekRetrySchedule()
{
    Rig rig;
    rig.vod({kA}, 1500);
    rig.player().currentTimeValue = 0;
    rig.layer()->currentState = PlayerState::ReadyToPlay;
    rig.state(PlayerState::ReadyToPlay);
    const double readyAt = rig.clock.now();
    QList<double> at;
    // Starts from the count after ready, so the forced seek made there is not listed among the
    // retries.
    int seen = rig.layer()->seeks.size();
    while (rig.clock.now() - readyAt < 40) {
        rig.clock.advance(0.05);
        if (rig.layer()->seeks.size() != seen) {
            seen = rig.layer()->seeks.size();
            at << std::round((rig.clock.now() - readyAt) * 10) / 10;
        }
    }
    // Seconds since ready. The gaps between the retries grow: 0.3, 0.7, 1.2, 2, 3.5, 5, 8 and 12.
    QCOMPARE(at, (QList<double>{0.3, 1.0, 2.2, 4.2, 7.7, 12.7, 20.7, 32.7}));
    QCOMPARE(rig.engine->seekAttempts(), 9); // the forced seek at ready plus eight retries

    // Arrival stops the retries and publishes the arrived position.
    Rig arriving;
    arriving.vod({kA}, 1500);
    arriving.state(PlayerState::ReadyToPlay);
    arriving.clock.advance(1.5);
    // Set on the player without a progress report, so the arrival can only be noticed by a retry
    // that reads the time itself. 1499 is within 15 s of 1500.
    arriving.player().currentTimeValue = 1499;
    arriving.clock.advance(1); // the retry at 2.2 s finds it there
    QCOMPARE(arriving.engine->pendingSeek(), 0.0);
    QCOMPARE(arriving.engine->position(), 1499.0);
    const int seeks = arriving.layer()->seeks.size();
    // Long enough for the rest of the schedule, whose last retry would come 32.7 s after ready.
    arriving.clock.advance(40);
    QCOMPARE(arriving.layer()->seeks.size(), seeks);
}

void TestPlayerResume::smallStartIsNoTarget()
{
    Rig rig;
    // Half a second is too little to resume to. Were it kept as a target, the later report of 400
    // would not simply be saved as it is here.
    rig.vod({kA}, 0.5, "vod:9");
    rig.state(PlayerState::ReadyToPlay);
    rig.progress(400);
    QVERIFY(rig.layer()->seeks.isEmpty());
    QCOMPARE(SessionStore::loadProgressMap().value("vod:9"), 400.0);
}

void TestPlayerResume::stopWhilePendingSavesTarget()
{
    Rig rig;
    rig.vod({kA}, 1500, "vod:42");
    rig.state(PlayerState::ReadyToPlay);
    // 3 s is far outside the window around 1500, so the target is still pending when playback
    // stops.
    rig.progress(3);
    rig.engine->stop();
    // Saving the real position of 3 s would lose the user's place, so the target is saved in its
    // stead.
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1500.0);
    QCOMPARE(rig.engine->pendingSeek(), 0.0);
}

void TestPlayerResume::keySplitting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("storedAs"); // empty = nothing saved
    QTest::newRow("kind and id") << "vod:42" << "vod:42";
    QTest::newRow("id with a colon") << "ep:a:b" << "ep:a:b";
    QTest::newRow("no colon") << "vod" << "";
    QTest::newRow("empty kind") << ":42" << "";
    QTest::newRow("empty id") << "vod:" << "";
    QTest::newRow("empty key") << "" << "";
}

void TestPlayerResume::keySplitting()
{
    QFETCH(QString, key);
    QFETCH(QString, storedAs);
    Rig rig;
    QSignalSpy saved(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    rig.vod({kA}, 0, key);
    rig.state(PlayerState::ReadyToPlay);
    // 400 s is above the store's 300 s minimum, which leaves the key alone to decide whether an
    // entry appears.
    rig.progress(400);
    rig.engine->stop();
    const SessionStore::ProgressMap map = SessionStore::loadProgressMap();
    if (storedAs.isEmpty()) {
        QVERIFY(map.isEmpty());
        // A key without both a kind and an id must not even cause a change notification.
        QCOMPARE(saved.count(), 0);
    } else {
        QCOMPARE(map.keys(), QStringList{storedAs});
    }
}

void TestPlayerResume::savedThresholds_data()
{
    QTest::addColumn<double>("at");
    QTest::addColumn<bool>("notified");
    QTest::addColumn<double>("stored"); // 0 = no entry
    // The stored column is not used in this row: without a save, the seeded 900 must still be
    // there.
    QTest::newRow("under 1 s calls nothing") << 0.5 << false << 0.0;
    QTest::newRow("120 s removes the entry") << 120.0 << true << 0.0;
    QTest::newRow("400 s is stored") << 400.0 << true << 400.0;
}

void TestPlayerResume::savedThresholds()
{
    QFETCH(double, at);
    QFETCH(bool, notified);
    QFETCH(double, stored);
    // The seeded 900 tells the outcomes apart: 900 is untouched, 0 is removed (the map's default
    // for a missing key) and 400 is overwritten.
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

void TestPlayerResume::savingCadence()
{
    Rig rig;
    rig.vod({kA}, 0, "vod:3");
    rig.state(PlayerState::ReadyToPlay);
    QList<double> savedAt;
    // The notifier outlives this test. With the engine as context the connection ends with the
    // Rig, so saves in later tests cannot reach these locals.
    QObject::connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, rig.engine.get(),
                     [&] { savedAt << rig.clock.now(); });
    const double start = rig.clock.now();
    for (int i = 0; i <= 70; ++i) { // 7 s of ticks every 0.1 s
        rig.progress(400 + i * 0.1);
        rig.clock.advance(0.1);
    }
    // Saves are at least 2 s apart, and the one due at 8 s lies beyond the last tick at 7 s.
    QCOMPARE(savedAt.size(), 4); // at 0, 2, 4 and 6 s
    for (int i = 0; i < savedAt.size(); ++i)
        QCOMPARE(std::round((savedAt[i] - start) * 10) / 10, 2.0 * i);
    // The save at 6 s falls on tick 60, which reports 400 + 60 × 0.1 = 406.
    QVERIFY(SessionStore::loadProgressMap().value("vod:3") >= 406.0);
}

void TestPlayerResume::nearEnd_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("at");
    QTest::addColumn<bool>("removed");
    // 6984 of 7200 leaves 216 s, exactly 3 %. The next row leaves 240 s, about 3.3 %, and is kept.
    QTest::newRow("2 h movie, 3 % left: removed") << 7200.0 << 6984.0 << true;
    QTest::newRow("2 h movie, 4 min left: kept") << 7200.0 << 6960.0 << false;
    // 20 s of 400 is 5 %, so the 3 % rule would not apply; short items go by the seconds left.
    QTest::newRow("short item, 20 s left: removed") << 400.0 << 380.0 << true;
    QTest::newRow("short item, 25 s left: kept") << 400.0 << 375.0 << false;
    QTest::newRow("90 s or shorter never counts") << 90.0 << 89.0 << false;
    QTest::newRow("unknown duration never counts") << 0.0 << 5000.0 << false;
}

void TestPlayerResume::nearEnd()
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
    // Saves explicitly, so the result does not hang on whether a timed save was due at the report.
    rig.engine->persistProgress();
    const SessionStore::ProgressMap map = SessionStore::loadProgressMap();
    if (removed)
        QVERIFY(!map.contains("vod:8"));
    else if (at >= 300)
        QCOMPARE(map.value("vod:8"), at);
    else
        QVERIFY(!map.contains("vod:8"));
}

void TestPlayerResume::playedToEndRemovesEntry()
{
    // The second entry is there to show that only the played item's key is removed.
    SessionStore::saveProgressMap({{"ep:77", 1200}, {"vod:1", 600}});
    Rig rig;
    rig.vod({kA}, 1200, "ep:77");
    // The player is already at the target, so nothing is pending and the reports that follow count
    // as real positions.
    rig.player().currentTimeValue = 1200;
    rig.state(PlayerState::ReadyToPlay);
    // 300 s of 2700 are left, about 11 %. That is not near the end, so the removal must come from
    // PlayedToEnd itself.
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

void TestPlayerResume::giveUpKeepsSavedPosition()
{
    SessionStore::saveProgressMap({{"vod:42", 1500}});
    Rig rig;
    rig.vod({kA}, 1500, "vod:42");
    rig.layer()->currentState = PlayerState::ReadyToPlay;
    rig.state(PlayerState::ReadyToPlay);
    // The player never leaves the start: forced and throttled seeks pile up.
    double t = 3;
    // The limit on t ends the loop should the engine never give up, and keeps the reports far
    // below the window that starts at 1485.
    while (rig.engine->pendingSeek() > 0 && t < 200) {
        rig.clock.advance(0.7);
        rig.progress(t += 0.7);
    }
    QCOMPARE(rig.engine->pendingSeek(), 0.0);
    // After 40 attempts the target is dropped, and the pending seek reads 0 although the player
    // never arrived.
    QCOMPARE(rig.engine->seekAttempts(), 40);
    // Saving resumes, but never below the position the user came back for.
    for (int i = 0; i < 10; ++i) {
        rig.clock.advance(1);
        rig.progress(t += 1);
    }
    rig.engine->persistProgress();
    // The reports have only reached about 210 s at most. Saved as they are, they would fall under
    // the 300 s minimum and erase the entry.
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1500.0);
    // Playing past it saves again.
    rig.clock.advance(2);
    rig.progress(1510);
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 1510.0);
}

void TestPlayerResume::userSeekCancelsResumeTarget()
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
    // The retry schedule for 1500 would have fired several times within these 20 s; one such seek
    // would pull the user away from the chosen place.
    QCOMPARE(rig.layer()->seeks.size(), 2); // the resume seek and the user's, nothing after
    QCOMPARE(rig.layer()->seeks.last().seconds, 600.0);
    rig.engine->stop();
    // The last report was 600 + 39 × 0.5 = 619.5. With the old target gone, stopping saves the
    // real position and not 1500.
    QCOMPARE(SessionStore::loadProgressMap().value("vod:42"), 619.5);
}
QTEST_MAIN(TestPlayerResume)
#include "tst_playerresume.moc"
