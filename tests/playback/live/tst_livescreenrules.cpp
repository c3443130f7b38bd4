// The live-TV screen's rules over a scripted engine and a manual clock: the
// start-up channel, zapping (wrap, guard, empty list, a tab that no longer
// holds the tuned channel), the heads-up display's timer, escape, the panel's
// tab alignment, favourites and the panel's sizes.
#include "../manualclock.h"
#include "appmodel.h"
#include "channelfilter.h"
#include "heldindexbuilds.h"
#include "livepanelmetrics.h"
#include "liveplayerscreenmodel.h"
#include "playerengine.h"
#include "scriptedcoordinator.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
using TestRecords::channel;

// a, b, c in "news"; d in "sport"; e a radio by type; f a radio by name only.
QList<LiveChannel> catalogue()
{
    // The order is part of the fixture: tests expect "a" as the first row of "all", "f" as the
    // last and "e" as the first radio.
    return {channel("a", "Alpha One", "news"),
            channel("b", "Bravo Two", "news"),
            channel("c", "Charlie Three", "news"),
            channel("d", "Delta Sport", "sport"),
            channel("e", "Echo FM", "music", "radio_streams"),
            channel("f", "Foxtrot RADIO", "music")};
}

// Too many channels to be indexed on the spot: "c0" to "c5999" in "news",
// with one radio, "jazz", at row 5000.
QList<LiveChannel> largeCatalogue()
{
    QList<LiveChannel> live;
    for (int i = 0; i < 6000; ++i)
        live << channel(QStringLiteral("c%1").arg(i), QStringLiteral("Channel %1").arg(i), "news");
    // Replaces "c5000" instead of adding a row: the list stays at 6000 channels, 5999 of them in
    // "news".
    live[5000] = channel("jazz", "Jazz FM", "music", "radio_streams");
    return live;
}

// A screen model on an app state and a clock of its own. Members are destroyed in reverse order,
// so the screen, declared last, goes before the app and the clock it was given pointers to.
struct Screen
{
    AppModel app;
    ManualClock clock;
    ScriptedCoordinator *coord = nullptr;
    std::unique_ptr<LivePlayerScreenModel> screen;

    explicit Screen(const QList<LiveChannel> &live = catalogue(), bool signedIn = true)
    {
        app.catalogService()->setLive(live);
        // Without a session a tuning still marks the channel but gives the engine no address;
        // withoutAccountTuneMarksOnly() depends on leaving this out.
        if (signedIn)
            app.sessionService()->setSession(TestRecords::session(QStringLiteral("http://127.0.0.1:9")));
        auto c = std::make_unique<ScriptedCoordinator>();
        coord = c.get();
        PlayerEngine::Dependencies engineDeps;
        engineDeps.coordinator = std::move(c);
        // Engine and screen share this one clock, so a single advance() moves both and no test has
        // to wait out the display's 4 s in real time.
        engineDeps.clock = &clock;
        engineDeps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
        LivePlayerScreenModel::Dependencies deps;
        deps.clock = &clock;
        deps.engine = std::make_unique<PlayerEngine>(std::move(engineDeps));
        screen = std::make_unique<LivePlayerScreenModel>(std::move(deps));
        screen->setAppModel(&app);
    }

    LivePlayerScreenModel *operator->() const { return screen.get(); }
    QString tuned() const { return screen->channel() ? screen->channel()->streamId.toString() : QStringLiteral("none"); }
    QString playing() const { return screen->engine()->playURL().toString(); }
    void tuneId(const QString &id)
    {
        // An id that is not in the catalogue tunes nothing. startUpChannel() relies on this when
        // it asks for "b" in an empty catalogue.
        for (const LiveChannel &c : app.catalogService()->live()) {
            if (c.streamId == id)
                screen->tune(c);
        }
    }
    QStringList shown() const
    {
        // Ids in row order, so that a position in this list can be compared with currentRow().
        QStringList ids;
        for (const LiveChannel &c : screen->filteredChannels())
            ids << c.streamId;
        return ids;
    }
};
} // namespace

class LiveScreenRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first init(), so the sandbox is entered before clearAll() touches any stored
    // data.
    void initTestCase() { StorageSandbox::enter(); }
    // Runs before each test function and each data row. toggleFavorite() writes to the store, and
    // a favourite left over from one test would change the lists of the next.
    void init() { SessionStore::clearAll(); }

    void startUpChannel_data();
    void startUpChannel();
    void startUpWhileTheIndexIsBuilt_data();
    void startUpWhileTheIndexIsBuilt();
    void rowsWhileTheIndexIsBuilt_data();
    void rowsWhileTheIndexIsBuilt();
    void zapStepsThroughShownList_data();
    void zapStepsThroughShownList();
    void zapGuard_data();
    void zapGuard();
    void emptyListIgnoresZapAndKeepsGuard();
    void filterChangeUnderTunedChannel();
    void searchFilter_data();
    void searchFilter();
    void withoutAccountTuneMarksOnly();
    void hudHidesFourSecondsAfterLastShow();
    void escapeClosesDisplayThenPanelThenScreen();
    void openingPanelAlignsTab_data();
    void openingPanelAlignsTab();
    void tuneWhilePanelOpenClearsSearch();
    void favoriteToggle();
    void panelMetrics_data();
    void panelMetrics();
};

void LiveScreenRulesTest::startUpChannel_data()
{
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("emptyCatalogue");
    QTest::addColumn<QString>("tuned");
    QTest::addColumn<QString>("tab");

    QTest::newRow("no id: first of all") << "" << false << false << "a" << "all";
    QTest::newRow("known id") << "d" << false << false << "d" << "all";
    QTest::newRow("unknown id: first of all") << "zz" << false << false << "a" << "all";
    QTest::newRow("radio: first radio") << "" << true << false << "e" << "radio";
    QTest::newRow("radio with an id of a radio") << "f" << true << false << "f" << "radio";
    // The requested id wins over the radio flag. "c" is a radio neither by type nor by name, so
    // the radio tab would not list it and the tab goes back to "all".
    QTest::newRow("radio with a non-radio id: tab back to all") << "c" << true << false << "c" << "all";
    QTest::newRow("empty catalogue: nothing") << "" << false << true << "none" << "all";
}

void LiveScreenRulesTest::startUpChannel()
{
    QFETCH(QString, channelId);
    QFETCH(bool, radio);
    QFETCH(bool, emptyCatalogue);
    QFETCH(QString, tuned);
    QFETCH(QString, tab);

    Screen s(emptyCatalogue ? QList<LiveChannel>{} : catalogue());
    // The launch has to be set before appeared(), which picks the start-up channel from it.
    s->setLaunch(LiveLaunch{channelId, radio});
    s->appeared();
    QCOMPARE(s.tuned(), tuned);
    QCOMPARE(s->catId(), tab);
    QVERIFY(s->panel());
    if (tuned != QLatin1String("none"))
        QVERIFY2(s.playing().contains(QStringLiteral("/live/u/p/") + tuned), qPrintable(s.playing()));

    // Later appearances run nothing, also after the catalogue changed.
    s.tuneId(QStringLiteral("b"));
    s->appeared();
    // In an empty catalogue tuneId() found no "b", hence "none" once more. In the other rows a
    // second start-up would show as a move away from "b".
    QCOMPARE(s.tuned(), emptyCatalogue ? QStringLiteral("none") : QStringLiteral("b"));
}

void LiveScreenRulesTest::startUpWhileTheIndexIsBuilt_data()
{
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("meanwhile"); // "", "tune c7" or "end"
    QTest::addColumn<QString>("tunedBefore");
    QTest::addColumn<QString>("tunedAfter");
    QTest::addColumn<QString>("tab");

    QTest::newRow("radio: waits, then the first radio") << "" << true << "" << "none" << "jazz" << "radio";
    QTest::newRow("radio with a radio id: at once") << "jazz" << true << "" << "jazz" << "jazz" << "radio";
    // An id that is not found falls back to the first radio, and finding that one needs the index,
    // so this row waits just as the one without an id does.
    QTest::newRow("radio with an unknown id: waits") << "zz" << true << "" << "none" << "jazz" << "radio";
    QTest::newRow("no radio: first of all at once") << "" << false << "" << "c0" << "c0" << "all";
    // "c7" is no radio, so the tab moves to "all". When the index comes, the pending start-up must
    // not replace the user's choice with "jazz".
    QTest::newRow("a channel tuned meanwhile stays") << "" << true << "tune c7" << "c7" << "c7" << "all";
    QTest::newRow("screen gone meanwhile: nothing") << "" << true << "end" << "none" << "none" << "radio";
}

