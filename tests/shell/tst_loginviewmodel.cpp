// The sign-in screen's rules, driven through its view-model against the real
// application state, a local configuration service and Xtream server, the real
// preferences file and the test session's keyring.
#include "appmodel.h"
#include "awaittask.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "heldkeyringanswers.h"
#include "loginviewmodel.h"
#include "preferences.h"
#include "providerfixture.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Takes the provider name as well, because the title rules depend on it. A host is a display name
// followed by an address.
ResellerBranding brandingWith(const QString &name, const QList<ResellerHost> &hosts, const QString &info = {})
{
    ResellerBranding b;
    b.name = name;
    b.hosts = hosts;
    b.info = info;
    return b;
}

// An absent draft and an unreadable one both come back as three empty fields, so a test that must
// tell these apart has to read the preferences directly.
SessionStore::Draft storedDraft()
{
    return loadJSON<SessionStore::Draft>(SessionStore::Keys::draft).value_or(SessionStore::Draft{});
}

} // namespace

// Each test gets an application model of its own, not the shared instance, and makes its
// view-model with makeScreen() once the stored state is ready. Destroying the view-model stands
// for the screen going away, and making another for opening it again.
class LoginViewModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void initialFields_data();
    void initialFields();
    void everyChangeStoresTheWholeDraft_data();
    void everyChangeStoresTheWholeDraft();
    void typedPasswordReachesKeyringOnceTypingPauses();
    void closingTheScreenKeepsTheTypedPassword();
    void signInWaitsForTheStoredPassword();

    void loadResetsServerIndex_data();
    void loadResetsServerIndex();
    void demoFill_data();
    void demoFill();

    void pickerStoresIndexOnlyWithServers();
    void signInClampsServerIndex_data();
    void signInClampsServerIndex();
    void signInWithoutServersLoads_data();
    void signInWithoutServersLoads();
    void failedSignInShowsTranslatedError();

    void loadOnAppear_data();
    void loadOnAppear();

    void titleServerNamesAndInfo_data();
    void titleServerNamesAndInfo();
    void textsFollowLanguage();

    void layout_data();
    void layout();

    void screenGoneWhileLoading();
    void screenGoneWhileSigningIn();

private:
    std::unique_ptr<LoginViewModel> makeScreen();

    ProviderFixture m_servers;
    // View-models keep a plain pointer to this object. They are locals of the tests, so they are
    // gone before init() replaces it for the next one.
    std::unique_ptr<AppModel> m_app;
};

void LoginViewModelTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_servers.start());
}

// Clears stored state first and then makes the application model, so that the new model cannot
// pick up anything of the test before. The language is removed as well, which means that a test
// comparing texts has to store one itself.
void LoginViewModelTest::init()
{
    QVERIFY(m_servers.reset());
    SessionStore::clearAll();
    Preferences::store().remove(SessionStore::Keys::lang);
    m_app = std::make_unique<AppModel>();
    m_app->setRoute(AppRoute::login);
}

// The stored draft and server index are read as the screen is made, so whatever a test wants the
// screen to find must be stored before this call.
std::unique_ptr<LoginViewModel> LoginViewModelTest::makeScreen()
{
    auto vm = std::make_unique<LoginViewModel>();
    vm->setAppModel(m_app.get());
    return vm;
}

void LoginViewModelTest::initialFields_data()
{
    QTest::addColumn<QByteArray>("draftJson"); // stored as data under "zlv.draft"; empty: nothing stored
    QTest::addColumn<QVariant>("hostIndex");   // stored under "zlv.hostIndex"; invalid: nothing stored
    QTest::addColumn<QStringList>("fields");   // code, user, pass
    QTest::addColumn<int>("expectedIndex");

    QTest::newRow("nothing stored") << QByteArray() << QVariant() << QStringList{"", "", ""} << 0;
    QTest::newRow("draft and index") << QByteArray(R"({"code":" 7001 ","user":"Bob","pass":"pw"})") << QVariant(1)
                                     << QStringList{" 7001 ", "Bob", "pw"} << 1;
    // One missing member makes the whole record count as absent, so the code and user in it are
    // not shown either. The server index is kept separately and still comes through as 5, even
    // though there are no servers it could point to.
    QTest::newRow("draft missing a member reads as none")
        << QByteArray(R"({"code":"7001","user":"bob"})") << QVariant(5) << QStringList{"", "", ""} << 5;
    QTest::newRow("draft with a null member reads as none")
        << QByteArray(R"({"code":"7001","user":null,"pass":""})") << QVariant() << QStringList{"", "", ""} << 0;
}

