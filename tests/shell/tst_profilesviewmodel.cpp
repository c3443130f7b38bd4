// The saved-profiles screen's rows and actions, through its view-model against
// the real application state and a local Xtream server.
#include "appmodel.h"
#include "awaittask.h"
#include "preferences.h"
#include "profilesviewmodel.h"
#include "providerfixture.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

SavedProfile profile(const QString &server, const QString &user, const QString &name, const QString &hostName,
                     const QString &password = QStringLiteral("pw"))
{
    return SavedProfile{server + u'|' + user, name, server, hostName, user, password, 1700000000};
}

// Reads one role from top to bottom through the model's public interface, as a view would. No rows
// give an empty list, and a value that is missing reads as an empty string.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.data(model.index(row, 0), role).toString());
    return out;
}

} // namespace

// The servers are started once and live for the whole run, while the application state is replaced
// before each test function and each data row. m_app is declared after m_servers, so it is
// destroyed first.
class ProfilesViewModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void rows_data();
    void rows();
    void rowsFollowTheState();
    void clickSwitchesProfile();
    void addProfileGoesToSignIn();
    void screenGoneWhileSwitching();

private:
    std::unique_ptr<ProfilesViewModel> makeScreen();

    ProviderFixture m_servers;
    std::unique_ptr<AppModel> m_app;
};

// Qt Test calls this once, before the first init(). The sandbox is entered first because init()
// clears and writes stored settings; if the servers fail to start, the tests are not run.
void ProfilesViewModelTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_servers.start());
}

void ProfilesViewModelTest::init()
{
    QVERIFY(m_servers.reset());
    // The store is cleared and the language set before the new AppModel is built, so it starts
    // from that state. The English setting is what makes "Server" the expected fallback name. From
    // the second test on, the previous AppModel still lives until the assignment below has built
    // its successor.
    SessionStore::clearAll();
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    m_app = std::make_unique<AppModel>();
    m_app->setRoute(AppRoute::profiles);
}

// The view-model is handed a plain pointer to m_app. Tests keep the returned object local, so it
// is gone before init() replaces the AppModel.
std::unique_ptr<ProfilesViewModel> ProfilesViewModelTest::makeScreen()
{
    auto vm = std::make_unique<ProfilesViewModel>();
    vm->setAppModel(m_app.get());
    return vm;
}

void ProfilesViewModelTest::rows_data()
{
    QTest::addColumn<QList<SavedProfile>>("profiles");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("servers");

    QTest::newRow("none") << QList<SavedProfile>{} << QStringList{} << QStringList{};
    // Names pass through untouched: the blanks around " Bob " stay and an empty name stays empty.
    QTest::newRow("stored order, names as stored")
        << QList<SavedProfile>{profile("http://a.example", "bob", " Bob ", "Main"),
                               profile("http://a.example", "ann", "", "Backup")}
        << QStringList{" Bob ", ""} << QStringList{"Main", "Backup"};
    // An empty name, a host with a port, a full address and a numeric address are all shown as
    // "Server", unlike the plain "Main" and "Backup" above.
    QTest::newRow("technical or empty server names")
        << QList<SavedProfile>{profile("http://a.example", "x", "X", ""),
                               profile("http://a.example", "y", "Y", "tv.example.com:8080"),
                               profile("http://a.example", "z", "Z", "http://tv.example.com"),
                               profile("http://a.example", "w", "W", "192.168.1.20")}
        << QStringList{"X", "Y", "Z", "W"} << QStringList{"Server", "Server", "Server", "Server"};
}