// A large list's index is built on a worker after the list is assigned; a
// start-up in that time waits for it where its list needs it.
void LiveScreenRulesTest::startUpWhileTheIndexIsBuilt()
{
    QFETCH(QString, channelId);
    QFETCH(bool, radio);
    QFETCH(QString, meanwhile);
    QFETCH(QString, tunedBefore);
    QFETCH(QString, tunedAfter);
    QFETCH(QString, tab);

    // Starts empty so that the hold below is in place before the large list is assigned; assigning
    // it is what starts the build.
    Screen s(QList<LiveChannel>{});
    CatalogIndex *index = s.app.catalogService()->catalogIndex();
    HeldIndexBuilds held(index);
    s.app.catalogService()->setLive(largeCatalogue());
    // A null result proves that the build is still held. Without this check the "before"
    // expectations could be met with the index already there.
    QCOMPARE(index->live(), nullptr);
    s->setLaunch(LiveLaunch{channelId, radio});
    s->appeared();
    if (meanwhile == QLatin1String("tune c7"))
        s.tuneId(QStringLiteral("c7"));
    else if (meanwhile == QLatin1String("end"))
        s->end();
    QCOMPARE(s.tuned(), tunedBefore);

    // The spy must exist before the release, or the signal could be missed. The 30 s below are an
    // upper limit: wait() returns as soon as the signal arrives.
    QSignalSpy ready(index, &CatalogIndex::liveReady);
    held.release();
    QVERIFY(ready.wait(30000));
    QCOMPARE(s.tuned(), tunedAfter);
    QCOMPARE(s->catId(), tab);
    if (tunedAfter == QLatin1String("none")) {
        QCOMPARE(s.playing(), QString());
    } else {
        QVERIFY2(s.playing().contains(QStringLiteral("/live/u/p/") + tunedAfter), qPrintable(s.playing()));
        // value() gives an empty string for row -1, so a tuned channel missing from the list fails
        // the comparison instead of reading out of range.
        QCOMPARE(s.shown().value(s->currentRow()), tunedAfter);
    }

    // The start-up ran once: a later list and its index leave the tuning alone.
    s.tuneId(QStringLiteral("c9"));
    QList<LiveChannel> again = largeCatalogue();
    // Row 5000 is "jazz", so the second list has 5999 channels and no radio, and its index differs
    // from the first.
    again.removeAt(5000);
    s.app.catalogService()->setLive(again);
    // wait() asks for a new emission, so the earlier one does not satisfy it. The hold has been
    // released, so this build reports without further help.
    QVERIFY(ready.wait(30000));
    QCOMPARE(s.tuned(), QStringLiteral("c9"));
}

void LiveScreenRulesTest::rowsWhileTheIndexIsBuilt_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("waits"); // for the index
    QTest::addColumn<int>("count");  // once it is there

    QTest::newRow("all") << "all" << "" << false << 6000;
    // The favourite rows come without the index, so this tab shows its one row, "c7", while the
    // build is still held.
    QTest::newRow("favourites") << "fav" << "" << false << 1;
    // All 6000 channels except "jazz", which is in "music".
    QTest::newRow("category") << "news" << "" << true << 5999;
    QTest::newRow("radio") << "radio" << "" << true << 1;
    QTest::newRow("category without channels") << "sport" << "" << true << 0;
    // Matches "Channel 599" itself and the ten names from "Channel 5990" to "Channel 5999", 11 in
    // all.
    QTest::newRow("search") << "all" << "channel 599" << true << 11;
    QTest::newRow("search without a match") << "all" << "nothing" << true << 0;
}