void LoginViewModelTest::initialFields()
{
    QFETCH(QByteArray, draftJson);
    QFETCH(QVariant, hostIndex);
    QFETCH(QStringList, fields);
    QFETCH(int, expectedIndex);

    // The bytes are written as they are, not with saveJSON, because that could not produce the
    // broken records of the last two rows.
    if (!draftJson.isEmpty())
        Preferences::store().setValue(SessionStore::Keys::draft, draftJson);
    if (hostIndex.isValid())
        SessionStore::setHostIndex(hostIndex.toInt());

    auto vm = makeScreen();
    QCOMPARE(QStringList({vm->code(), vm->user(), vm->pass()}), fields);
    QCOMPARE(vm->hostIndex(), expectedIndex);
    QVERIFY(!vm->showPrivacy());
    // Reading stores nothing: an unreadable draft stays as it was until the next change.
    QCOMPARE(Preferences::store().value(SessionStore::Keys::draft).toByteArray(), draftJson);
}

void LoginViewModelTest::everyChangeStoresTheWholeDraft_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("code") << "code";
    QTest::newRow("user") << "user";
    QTest::newRow("pass") << "pass";
}

// Changes one field through its property name and expects the other two to be stored along with
// it. For "code" the draft goes from 70, al, se to 70x, al, se.
void LoginViewModelTest::everyChangeStoresTheWholeDraft()
{
    QFETCH(QString, field);
    saveJSON(SessionStore::Draft{QStringLiteral("70"), QStringLiteral("al"), QStringLiteral("se")},
             SessionStore::Keys::draft);
    auto &keyring = CredentialStore::instance();
    QVERIFY(keyring.flush());
    QCoreApplication::processEvents(); // the write is done: the screen asks the keyring itself

    auto vm = makeScreen();
    // The password comes from the keyring a little later than the rest, so it is waited for.
    // Adding the "x" earlier would extend an empty field.
    QTRY_COMPARE(vm->pass(), QStringLiteral("se"));
    const QByteArray property = field.toLatin1();
    const QString typed = vm->property(property.constData()).toString() + u'x';
    // setProperty returns false for a name the class does not declare, so a misspelt field cannot
    // pass unnoticed.
    QVERIFY(vm->setProperty(property.constData(), typed));

    const SessionStore::Draft shown{field == "code" ? typed : QStringLiteral("70"),
                                    field == "user" ? typed : QStringLiteral("al"),
                                    field == "pass" ? typed : QStringLiteral("se")};
    QCOMPARE(SessionStore::Draft({vm->code(), vm->user(), vm->pass()}), shown);
    // The whole draft is stored: the record at once, the password (in the
    // keyring, never in the record) once typing pauses.
    QTRY_COMPARE_WITH_TIMEOUT(storedDraft(), shown, 5000);
    const QByteArray raw = Preferences::store().value(SessionStore::Keys::draft).toByteArray();
    // loadJSON puts the keyring's password back into the draft, so the comparison above cannot
    // tell where it was kept. Only the raw record shows that it has no password in it.
    QVERIFY2(raw.contains(R"("pass":"")"), raw.constData());

    // A screen made afresh shows what is stored.
    QVERIFY(keyring.flush());
    QCoreApplication::processEvents();
    vm.reset();
    auto again = makeScreen();
    QTRY_COMPARE(again->pass(), shown.pass);
    QCOMPARE(SessionStore::Draft({again->code(), again->user(), again->pass()}), shown);
}

