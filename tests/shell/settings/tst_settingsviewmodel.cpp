// The settings screen's view-model over the real application state, the real
// preferences store and a local Xtream server whose catalogue has adult
// categories: what it reads when made, what each control stores, the parental
// lock's states with the reload each change starts, the language choice, the
// session actions and the links it hands to the system.
#include "appmodel.h"
#include "kitserver.h"
#include "localization.h"
#include "navigationmodel.h"
#include "playerengine.h"
#include "preferences.h"
#include "scriptedcoordinator.h"
#include "sessionstore.h"
#include "settingsviewmodel.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace Keys = SessionStore::Keys;

namespace {

// The same store the view-model and SessionStore write to, so a test can both check what a control
// stored and play the part of another writer.
Preferences::Store &prefs()
{
    return Preferences::store();
}

// Receives the links the screen hands to the system.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    // Links in the order they arrived. Tests compare the whole list, so an extra, missing or
    // reordered link fails.
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with this name and argument: QDesktopServices::setUrlHandler finds it
    // through the meta-object by the string "open".
    void open(const QUrl &url) { opened << url; }
};

// The three list sizes as one value, so that one comparison, also a retried one, waits for all
// three together.
struct Counts
{
    int live, movies, series;
    friend bool operator==(const Counts &, const Counts &) = default;
};

// Found by QCOMPARE through argument-dependent lookup, so a failure prints for example "1/1/1"
// against "3/2/2". The buffer is allocated by QTest::toString and freed by the macro.
char *toString(const Counts &c)
{
    return QTest::toString(QStringLiteral("%1/%2/%3").arg(c.live).arg(c.movies).arg(c.series));
}

// Reads the view-model, not the catalogue service, so each comparison also checks that the screen
// passes the new sizes on.
Counts counts(const SettingsViewModel &vm)
{
    return {vm.liveCount(), vm.movieCount(), vm.seriesCount()};
}

// Sizes of the catalogue given to the server in initTestCase(). With the lock engaged two
// channels, one movie and one series drop out: 3/2/2 becomes 1/1/1. A change to that catalogue has
// to be carried over here.
const Counts everything{3, 2, 2};
const Counts withoutAdult{1, 1, 1};

} // namespace

// The tests share one AppModel, one preferences store and one server process. Qt Test calls init()
// before each test function and before each data row, and it brings that shared state back to
// signed out and empty. What init() does not reset, such as the server's list of requests and the
// language tick, is compared as a difference.
class TestSettingsViewModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readsPreferencesOnceWhenMade();
    void defaultsWithNothingStored();
    void playbackChoicesStoredOnlyWhenChanged();
    void playbackChoicesReachThePlayer();
    void panelsAndBack();
    void accountAndPlaylistFollowTheState();

    void pinRules_data();
    void pinRules();
    void lockStatesAndReloads();
    void unlockAndDisableNeedAStoredPin();

    void languageCheckmark();

    void sessionActions_data();
    void sessionActions();

    void contactLinks();

private:
    // Signs the state in to the local server's account and loads the catalogue.
    void signIn();
    // Waits for the silent load the last action started; false when none came.
    [[nodiscard]] bool waitSilentLoad(int requestsBefore);
    [[nodiscard]] int apiRequests();

    // Runs for the whole test program; its record of requests grows from test to test.
    KitServer m_xtream;
    // A latch: the handler made in initTestCase() sets it when busy turns true, and nothing there
    // clears it again. A short busy spell between two checks is therefore still seen by
    // waitSilentLoad().
    bool m_becameBusy = false;
};