// Rows that need a large list's index are loading until it comes, and no
// count: a view bound to the count and the flag reads at every change either
// "loading" or the count once known, never an empty list in between.
void LiveScreenRulesTest::rowsWhileTheIndexIsBuilt()
{
    QFETCH(QString, tab);
    QFETCH(QString, query);
    QFETCH(bool, waits);
    QFETCH(int, count);

    Screen s(QList<LiveChannel>{});
    s.app.catalogService()->setFavorites({QStringLiteral("c7")});
    CatalogIndex *index = s.app.catalogService()->catalogIndex();
    HeldIndexBuilds held(index);
    s.app.catalogService()->setLive(largeCatalogue());
    LiveChannelRowsModel *rows = s->channels();
    // Checks the model's change signals against its contents at every change; in this mode a
    // breach counts as a failure of the running test.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rows->loading(), false);
    QCOMPARE(rows->count(), 6000);

    QStringList seen;
    // Reads both properties at either signal, as a bound view would, so the order in which the
    // model changes them matters. For "news" only "loading" and "5999" may be recorded; a "0"
    // would mean that loading was false before the rows were in.
    const auto record = [&] { seen << (rows->loading() ? QStringLiteral("loading") : QString::number(rows->count())); };
    QObject::connect(rows, &LiveChannelRowsModel::countChanged, record);
    QObject::connect(rows, &LiveChannelRowsModel::loadingChanged, record);
    s->selectTab(tab);
    s->setQuery(query);
    QCOMPARE(rows->loading(), waits);
    // While the rows wait, the count is 0 and not the 6000 of the list shown before.
    QCOMPARE(rows->count(), waits ? 0 : count);

    QSignalSpy ready(index, &CatalogIndex::liveReady);
    held.release();
    QVERIFY(ready.wait(30000));
    QCOMPARE(rows->loading(), false);
    QCOMPARE(rows->count(), count);
    // count() is the model's own property, rowCount() what item views ask for; the two must agree.
    QCOMPARE(rows->rowCount(), count);
    for (const QString &read : std::as_const(seen))
        QVERIFY2(read == QLatin1String("loading") || read == QString::number(count), qPrintable(seen.join(", ")));
}

void LiveScreenRulesTest::zapStepsThroughShownList_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("tuned"); // "" = nothing tuned
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");

    QTest::newRow("next") << "news" << "a" << 1 << "b";
    QTest::newRow("previous") << "news" << "b" << -1 << "a";
    QTest::newRow("next on last wraps to first") << "news" << "c" << 1 << "a";
    QTest::newRow("previous on first wraps to last") << "news" << "a" << -1 << "c";
    // With a single channel a step leads back to the same one, which must be tuned anew and not
    // skipped.
    QTest::newRow("one channel: next re-tunes it") << "sport" << "d" << 1 << "d";
    QTest::newRow("one channel: previous re-tunes it") << "sport" << "d" << -1 << "d";
    // A channel that is not in the list counts as standing at position 0. In "news", with three
    // rows, a step of 1 gives position 1, "b", and a step of -1 wraps from 0 to position 2, "c".
    QTest::newRow("tuned not shown: next is position 1") << "news" << "d" << 1 << "b";
    QTest::newRow("tuned not shown: previous is the last") << "news" << "d" << -1 << "c";
    // Position 0 plus 1 wraps in a list of one row back to 0, so "d" is tuned.
    QTest::newRow("tuned not shown, one channel: position 0") << "sport" << "a" << 1 << "d";
    QTest::newRow("nothing tuned: next is position 1") << "all" << "" << 1 << "b";
    // The same start at position 0: one step back among six channels wraps to position 5, "f".
    QTest::newRow("nothing tuned: previous is the last") << "all" << "" << -1 << "f";
}

void LiveScreenRulesTest::zapStepsThroughShownList()
{
    QFETCH(QString, tab);
    QFETCH(QString, tuned);
    QFETCH(int, step);
    QFETCH(QString, expected);

    Screen s;
    if (!tuned.isEmpty()) {
        s.tuneId(tuned);
        // The earlier channel's guide load ends first (its server refuses).
        QTRY_VERIFY_WITH_TIMEOUT(!s->epgLoading(), 20000);
    }
    s->selectTab(tab);
    // The guide's loading flag from here on: a load that begins sets it; on a busy
    // machine the refused request can even end before zap() returns.
    QList<bool> guideLoading;
    QObject::connect(s.screen.get(), &LivePlayerScreenModel::epgLoadingChanged, s.screen.get(),
                     [&] { guideLoading << s->epgLoading(); });
    s->zap(step);
    QCOMPARE(s.tuned(), expected);
    QVERIFY2(s.playing().contains(QStringLiteral("/live/u/p/") + expected), qPrintable(s.playing()));
    QVERIFY(s->hud());
    // Every accepted zap tunes anew, with a guide load of its own.
    QVERIFY(!guideLoading.isEmpty());
    // In the one-channel rows tuned() and the address are the same before and after the zap, so
    // the guide load is what tells a new tuning from an ignored zap. The first change has to be
    // the start of a load, not the end of an earlier one.
    QCOMPARE(guideLoading.first(), true);
}