// A locked keyring asks to be unlocked at every write: the typed password
// reaches it once typing pauses, in one write for the whole word, not one per
// key. Signing in writes it too.
void LoginViewModelTest::typedPasswordReachesKeyringOnceTypingPauses()
{
    m_app->sessionService()->setBranding(brandingWith("Acme", {{"Main", m_servers.serverAddress("a")}}));
    auto &keyring = CredentialStore::instance();
    QVERIFY(keyring.flush());
    const int before = keyring.keyringWriteCount();
    auto vm = makeScreen();
    vm->setUser(QStringLiteral("alice"));
    QString typed;
    for (const QChar c : QStringLiteral("secret")) {
        typed += c;
        vm->setPass(typed);
    }
    // Flushing finishes the writes that were already handed to the store. The typed password is
    // not among them yet, as the view-model is still waiting for the pause.
    QVERIFY(keyring.flush());
    QCOMPARE(keyring.keyringWriteCount(), before);

    QTRY_VERIFY_WITH_TIMEOUT(keyring.keyringWriteCount() > before, 5000);
    // Flushed once more before the exact count, so that a second write queued behind the first
    // would be seen.
    QVERIFY(keyring.flush());
    QCoreApplication::processEvents();
    QCOMPARE(keyring.keyringWriteCount(), before + 1);
    QCOMPARE(keyring.read(StoredRecords::credentialAccount(SessionStore::Keys::draft)),
             std::optional<QString>(QStringLiteral("secret")));

    // Signing in succeeds with the typed fields and leaves the password under two accounts, one
    // for the draft and one for the session.
    QCoro::waitFor(vm->signInProvider());
    QCOMPARE(m_app->route(), AppRoute::home);
    QVERIFY(keyring.flush());
    QCoreApplication::processEvents();
    QCOMPARE(keyring.read(StoredRecords::credentialAccount(SessionStore::Keys::draft)),
             std::optional<QString>(QStringLiteral("secret")));
    QCOMPARE(keyring.read(StoredRecords::credentialAccount(SessionStore::Keys::session)),
             std::optional<QString>(QStringLiteral("secret")));
}

// The screen goes (the window closes) right after the last key: the password
// is written then, once, and the next screen shows it.
void LoginViewModelTest::closingTheScreenKeepsTheTypedPassword()
{
    auto &keyring = CredentialStore::instance();
    QVERIFY(keyring.flush());
    const int before = keyring.keyringWriteCount();
    auto vm = makeScreen();
    vm->setCode(QStringLiteral("7001"));
    vm->setUser(QStringLiteral("bob"));
    vm->setPass(QStringLiteral("h"));
    vm->setPass(QStringLiteral("hu"));
    vm->setPass(QStringLiteral("hunter2"));
    vm.reset();

    QVERIFY(keyring.flush());
    QCoreApplication::processEvents();
    // Three changes of the password, but a single write with the last value.
    QCOMPARE(keyring.keyringWriteCount(), before + 1);
    QCOMPARE(storedDraft(), (SessionStore::Draft{QStringLiteral("7001"), QStringLiteral("bob"), QStringLiteral("hunter2")}));
    auto again = makeScreen();
    QTRY_COMPARE(again->pass(), QStringLiteral("hunter2"));
    // Closing a screen where nothing was typed writes nothing.
    again.reset();
    QVERIFY(keyring.flush());
    QCOMPARE(keyring.keyringWriteCount(), before + 1);
}

// Sign-in pressed before the keyring gave the stored password: that password
// is used (and kept), not the still empty field.
void LoginViewModelTest::signInWaitsForTheStoredPassword()
{
    m_app->sessionService()->setBranding(brandingWith("Acme", {{"Main", m_servers.serverAddress("a")}}));
    saveJSON(SessionStore::Draft{ProviderFixture::codeTwoServers, "alice", "secret"}, SessionStore::Keys::draft);
    QVERIFY(CredentialStore::instance().flush());
    QCoreApplication::processEvents();
    // Has to be in place before the screen is made, because making the screen sends the question
    // to the keyring.
    HeldKeyringAnswers held;
    auto vm = makeScreen();
    QVERIFY(held.waitUntilAnswerHeld());
    QCOMPARE(vm->pass(), QString()); // the keyring has answered, but the screen has not heard

    auto signIn = vm->signInProvider(); // pressed while the answer is held
    held.release();
    // The task is moved in, as it has a single owner. Waiting runs the event loop, through which
    // the released answer gets to the screen.
    QCoro::waitFor(std::move(signIn));
    QCOMPARE(m_app->route(), AppRoute::home);
    QCOMPARE(m_app->sessionService()->session()->password, QStringLiteral("secret"));
    QVERIFY(CredentialStore::instance().flush());
    QCoreApplication::processEvents();
    // The empty field seen at the start of the sign-in must not have replaced the stored password.
    QCOMPARE(CredentialStore::instance().read(StoredRecords::credentialAccount(SessionStore::Keys::draft)),
             std::optional<QString>(QStringLiteral("secret")));
}