void ProfilesViewModelTest::rows()
{
    QFETCH(QList<SavedProfile>, profiles);
    QFETCH(QStringList, names);
    QFETCH(QStringList, servers);

    // The profiles are set before the screen exists, so the rows must come from the state found on
    // attaching, not from a later change signal.
    m_app->sessionService()->setProfiles(profiles);
    auto vm = makeScreen();
    // The tester checks the model's structure and change signals while it lives, and reports a
    // breach as a failure of the running test.
    QAbstractItemModelTester tester(vm->profiles(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(vm->empty(), profiles.isEmpty());
    QCOMPARE(column(*vm->profiles(), ProfileListModel::NameRole), names);
    QCOMPARE(column(*vm->profiles(), ProfileListModel::ServerNameRole), servers);
    QStringList ids;
    for (const SavedProfile &p : profiles)
        ids.append(p.id);
    QCOMPARE(column(*vm->profiles(), ProfileListModel::ProfileIdRole), ids);
}

void ProfilesViewModelTest::rowsFollowTheState()
{
    auto vm = makeScreen();
    QAbstractItemModelTester tester(vm->profiles(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy emptySpy(vm.get(), &ProfilesViewModel::emptyChanged);
    QVERIFY(vm->empty());

    m_app->sessionService()->setProfiles({profile("http://a.example", "bob", "Bob", "")});
    QCOMPARE(vm->profiles()->rowCount(), 1);
    QVERIFY(!vm->empty());
    // Only a real change of emptiness counts: one signal when the first profile arrives, and the
    // second, checked at the end, when the list is cleared again.
    QCOMPARE(emptySpy.size(), 1);

    // The fallback server name follows the language.
    QCOMPARE(column(*vm->profiles(), ProfileListModel::ServerNameRole), QStringList{"Server"});
    QSignalSpy dataSpy(vm->profiles(), &QAbstractItemModel::dataChanged);
    // The language is stored before the tick is raised, so that rows refreshed by the tick read
    // the new value. One dataChanged must cover it.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("fr"));
    m_app->setLangTick(m_app->langTick() + 1);
    QCOMPARE(dataSpy.size(), 1);
    QCOMPARE(column(*vm->profiles(), ProfileListModel::ServerNameRole), QStringList{"Serveur"});

    m_app->sessionService()->setProfiles({});
    QVERIFY(vm->empty());
    QCOMPARE(emptySpy.size(), 2);
}

void ProfilesViewModelTest::clickSwitchesProfile()
{
    const QString server = m_servers.serverAddress("m");
    // Both profiles share server and host name, so only the user and password show that row 1 was
    // used and not row 0.
    m_app->sessionService()->setProfiles(
        {profile(server, "alice", "Alice", "Home", "secret"), profile(server, "bob", "", "Home", "hunter2")});
    auto vm = makeScreen();

    // waitFor() runs an event loop until the task ends, so the checks below see the finished
    // switch.
    QCoro::waitFor(vm->useProfile(1));

    QCOMPARE(m_app->route(), AppRoute::home);
    QVERIFY(m_app->sessionService()->session());
    QCOMPARE(m_app->sessionService()->session()->username, QStringLiteral("bob"));
    QCOMPARE(m_app->sessionService()->session()->password, QStringLiteral("hunter2"));
    QCOMPARE(m_app->sessionService()->session()->displayName, QString());
    // No new sign-in: only the catalogue lists were asked for.
    for (const QJsonValue entry : m_servers.xtream.requestLog())
        QVERIFY(!entry[QStringLiteral("params")][QStringLiteral("action")].toString().isEmpty());
    // Without this check the loop above would also pass on an empty log.
    QVERIFY(!m_servers.xtream.requestLog().isEmpty());

    // A row that is not there does nothing.
    m_app->setRoute(AppRoute::profiles);
    // With two rows, index 2 is one past the end. The route was put back to profiles so that an
    // unwanted switch to home would show.
    QCoro::waitFor(vm->useProfile(2));
    QCOMPARE(m_app->route(), AppRoute::profiles);
}

void ProfilesViewModelTest::addProfileGoesToSignIn()
{
    m_app->sessionService()->setProfiles({profile("http://a.example", "bob", "Bob", "Main")});
    for (AppRoute from : {AppRoute::profiles, AppRoute::home}) {
        // Each pass ends on login, so the starting route is set again. The saved list must keep
        // its one entry either way.
        m_app->setRoute(from);
        auto vm = makeScreen();
        vm->addProfileTapped();
        QCOMPARE(m_app->route(), AppRoute::login);
        QCOMPARE(m_app->sessionService()->profiles().size(), 1);
    }
}

void ProfilesViewModelTest::screenGoneWhileSwitching()
{
    // The route change of the flow destroys the screen before the load ends.
    QVERIFY(m_servers.xtream.addRule({{"action", "get_live_categories"}, {"delay", 0.3}, {"json", QJsonArray{}}}));
    m_app->sessionService()->setProfiles({profile(m_servers.serverAddress("m"), "alice", "Alice", "Home", "secret")});
    auto vm = makeScreen();
    // The handler destroys the view-model inside the route signal, while its useProfile() task is
    // still being awaited. A further route change would only reset an empty pointer.
    const auto dropScreen = connect(m_app.get(), &AppModel::routeChanged, this, [&vm] { vm.reset(); });

    QCoro::waitFor(vm->useProfile(0));

    // The handler refers to the local vm, while m_app outlives this function. Left connected, a
    // later route change would reach a variable that no longer exists.
    disconnect(dropScreen);
    // A null pointer proves that the screen really went away during the flow; the idle service
    // below shows that the flow still ran to its end.
    QVERIFY(!vm);
    QCOMPARE(m_app->route(), AppRoute::home);
    QVERIFY(!m_app->sessionService()->busy());
}

QTEST_GUILESS_MAIN(ProfilesViewModelTest)
#include "tst_profilesviewmodel.moc"