void TestSettingsViewModel::initTestCase()
{
    // Comes before the tests first touch the store or AppModel, because init() clears whatever
    // store is in use.
    StorageSandbox::enter();
    // A failure here makes Qt Test skip all the test functions, which is right as the catalogue
    // tests need the server.
    QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py"),
                           {QStringLiteral("--catalog"), QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/parental.json")}));
    // Connected once for the run. In init() the connections would pile up, one more for each test
    // and data row.
    connect(AppModel::instance()->sessionService(), &SessionService::busyChanged, this, [this] {
        // Only the change to true is kept; the change back to false must not wipe out what was
        // seen.
        if (AppModel::instance()->sessionService()->busy())
            m_becameBusy = true;
    });
}

void TestSettingsViewModel::init()
{
    AppModel *app = AppModel::instance();
    // A load left over from the previous test could otherwise fill the lists again after they are
    // emptied below.
    QTRY_VERIFY_WITH_TIMEOUT(!app->sessionService()->busy(), 20000);
    // Also removes the parental flag, PIN and end time, so each test starts with the lock off.
    prefs().clear();
    app->sessionService()->setBranding(std::nullopt);
    app->sessionService()->setSession(std::nullopt);
    app->sessionService()->setProfiles({});
    app->catalogService()->setLive({});
    app->catalogService()->setMovies({});
    app->catalogService()->setSeries({});
    app->setRoute(AppRoute::home);
    // Takes back the language override of defaultsWithNothingStored(), which would otherwise hold
    // for the tests after it.
    Localization::overrideSystemLocales(std::nullopt);
    // Reset last, after the wait above, so that a busy spell of the previous test does not count
    // against this one.
    m_becameBusy = false;
}

// A total since the server started, not since the test began. Callers read it before an action and
// compare the difference.
int TestSettingsViewModel::apiRequests()
{
    int n = 0;
    // Only catalogue API calls count; a request for another path would otherwise upset the exact
    // figure waitSilentLoad() expects.
    for (const QString &attempt : m_xtream.attempts())
        n += attempt.endsWith(QLatin1String("/player_api.php")) ? 1 : 0;
    return n;
}

// Places the account straight into the state, with no sign-in step of the view-model involved, and
// then loads silently. It loads under whatever lock is stored at that moment, so tests call it
// while the lock is still off.
void TestSettingsViewModel::signIn()
{
    XtreamSession account = TestRecords::session(m_xtream.url(), QStringLiteral("kid"), QStringLiteral("pw"));
    account.displayName = QStringLiteral("kid");
    AppModel *app = AppModel::instance();
    app->sessionService()->setSession(account);
    // Up to its end, so that no part of it is taken for a later load.
    QSignalSpy loaded(app->catalogService(), &CatalogService::statusTextChanged);
    // The argument asks for a silent load. The spy is made before this call, so the signal that
    // ends the load cannot be missed.
    app->catalogService()->loadAll(true);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
}

// Call it right after the action, with nothing in between that runs the event loop: the spy is
// made only here, and the end of the load must not have been delivered yet. It gives false after
// 20 seconds without the signal, for a wrong number of requests, or if busy was raised.
bool TestSettingsViewModel::waitSilentLoad(int requestsBefore)
{
    // Every load, silent too, ends by clearing the status text; the lists may
    // change before its requests are answered (the lock filters them at once).
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::statusTextChanged);
    if (!loaded.wait(20000))
        return false;
    // One full load makes six API requests, so with 6 before the action exactly 12 are expected. A
    // second load would go over that, and a load that is not silent would have set the latch.
    return apiRequests() == requestsBefore + 6 && !m_becameBusy;
}

// Shows that the choices are a snapshot belonging to one view-model. Every value stored first
// differs from its default (the system language, auto, normal, fit, true), except that the
// language default depends on the machine, so a view-model that ignored the store would be
// noticed.
void TestSettingsViewModel::readsPreferencesOnceWhenMade()
{
    prefs().setValue(Keys::lang, QStringLiteral("hu"));
    prefs().setValue(Keys::streamFormat, QStringLiteral("hls"));
    prefs().setValue(Keys::bufferProfile, QStringLiteral("stable"));
    prefs().setValue(Keys::aspect, QStringLiteral("fill"));
    prefs().setValue(Keys::autoplayNext, false);

    SettingsViewModel vm;

    vm.setAppModel(AppModel::instance());
    QCOMPARE(vm.lang(), QStringLiteral("hu"));
    QCOMPARE(vm.format(), QStringLiteral("hls"));
    QCOMPARE(vm.buffer(), QStringLiteral("stable"));
    QCOMPARE(vm.aspect(), QStringLiteral("fill"));
    QCOMPARE(vm.autoplay(), false);

    // Later changes by others do not reach a screen that is open.
    prefs().setValue(Keys::streamFormat, QStringLiteral("ts"));
    // Written behind the view-model's back, straight into the store; the open one keeps "fill"
    // while the store holds "fit".
    prefs().setValue(Keys::aspect, QStringLiteral("fit"));
    prefs().setValue(Keys::lang, QStringLiteral("de"));
    QCOMPARE(vm.format(), QStringLiteral("hls"));
    QCOMPARE(vm.aspect(), QStringLiteral("fill"));
    QCOMPARE(vm.lang(), QStringLiteral("hu"));
    // The next opening reads them afresh.
    SettingsViewModel reopened;
    reopened.setAppModel(AppModel::instance());
    QCOMPARE(reopened.format(), QStringLiteral("ts"));
    QCOMPARE(reopened.lang(), QStringLiteral("de"));
}