void LiveScreenRulesTest::zapGuard_data()
{
    QTest::addColumn<double>("gap");
    QTest::addColumn<QString>("afterSecond");

    QTest::newRow("at once") << 0.0 << "b";
    QTest::newRow("0.2 s later") << 0.2 << "b";
    // The limit itself is still inside the guard: a second zap counts only when more than 0.35 s
    // have passed since the last accepted one.
    QTest::newRow("exactly 0.35 s later") << 0.35 << "b";
    QTest::newRow("0.351 s later") << 0.351 << "c";
    QTest::newRow("a second later") << 1.0 << "c";
}

void LiveScreenRulesTest::zapGuard()
{
    QFETCH(double, gap);
    QFETCH(QString, afterSecond);

    Screen s;
    s.tuneId(QStringLiteral("a"));
    // The clock has not moved since tuneId(), yet this zap goes through: the guard measures from
    // the last zap, not from the last tuning.
    s->zap(1);
    QCOMPARE(s.tuned(), QStringLiteral("b"));
    s.clock.advance(gap);
    s->zap(1);
    QCOMPARE(s.tuned(), afterSecond);
    // An ignored zap does not restart the display's 4 s either: it hides 4 s
    // after the first zap.
    s.clock.advance(4.0 - gap + 0.01);
    // The clock now stands 4.01 s after the first zap. With a gap of 0.2 the second zap was
    // ignored and the display is gone; with a gap of 1.0 the second zap is only 3.01 s old, so the
    // display is still up.
    QCOMPARE(s->hud(), afterSecond == QLatin1String("c"));
}

void LiveScreenRulesTest::emptyListIgnoresZapAndKeepsGuard()
{
    Screen s;
    s.tuneId(QStringLiteral("a"));
    s->zap(1);
    // One second is well past the guard, so the empty list is all that can stop the next zap.
    s.clock.advance(1.0);
    s->selectTab(QStringLiteral("fav")); // no favourites: empty list
    s->zap(1);
    QCOMPARE(s.tuned(), QStringLiteral("b"));
    // The ignored zap did not count as the last one: 0.1 s later a zap goes through.
    s->selectTab(QStringLiteral("all"));
    // 0.1 s would be inside the guard had the zap on the empty list been noted; measured from the
    // accepted zap it is 1.1 s.
    s.clock.advance(0.1);
    s->zap(1);
    QCOMPARE(s.tuned(), QStringLiteral("c"));
}