// Besides the two kinds of provider there are two rows that end without any, an unknown code and
// an empty one. The server index has to go back to 0 in all four.
void LoginViewModelTest::loadResetsServerIndex_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("servers");
    QTest::addColumn<QString>("error");

    QTest::newRow("provider with servers") << ProviderFixture::codeTwoServers << true << "";
    QTest::newRow("provider without servers") << ProviderFixture::codeNoServers << false
                                              << "This reseller has no servers configured.";
    QTest::newRow("unknown code") << "4242" << false << "Invalid reseller code";
    QTest::newRow("empty code") << "" << false << "Enter the reseller number and tap Load.";
}

void LoginViewModelTest::loadResetsServerIndex()
{
    QFETCH(QString, code);
    QFETCH(bool, servers);
    QFETCH(QString, error);

    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    // The index starts at 3, so that both the shown and the stored 0 are clearly the work of the
    // Load.
    SessionStore::setHostIndex(3);
    auto vm = makeScreen();
    vm->setCode(code);
    QCOMPARE(vm->hostIndex(), 3);

    QSignalSpy indexSpy(vm.get(), &LoginViewModel::hostIndexChanged);
    QCoro::waitFor(vm->loadProvider());

    QCOMPARE(vm->hostIndex(), 0);
    QCOMPARE(SessionStore::hostIndex(), 0);
    // One signal for the change from 3 to 0. A second one would mean that the index passed through
    // another value or was announced twice.
    QCOMPARE(indexSpy.size(), 1);
    QCOMPARE(vm->hasServers(), servers);
    QCOMPARE(vm->errorText(), error);
    QVERIFY(!vm->busy());
    QCOMPARE(storedDraft().code, code);
}

// The rows fix what counts as blank around the demo code: spaces, tabs and the no-break space are
// ignored, but a line break or carriage return is not. A blank inside the code makes it a
// different code.
void LoginViewModelTest::demoFill_data()
{
    const QString demo = Endpoints::demoCode();
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("serviceKnowsDemo");
    QTest::addColumn<bool>("filled");

    QTest::newRow("demo code") << demo << false << true;
    QTest::newRow("spaces and tabs around") << "  \t" + demo + " \t" << false << true;
    QTest::newRow("no-break space before") << QString(QChar(0x00A0)) + demo << false << true;
    QTest::newRow("line break after") << demo + "\n" << false << false;
    QTest::newRow("carriage return before") << "\r" + demo << false << false;
    QTest::newRow("space inside") << demo.left(2) + " " + demo.mid(2) << false << false;
    QTest::newRow("another provider") << ProviderFixture::codeTwoServers << false << false;
    // The fill depends on the code alone. It happens even when the service answers with a provider
    // of its own for it.
    QTest::newRow("service has a provider under the demo code") << demo << true << true;
}

void LoginViewModelTest::demoFill()
{
    QFETCH(QString, code);
    QFETCH(bool, serviceKnowsDemo);
    QFETCH(bool, filled);

    // Makes the service answer the demo code with a provider named "Real TV", so the check at the
    // end can tell that provider from the built-in demo one.
    if (serviceKnowsDemo) {
        const QJsonArray hosts{QJsonObject{{"name", "Real"}, {"dns", m_servers.serverAddress("r")}}};
        QVERIFY(m_servers.config.set(
            {{"answers", QJsonObject{{Endpoints::demoCode(),
                                      QJsonObject{{"json", ProviderFixture::brandingAnswer("Real TV", hosts)}}}}}}));
    }
    auto vm = makeScreen();
    vm->setCode(code);
    // Both fields hold text beforehand, which shows that the fill overwrites what was typed and
    // that in the other rows the Load leaves it alone.
    vm->setUser(QStringLiteral("typed user"));
    vm->setPass(QStringLiteral("typed pass"));

    QCoro::waitFor(vm->loadProvider());

    const QString credential = Endpoints::demoCredential();
    const QString user = filled ? credential : QStringLiteral("typed user");
    const QString pass = filled ? credential : QStringLiteral("typed pass");
    QCOMPARE(vm->user(), user);
    QCOMPARE(vm->pass(), pass);
    // The code keeps the blanks it was typed with, as trimming is done for the comparison and not
    // in the field.
    QCOMPARE(vm->code(), code);
    // The password reaches the keyring at sign-in, not at Load.
    QCOMPARE(storedDraft(), (SessionStore::Draft{code, user, QString()}));
    if (serviceKnowsDemo)
        QCOMPARE(m_app->sessionService()->branding()->name, QStringLiteral("Real TV"));
}