// With no stored language the system's list decides: the region is dropped, so pt_BR gives "pt".
// The override keeps the result the same on every machine.
void TestSettingsViewModel::defaultsWithNothingStored()
{
    Localization::overrideSystemLocales(QStringList{QStringLiteral("pt_BR")});
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QCOMPARE(vm.lang(), QStringLiteral("pt"));
    QCOMPARE(vm.format(), QStringLiteral("auto"));
    QCOMPARE(vm.buffer(), QStringLiteral("normal"));
    QCOMPARE(vm.aspect(), QStringLiteral("fit"));
    QCOMPARE(vm.autoplay(), true);
    QCOMPARE(vm.section(), SettingsViewModel::Section::None);
    QCOMPARE(vm.titleKey(), QStringLiteral("settings"));
    QCOMPARE(vm.pin(), QString());
    QCOMPARE(vm.pinMessageKey(), QString());
    QVERIFY(!vm.showPrivacy());
    // Showing the screen wrote nothing.
    QCOMPARE(prefs().allKeys(), QStringList());
}

// Separates three cases for a setter: the value already shown (no write, no signal), a new valid
// value (one write, one signal) and an unknown value (ignored).
void TestSettingsViewModel::playbackChoicesStoredOnlyWhenChanged()
{
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QSignalSpy formatSpy(&vm, &SettingsViewModel::formatChanged);
    vm.setFormat(QStringLiteral("auto")); // already chosen
    // These equal the defaults shown for an empty store. Writing them would turn a default into a
    // stored choice, which the empty key list below rules out.
    vm.setBuffer(QStringLiteral("normal"));
    vm.setAspect(QStringLiteral("fit"));
    vm.setAutoplay(true);
    QCOMPARE(prefs().allKeys(), QStringList());
    QCOMPARE(formatSpy.count(), 0);

    vm.setFormat(QStringLiteral("hls"));
    QCOMPARE(prefs().value(Keys::streamFormat).toString(), QStringLiteral("hls"));
    QCOMPARE(formatSpy.count(), 1);
    vm.setFormat(QStringLiteral("HLS")); // not a choice
    QCOMPARE(vm.format(), QStringLiteral("hls"));
    QCOMPARE(prefs().value(Keys::streamFormat).toString(), QStringLiteral("hls"));

    vm.setAutoplay(false);
    // The type is checked too, because the text "false" would also pass toBool() as false.
    QCOMPARE(prefs().value(Keys::autoplayNext).typeId(), int(QMetaType::Bool));
    QCOMPARE(prefs().value(Keys::autoplayNext).toBool(), false);
    // Only the format and autoplay have been written; the buffer and aspect set to their defaults
    // above have left no key.
    QCOMPARE(prefs().allKeys().size(), 2);

    // Reopened, the screen shows what was chosen.
    SettingsViewModel reopened;
    reopened.setAppModel(AppModel::instance());
    QCOMPARE(reopened.format(), QStringLiteral("hls"));
    QCOMPARE(reopened.autoplay(), false);
}

// Follows a choice from the setter through the store to the player, which is given no reference to
// the view-model.
void TestSettingsViewModel::playbackChoicesReachThePlayer()
{
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setBuffer(QStringLiteral("fast"));
    vm.setAspect(QStringLiteral("stretch"));

    // A player made afterwards takes the aspect, and its next opening the buffer.
    PlayerEngine::Dependencies deps;
    // The coordinator is held by a unique pointer, so the dependencies have to be moved into the
    // player.
    deps.coordinator = std::make_unique<ScriptedCoordinator>();
    PlayerEngine player(std::move(deps));
    QCOMPARE(player.aspect(), VideoAspect::stretch);
    player.play({QStringLiteral("http://127.0.0.1:9/a.ts")}, QString(), false, 0);
    // "fast" gives 4 seconds ahead and at most 12; "stable", below, gives 16 and 30.
    QCOMPARE(player.options().forwardBufferDuration, 4.0);
    QCOMPARE(player.options().maximumBufferDuration, 12.0);

    // Changed while the player exists: the same object must use it at its next play(), so the
    // buffer profile cannot be read only once at construction.
    vm.setBuffer(QStringLiteral("stable"));
    player.play({QStringLiteral("http://127.0.0.1:9/b.ts")}, QString(), false, 0);
    QCOMPARE(player.options().forwardBufferDuration, 16.0);
    QCOMPARE(player.options().maximumBufferDuration, 30.0);
    player.stop();
}