void LiveScreenRulesTest::filterChangeUnderTunedChannel()
{
    Screen s;
    QAbstractItemModelTester tester(s->channels(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    s.tuneId(QStringLiteral("c"));
    QCOMPARE(s->currentRow(), 2);
    s->selectTab(QStringLiteral("music"));
    // Still tuned, though not in the list shown.
    QCOMPARE(s.tuned(), QStringLiteral("c"));
    // Row -1 means that the tuned channel is not among the rows shown; no row may then carry the
    // current mark.
    QCOMPARE(s->currentRow(), -1);
    QCOMPARE(s.shown(), (QStringList{"e", "f"}));
    QCOMPARE(s->channels()->count(), 2);
    QCOMPARE(s->channels()->data(s->channels()->index(0), LiveChannelRowsModel::CurrentRole).toBool(), false);
    // "c" is not in this list of "e" and "f", so the step counts from position 0 and lands on row
    // 1, "f".
    s->zap(1);
    QCOMPARE(s.tuned(), QStringLiteral("f"));
    QCOMPARE(s->currentRow(), 1);
    QCOMPARE(s->channels()->data(s->channels()->index(1), LiveChannelRowsModel::CurrentRole).toBool(), true);

    // The catalogue replaced under the screen: the list follows, the tuned channel stays.
    s.app.catalogService()->setLive({channel("f", "Foxtrot RADIO", "music"), channel("g", "Golf", "music")});
    QCOMPARE(s.shown(), (QStringList{"f", "g"}));
    // The tab is still "music", and with "e" gone from the catalogue "f" moves up from row 1 to
    // row 0.
    QCOMPARE(s->currentRow(), 0);
    // Gets past the guard, which the zap to "f" started. One step back from row 0 then wraps to
    // the last of the two rows, "g".
    s.clock.advance(1.0);
    s->zap(-1);
    QCOMPARE(s.tuned(), QStringLiteral("g"));
}

void LiveScreenRulesTest::searchFilter_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("all, capitals find lower case") << "all" << "BRAVO" << QStringList{"b"};
    // Found inside "Alpha" and "Charlie": the match may lie anywhere in the name, not just at the
    // start of a word.
    QTest::newRow("all, part of a word") << "all" << "ha" << QStringList{"a", "c"};
    QTest::newRow("category, capitals") << "news" << "CHAR" << QStringList{"c"};
    // The search narrows the chosen tab and does not widen it: "Delta Sport" matches, but it is in
    // "sport".
    QTest::newRow("category, other category's name") << "news" << "delta" << QStringList{};
    QTest::newRow("radio ignores the search") << "radio" << "zzz" << QStringList{"e", "f"};
    QTest::newRow("fav ignores the search") << "fav" << "zzz" << QStringList{"d"};
    // "Alpha One" ends right after "One", so the trailing space finds nothing. If the query were
    // trimmed, "a" would be shown.
    QTest::newRow("spaces are searched as typed") << "all" << "one " << QStringList{};
    QTest::newRow("unknown category") << "nope" << "" << QStringList{};
}

void LiveScreenRulesTest::searchFilter()
{
    QFETCH(QString, tab);
    QFETCH(QString, query);
    QFETCH(QStringList, shown);

    Screen s;
    s.app.catalogService()->setFavorites({QStringLiteral("d")});
    s->selectTab(tab);
    s->setQuery(query);
    QCOMPARE(s.shown(), shown);
    QCOMPARE(s->channels()->count(), shown.size());
}

void LiveScreenRulesTest::withoutAccountTuneMarksOnly()
{
    Screen s(catalogue(), false);
    // No launch was set, so the start-up takes the first channel of the catalogue, as it does with
    // an account.
    s->appeared();
    QCOMPARE(s.tuned(), QStringLiteral("a"));
    QCOMPARE(s.playing(), QString());
    QCOMPARE(s->epgLoading(), false);
    // A retry goes its own way to the engine, so it is checked as well: without an account it must
    // leave the address empty.
    s->retryChannel();
    QCOMPARE(s.playing(), QString());
}

void LiveScreenRulesTest::hudHidesFourSecondsAfterLastShow()
{
    Screen s;
    s->showHUD();
    QVERIFY(s->hud());
    QCOMPARE(s->hudTransition(), LivePlayerScreenModel::EaseInOut);
    s.clock.advance(3.0);
    s->showHUD();
    s.clock.advance(3.9);
    // 6.9 s after the first showHUD() but only 3.9 s after the second: a repeated show starts the
    // 4 s again. The next 0.2 s bring it to 4.1 s and the display hides.
    QVERIFY(s->hud());
    s.clock.advance(0.2);
    QVERIFY(!s->hud());
    QCOMPARE(s->hudTransition(), LivePlayerScreenModel::DefaultAnimation);

    // A tap shows it, a second tap hides it and its timer is gone.
    s->tapVideo();
    QVERIFY(s->hud());
    s->tapVideo();
    QVERIFY(!s->hud());
    // A timer left running here would hide the next display before its own 4 s are over.
    QVERIFY(!s->hideTaskPending());

    // Closing the panel hides the display too.
    s->showHUD();
    s->closePanel();
    QVERIFY(!s->panel());
    QVERIFY(!s->hud());
    QVERIFY(!s->hideTaskPending());
}

void LiveScreenRulesTest::escapeClosesDisplayThenPanelThenScreen()
{
    Screen s;
    QSignalSpy dismissed(s.screen.get(), &LivePlayerScreenModel::dismissRequested);
    s->appeared();
    // Gives escape two layers to close. A zap leaves the panel open, so both are up at once.
    s->zap(1); // panel open, display requested
    QVERIFY(s->panel());
    QVERIFY(s->hud());
    s->handleEscape();
    QVERIFY(!s->hud());
    QCOMPARE(s->hudTransition(), LivePlayerScreenModel::NoAnimation);
    QVERIFY(s->panel());
    s->handleEscape();
    QVERIFY(!s->panel());
    QCOMPARE(s->panelTransition(), LivePlayerScreenModel::NoAnimation);
    // Two presses have closed two layers and must not have asked to leave; only a press with
    // nothing left to close does that.
    QCOMPARE(dismissed.count(), 0);
    s->handleEscape();
    QCOMPARE(dismissed.count(), 1);
}

void LiveScreenRulesTest::openingPanelAlignsTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("tuned");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fav, tuned no longer a favourite") << "fav" << "a" << "all";
    QTest::newRow("fav, tuned a favourite") << "fav" << "d" << "fav";
    QTest::newRow("radio, tuned not a radio") << "radio" << "a" << "all";
    QTest::newRow("radio, radio by type") << "radio" << "e" << "radio";
    QTest::newRow("radio, radio by name in capitals") << "radio" << "f" << "radio";
    // The tab follows the tuned channel: "a" is in "news", so a list of "sport" would not contain
    // it.
    QTest::newRow("other category") << "sport" << "a" << "news";
    QTest::newRow("same category") << "news" << "b" << "news";
    QTest::newRow("all stays") << "all" << "d" << "all";
    // "x" has an empty category and thus no tab of its own, which leaves "all" as the list that
    // holds it.
    QTest::newRow("channel without category") << "sport" << "x" << "all";
}

