/*
 * Drives AppModel through start-up, provider lookup, sign-in, profile changes, sign-out and
 * catalogue loads, and checks the route, lists, signals and stored records that result. The tests
 * share two local servers, started once for the whole run and reset with the stored state before
 * each test and each data row. A test usually writes storage and server rules first, then builds
 * an AppModel and runs one of its tasks to the end, because the model reads that state while the
 * task runs. Tests of overlapping work keep the task in a variable instead, wait until it is
 * part-way, change something, let the held answers go and only then wait for the end.
 */
#include "appmodel.h"
#include "credentialstore.h"
#include "demodata.h"
#include "endpoints.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace SessionStore;

namespace {

// Ids and category ids are JSON strings here, and the icon is empty, so no channel asks for an
// image.
QJsonObject channel(const QString &id, const QString &name, const QString &category)
{
    return {{"stream_id", id}, {"name", name}, {"category_id", category}, {"stream_icon", ""}};
}

// All movies carry the same "added" value, so a date cannot order them. The recent lists the tests
// expect, such as 23, 22, 20, therefore show how ties come out: the reverse of the catalogue
// order.
QJsonObject movie(const QString &id, const QString &name, const QString &category)
{
    return {{"stream_id", id}, {"name", name}, {"category_id", category}, {"added", "1700000000"},
            {"container_extension", "mkv"}};
}

// Series are keyed by "series_id", where channels and movies use "stream_id", so one builder could
// not serve all three kinds.
QJsonObject show(const QString &id, const QString &name, const QString &category)
{
    return {{"series_id", id}, {"name", name}, {"category_id", category}};
}

QJsonObject category(const QString &id, const QString &name)
{
    return {{"category_id", id}, {"category_name", name}};
}

// Two accounts and a small catalogue with adult entries of every kind.
QJsonObject catalogue()
{
    // Adult entries come in two sorts, and both must be covered: by title (11, 21, 31) and by the
    // name of the category (12 in "Adultos", 22 in "For adults"). Ids do not repeat across kinds,
    // so an item landing in the wrong list shows up in a comparison. The expiry date on bob exists
    // so that a test can tell whether his account was requested.
    return {
        {"users", QJsonArray{QJsonObject{{"username", "alice"}, {"password", "pw1"}},
                             QJsonObject{{"username", "bob"}, {"password", "pw2"},
                                         {"user_info", QJsonObject{{"exp_date", "1900000000"}}}}}},
        {"get_live_categories", QJsonArray{category("1", "Noticias"), category("2", "Adultos")}},
        {"get_live_streams", QJsonArray{channel("10", "La 1", "1"), channel("11", "XXX Music", "1"),
                                        channel("12", "Canal Plus", "2"), channel("13", "Sport", "9")}},
        {"get_vod_categories", QJsonArray{category("3", "Cine"), category("4", "For adults")}},
        {"get_vod_streams", QJsonArray{movie("20", "Heat", "3"), movie("21", "Adulthood", "3"),
                                       movie("22", "Quiet", "4"), movie("23", "Orphan", "77")}},
        {"get_series_categories", QJsonArray{category("5", "Drama")}},
        {"get_series", QJsonArray{show("30", "Dark", "5"), show("31", "Porn Valley", "5")}},
    };
}

// Makes the rule value for one provider code: the reply sits under "json", and a test files it
// under its code in "answers". An empty server gives an empty "hosts" array, not a host with an
// empty address, which is how the rows without servers are made.
QJsonObject branding(const QString &code, const QString &name, const QString &server, bool multiProfile)
{
    QJsonArray hosts;
    if (!server.isEmpty())
        hosts.append(QJsonObject{{"name", "Main"}, {"dns", server}});
    return {{"json", QJsonObject{{"success", 1}, {"name", name}, {"connection_code", code}, {"hosts", hosts},
                                 {"features", QJsonObject{{"multi_profile", multiProfile}}}}}};
}

// Works for any record type with an id() and keeps the order of the list, so comparing the result
// checks order and duplicates as well as membership.
template <typename T>
QStringList ids(const QList<T> &items)
{
    QStringList out;
    for (const T &item : items)
        out.append(item.id());
    return out;
}

// waitFor turns the event loop until the coroutine ends, so network answers and timers are served
// meanwhile. The task can be moved but not copied, hence the by-value parameter and the move.
void run(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace

// AppModel's flows against a real configuration service, a real Xtream server
// and the real preferences store and keyring of a sandboxed home.
class TestAppModelFlows : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Both servers outlive the single tests, so rules, answers and request logs would carry over
    // if init() did not reset them.
    KitServer m_config;
    KitServer m_xtream;

    // The form without a scheme, as handed to logInTask in place of typed text. Stored sessions
    // and profiles use url() instead.
    QString server() const { return m_xtream.hostPort(); }

    // The stored state of a signed-in provider as an earlier run leaves it.
    void storeAccount(const QString &user, const QString &pass, bool multiProfile = false)
    {
        // Writes to storage only, so it has to run before the model boots. Code 7777 is unknown to
        // the configuration service unless a test adds an answer for it, so a boot normally keeps
        // this branding as it is.
        ResellerBranding stored;
        stored.name = QStringLiteral("Tortuga");
        stored.connectionCode = QStringLiteral("7777");
        stored.multiProfile = multiProfile;
        saveJSON(stored, Keys::branding);
        // The account is not checked here: a wrong password would be stored just the same and only
        // show when a list is requested.
        XtreamSession session = TestRecords::session(m_xtream.url(), user, pass);
        saveJSON(session, Keys::session);
    }

    // Counts logged requests whose "action" parameter is not empty, which leaves out requests
    // without one. A full catalogue load adds six: categories and items for channels, movies and
    // series.
    int listRequests()
    {
        int count = 0;
        for (const auto &entry : m_xtream.requestLog()) {
            if (!entry.toObject()[QStringLiteral("params")].toObject()[QStringLiteral("action")].toString().isEmpty())
                ++count;
        }
        return count;
    }

private slots:
    // The sandbox comes first so that nothing touches the real home. The service address can be
    // exported only once the server runs and has a URL, and it must be in the environment before a
    // model makes its first lookup.
    void initTestCase()
    {
        StorageSandbox::enter();
        QVERIFY(m_xtream.startXtream(catalogue(), m_dir.path()));
        QVERIFY(m_config.start(QStringLiteral("config_server.py")));
        qputenv("ZLV_CONFIG_BASE", m_config.url().toUtf8());
    }

    // Runs before each test function and again before each data row, so rows cannot lean on one
    // another. The language key is removed on its own so that no test inherits the language of the
    // one before.
    void init()
    {
        SessionStore::clearAll();
        Preferences::store().remove(Keys::lang);
        // A value left here would turn the next boot into a screenshot run that ignores the stored
        // account.
        qunsetenv("ZLV_SHOT");
        QVERIFY(m_config.reset());
        // With an empty answer table every provider code is unknown, which is the starting point
        // the tests build on.
        QVERIFY(m_config.set({{"answers", QJsonObject{}}}));
        // Also drops the rules of the last test and lets go of requests it still held.
        QVERIFY(m_xtream.reset());
    }

    void cleanupTestCase()
    {
        CredentialStore::instance().flush();
    }

    // ---- start-up ----

    void bootRoutes_data()
    {
        // The rows separate the inputs of the start route. A session alone is enough for home.
        // Without one, the profile picker needs both a multi-profile provider and at least one
        // saved profile: the second row has both, and the third and fourth each lack one and end
        // at login.
        QTest::addColumn<bool>("withBranding");
        QTest::addColumn<bool>("multiProfile");
        QTest::addColumn<bool>("withProfiles");
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<int>("route");
        QTest::newRow("session without branding loads home") << false << false << false << true << int(AppRoute::home);
        QTest::newRow("multi-profile provider with profiles") << true << true << true << false << int(AppRoute::profiles);
        QTest::newRow("multi-profile provider without profiles") << true << true << false << false << int(AppRoute::login);
        QTest::newRow("single-profile provider with profiles") << true << false << true << false << int(AppRoute::login);
        QTest::newRow("nothing stored") << false << false << false << false << int(AppRoute::login);
    }

    // Lays down the pieces of stored state a row asks for, boots once and checks the route
    // together with what was restored.
    void bootRoutes()
    {
        QFETCH(bool, withBranding);
        QFETCH(bool, multiProfile);
        QFETCH(bool, withProfiles);
        QFETCH(bool, withSession);
        QFETCH(int, route);
        if (withBranding) {
            ResellerBranding stored;
            stored.connectionCode = QStringLiteral("7777"); // unknown to the service: kept
            stored.multiProfile = multiProfile;
            saveJSON(stored, Keys::branding);
        }
        // Built even when the row stores no session, because the profile is made from the same
        // account.
        XtreamSession account = TestRecords::session(m_xtream.url(), QStringLiteral("alice"), QStringLiteral("pw1"));
        if (withSession)
            saveJSON(account, Keys::session);
        if (withProfiles)
            SessionStore::upsertProfile(account, QStringLiteral("Main"));

        // Built after the writes above, so that the boot finds them.
        AppModel model;
        run(model.bootTask());
        QCOMPARE(int(model.route()), route);
        // The lookup of 7777 fails in the rows with branding, yet the branding must still be
        // there, and without any error text.
        QCOMPARE(model.sessionService()->branding().has_value(), withBranding);
        // Four is the full channel list, since no lock is set. Without a session no load takes
        // place and the list stays empty.
        QCOMPARE(model.catalogService()->live().size(), withSession ? 4 : 0);
        QVERIFY(!model.sessionService()->busy());
        QVERIFY(model.sessionService()->errorText().isEmpty());
        if (withSession) // the password came back from the keyring
            QCOMPARE(model.sessionService()->session()->password, QStringLiteral("pw1"));
    }

    // The stored name is "Tortuga" and the service answers "Tortuga HD" for the same code. The new
    // name must reach both the model and storage, or the next start would show the old one again.
    // The answer also turns multi-profile on, which must not pull a signed-in user away from home.
    void bootRefreshesStoredProvider()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        QVERIFY(m_config.set({{"answers", QJsonObject{{"7777", branding("7777", "Tortuga HD", server(), true)}}}}));
        AppModel model;
        // Attached before the boot so that a short stop at another route would be counted.
        QSignalSpy routes(&model, &AppModel::routeChanged);
        run(model.bootTask());
        QCOMPARE(model.sessionService()->branding()->name, QStringLiteral("Tortuga HD"));
        QCOMPARE(loadJSON<ResellerBranding>(Keys::branding)->name, QStringLiteral("Tortuga HD"));
        QCOMPARE(routes.count(), 1); // splash until the answer, then home
        QCOMPARE(model.route(), AppRoute::home);
    }