// goBack() works in two stages: with a panel open it closes the panel and leaves the navigation
// alone, and with none open it leaves the page.
void TestSettingsViewModel::panelsAndBack()
{
    NavigationModel nav;
    nav.openPage(QStringLiteral("settings"));
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    vm.setNavigation(&nav);
    QSignalSpy sectionSpy(&vm, &SettingsViewModel::sectionChanged);

    // An unknown name is ignored and sends no signal, as the count at the end confirms.
    vm.openSection(QStringLiteral("nowhere"));
    QCOMPARE(vm.section(), SettingsViewModel::Section::None);
    vm.openSection(QStringLiteral("session"));
    QCOMPARE(vm.section(), SettingsViewModel::Section::Session);
    QCOMPARE(vm.titleKey(), QStringLiteral("tab_session"));
    vm.setPin(QStringLiteral("12"));

    // The privacy sheet leaves the open panel as it is.
    vm.setShowPrivacy(true);
    QCOMPARE(vm.section(), SettingsViewModel::Section::Session);
    vm.setShowPrivacy(false);

    // Another panel keeps what was typed.
    vm.openSection(QStringLiteral("playlist"));
    QCOMPARE(vm.titleKey(), QStringLiteral("settings_cat_playlist"));
    QCOMPARE(vm.pin(), QStringLiteral("12"));

    vm.goBack();
    QCOMPARE(vm.section(), SettingsViewModel::Section::None);
    QCOMPARE(vm.titleKey(), QStringLiteral("settings"));
    // Still 1, the page opened at the start: the first goBack() was used up by the panel.
    QCOMPARE(nav.depth(), 1);
    vm.goBack();
    QCOMPARE(nav.depth(), 0);
    // None to session, session to playlist, playlist to None. The unknown name, the privacy sheet
    // and the last goBack() add nothing.
    QCOMPARE(sectionSpy.count(), 3);
}

// The view-model is made first and the state changed afterwards, so the values must come from
// following the services and not from a reading at the start.
void TestSettingsViewModel::accountAndPlaylistFollowTheState()
{
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    // The testers check the models' signals during each later change, such as the contact tile
    // being inserted. Being declared after the view-model, they are destroyed before the models
    // they watch.
    QAbstractItemModelTester tilesTester(vm.tiles());
    QAbstractItemModelTester contactsTester(vm.contacts());
    // The sign shown for a missing value.
    const QString dash = QStringLiteral("\u2014");
    QCOMPARE(vm.username(), dash);
    QCOMPARE(vm.status(), dash);
    QCOMPARE(vm.expiresText(), dash);
    // With no account the two halves differ: open connections fall back to 0, the limit to the
    // dash.
    QCOMPARE(vm.connectionsText(), QStringLiteral("0 / ") + dash);
    QCOMPARE(vm.providerName(), QString());
    QCOMPARE(vm.themeKey(), QStringLiteral("theme_classic"));
    QCOMPARE(vm.version(), QStringLiteral("1.0.0"));
    QCOMPARE(vm.tiles()->rowCount(), 7);
    QVERIFY(!vm.contactShown());

    ResellerBranding branding;
    branding.name = QStringLiteral("Acme TV");
    branding.uiTheme = UITheme::portal;
    branding.links.telegram = QStringLiteral("@acme");
    QSignalSpy brandingSpy(&vm, &SettingsViewModel::brandingChanged);
    AppModel::instance()->sessionService()->setBranding(branding);
    QCOMPARE(brandingSpy.count(), 1);
    QCOMPARE(vm.providerName(), QStringLiteral("Acme TV"));
    QCOMPARE(vm.themeKey(), QStringLiteral("theme_portal"));
    QCOMPARE(vm.tiles()->rowCount(), 8);
    // The contact tile is added at the top, so the other seven move down by one row.
    QCOMPARE(vm.tiles()->index(0).data(SettingsTileListModel::SectionRole).toString(), QStringLiteral("contact"));
    QVERIFY(vm.contactShown());
    QCOMPARE(vm.contacts()->rowCount(), 3); // name, telegram, privacy

    XtreamSession account;
    account.displayName = QStringLiteral("Ana");
    account.status = QStringLiteral("Active");
    account.expDate = QStringLiteral("2026-03-01");
    account.activeCons = QStringLiteral("1");
    account.maxConnections = QStringLiteral("2");
    AppModel::instance()->sessionService()->setSession(account);
    QCOMPARE(vm.username(), QStringLiteral("Ana"));
    QCOMPARE(vm.status(), QStringLiteral("Active"));
    QCOMPARE(vm.expiresText(), QStringLiteral("2026-03-01"));
    QCOMPARE(vm.connectionsText(), QStringLiteral("1 / 2"));

    QSignalSpy countsSpy(&vm, &SettingsViewModel::countsChanged);
    // Empty items are enough, since only the size of the list is looked at; replacing the list is
    // one change, however many items it has.
    AppModel::instance()->catalogService()->setMovies({VodItem{}, VodItem{}});
    QCOMPARE(countsSpy.count(), 1);
    QCOMPARE(vm.movieCount(), 2);
}