// The view-model accepts an index at any time but stores it only when there are servers to choose
// from. A choice made without servers therefore does not outlive the screen.
void LoginViewModelTest::pickerStoresIndexOnlyWithServers()
{
    auto vm = makeScreen();
    vm->setHostIndex(2);
    QCOMPARE(vm->hostIndex(), 2);
    QCOMPARE(SessionStore::hostIndex(), 0); // no picker without servers

    m_app->sessionService()->setBranding(
        brandingWith("Acme", {{"Main", "http://a.example"}, {"Backup", "http://b.example"}}));
    vm->setHostIndex(1);
    QCOMPARE(SessionStore::hostIndex(), 1);
}

// The folder is the path under which each server is reached on the local Xtream service, so it
// tells which one was chosen. With two servers, 5 becomes 1 and leads to "b", and -1 becomes 0 and
// leads to "a".
void LoginViewModelTest::signInClampsServerIndex_data()
{
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<QString>("folder");

    QTest::newRow("first") << 0 << "a";
    QTest::newRow("second") << 1 << "b";
    QTest::newRow("past the end chooses the last") << 5 << "b";
    QTest::newRow("negative chooses the first") << -1 << "a";
}

void LoginViewModelTest::signInClampsServerIndex()
{
    QFETCH(int, storedIndex);
    QFETCH(QString, folder);

    m_app->sessionService()->setBranding(
        brandingWith("Acme", {{"Main", m_servers.serverAddress("a")}, {"Backup", m_servers.serverAddress("b")}}));
    // Stored directly, since the index can be left over from a provider with more servers than the
    // present one.
    SessionStore::setHostIndex(storedIndex);
    saveJSON(SessionStore::Draft{ProviderFixture::codeTwoServers, "alice", "secret"}, SessionStore::Keys::draft);
    auto vm = makeScreen();

    QCoro::waitFor(vm->signInProvider());

    // Checked first, because first() on an empty list is not allowed.
    QVERIFY(!m_servers.xtreamFolders().isEmpty());
    QCOMPARE(m_servers.xtreamFolders().first(), folder);
    QCOMPARE(m_app->route(), AppRoute::home);
    QVERIFY(m_app->sessionService()->session());
    QCOMPARE(m_app->sessionService()->session()->username, QStringLiteral("alice"));
    // The provider is already known, so signing in must not ask the configuration service again.
    QCOMPARE(m_servers.lookups(), 0);
}

void LoginViewModelTest::signInWithoutServersLoads_data()
{
    QTest::addColumn<bool>("serverlessBranding");
    QTest::newRow("no branding") << false;
    QTest::newRow("branding without servers") << true;
}

// Without servers there is nothing to sign in to, so the sign-in call does a Load instead and
// stops there. The user has to press sign-in again once the servers are shown, which is why the
// route stays at login although user and password are filled in.
void LoginViewModelTest::signInWithoutServersLoads()
{
    QFETCH(bool, serverlessBranding);
    if (serverlessBranding)
        m_app->sessionService()->setBranding(brandingWith("Empty", {}));
    // A stored index of 1 makes the reset visible: the Load brings it back to 0.
    SessionStore::setHostIndex(1);
    auto vm = makeScreen();
    vm->setCode(ProviderFixture::codeTwoServers);
    vm->setUser("alice");
    vm->setPass("secret");

    QCoro::waitFor(vm->signInProvider());

    QCOMPARE(m_servers.lookups(), 1);
    QVERIFY(m_servers.xtreamFolders().isEmpty()); // nobody signed in
    QVERIFY(vm->hasServers());
    QCOMPARE(vm->hostIndex(), 0);
    QCOMPARE(m_app->route(), AppRoute::login);
    QVERIFY(!m_app->sessionService()->session());
}