    // The rule names no condition, so the service answers 500 to the lookup. A failed refresh is
    // silent: the stored name stays, no error is shown and the session still leads home.
    void bootKeepsBrandingWhenRefreshFails()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        QVERIFY(m_config.addRule({{"status", 500}, {"body", "down"}}));
        AppModel model;
        run(model.bootTask());
        QCOMPARE(model.sessionService()->branding()->name, QStringLiteral("Tortuga"));
        QVERIFY(model.sessionService()->errorText().isEmpty());
        QCOMPARE(model.route(), AppRoute::home);
    }

    // A provider stored without a connection code has nothing to look up, so the request log must
    // stay empty. With no session stored either, the boot ends at login.
    void bootSkipsRefreshWithoutCode()
    {
        ResellerBranding stored;
        stored.name = QStringLiteral("Local");
        saveJSON(stored, Keys::branding);
        AppModel model;
        run(model.bootTask());
        QVERIFY(m_config.requestLog().isEmpty());
        QCOMPARE(model.route(), AppRoute::login);
    }

    // A session that cannot be decoded counts as no session: the route is login and no list is
    // requested. The record itself stays in storage, so a failed read does not destroy it.
    void bootWithUndecodableSession()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        // Replaces the good record just saved. The text is valid JSON, but "server" is a number
        // where the session holds text, so it is the decoding that fails and not the parsing.
        Preferences::store().setValue(Keys::session, QByteArray("{\"server\":1}"));
        AppModel model;
        run(model.bootTask());
        QCOMPARE(model.route(), AppRoute::login);
        QCOMPARE(listRequests(), 0);
        QVERIFY(Preferences::store().contains(Keys::session)); // nothing removed
    }

    // Only "login" changes the route. "home" opens no further page, while other text, known or
    // not, is passed on in shotPush for the user interface to interpret.
    void screenshotMode_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("shotPush");
        QTest::newRow("movies") << "movies" << int(AppRoute::home) << "movies";
        QTest::newRow("unknown text handed on") << "bogus" << int(AppRoute::home) << "bogus";
        QTest::newRow("home") << "home" << int(AppRoute::home) << "";
        QTest::newRow("login") << "login" << int(AppRoute::login) << "";
    }

    // Stores a real multi-profile account first, so that the checks prove it is left aside: the
    // session is the demo one, no profile is restored and neither server gets a lookup or a list
    // request.
    void screenshotMode()
    {
        QFETCH(QString, target);
        QFETCH(int, route);
        QFETCH(QString, shotPush);
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"), true);
        qputenv("ZLV_SHOT", target.toUtf8());
        AppModel model;
        run(model.bootTask());
        // Unset before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave the variable set.
        qunsetenv("ZLV_SHOT");

        QCOMPARE(int(model.route()), route);
        // An unset value and an empty one both compare equal to "" here, so the rows do not tell
        // them apart.
        QCOMPARE(model.shotPush().value_or(QString()), shotPush);
        QVERIFY(model.sessionService()->isDemo());
        QCOMPARE(Preferences::store().value(Keys::lang).toString(), QStringLiteral("es"));
        // The draft is what fills the sign-in form, so the demo code and password have to be in
        // storage for the login target too.
        const auto draft = loadJSON<Draft>(Keys::draft);
        QVERIFY(draft);
        QCOMPARE(draft->code, Endpoints::demoCode());
        QCOMPARE(draft->pass, Endpoints::demoCredential());
        QVERIFY(model.sessionService()->profiles().isEmpty()); // nothing restored
        QVERIFY(m_config.requestLog().isEmpty());
        QCOMPARE(listRequests(), 0); // the demo catalogue needs no request
        const bool home = model.route() == AppRoute::home;
        // For "login" this means that the account stored at the top is gone from storage. For the
        // home targets a session must be stored.
        QCOMPARE(loadJSON<XtreamSession>(Keys::session).has_value(), home);
        QCOMPARE(model.catalogService()->movies().isEmpty(), !home);
    }

    // ---- provider lookup ----

    void activateProvider_data()
    {
        // Each row gives the typed text, what the service knows, the branding name that must
        // result ("demo" stands for the built-in demo branding) and the error text.
        const QString demo = Endpoints::demoCode();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QJsonObject>("answers");
        QTest::addColumn<QString>("brandingName"); // "" when none
        QTest::addColumn<QString>("error");        // in English
        const QJsonObject none;
        const QString invalid = QStringLiteral("Invalid reseller code");
        // The lookup fails, but the demo code works without the service. Ordinary and non-breaking
        // spaces around the typed code are ignored.
        QTest::newRow("demo code with spaces, failing lookup")
            << QStringLiteral("  %1\u00A0").arg(demo) << none << "demo" << "";
        // A line break is not dropped like the spaces above, so the text does not match the demo
        // code and ends as an invalid code.
        QTest::newRow("demo code with a line break, failing lookup")
            << QStringLiteral("%1\n").arg(demo) << none << "" << invalid;
        // An answer from the service wins over the built-in demo branding, although the provider
        // still counts as the demo.
        QTest::newRow("demo code known to the service")
            << demo << QJsonObject{{demo, branding(demo, "Served", "http://tv.example", false)}} << "Served" << "";
        // An answer without servers is of no use for signing in, so the demo code falls back to
        // the built-in branding and shows no error.
        QTest::newRow("demo code answered without servers")
            << demo << QJsonObject{{demo, branding(demo, "Bare", "", false)}} << "demo" << "";
        // Another code has no built-in branding to fall back on. The answered branding is kept and
        // the error is shown with it, so this row expects both a name and a message.
        QTest::newRow("code answered without servers")
            << "5555" << QJsonObject{{"5555", branding("5555", "Bare", "", false)}} << "Bare"
            << "This reseller has no servers configured.";
        QTest::newRow("unknown code") << "9999" << none << "" << invalid;
    }

    // Runs one lookup and checks the model and storage together, since a branding must be present
    // in both or in neither.
    void activateProvider()
    {
        QFETCH(QString, typed);
        QFETCH(QJsonObject, answers);
        QFETCH(QString, brandingName);
        QFETCH(QString, error);
        // Error texts are translated, so the language is fixed before they are compared.
        SessionStore::setLanguage(QStringLiteral("en"));
        QVERIFY(m_config.set({{"answers", answers}}));
        AppModel model;
        // A stale message must be gone afterwards: the rows that succeed expect an empty text, not
        // "old".
        model.sessionService()->setErrorText(QStringLiteral("old"));
        QSignalSpy busy(model.sessionService(), &SessionService::busyChanged);
        run(model.sessionService()->activateProviderTask(typed));

        // One change when the lookup starts and one when it ends, on failure as well as on
        // success.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!model.sessionService()->busy());
        QCOMPARE(model.sessionService()->errorText(), error);
        if (brandingName.isEmpty()) {
            QVERIFY(!model.sessionService()->branding());
            QVERIFY(!loadJSON<ResellerBranding>(Keys::branding));
            return;
        }
        // Maps the marker of the table to the real name of the demo branding, so the table does
        // not repeat that name.
        const QString expected = brandingName == u"demo" ? demoBranding().name : brandingName;
        QCOMPARE(model.sessionService()->branding()->name, expected);
        QCOMPARE(loadJSON<ResellerBranding>(Keys::branding)->name, expected);
        // The provider is the demo one if the built-in branding was used or if the typed code is
        // the demo code. The second part covers the "Served" row, whose name alone would not show
        // it.
        QCOMPARE(model.sessionService()->isDemo(), brandingName == u"demo" || typed.trimmed() == Endpoints::demoCode());
    }

    // ---- sign-in ----

    void logInMultiProfile()
    {
        // The provider is activated first because its multi-profile feature decides whether the
        // sign-in saves a profile. Compare logInSingleProfileLeavesProfiles, which differs in that
        // flag and expects none.
        QVERIFY(m_config.set({{"answers", QJsonObject{{"4321", branding("4321", "Tortuga", server(), true)}}}}));
        AppModel model;
        run(model.sessionService()->activateProviderTask(QStringLiteral("4321")));
        // The spies are attached after the lookup, so its own two busy changes do not enter the
        // counts below.
        QSignalSpy busy(model.sessionService(), &SessionService::busyChanged);
        QSignalSpy status(model.catalogService(), &CatalogService::statusTextChanged);
        // The space and the tab around the name must be gone from the session, which is compared
        // with "alice".
        run(model.logInTask(QStringLiteral("Main"), server(), QStringLiteral(" alice\t"), QStringLiteral("pw1")));

        QVERIFY(model.sessionService()->errorText().isEmpty());
        QCOMPARE(model.route(), AppRoute::home);
        QCOMPARE(model.sessionService()->session()->username, QStringLiteral("alice"));
        QCOMPARE(ids(model.catalogService()->live()), (QStringList{"10", "11", "12", "13"}));
        QCOMPARE(model.catalogService()->movies().size(), 4);
        QCOMPARE(model.catalogService()->series().size(), 2);
        // true (sign-in), true and false (visible load), false once more
        QCOMPARE(busy.count(), 4);
        QVERIFY(!model.sessionService()->busy());
        // The visible load sets the status text once and clears it once.
        QCOMPARE(status.count(), 2);
        QVERIFY(model.catalogService()->statusText().isEmpty());
        QCOMPARE(model.sessionService()->profiles().size(), 1);
        QCOMPARE(model.sessionService()->profiles().first().hostName, QStringLiteral("Main"));

        // What the next start reads back: passwords from the keyring.
        QCOMPARE(loadJSON<XtreamSession>(Keys::session)->password, QStringLiteral("pw1"));
        QCOMPARE(loadJSON<QList<SavedProfile>>(Keys::profiles)->first().password, QStringLiteral("pw1"));
    }

    // Boots a working account, then fails to sign in twice in two ways: refused by the server, and
    // unable to reach one. The old session has to survive in the model and in storage, so that a
    // typing mistake does not sign the user out.
    void logInFailureKeepsOlderSession()
    {
        SessionStore::setLanguage(QStringLiteral("en"));
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        AppModel model;
        run(model.bootTask());
        run(model.logInTask(QStringLiteral("Main"), server(), QStringLiteral("alice"), QStringLiteral("wrong")));
        QCOMPARE(model.sessionService()->errorText(), QStringLiteral("Incorrect username or password."));
        QVERIFY(!model.sessionService()->busy());
        QCOMPARE(model.sessionService()->session()->password, QStringLiteral("pw1"));
        QCOMPARE(loadJSON<XtreamSession>(Keys::session)->password, QStringLiteral("pw1"));
        QCOMPARE(model.route(), AppRoute::home);

        // Nothing is expected to listen on port 1 of the local machine, so the connection itself
        // fails. That must give its own message, not the one about a wrong password.
        run(model.logInTask(QStringLiteral("Main"), QStringLiteral("127.0.0.1:1"), QStringLiteral("alice"),
                            QStringLiteral("pw1")));
        QCOMPARE(model.sessionService()->errorText(), QStringLiteral("Could not connect. Check the server."));
    }

    // The same sign-in as the multi-profile test with the feature off. The profile list must not
    // even be announced as changed, and its key must be absent from storage rather than hold an
    // empty list.
    void logInSingleProfileLeavesProfiles()
    {
        QVERIFY(m_config.set({{"answers", QJsonObject{{"4321", branding("4321", "Tortuga", server(), false)}}}}));
        AppModel model;
        run(model.sessionService()->activateProviderTask(QStringLiteral("4321")));
        QSignalSpy profiles(model.sessionService(), &SessionService::profilesChanged);
        run(model.logInTask(QStringLiteral("Main"), server(), QStringLiteral("alice"), QStringLiteral("pw1")));
        QCOMPARE(model.route(), AppRoute::home);
        QCOMPARE(profiles.count(), 0);
        QVERIFY(!Preferences::store().contains(Keys::profiles));
    }

    // The "request" column tells whether the attempt should reach the Xtream server. The user name
    // matches the demo account regardless of capitals and outer spaces. The password must match
    // exactly, so in capitals it is sent to the server like any other attempt and refused.
    void demoSignIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("request");
        const QString cred = Endpoints::demoCredential();
        QTest::newRow("capitals and spaces in the name") << QStringLiteral(" %1 ").arg(cred.toUpper()) << cred << false;
        QTest::newRow("password in capitals") << cred << cred.toUpper() << true;
    }

    void demoSignIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(bool, request);
        SessionStore::setLanguage(QStringLiteral("en"));
        AppModel model;
        // Makes the provider the demo one without a lookup, which is what allows the local
        // sign-in.
        model.sessionService()->applyDemoBranding();
        run(model.logInTask(QStringLiteral("Demo"), server(), user, pass));
        // Looks at the whole log and not at listRequests(), because a sign-in check without an
        // action has to count as well.
        QCOMPARE(m_xtream.requestLog().size() > 0, request);
        if (request) {
            QCOMPARE(model.sessionService()->errorText(), QStringLiteral("Incorrect username or password."));
            QVERIFY(!model.sessionService()->session());
            return;
        }
        // The local server address was passed in, but a demo session must carry the demo server
        // instead.
        QCOMPARE(model.sessionService()->session()->server, Endpoints::demoServer());
        QCOMPARE(model.sessionService()->session()->status, QStringLiteral("Active"));
        QCOMPARE(model.route(), AppRoute::home);
        QVERIFY(!model.catalogService()->movies().isEmpty());
    }

    // ---- profiles, sign-out, reset ----

    void useProfileSwitchesAccount()
    {
        AppModel model;
        // The display name is left empty on purpose for the check below: it must stay empty in the
        // session and not be filled from the user name or the host name.
        SavedProfile bob{QStringLiteral("x|bob"), QString(), m_xtream.url(), QStringLiteral("Main"),
                         QStringLiteral("bob"), QStringLiteral("pw2"), 1};
        // Unlike a provider lookup, switching profile leaves an earlier message in place.
        model.sessionService()->setErrorText(QStringLiteral("kept"));
        run(model.useProfileTask(bob));
        QCOMPARE(model.sessionService()->session()->username, QStringLiteral("bob"));
        QVERIFY(model.sessionService()->session()->displayName.isEmpty());
        QVERIFY(model.sessionService()->session()->expDate.isEmpty()); // no request checks the account
        QCOMPARE(model.route(), AppRoute::home);
        QCOMPARE(model.catalogService()->live().size(), 4);
        QCOMPARE(model.sessionService()->errorText(), QStringLiteral("kept"));
        QCOMPARE(loadJSON<XtreamSession>(Keys::session)->password, QStringLiteral("pw2"));
    }

    // Follows one stored account through both steps. Signing out drops the session and the items
    // but keeps provider and profiles. Resetting the provider then drops those too, along with
    // favourites and the parental lock, while the chosen language stays.
    void logOutAndReset()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"), true);
        // Reading the session back is valid because storeAccount has just written it. It gives the
        // profile the same account, password included.
        XtreamSession account = *loadJSON<XtreamSession>(Keys::session);
        SessionStore::upsertProfile(account, QStringLiteral("Main"));
        SessionStore::toggleFavorite(QStringLiteral("10"));
        SessionStore::setLanguage(QStringLiteral("de"));
        SessionStore::enableParental(QStringLiteral("1234"));
        AppModel model;
        run(model.bootTask());
        QCOMPARE(model.catalogService()->favorites(), QSet<QString>{QStringLiteral("10")});

        model.logOut();
        // The picker and not login, because the provider is multi-profile and one profile is still
        // saved.
        QCOMPARE(model.route(), AppRoute::profiles);
        QVERIFY(!model.sessionService()->session());
        QVERIFY(!Preferences::store().contains(Keys::session));
        QVERIFY(model.catalogService()->live().isEmpty() && model.catalogService()->movies().isEmpty() &&
                model.catalogService()->series().isEmpty());
        QVERIFY(!model.catalogService()->liveCats().isEmpty()); // categories stay until the next load
        QVERIFY(model.sessionService()->branding());

        model.resetProvider();
        QCOMPARE(model.route(), AppRoute::login);
        QVERIFY(!model.sessionService()->branding() && model.sessionService()->profiles().isEmpty() &&
                model.catalogService()->favorites().isEmpty());
        QVERIFY(!SessionStore::isParentalEnabled());
        QVERIFY(!Preferences::store().contains(Keys::profiles));
        QCOMPARE(SessionStore::language(), QStringLiteral("de"));
    }

    // ---- catalogue load ----

    void parentalFilter_data()
    {
        // With the lock on, 11, 21 and 31 go by title and 12 and 22 by category name, and the
        // adult categories 2 and 4 leave the category lists as well. Only 10, 20 and 30 remain.
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QStringList>("liveCats");
        QTest::addColumn<QStringList>("movies");
        QTest::addColumn<QStringList>("vodCats");
        QTest::addColumn<QStringList>("series");
        QTest::newRow("lock off") << false << QStringList{"10", "11", "12", "13"} << QStringList{"1", "2"}
                                  << QStringList{"20", "21", "22", "23"} << QStringList{"3", "4"}
                                  << QStringList{"30", "31"};
        // Channel 13 and movie 23 name categories the lists do not hold: unknown, so hidden.
        QTest::newRow("lock engaged") << true << QStringList{"10"} << QStringList{"1"}
                                      << QStringList{"20"} << QStringList{"3"} << QStringList{"30"};
    }

    // Loads through a boot and compares the final lists, but also watches every reset on the way
    // there.
    void parentalFilter()
    {
        QFETCH(bool, locked);
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        if (locked)
            SessionStore::enableParental(QStringLiteral("1234"));
        AppModel model;
        // Checks during the load that the channel model keeps the rules of Qt's item models, such
        // as properly paired reset signals.
        QAbstractItemModelTester tester(model.catalogService()->liveModel());
        // Every list is published once per load, already filtered: a view bound
        // to it never shows an adult title, not even for a moment.
        QList<QSignalSpy *> resets;
        for (RecordListModel *list : {model.catalogService()->liveCatsModel(), model.catalogService()->liveModel(),
                                      model.catalogService()->vodCatsModel(), model.catalogService()->moviesModel(),
                                      model.catalogService()->seriesCatsModel(), model.catalogService()->seriesModel()})
            resets.append(new QSignalSpy(list, &QAbstractItemModel::modelReset));
        QStringList liveSeen;
        // Records the ids at the moment of each reset. With the lock on, a first publication of
        // "10,11,12,13" followed by a filtered one would end in the right list and still be caught
        // here.
        connect(model.catalogService()->liveModel(), &QAbstractItemModel::modelReset, this,
                [&] { liveSeen.append(ids(model.catalogService()->live()).join(u',')); });
        run(model.bootTask());
        // Exactly one reset also rules out an extra one that empties a list before it is filled.
        for (QSignalSpy *spy : std::as_const(resets))
            QCOMPARE(spy->count(), 1);
        qDeleteAll(resets);
        QFETCH(QStringList, live);
        QFETCH(QStringList, liveCats);
        QFETCH(QStringList, movies);
        QFETCH(QStringList, vodCats);
        QFETCH(QStringList, series);
        QCOMPARE(ids(model.catalogService()->live()), live);
        QCOMPARE(ids(model.catalogService()->liveCats()), liveCats);
        QCOMPARE(ids(model.catalogService()->movies()), movies);
        QCOMPARE(ids(model.catalogService()->vodCats()), vodCats);
        QCOMPARE(ids(model.catalogService()->series()), series);
        QCOMPARE(liveSeen, QStringList{live.join(u',')});
    }

    // The lock is read when a load starts: engaged half-way, it changes nothing
    // until the next load, so one load never shows half-filtered lists.
    void lockReadWhenTheLoadStarts()
    {
        // Sequence: the load starts unlocked, its item lists are held, the lock is engaged, then
        // the lists are released.
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        const QJsonObject data = catalogue();
        // The lists of items are held until the lock is engaged.
        for (const char *action : {"get_live_streams", "get_vod_streams", "get_series"})
            QVERIFY(m_xtream.addRule({{"action", action}, {"times", 1}, {"hold", "lists"}, {"json", data[action]}}));
        AppModel model;
        // The session is set by hand instead of by a boot, so that the load started below is the
        // one under test and its task stays in the test's hands.
        model.sessionService()->setSession(*loadJSON<XtreamSession>(Keys::session));
        QSignalSpy categoriesShown(model.catalogService(), &CatalogService::liveCatsChanged);
        auto load = model.catalogService()->loadAllTask(true);
        // Once the channel categories are out, the load is past the point where it read the lock,
        // so engaging the lock now comes too late for it.
        QTRY_COMPARE_WITH_TIMEOUT(categoriesShown.count(), 1, 5000);
        SessionStore::enableParental(QStringLiteral("1234"));
        // What this load assigns: the reload that the engaged lock starts when
        // it ends filters the lists afterwards.
        CatalogService *catalog = model.catalogService();
        QStringList liveSeen, moviesSeen, seriesCatsSeen;
        // Attached before the release so that the first assignment of each list is recorded. Later
        // entries may come from the reload.
        connect(catalog, &CatalogService::liveChanged, this, [&] { liveSeen.append(ids(catalog->live()).join(u',')); });
        connect(catalog, &CatalogService::moviesChanged, this,
                [&] { moviesSeen.append(ids(catalog->movies()).join(u',')); });
        connect(catalog, &CatalogService::seriesCatsChanged, this,
                [&] { seriesCatsSeen.append(ids(catalog->seriesCats()).join(u',')); });
        QVERIFY(m_xtream.release(QStringLiteral("lists")));
        QCoro::waitFor(std::move(load));
        // value(0) is the first assignment, and it is an empty string if there was none, so a
        // missing signal fails the comparison instead of reading past the end.
        QCOMPARE(liveSeen.value(0), QStringLiteral("10,11,12,13"));
        QCOMPARE(moviesSeen.value(0), QStringLiteral("20,21,22,23"));
        QCOMPARE(seriesCatsSeen.value(0), QStringLiteral("5"));
        // A load that starts after the lock was engaged filters: "10,11,12,13" becomes "10".
        run(model.catalogService()->loadAllTask(true));
        QCOMPARE(ids(model.catalogService()->live()), QStringList{"10"});
        QCOMPARE(ids(model.catalogService()->series()), QStringList{"30"});
    }

    // The lock is enabled but its unlock window is open, so the boot loads all four channels.
    void unlockWindowShowsEverything()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        SessionStore::enableParental(QStringLiteral("1234"));
        // The end of the window is in seconds since the epoch, here half an hour ahead, far beyond
        // the length of the test.
        SessionStore::setParentalUntil(QDateTime::currentSecsSinceEpoch() + 1800);
        AppModel model;
        run(model.bootTask());
        QCOMPARE(model.catalogService()->live().size(), 4);
        // The recent list leaves adult items out whatever the lock says.
        QCOMPARE(ids(model.catalogService()->recentMovies(10)), (QStringList{"23", "20"}));
    }

    void lockedWithUnreadableCategories_data()
    {
        // Each row breaks one category list and names what every view may still show. Under the
        // lock the damage stays within its kind: without channel categories the channels go, while
        // movies, series and the recent list are the usual filtered ones.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QStringList>("movies");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("recentMovies");
        const QStringList shownLive{"10"};
        const QStringList shownMovies{"20"};
        const QJsonObject serverError{{"status", 500}, {"body", "oops"}};
        const QJsonObject htmlPage{{"content_type", "text/html"}, {"body", "<html><body>Maintenance</body></html>"}};
        // No test releases a hold of this name, so the request can end only by the client's idle
        // limit.
        const QJsonObject noAnswer{{"hold", "never"}}; // let go by the next case's reset
        // A valid but empty answer. Under the lock it is treated like a failed one, since it names
        // no category that could be checked.
        const QJsonObject noCategories{{"json", QJsonArray{}}};
        QTest::newRow("live categories 500") << "get_live_categories" << serverError << true << QStringList{}
                                             << shownMovies << QStringList{"30"} << QStringList{"20"};
        QTest::newRow("movie categories an HTML page") << "get_vod_categories" << htmlPage << true << shownLive
                                                       << QStringList{} << QStringList{"30"} << QStringList{};
        QTest::newRow("movie categories time out") << "get_vod_categories" << noAnswer << true << shownLive
                                                   << QStringList{} << QStringList{"30"} << QStringList{};
        QTest::newRow("series categories empty") << "get_series_categories" << noCategories << true << shownLive
                                                 << shownMovies << QStringList{} << QStringList{"20"};
        // Lock off: failing category lists hide nothing.
        QTest::newRow("lock off, movie categories 500")
            << "get_vod_categories" << serverError << false << QStringList{"10", "11", "12", "13"}
            << QStringList{"20", "21", "22", "23"} << QStringList{"30", "31"} << QStringList{"23", "22", "20"};
    }

    // With the lock engaged, a kind whose category list could not be read shows
    // nothing rather than everything: no view, the recent rows included, gets an
    // item whose category is not known to be clean.
    void lockedWithUnreadableCategories()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, fault);
        QFETCH(bool, locked);
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        if (locked)
            SessionStore::enableParental(QStringLiteral("1234"));
        QJsonObject rule = fault;
        rule["action"] = action;
        QVERIFY(m_xtream.addRule(rule));
        // The limits belong to the shared client of the whole process, so they are saved here and
        // put back right after the boot, before a comparison can return early.
        const IptvHTTP::Limits before = IptvHTTP::shared().limits();
        IptvHTTP::Limits quick = before;
        // Makes the row without an answer give up after 800 ms of silence instead of the usual
        // limit.
        quick.providerIdle = std::chrono::milliseconds(800);
        IptvHTTP::shared().setLimits(quick);
        AppModel model;
        run(model.bootTask());
        IptvHTTP::shared().setLimits(before);

        QFETCH(QStringList, live);
        QFETCH(QStringList, movies);
        QFETCH(QStringList, series);
        QFETCH(QStringList, recentMovies);
        QCOMPARE(ids(model.catalogService()->live()), live);
        QCOMPARE(ids(model.catalogService()->movies()), movies);
        QCOMPARE(ids(model.catalogService()->series()), series);
        QCOMPARE(ids(model.catalogService()->recentMovies(10)), recentMovies);
        // A failed category list shortens the views but raises no error message.
        QVERIFY(model.sessionService()->errorText().isEmpty());
    }

    // The unlock window ends while the app runs: the lists are filtered again
    // by one silent reload, without any load asked for.
    void lockComesBackWhenTheWindowEnds()
    {
        // Uses a long window first, so that the unfiltered lists can be inspected at leisure, and
        // shortens it just before the load is allowed to end.
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        SessionStore::enableParental(QStringLiteral("1234"));
        // Open for as long as the first load is looked at; its series list,
        // held, keeps the load from ending until then.
        const auto inSeconds = [](double seconds) {
            // Keeps the fraction of a second, so the window lasts the full time asked for:
            // 1700000000500 ms plus 1 gives 1700000001.5. Whole seconds could cut almost all of a
            // one-second window away.
            return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + seconds;
        };
        SessionStore::setParentalUntil(inSeconds(600));
        // "times" limits the hold to the first load, so the series request of the later reload is
        // answered at once.
        QVERIFY(m_xtream.addRule({{"action", "get_series"}, {"times", 1}, {"hold", "first"}, {"pass", true}}));
        AppModel model;
        auto boot = model.bootTask();
        // The series list is published last, so movies and channels are complete while the load is
        // still waiting for it.
        QTRY_COMPARE_WITH_TIMEOUT(ids(model.catalogService()->movies()), (QStringList{"20", "21", "22", "23"}), 15000);
        QCOMPARE(ids(model.catalogService()->live()), (QStringList{"10", "11", "12", "13"}));
        // All six requests of the first load are out, which makes this the base for the count at
        // the end.
        QCOMPARE(listRequests(), 6);
        // Now it ends a moment after the load, which looks at the window as it ends.
        SessionStore::setParentalUntil(inSeconds(1));
        QVERIFY(m_xtream.release(QStringLiteral("first")));
        QCoro::waitFor(std::move(boot));

        // Nothing in the test starts a load from here on. Waiting turns the event loop, so the end
        // of the window can take effect.
        QTRY_COMPARE_WITH_TIMEOUT(ids(model.catalogService()->live()), QStringList{"10"}, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(ids(model.catalogService()->series()), QStringList{"30"}, 15000);
        QCOMPARE(ids(model.catalogService()->movies()), QStringList{"20"});
        QCOMPARE(ids(model.catalogService()->liveCats()), QStringList{"1"});
        // Filtered before the reload's answers: its requests may still be on their way.
        QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 12, 15000);
        QVERIFY(!model.sessionService()->busy());
    }

    // One list of items fails. Its own view is empty, but its categories and the other two kinds
    // are complete, and no error text is set for the session.
    void failingListLeavesOthers()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        QVERIFY(m_xtream.addRule({{"action", "get_vod_streams"}, {"status", 500}, {"body", "oops"}}));
        AppModel model;
        run(model.bootTask());
        QVERIFY(model.catalogService()->movies().isEmpty());
        QCOMPARE(model.catalogService()->live().size(), 4);
        QCOMPARE(model.catalogService()->liveCats().size(), 2);
        QCOMPARE(model.catalogService()->vodCats().size(), 2);
        QCOMPARE(model.catalogService()->seriesCats().size(), 1);
        QCOMPARE(model.catalogService()->series().size(), 2);
        QVERIFY(model.sessionService()->errorText().isEmpty());
    }

    // Checks two things at once: lists are published in a fixed order whatever order they arrive
    // in, and the requests run side by side.
    void listsAssignedInFixedOrder()
    {
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        // Every list is slow and the first one slowest: the six requests overlap,
        // and the lists that arrive early wait for the first one.
        const QJsonObject data = catalogue();
        // The first list takes 1.0 s and the other five 0.5 s, so publishing on arrival would put
        // "liveCats" last.
        for (const char *action : {"get_live_categories", "get_live_streams", "get_vod_categories",
                                   "get_vod_streams", "get_series_categories", "get_series"}) {
            const double delay = QByteArray(action) == "get_live_categories" ? 1.0 : 0.5;
            QVERIFY(m_xtream.addRule({{"action", action}, {"delay", delay}, {"json", data[action]}}));
        }
        AppModel model;
        QStringList order;
        // The first pair is spelled out so that the element type can be deduced. The six signals
        // have the same signature, so their member pointers fit in one list.
        for (auto [signal, name] : {std::pair{&CatalogService::liveCatsChanged, "liveCats"},
                                    {&CatalogService::liveChanged, "live"},
                                    {&CatalogService::vodCatsChanged, "vodCats"},
                                    {&CatalogService::moviesChanged, "movies"},
                                    {&CatalogService::seriesCatsChanged, "seriesCats"},
                                    {&CatalogService::seriesChanged, "series"}})
            connect(model.catalogService(), signal, this, [&order, name] { order.append(QString::fromLatin1(name)); });
        // Overlapping requests take about as long as the slowest one, 1 s. The limit of 2500 ms
        // leaves room for a slow machine and is still below the time the requests would need in
        // sequence.
        QElapsedTimer clock;
        clock.start();
        run(model.bootTask());
        // Also proves that each signal came once during the boot, since a repeat would lengthen
        // the list.
        QCOMPARE(order, (QStringList{"liveCats", "live", "vodCats", "movies", "seriesCats", "series"}));
        QCOMPARE(model.catalogService()->movies().size(), 4);
        // One after another they would take 3.5 s.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    }

    // The argument of loadAllTask chooses a silent load (true) or a visible one (false). The boot
    // comes first, so the counts start from an idle, loaded model.
    void silentAndVisibleLoads()
    {
        SessionStore::setLanguage(QStringLiteral("en"));
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        AppModel model;
        run(model.bootTask());
        QSignalSpy busy(model.sessionService(), &SessionService::busyChanged);
        QSignalSpy status(model.catalogService(), &CatalogService::statusTextChanged);
        run(model.catalogService()->loadAllTask(true));
        // Busy is false both before and after, so the signal is sent even when the value does not
        // change. Code that counts these signals has to allow for that.
        QCOMPARE(busy.count(), 1); // only cleared at the end
        QVERIFY(!model.sessionService()->busy());
        QCOMPARE(status.count(), 1);

        busy.clear();
        bool sawLoading = false;
        // The text is empty again when the load ends, so it has to be caught while the signal is
        // being delivered.
        connect(model.catalogService(), &CatalogService::statusTextChanged, this,
                [&] { sawLoading |= model.catalogService()->statusText() == QStringLiteral("Loading…"); });
        run(reloadCatalog(model.catalogService()));
        QCOMPARE(busy.count(), 2);
        QVERIFY(sawLoading);
        QVERIFY(model.catalogService()->statusText().isEmpty());

        model.logOut();
        // Clears the count after the sign-out, so that it covers just the load without a session.
        busy.clear();
        run(model.catalogService()->loadAllTask(false)); // no session: nothing at all
        QCOMPARE(busy.count(), 0);
    }

    void overlappingLoadsOfOneAccount_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("lock off") << false;
        QTest::newRow("lock engaged") << true;
    }

    // The silent reload after a lock change and a refresh overlap: the older
    // load's lists, late or not, never land over the newer load's.
    void overlappingLoadsOfOneAccount()
    {
        // The older load is stopped at its channel list, a newer one runs to its end, and then the
        // older one is let go.
        QFETCH(bool, locked);
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        if (locked)
            SessionStore::enableParental(QStringLiteral("1234"));
        // Only the first load's channel request is held, with an older list.
        QVERIFY(m_xtream.addRule({{"action", "get_live_streams"}, {"times", 1}, {"hold", "older"},
                                  {"json", QJsonArray{channel("OLD", "Old channel", "1")}}}));
        AppModel model;
        // No boot, so the older load is the first to ask for channels and takes the rule that
        // applies once.
        model.sessionService()->setSession(*loadJSON<XtreamSession>(Keys::session));
        QSignalSpy categoriesShown(model.catalogService(), &CatalogService::liveCatsChanged);
        auto older = model.catalogService()->loadAllTask(true);
        // The older load now waits for its slow channel list.
        QTRY_COMPARE_WITH_TIMEOUT(categoriesShown.count(), 1, 5000);
        // The hold is used up by now, so this load gets the normal catalogue and completes while
        // the older one still waits.
        run(model.catalogService()->loadAllTask(false));
        const QStringList newer = locked ? QStringList{"10"} : QStringList{"10", "11", "12", "13"};
        QCOMPARE(ids(model.catalogService()->live()), newer);
        // Attached after the newer load has finished, so any reset counted from here comes from
        // the older one. Movies are watched too because that load would publish them after its
        // channels.
        QSignalSpy liveChanges(model.catalogService()->liveModel(), &QAbstractItemModel::modelReset);
        QSignalSpy movieChanges(model.catalogService()->moviesModel(), &QAbstractItemModel::modelReset);
        QVERIFY(m_xtream.release(QStringLiteral("older")));
        // The older task must still end normally, although its results are dropped.
        QCoro::waitFor(std::move(older));
        QCOMPARE(ids(model.catalogService()->live()), newer);
        QCOMPARE(liveChanges.count(), 0);
        QCOMPARE(movieChanges.count(), 0);
        QVERIFY(!model.sessionService()->busy());
    }

    void staleLoadIsDropped_data()
    {
        // Three ways for the account to change under a running load: two put bob in its place and
        // one leaves no account at all.
        QTest::addColumn<QString>("change");
        QTest::newRow("profile switch") << "useProfile";
        QTest::newRow("sign-out") << "logOut";
        QTest::newRow("new sign-in") << "logIn";
    }

    // A slow load of one account must not land its lists after another account
    // took over.
    void staleLoadIsDropped()
    {
        // The change is made while alice's item lists are held, and they are released only
        // afterwards, so they arrive for an account that is no longer current.
        QFETCH(QString, change);
        storeAccount(QStringLiteral("alice"), QStringLiteral("pw1"));
        const QJsonArray aliceOnly{channel("A1", "Alice only", "1")};
        for (const char *action : {"get_live_streams", "get_vod_streams", "get_series"}) {
            // The rule matches the user name, so bob's requests pass freely while alice's wait.
            // One made-up list serves all three kinds, as only its id "A1" is looked for.
            QVERIFY(m_xtream.addRule({{"action", action}, {"params", QJsonObject{{"username", "alice"}}},
                                      {"hold", "alice"}, {"json", aliceOnly}}));
        }
        AppModel model;
        auto boot = model.bootTask(); // runs until the held lists arrive
        // Both channel categories are visible, so the boot has begun its load and now waits for
        // the held lists.
        QTRY_VERIFY_WITH_TIMEOUT(model.catalogService()->liveCats().size() == 2, 5000);
        SavedProfile bob{QStringLiteral("x|bob"), QStringLiteral("Bob"), m_xtream.url(), QStringLiteral("Main"),
                         QStringLiteral("bob"), QStringLiteral("pw2"), 1};
        if (change == u"useProfile")
            run(model.useProfileTask(bob));
        else if (change == u"logOut")
            model.logOut();
        else
            run(model.logInTask(QStringLiteral("Main"), server(), QStringLiteral("bob"), QStringLiteral("pw2")));
        // Must follow the change of account. Released earlier, the lists would be current and
        // belong on screen.
        QVERIFY(m_xtream.release(QStringLiteral("alice")));
        QCoro::waitFor(std::move(boot));

        QVERIFY(!ids(model.catalogService()->live()).contains(QStringLiteral("A1")));
        // After a sign-out the list must stay empty. Otherwise it holds bob's four channels, which
        // shows that dropping the old load did not disturb the new one.
        if (change == u"logOut")
            QVERIFY(model.catalogService()->live().isEmpty());
        else
            QCOMPARE(model.catalogService()->live().size(), 4);
        // A dropped load must not leave the busy state on, nor switch it on again after the
        // account has changed.
        QVERIFY(!model.sessionService()->busy());
    }
};

// Runs without a display but still creates an application object, whose event loop the coroutines
// and network calls need. The moc file is included below because the Q_OBJECT class is defined in
// a source file.
QTEST_GUILESS_MAIN(TestAppModelFlows)
#include "tst_appmodelflows.moc"