// An empty message means the PIN is accepted, and only then is laterPin used. The rows cover
// length, confirmation and Unicode forms.
void TestSettingsViewModel::pinRules_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("pin2");
    QTest::addColumn<QString>("message");
    // The PIN typed later to switch the lock off again; empty when refused.
    QTest::addColumn<QString>("laterPin");

    QTest::newRow("three digits") << "123" << "123" << "pin_short" << "";
    // Each accented letter is a base letter and a combining mark, so the text has six code units
    // but three characters. Counting units would let it pass the minimum of four.
    QTest::newRow("three decomposed accents are three characters")
        << "e\u0301e\u0301e\u0301" << "e\u0301e\u0301e\u0301" << "pin_short" << "";
    // Each emoji is a surrogate pair, again six code units for three characters.
    QTest::newRow("three emoji are three characters")
        << "\U0001F600\U0001F600\U0001F600" << "\U0001F600\U0001F600\U0001F600" << "pin_short" << "";
    // Both rules are broken here; the length is reported first.
    QTest::newRow("short wins over a mismatch") << "12" << "99" << "pin_short" << "";
    QTest::newRow("four digits, different confirmation") << "1234" << "1235" << "pin_mismatch" << "";
    // Canonical normalization keeps full-width digits apart from ASCII ones. Compatibility
    // normalization would make the two equal and this row would fail.
    QTest::newRow("full-width digits are not the same PIN") << "\uFF11\uFF12\uFF13\uFF14" << "1234"
                                                            << "pin_mismatch" << "";
    QTest::newRow("six letters") << "abcdef" << "abcdef" << "" << "abcdef";
    QTest::newRow("four emoji") << "\U0001F600\U0001F436\U0001F600\U0001F436"
                                << "\U0001F600\U0001F436\U0001F600\U0001F436" << ""
                                << "\U0001F600\U0001F436\U0001F600\U0001F436";
    // One form has the single character U+00E9, the other an e followed by U+0301. They match only
    // if both entries are normalized before they are compared and hashed.
    QTest::newRow("composed and decomposed are the same PIN")
        << "caf\u00e9" << "cafe\u0301" << "" << "cafe\u0301";
    // The opposite direction: the form typed when the lock was switched on must not decide which
    // form opens it later.
    QTest::newRow("decomposed first, composed later") << "cafe\u0301" << "caf\u00e9" << "" << "caf\u00e9";
}

// Runs one row through switching on and, if accepted, switching off again. The lock being on is
// tied to the empty message, in the view-model and in the store alike.
void TestSettingsViewModel::pinRules()
{
    QFETCH(QString, pin);
    QFETCH(QString, pin2);
    QFETCH(QString, message);
    QFETCH(QString, laterPin);

    SettingsViewModel vm;

    vm.setAppModel(AppModel::instance());
    vm.setPin(pin);
    vm.setPin2(pin2);
    vm.enableParentalTapped();
    QCOMPARE(vm.pinMessageKey(), message);
    QCOMPARE(vm.parentalOn(), message.isEmpty());
    QCOMPARE(SessionStore::isParentalEnabled(), message.isEmpty());
    if (!message.isEmpty()) {
        // Refused: both entries stay as typed and nothing is stored.
        QCOMPARE(vm.pin(), pin);
        QCOMPARE(vm.pin2(), pin2);
        QVERIFY(!prefs().contains(Keys::parentalPin));
        // The rest needs an engaged lock, which a refused PIN does not give.
        return;
    }
    QCOMPARE(vm.pin(), QString());
    QCOMPARE(vm.pin2(), QString());
    // A successful switch-on has emptied the fields, so the PIN has to be typed again.
    vm.setPin(laterPin);
    vm.disableParentalTapped();
    QCOMPARE(vm.pinMessageKey(), QString());
    QVERIFY(!vm.parentalOn());
}