void LiveScreenRulesTest::openingPanelAlignsTab()
{
    QFETCH(QString, tab);
    QFETCH(QString, tuned);
    QFETCH(QString, expected);

    QList<LiveChannel> live = catalogue();
    live << channel("x", "Xray", QString());
    Screen s(live);
    s.app.catalogService()->setFavorites({QStringLiteral("d")});
    s.tuneId(tuned);
    // With the panel closed, the tab and the search set next can drift away from the tuned
    // channel, as they must for the opening to have something to align.
    s->closePanel();
    s->selectTab(tab);
    s->setQuery(QStringLiteral("typed"));
    // Created after tuneId(), because tuning another channel while the panel is open asks for a
    // reveal of its own and would be counted here.
    QSignalSpy reveal(s.screen.get(), &LivePlayerScreenModel::revealRequested);
    // Puts the display and its timer up, so that the checks below show that opening the panel
    // removes both.
    s->showHUD();
    s->openChannelPanel();
    QVERIFY(s->panel());
    QVERIFY(!s->hud());
    QVERIFY(!s->hideTaskPending());
    QCOMPARE(s->catId(), expected);
    QCOMPARE(s->query(), QString());
    // The list scrolls to the tuned channel once.
    QCOMPARE(reveal.count(), 1);
    // Whatever tab was chosen has to contain the tuned channel, or the reveal would have no row to
    // scroll to.
    QVERIFY(s->currentRow() >= 0);
}

void LiveScreenRulesTest::tuneWhilePanelOpenClearsSearch()
{
    Screen s;
    s.tuneId(QStringLiteral("a"));
    // "o" leaves "a", "b", "d", "e" and "f", so rows 0 and 1 are the same channels with and
    // without the search.
    s->setQuery(QStringLiteral("o"));
    QSignalSpy reveal(s.screen.get(), &LivePlayerScreenModel::revealRequested);
    // The same channel again: a new tuning, the search stays.
    s->tuneRow(0);
    QCOMPARE(s.tuned(), QStringLiteral("a"));
    QCOMPARE(s->query(), QStringLiteral("o"));
    QCOMPARE(reveal.count(), 0);
    // Another channel: search cleared, list scrolled to it.
    s->tuneRow(1);
    QCOMPARE(s.tuned(), QStringLiteral("b"));
    QCOMPARE(s->query(), QString());
    QCOMPARE(reveal.count(), 1);
    QCOMPARE(s->currentRow(), 1);

    // With the panel closed nothing is touched.
    s->closePanel();
    // "e" is found in "Alpha One", so row 0 is "a" while "b" is tuned: a real change of channel,
    // which with the panel open would have cleared the search.
    s->setQuery(QStringLiteral("e"));
    s->tuneRow(0);
    QCOMPARE(s->query(), QStringLiteral("e"));
    QCOMPARE(reveal.count(), 1);
}