// The session service names an error by a key, and the view-model has to turn it into text in the
// current language. English is stored first, because the wording is compared.
void LoginViewModelTest::failedSignInShowsTranslatedError()
{
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    m_app->sessionService()->setBranding(brandingWith("Acme", {{"Main", m_servers.serverAddress("a")}}));
    auto vm = makeScreen();
    vm->setUser("alice");
    vm->setPass("wrong");
    QSignalSpy errorSpy(vm.get(), &LoginViewModel::errorTextChanged);

    QCoro::waitFor(vm->signInProvider());

    QCOMPARE(vm->errorText(), QStringLiteral("Incorrect username or password."));
    // The key itself must never be what the user reads, which would happen if it had no
    // translation.
    QVERIFY(vm->errorText() != QStringLiteral("login_incorrect"));
    QVERIFY(!errorSpy.isEmpty());
    QCOMPARE(m_app->route(), AppRoute::login);
    QVERIFY(!vm->busy());
    // The fields stay as typed.
    QCOMPARE(vm->pass(), QStringLiteral("wrong"));
}

// A Load starts by itself only when the stored branding has no servers and the code is not empty.
// The second row draws the line exactly: a code of one space is not empty, so the Load starts, but
// it ends without a lookup.
void LoginViewModelTest::loadOnAppear_data()
{
    QTest::addColumn<int>("branding"); // 0 none, 1 without servers, 2 with servers
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("loads");

    QTest::newRow("serverless branding and a code") << 1 << ProviderFixture::codeTwoServers << true;
    QTest::newRow("serverless branding and a blank code") << 1 << " " << true;
    QTest::newRow("serverless branding, empty code") << 1 << "" << false;
    QTest::newRow("branding with servers") << 2 << ProviderFixture::codeTwoServers << false;
    QTest::newRow("no branding, code in the draft") << 0 << ProviderFixture::codeTwoServers << false;
}

void LoginViewModelTest::loadOnAppear()
{
    QFETCH(int, branding);
    QFETCH(QString, code);
    QFETCH(bool, loads);

    if (branding == 1)
        m_app->sessionService()->setBranding(brandingWith("Empty", {}));
    if (branding == 2)
        m_app->sessionService()->setBranding(brandingWith("Acme", {{"Main", "http://a.example"}}));
    saveJSON(SessionStore::Draft{code, "", ""}, SessionStore::Keys::draft);
    auto vm = makeScreen();
    // Installed after the screen is made and before the call, so that only the busy changes of the
    // automatic Load are counted.
    QSignalSpy busySpy(m_app.get(), &AppModel::busyChanged);

    vm->autoLoadProviderIfNeeded();
    // A started lookup is busy from its first step on.
    QCOMPARE(!busySpy.isEmpty(), loads);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->sessionService()->busy(), 10000);
    // For the blank code this expects 0 although a Load ran, because the trimmed code is empty and
    // there is nothing to look up.
    QCOMPARE(m_servers.lookups(), (loads && !code.trimmed().isEmpty()) ? 1 : 0);
}

// Names that look like addresses are not shown to users. A provider with such a name, or with
// none, gets the application's name as title, and a server gets "Server". "Sala 1" stays as it is,
// so a digit alone does not make a name technical.
void LoginViewModelTest::titleServerNamesAndInfo_data()
{
    QTest::addColumn<bool>("hasBranding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("hostNames");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shownNames"); // in English

    QTest::newRow("no branding") << false << "" << QStringList{} << "" << "Zelvane" << QStringList{};
    QTest::newRow("plain names") << true << "Acme TV" << QStringList{"Main", "Backup"} << "Hello"
                                 << "Acme TV" << QStringList{"Main", "Backup"};
    QTest::newRow("address as provider name") << true << "http://acme.example" << QStringList{"Main"} << ""
                                              << "Zelvane" << QStringList{"Main"};
    QTest::newRow("empty provider name") << true << "" << QStringList{} << "" << "Zelvane" << QStringList{};
    QTest::newRow("technical server names")
        << true << "Acme" << QStringList{"10.1.2.3", "tv.acme.example:8080", "", "Sala 1"} << ""
        << "Acme" << QStringList{"Server", "Server", "Server", "Sala 1"};
}