// Walks one lock through its states: off, engaged, open for a time, engaged again by expiry, off.
// Each step starts from the state the one before left, so the order cannot be changed.
void TestSettingsViewModel::lockStatesAndReloads()
{
    signIn();
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QCOMPARE(counts(vm), everything);
    QSignalSpy parentalSpy(&vm, &SettingsViewModel::parentalChanged);

    // Off -> engaged: the silent load leaves out adult categories and names.
    int before = apiRequests();
    vm.setPin(QStringLiteral("2468"));
    vm.setPin2(QStringLiteral("2468"));
    vm.enableParentalTapped();
    QVERIFY(vm.parentalOn());
    QVERIFY(SessionStore::isParentalLocked());
    QCOMPARE(parentalSpy.count(), 1);
    // Uses the count taken before the tap, so the reload must come from enableParentalTapped()
    // itself.
    QVERIFY(waitSilentLoad(before));
    QCOMPARE(counts(vm), withoutAdult);
    QCOMPARE(AppModel::instance()->catalogService()->live().at(0).name, QStringLiteral("Canal Uno"));

    // A wrong PIN: its message, the PIN stays typed, nothing stored or loaded.
    before = apiRequests();
    vm.setPin(QStringLiteral("0000"));
    // Not needed for unlocking; typed to show that neither a wrong nor a right PIN touches the
    // second field here.
    vm.setPin2(QStringLiteral("kept"));
    vm.unlockParentalTapped();
    QCOMPARE(vm.pinMessageKey(), QStringLiteral("pin_wrong"));
    QCOMPARE(vm.pin(), QStringLiteral("0000"));
    QVERIFY(SessionStore::isParentalLocked());
    // A missing key also reads as 0, so this holds whether or not switching on stored an end time.
    QCOMPARE(prefs().value(Keys::parentalUntil).toDouble(), 0.0);

    // Engaged -> open for 30 minutes: adult items come back at once.
    vm.setPin(QStringLiteral("2468"));
    // Seconds since the epoch, the unit of the stored end time. Taken before the tap, so the end
    // cannot be earlier than now + 1800.
    const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    vm.unlockParentalTapped();
    QCOMPARE(vm.pinMessageKey(), QString());
    QCOMPARE(vm.pin(), QString());
    QCOMPARE(vm.pin2(), QStringLiteral("kept"));
    const double until = prefs().value(Keys::parentalUntil).toDouble();
    // 30 minutes are 1800 seconds; the 5 seconds more allow for a slow run between taking the time
    // and storing the end.
    QVERIFY2(until >= now + 1800 && until <= now + 1805, qPrintable(QString::number(until - now)));
    // Open for a time is not off: parental control stays on while the lock reads as not engaged.
    QVERIFY(vm.parentalOn());
    QVERIFY(!SessionStore::isParentalLocked());
    // The count still dates from before the wrong PIN, so six requests in all also prove that the
    // refused attempt started no load.
    QVERIFY(waitSilentLoad(before));
    QCOMPARE(counts(vm), everything);

    // Once the time has passed, the next load filters again.
    SessionStore::setParentalUntil(now - 1);
    before = apiRequests();
    // An ordinary refresh, not a silent one, so waitSilentLoad() cannot be used and its parts are
    // checked one by one below.
    vm.refreshCatalog();
    QTRY_COMPARE_WITH_TIMEOUT(counts(vm), withoutAdult, 20000);
    // The lists can change before the last request is answered; counting requests before the load
    // ends could give fewer than six.
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QCOMPARE(apiRequests(), before + 6);
    // The refresh may have set the latch, which would make the next waitSilentLoad() fail.
    m_becameBusy = false;

    // Engaged -> off: the silent load keeps everything.
    before = apiRequests();
    vm.setPin(QStringLiteral("2468"));
    // Switching off works straight from the engaged state, with no unlocking first.
    vm.disableParentalTapped();
    QVERIFY(!vm.parentalOn());
    QVERIFY(!prefs().contains(Keys::parentalPin));
    QVERIFY(waitSilentLoad(before));
    QCOMPARE(counts(vm), everything);
    // One signal each for switching on, unlocking and switching off. The wrong PIN and the expiry
    // with its refresh send none.
    QCOMPARE(parentalSpy.count(), 3);
}

// With no stored hash every attempt must be refused, the empty PIN included: an absent hash must
// not count as equal to an empty entry.
void TestSettingsViewModel::unlockAndDisableNeedAStoredPin()
{
    signIn();
    // The flag without a PIN hash (stored by hand): no PIN opens it.
    prefs().setValue(Keys::parental, true);
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QVERIFY(vm.parentalOn());
    const int before = apiRequests();
    for (const QString &pin : {QString(), QStringLiteral("5381"), QStringLiteral("1234")}) {
        // A refused PIN stays typed, so both taps in a round try the same one.
        vm.setPin(pin);
        vm.unlockParentalTapped();
        QCOMPARE(vm.pinMessageKey(), QStringLiteral("pin_wrong"));
        vm.disableParentalTapped();
        QCOMPARE(vm.pinMessageKey(), QStringLiteral("pin_wrong"));
    }
    QVERIFY(vm.parentalOn());
    // No reload was started by any of them: one load of our own is all the
    // server sees.
    AppModel::instance()->catalogService()->loadAll(true);
    QVERIFY(waitSilentLoad(before));
}