void LiveScreenRulesTest::favoriteToggle()
{
    Screen s;
    QSignalSpy fav(s.screen.get(), &LivePlayerScreenModel::isFavoriteChanged);
    // Nothing tuned: nothing happens.
    s->toggleFavorite();
    QVERIFY(SessionStore::favorites().isEmpty());
    QVERIFY(!s->hud());

    s.tuneId(QStringLiteral("b"));
    // The tab is chosen while it is still empty, so the row seen below must come from the toggle
    // itself and not from selecting the tab.
    s->selectTab(QStringLiteral("fav"));
    s->toggleFavorite();
    // The stored set and the one in the app state are separate and both have to change; the rows
    // are marked in the same step.
    QCOMPARE(SessionStore::favorites(), QSet<QString>{QStringLiteral("b")});
    QCOMPARE(s.app.catalogService()->favorites(), QSet<QString>{QStringLiteral("b")});
    QVERIFY(s->isFavorite());
    QCOMPARE(fav.count(), 1);
    QVERIFY(s->hud());
    QCOMPARE(s.shown(), QStringList{"b"});
    QCOMPARE(s->channels()->data(s->channels()->index(0), LiveChannelRowsModel::FavoriteRole).toBool(), true);

    // Off again: out of the fav list, still tuned; the stored set is as before.
    s->toggleFavorite();
    QVERIFY(SessionStore::favorites().isEmpty());
    QVERIFY(s.app.catalogService()->favorites().isEmpty());
    QVERIFY(!s->isFavorite());
    QCOMPARE(fav.count(), 2);
    QCOMPARE(s.shown(), QStringList{});
    // Leaving the list shown does not end the tuning, just as with a change of tab.
    QCOMPARE(s.tuned(), QStringLiteral("b"));
}

void LiveScreenRulesTest::panelMetrics_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("third");
    QTest::addColumn<double>("logo");
    QTest::addColumn<double>("nowPlaying");

    // Regular columns take 22, 32 and 46 percent of the width. The logo's 89.6 is 28 percent of
    // the second column's 320.
    QTest::newRow("1000") << 1000.0 << false << 220.0 << 320.0 << 460.0 << 89.6 << 89.6;
    // 28 percent of 512 would be 143.36, so both logos stop at 104.
    QTest::newRow("1600: logo capped") << 1600.0 << false << 352.0 << 512.0 << 736.0 << 104.0 << 104.0;
    // 720 is the narrowest regular width. 28 percent of 230.4 is about 64.5, below the lower
    // limits of 68 for the row logo and 72 for the other.
    QTest::newRow("720: regular") << 720.0 << false << 158.4 << 230.4 << 331.2 << 68.0 << 72.0;
    // One unit less and the columns take 26, 40 and 34 percent, with both logos at 80 instead of
    // the regular upper limit of 104.
    QTest::newRow("719: compact") << 719.0 << true << 186.94 << 287.6 << 244.46 << 80.0 << 80.0;
    QTest::newRow("600: compact") << 600.0 << true << 156.0 << 240.0 << 204.0 << 80.0 << 80.0;
    // 34 percent of 100 is 34, so the third column is raised to 80. The three columns then add up
    // to 146, more than the width given.
    QTest::newRow("100: third never under 80") << 100.0 << true << 26.0 << 40.0 << 80.0 << 52.0 << 72.0;
}

void LiveScreenRulesTest::panelMetrics()
{
    QFETCH(double, width);
    QFETCH(bool, compact);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, third);
    QFETCH(double, logo);
    QFETCH(double, nowPlaying);

    LivePanelMetrics m;
    m.setWidth(width);
    QCOMPARE(m.compact(), compact);
    // QCOMPARE compares doubles with a small relative tolerance, so products such as 719 times
    // 0.26 need not match to the last bit.
    QCOMPARE(m.firstWidth(), first);
    QCOMPARE(m.secondWidth(), second);
    QCOMPARE(m.thirdWidth(), third);
    QCOMPARE(m.rowLogo(), logo);
    QCOMPARE(m.nowPlayingLogo(), nowPlaying);
    // The paddings have no column in the table because they depend on the compact flag alone, not
    // on the exact width.
    QCOMPARE(m.padding(), compact ? 8.0 : 12.0);
    QCOMPARE(m.thirdPadding(), compact ? 10.0 : 16.0);
}

QTEST_MAIN(LiveScreenRulesTest)
#include "tst_livescreenrules.moc"