void LoginViewModelTest::titleServerNamesAndInfo()
{
    QFETCH(bool, hasBranding);
    QFETCH(QString, name);
    QFETCH(QStringList, hostNames);
    QFETCH(QString, info);
    QFETCH(QString, title);
    QFETCH(QStringList, shownNames);

    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    auto vm = makeScreen();
    QSignalSpy spy(vm.get(), &LoginViewModel::brandingChanged);
    if (hasBranding) {
        QList<ResellerHost> hosts;
        // The address is the same for all hosts, since only the names take part in what is
        // checked.
        for (const QString &host : hostNames)
            hosts.append({host, "http://h.example"});
        m_app->sessionService()->setBranding(brandingWith(name, hosts, info));
        // The branding arrives after the screen was made, so the screen has to announce the change
        // for bindings to read the new title and names.
        QVERIFY(!spy.isEmpty());
    }
    QCOMPARE(vm->title(), title);
    QCOMPARE(vm->servers()->stringList(), shownNames);
    QCOMPARE(vm->hasServers(), !hostNames.isEmpty());
    QCOMPARE(vm->info(), info);
}

void LoginViewModelTest::textsFollowLanguage()
{
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    m_app->sessionService()->setBranding(brandingWith("Acme", {{"", "http://h.example"}}));
    auto vm = makeScreen();
    QCOMPARE(vm->servers()->stringList(), QStringList{QStringLiteral("Server")});

    // The fallback server name follows the language.
    QSignalSpy spy(vm.get(), &LoginViewModel::brandingChanged);
    // Storing the language does not notify anyone. It is the raised tick that makes the view-model
    // build its names again.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("fr"));
    m_app->setLangTick(m_app->langTick() + 1);
    // Exactly one signal for both steps. It is the branding signal because the server names are
    // among the values that it covers.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(vm->servers()->stringList(), QStringList{QStringLiteral("Serveur")});
}

void LoginViewModelTest::layout_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("narrow");
    // S, P, L, C, LH, LW, T, title width, F, left spacing, heading gap, form spacing, card padding
    QTest::addColumn<QList<qreal>>("values");
    QTest::addColumn<QString>("headingStyle");

    QTest::newRow("minimum window") << QSizeF(1100, 668) << false << false
                                    << QList<qreal>{36, 32, 440, 604, 160, 336, 32, 432, 560, 16, 16, 14, 28}
                                    << "title2";
    QTest::newRow("default window") << QSizeF(1600, 868) << false << false
                                    << QList<qreal>{36, 32, 640, 804, 160, 336, 32, 632, 560, 16, 16, 14, 28}
                                    << "title2";
    QTest::newRow("small area") << QSizeF(700, 500) << true << true
                                << QList<qreal>{16, 20, 252, 460, 105.84, 216.72, 21.42, 244, 392, 8, 10, 10, 16}
                                << "title3";
    // The limits lie right here: 760 wide is not narrow and 520 high is not compact, while the
    // next two rows are one below in one direction each. Logo and title follow the left width of
    // 304: 0.42 gives 127.68, 0.86 gives 261.44 and 0.085 gives 25.84.
    QTest::newRow("just not compact or narrow") << QSizeF(760, 520) << false << false
                                                << QList<qreal>{36, 32, 304, 456, 127.68, 261.44, 25.84, 296, 356,
                                                                16, 16, 14, 28}
                                                << "title2";
    // Narrow alone reduces the left width and the spacing between the columns. The padding of 32
    // and the gaps inside the form change only when the area is compact.
    QTest::newRow("narrow only") << QSizeF(759, 700) << false << true
                                 << QList<qreal>{16, 32, 273.24, 636, 114.7608, 234.9864, 23.2254, 265.24, 405.76,
                                                 16, 16, 14, 28}
                                 << "title2";
    QTest::newRow("compact only, title at its floor") << QSizeF(1100, 519) << true << false
                                                      << QList<qreal>{16, 20, 440, 479, 160, 336, 22, 432, 560,
                                                                      8, 10, 10, 16}
                                                      << "title3";
    // The width left for the form would be 300 - 40 - 16 - 108 = 136, so its minimum of 260
    // applies and the row becomes wider than the area. The title is held at 18, where 0.085 of 108
    // would give 9.18.
    QTest::newRow("tiny area keeps the minimum form width") << QSizeF(300, 300) << true << true
                                                            << QList<qreal>{16, 20, 108, 260, 45.36, 92.88, 18, 100,
                                                                            260, 8, 10, 10, 16}
                                                            << "title3";
}