// The stored code is matched exactly against the list. A code outside it, such as "xx", leaves
// every row unmarked instead of falling back to some language.
void TestSettingsViewModel::languageCheckmark()
{
    prefs().setValue(Keys::lang, QStringLiteral("xx"));
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QAbstractItemModelTester tester(vm.languages());
    // Collects every marked row, not just the first, so a mark left on the old language shows up
    // as a second code.
    const auto selectedCodes = [&vm] {
        QStringList codes;
        for (int row = 0; row < vm.languages()->rowCount(); ++row) {
            const QModelIndex i = vm.languages()->index(row);
            if (i.data(SettingsLanguageListModel::SelectedRole).toBool())
                codes << i.data(SettingsLanguageListModel::CodeRole).toString();
        }
        return codes;
    };
    QStringList codes, names;
    for (int row = 0; row < vm.languages()->rowCount(); ++row) {
        codes << vm.languages()->index(row).data(SettingsLanguageListModel::CodeRole).toString();
        names << vm.languages()->index(row).data(SettingsLanguageListModel::NameRole).toString();
    }
    // The order is part of the check, and the row numbers used below rely on it: 3 is German, 4
    // Hungarian.
    QCOMPARE(codes, (QStringList{"es", "en", "ro", "de", "hu", "fr", "it", "pt"}));
    QCOMPARE(names.at(4), QStringLiteral("Magyar"));
    QCOMPARE(selectedCodes(), QStringList());

    AppModel *app = AppModel::instance();
    // The counter belongs to the shared AppModel and is not reset by init(), hence the comparison
    // with a starting value.
    const int tick = app->langTick();
    vm.selectLanguage(QStringLiteral("hu"));
    QCOMPARE(prefs().value(Keys::lang).toString(), QStringLiteral("hu"));
    QCOMPARE(selectedCodes(), QStringList{QStringLiteral("hu")});
    QCOMPARE(app->langTick(), tick + 1);
    // The texts follow at once, without a restart or a new view-model.
    QCOMPARE(localized(QStringLiteral("settings")), QStringLiteral("Be\u00e1ll\u00edt\u00e1sok"));

    // The same choice again is written again and still counts as a change.
    vm.selectLanguage(QStringLiteral("hu"));
    QCOMPARE(app->langTick(), tick + 2);
    vm.selectLanguage(QStringLiteral("de"));
    QCOMPARE(selectedCodes(), QStringList{QStringLiteral("de")});
    QCOMPARE(localized(QStringLiteral("settings")), QStringLiteral("Einstellungen"));

    // A code that differs only in case marks nothing.
    prefs().setValue(Keys::lang, QStringLiteral("DE"));
    SettingsViewModel other;
    other.setAppModel(AppModel::instance());
    QCOMPARE(other.lang(), QStringLiteral("DE"));
    QCOMPARE(other.languages()->index(3).data(SettingsLanguageListModel::SelectedRole).toBool(), false);
}

// Each row names an invokable method of the view-model, the route expected after it and the keys
// it may remove. The clearing actions expect home, the route set by init(), so they must not
// navigate.
void TestSettingsViewModel::sessionActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("savedProfiles");
    QTest::addColumn<AppRoute>("route");
    // Keys gone after the action; every other key set up stays.
    QTest::addColumn<QStringList>("removed");

    // The language, stream format and autoplay are left out on purpose: they outlive the provider,
    // while the buffer profile and aspect do not.
    const QStringList provider{Keys::branding, Keys::session, Keys::favs, Keys::progress, Keys::watchHistory,
                               Keys::bufferProfile, Keys::aspect, Keys::parental, Keys::parentalPin,
                               Keys::parentalUntil, Keys::profiles};
    QTest::newRow("clear recent") << "clearRecent" << false << AppRoute::home << QStringList{Keys::watchHistory};
    QTest::newRow("clear progress") << "clearProgress" << false << AppRoute::home << QStringList{Keys::progress};
    QTest::newRow("sign out to sign-in") << "logOut" << false << AppRoute::login << QStringList{Keys::session};
    // The same action as above; saved profiles alone change where it leads.
    QTest::newRow("sign out to the saved profiles")
        << "logOut" << true << AppRoute::profiles << QStringList{Keys::session};
    QTest::newRow("forget the provider") << "resetProvider" << true << AppRoute::login << provider;
}