void LoginViewModelTest::layout()
{
    QFETCH(QSizeF, area);
    QFETCH(bool, compact);
    QFETCH(bool, narrow);
    QFETCH(QList<qreal>, values);
    QFETCH(QString, headingStyle);

    // The layout is a static function of the area's size, so no screen or application model is
    // needed to test it.
    const LoginLayout l = LoginViewModel::layout(area.width(), area.height());
    QCOMPARE(l.compact, compact);
    QCOMPARE(l.narrow, narrow);
    // The order has to match the list of names in layout_data(), because values are compared by
    // position. The number in a failure message is an index into that list, counted from 0.
    const QList<qreal> got{l.spacing,   l.padding,       l.leftWidth,   l.columnHeight, l.logoHeight,
                           l.logoWidth, l.titleSize,     l.titleMaxWidth, l.formWidth,  l.leftSpacing,
                           l.headingBottom, l.formSpacing, l.cardPadding};
    for (qsizetype i = 0; i < values.size(); ++i)
        QVERIFY2(qAbs(got.at(i) - values.at(i)) < 1e-6,
                 qPrintable(QStringLiteral("value %1: %2 instead of %3").arg(i).arg(got.at(i)).arg(values.at(i))));
    QCOMPARE(l.headingStyle, headingStyle);
}

// Covers the task outliving the view-model that started it. The part that belongs to the session
// service must still finish, while the steps that would touch the destroyed screen must be left
// out.
void LoginViewModelTest::screenGoneWhileLoading()
{
    // The lookup answers late; the screen goes away meanwhile. What Load does
    // after the lookup belongs to the screen and must not run.
    QVERIFY(m_servers.config.addRule({{"path", "/v4/api/reseller-branding"}, {"delay", 0.4}, {"status", 404}}));
    SessionStore::setHostIndex(1);
    auto vm = makeScreen();
    vm->setCode(Endpoints::demoCode());
    vm->setUser("u");

    auto task = vm->loadProvider();
    // The task runs up to its first wait as soon as it is called, so the service is busy before
    // anyone waits for the task.
    QVERIFY(m_app->sessionService()->busy());
    vm.reset();
    QCoro::waitFor(std::move(task));

    QVERIFY(!m_app->sessionService()->busy());
    QVERIFY(m_app->sessionService()->isDemo()); // the flow itself ran to its end
    // A Load whose screen is still there puts the index back to 0. The untouched 1 proves that
    // this step did not run.
    QCOMPARE(SessionStore::hostIndex(), 1);
    // The user is still "u" and not the demo credential, so the demo fill was skipped too.
    QCOMPARE(storedDraft(), (SessionStore::Draft{Endpoints::demoCode(), "u", ""}));
}

void LoginViewModelTest::screenGoneWhileSigningIn()
{
    // The refusal comes late, so the screen is already gone when the sign-in fails.
    QVERIFY(m_servers.xtream.addRule({{"action", ""}, {"delay", 0.3}, {"status", 403}}));
    m_app->sessionService()->setBranding(brandingWith("Acme", {{"Main", m_servers.serverAddress("a")}}));
    auto vm = makeScreen();
    vm->setUser("alice");
    vm->setPass("secret");

    auto task = vm->signInProvider();
    vm.reset();
    QCoro::waitFor(std::move(task));

    QVERIFY(!m_app->sessionService()->busy());
    // The error is kept by the session service, not by the view-model, so it is there for the next
    // screen to show. The service must also have stopped being busy, or that screen would stay
    // blocked.
    QVERIFY(!m_app->sessionService()->errorText().isEmpty());
    QCOMPARE(m_app->route(), AppRoute::login);
}

// The view-model is tested without any window, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(LoginViewModelTest)
#include "tst_loginviewmodel.moc"