// Fills the store with many kinds of record, runs one action and compares all the keys, so a key
// removed by mistake is noticed as well as one left behind.
void TestSettingsViewModel::sessionActions()
{
    QFETCH(QString, action);
    QFETCH(bool, savedProfiles);
    QFETCH(AppRoute, route);
    QFETCH(QStringList, removed);

    AppModel *app = AppModel::instance();
    ResellerBranding branding;
    branding.name = QStringLiteral("Family");
    branding.multiProfile = savedProfiles;
    app->sessionService()->setBranding(branding);
    // The account and branding are put into the store as well as the running state, because the
    // comparison of keys needs them there before the action.
    saveJSON(branding, Keys::branding);
    XtreamSession account =
        TestRecords::session(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("kid"), QStringLiteral("pw"));
    app->sessionService()->setSession(account);
    saveJSON(account, Keys::session);
    if (savedProfiles) {
        SessionStore::upsertProfile(account, QStringLiteral("Home"));
        app->sessionService()->setProfiles(SessionStore::profiles());
    }
    SessionStore::addHistory(QStringLiteral("movie"), QStringLiteral("201"), QStringLiteral("Pelicula"), QString());
    SessionStore::setProgress(QStringLiteral("movie"), QStringLiteral("201"), 900);
    SessionStore::toggleFavorite(QStringLiteral("101"));
    SessionStore::setBufferProfile(BufferProfile::fast);
    SessionStore::setAspect(VideoAspect::fill);
    SessionStore::setStreamFormat(StreamFormat::ts);
    SessionStore::setAutoplayNext(false);
    SessionStore::setLanguage(QStringLiteral("en"));
    SessionStore::enableParental(QStringLiteral("2468"));
    // Taken after the whole setup and before the view-model exists, so a key written by opening
    // the screen would fail the comparison too.
    const QStringList before = prefs().allKeys();

    SettingsViewModel vm;

    vm.setAppModel(AppModel::instance());
    // Made after the setup, so its own setProgress() is not counted. Even the row that clears the
    // progress expects no signal.
    QSignalSpy progressSpy(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    // Calls the method by its name from the data row; an unknown or not invokable name gives false
    // and fails here.
    QVERIFY(QMetaObject::invokeMethod(&vm, action.toLatin1().constData()));

    QCOMPARE(app->route(), route);
    QCOMPARE(progressSpy.count(), 0);
    QStringList expected = before;
    // Removing a key that was never stored does nothing, so a row may list more keys than the
    // setup wrote.
    for (const QString &key : removed)
        expected.removeAll(key);
    QStringList after = prefs().allKeys();
    // The credential items of the profiles live in the keyring, not here.
    after.sort();
    // Both lists are sorted because the order of the keys is not what is tested.
    expected.sort();
    QCOMPARE(after, expected);
    // Without this the comparison would also pass if the setup had never stored these three.
    for (const QString &kept : {Keys::lang, Keys::streamFormat, Keys::autoplayNext})
        QVERIFY2(after.contains(kept), qPrintable(kept));
    if (action == u"logOut" || action == u"resetProvider") {
        QVERIFY(!app->sessionService()->session());
        QCOMPARE(app->catalogService()->movies().size(), 0);
    }
    // Signing out keeps the branding; only forgetting the provider drops it.
    QCOMPARE(bool(app->sessionService()->branding()), action != u"resetProvider");
}

// Checks the address built for each contact and which schemes may leave the application. The two
// bases come from environment variables, so the expected links do not depend on the built-in ones.
void TestSettingsViewModel::contactLinks()
{
    qputenv("ZLV_WHATSAPP_BASE", "https://chat.example/");
    qputenv("ZLV_TELEGRAM_BASE", "https://tg.example/");
    LinkRecorder recorder;
    // ftp and tg are caught too: a link that should have been refused would then appear in the
    // recorder instead of starting a program.
    for (const char *scheme : {"http", "https", "ftp", "tg"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");

    ResellerBranding branding;
    branding.links.whatsapp = QStringLiteral("+34 600-11 22");
    branding.links.telegram = QStringLiteral("@acme");
    branding.links.website = QStringLiteral("https://acme.example/help");
    AppModel::instance()->sessionService()->setBranding(branding);
    SettingsViewModel vm;
    vm.setAppModel(AppModel::instance());
    QVERIFY(vm.openWhatsApp());
    QVERIFY(vm.openTelegram());
    QVERIFY(vm.openWebsite());
    // The phone number is cut down to its digits, "+34 600-11 22" to 346001122, and the telegram
    // name loses its @. The website is passed on unchanged.
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl("https://chat.example/346001122"), QUrl("https://tg.example/acme"),
                                           QUrl("https://acme.example/help")}));

    // Without a digit no WhatsApp link; other schemes never reach the system.
    recorder.opened.clear();
    branding.links.whatsapp = QStringLiteral("call us");
    // A full https address is opened as it is, without the base in front.
    branding.links.telegram = QStringLiteral("https://t.example/x");
    branding.links.website = QStringLiteral("ftp://acme.example");
    AppModel::instance()->sessionService()->setBranding(branding);
    QVERIFY(!vm.openWhatsApp());
    QVERIFY(!vm.openWebsite());
    QVERIFY(vm.openTelegram());
    // Changed after the view-model was made, so the base must not be kept from its creation. The
    // link now has the scheme tg and is refused, though the name itself is fine.
    qputenv("ZLV_TELEGRAM_BASE", "tg://resolve?domain=");
    branding.links.telegram = QStringLiteral("acme");
    AppModel::instance()->sessionService()->setBranding(branding);
    QVERIFY(!vm.openTelegram());
    // Only the https address from before the change of base has arrived.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://t.example/x")});

    // Handlers and environment variables hold for the whole process, so they are taken back here;
    // the handlers go while the recorder still exists.
    for (const char *scheme : {"http", "https", "ftp", "tg"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    qunsetenv("ZLV_WHATSAPP_BASE");
    qunsetenv("ZLV_TELEGRAM_BASE");
}

// Makes the main function that runs the private slots. The moc output is included after it because
// the classes with Q_OBJECT are declared in this source and not in a header.
QTEST_MAIN(TestSettingsViewModel)
#include "tst_settingsviewmodel.moc"
