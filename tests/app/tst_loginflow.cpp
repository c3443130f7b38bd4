// The app's window from start-up on, used like a user would: provider code,
// Load, server choice, sign-in, and what the next start shows. Each "next start"
// is this program run again in the same storage sandbox (preferences file and
// keyring), in its restarted mode.
#include "appharness.h"
#include "appmodel.h"
#include "credentialstore.h"
#include "iptvhttp.h"
#include "preferences.h"
#include "providerfixture.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

constexpr char restartedVariable[] = "ZLV_LOGINFLOW_RESTARTED";

bool waitRoute(AppRoute route, int timeoutMs = 15000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (AppModel::instance()->route() != route && !deadline.hasExpired())
        QTest::qWait(20);
    return AppModel::instance()->route() == route;
}

} // namespace

// What a user does in a first run.
class LoginFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // First: the sign-in screen as the first start shows it.
    void typingAtFirstStartReachesCodeField();
    void signInReachesHome();
    void wrongPasswordShowsTranslatedError();
    void severalProfilesShownAtNextStart();
    void draftSurvivesRestart();
    void passwordTypedJustBeforeQuitSurvives();
    void lookupFailureSaysWhatHappened_data();
    void lookupFailureSaysWhatHappened();
    void signInEndsAtItsDeadline();

private:
    // Runs this program again in the same sandbox; `phase` names what the restarted
    // run checks. Returns its output when it failed.
    [[nodiscard]] QString restart(const QString &phase);
    void loadProvider(const QString &code);

    ProviderFixture m_servers;
    AppHarness m_app;
};

void LoginFlowTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_servers.start());
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    QVERIFY(m_app.start());
    // Nothing stored: start-up ends on the sign-in screen.
    QVERIFY(waitRoute(AppRoute::login));
}

void LoginFlowTest::init()
{
    QVERIFY(m_servers.reset());
    // Forgets what earlier cases (and their restarted runs) stored; back to sign-in.
    AppModel::instance()->resetProvider();
    QVERIFY(waitRoute(AppRoute::login));
}

void LoginFlowTest::loadProvider(const QString &code)
{
    ScreenDriver &ui = m_app.ui();
    QVERIFY(ui.waitVisible("codeField"));
    QVERIFY(ui.replaceText(ui.find("codeField"), code));
    const int before = m_servers.lookups();
    QVERIFY(ui.click(ui.find("loadButton")));
    // Busy is set before the lookup goes out: once the service has the request,
    // the end of busy is the end of this Load (typing earlier would race the
    // busy overlay, which takes the keyboard).
    QTRY_VERIFY_WITH_TIMEOUT(m_servers.lookups() > before, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
}

QString LoginFlowTest::restart(const QString &phase)
{
    Preferences::sync();
    if (!CredentialStore::instance().flush())
        return QStringLiteral("the keyring did not take the writes");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(restartedVariable), phase);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(2000);
        return QStringLiteral("the restarted app did not finish:\n") + QString::fromLocal8Bit(child.readAll());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QString::fromLocal8Bit(child.readAll());
    return {};
}

void LoginFlowTest::typingAtFirstStartReachesCodeField()
{
    ScreenDriver &ui = m_app.ui();
    QQuickItem *code = ui.waitVisible("codeField");
    QVERIFY(code);
    QCOMPARE(ScreenDriver::fieldText(code), QString());
    for (const QChar c : QStringLiteral("5917"))
        QVERIFY(ui.press(Qt::Key(c.unicode()), QString(c)));
    QCOMPARE(ScreenDriver::fieldText(code), QStringLiteral("5917"));
}

void LoginFlowTest::signInReachesHome()
{
    ScreenDriver &ui = m_app.ui();
    loadProvider(ProviderFixture::codeTwoServers);
    QVERIFY(ui.waitVisible("serverPicker"));
    QCOMPARE(ui.find("loginTitle")->property("text").toString(), QStringLiteral("Acme TV"));

    QQuickItem *picker = ui.find("serverPicker");
    picker->forceActiveFocus();
    QTest::keyClick(picker->window(), Qt::Key_Down);
    QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Backup"));

    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("alice")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("secret")));
    QVERIFY(ui.click(ui.find("signInButton")));

    QVERIFY(waitRoute(AppRoute::home));
    QTRY_VERIFY_WITH_TIMEOUT(!ui.find("loginCard"), 5000); // the sign-in screen is gone
    QCOMPARE(AppModel::instance()->sessionService()->session()->username, QStringLiteral("alice"));
    QCOMPARE(m_servers.xtreamFolders().value(0), QStringLiteral("b"));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
}

void LoginFlowTest::wrongPasswordShowsTranslatedError()
{
    ScreenDriver &ui = m_app.ui();
    loadProvider(ProviderFixture::codeTwoServers);
    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("alice")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("not it")));
    QVERIFY(ui.click(ui.find("signInButton")));

    QQuickItem *error = ui.waitVisible("errorText");
    QVERIFY(error);
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Incorrect username or password."));
    QVERIFY(error->property("text").toString() != QStringLiteral("login_incorrect"));
    QCOMPARE(AppModel::instance()->route(), AppRoute::login);
}

void LoginFlowTest::severalProfilesShownAtNextStart()
{
    ScreenDriver &ui = m_app.ui();
    loadProvider(ProviderFixture::codeMultiProfile);
    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("bob")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("hunter2")));
    QVERIFY(ui.click(ui.find("signInButton")));
    QVERIFY(waitRoute(AppRoute::home));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    QCOMPARE(AppModel::instance()->sessionService()->profiles().size(), 1);
    // Signed out, so the next start has no session to go home with.
    AppModel::instance()->logOut();
    QVERIFY(waitRoute(AppRoute::profiles));

    const QString failure = restart(QStringLiteral("profiles"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void LoginFlowTest::draftSurvivesRestart()
{
    ScreenDriver &ui = m_app.ui();
    loadProvider(ProviderFixture::codeTwoServers);
    QVERIFY2(ui.waitVisible("userField"), qPrintable(QStringLiteral("route %1, busy %2, error \"%3\"")
                                                         .arg(int(AppModel::instance()->route()))
                                                         .arg(AppModel::instance()->sessionService()->busy())
                                                         .arg(AppModel::instance()->sessionService()->errorText())));
    auto &keyring = CredentialStore::instance();
    QVERIFY(keyring.flush());
    const int written = keyring.keyringWriteCount();
    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("carol")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("pa ss:wörd")));

    // Typing stores the draft without its password; the password goes to the
    // keyring once typing pauses.
    const QByteArray stored = Preferences::store().value(SessionStore::Keys::draft).toByteArray();
    QVERIFY2(stored.contains(R"("pass":"")") && stored.contains("carol"), stored.constData());
    QTRY_VERIFY_WITH_TIMEOUT(keyring.keyringWriteCount() > written, 10000);

    const QString failure = restart(QStringLiteral("draft"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// A run whose window is closed right after the last key: the next start shows
// what was typed, password included.
void LoginFlowTest::passwordTypedJustBeforeQuitSurvives()
{
    loadProvider(ProviderFixture::codeTwoServers);
    QString failure = restart(QStringLiteral("type and quit"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = restart(QStringLiteral("typed before quitting"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void LoginFlowTest::lookupFailureSaysWhatHappened_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("serviceGone");
    QTest::addColumn<QJsonObject>("answer"); // a fault rule of the service; empty: none
    QTest::addColumn<QString>("message");
    const QString unreachable = QStringLiteral("Could not reach the reseller service. Check the connection and try again.");
    QTest::newRow("service refuses the connection") << ProviderFixture::codeTwoServers << true << QJsonObject()
                                                    << unreachable;
    QTest::newRow("service trickles its answer")
        << ProviderFixture::codeTwoServers << false
        << QJsonObject{{"body", QString(300, u' ')}, {"drip", QJsonArray{1, 0.2}}} << unreachable;
    QTest::newRow("service answers with a server error page")
        << ProviderFixture::codeTwoServers << false
        << QJsonObject{{"status", 503},
                       {"body", "<html><h1>Service Unavailable</h1></html>"},
                       {"content_type", "text/html"}}
        << unreachable;
    QTest::newRow("captive portal answers instead")
        << ProviderFixture::codeTwoServers << false
        << QJsonObject{{"status", 511},
                       {"body", "<html>Sign in to use this network</html>"},
                       {"content_type", "text/html"}}
        << unreachable;
    QTest::newRow("code the service does not know") << QStringLiteral("9999") << false << QJsonObject()
                                                    << QStringLiteral("Invalid reseller code");
}

// A lookup that never got an answer says so; only an answer about the code
// calls the code invalid.
void LoginFlowTest::lookupFailureSaysWhatHappened()
{
    QFETCH(QString, code);
    QFETCH(bool, serviceGone);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, message);
    const QByteArray service = qgetenv("ZLV_CONFIG_BASE");
    const IptvHTTP::Limits limits = IptvHTTP::shared().limits();
    auto restore = qScopeGuard([&] {
        qputenv("ZLV_CONFIG_BASE", service);
        IptvHTTP::shared().setLimits(limits);
    });
    IptvHTTP::Limits quick = limits;
    quick.lookupTotal = std::chrono::milliseconds(1500);
    IptvHTTP::shared().setLimits(quick);
    if (serviceGone) {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        qputenv("ZLV_CONFIG_BASE", QStringLiteral("http://127.0.0.1:%1").arg(gone.serverPort()).toUtf8());
    }
    if (!answer.isEmpty())
        QVERIFY(m_servers.config.addRule(answer));

    ScreenDriver &ui = m_app.ui();
    QVERIFY(ui.waitVisible("codeField"));
    QVERIFY(ui.replaceText(ui.find("codeField"), code));
    QVERIFY(ui.click(ui.find("loadButton")));
    QQuickItem *error = ui.waitVisible("errorText", 15000);
    QVERIFY(error);
    QTRY_COMPARE_WITH_TIMEOUT(error->property("text").toString(), message, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
}

// A server that keeps the sign-in request alive byte by byte: the sign-in
// ends at its deadline with the connection message, not minutes later.
void LoginFlowTest::signInEndsAtItsDeadline()
{
    ScreenDriver &ui = m_app.ui();
    loadProvider(ProviderFixture::codeTwoServers);
    QVERIFY(ui.waitVisible("userField"));
    QVERIFY(m_servers.xtream.addRule({{"body", QString(400, u'x')}, {"drip", QJsonArray{1, 0.2}}}));
    const IptvHTTP::Limits limits = IptvHTTP::shared().limits();
    auto restore = qScopeGuard([&] { IptvHTTP::shared().setLimits(limits); });
    IptvHTTP::Limits quick = limits;
    quick.signInTotal = std::chrono::milliseconds(1500);
    IptvHTTP::shared().setLimits(quick);

    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("alice")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("secret")));
    QVERIFY(ui.click(ui.find("signInButton")));
    QQuickItem *error = ui.waitVisible("errorText", 15000);
    QVERIFY(error);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Could not connect. Check the server."));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    QCOMPARE(AppModel::instance()->route(), AppRoute::login);
}

// The same program started again: checks what the app shows at that start.
class RestartedAppTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StorageSandbox::enter(); // the parent's sandbox, from the environment
        }

    void nextStart()
    {
        const QString phase = qEnvironmentVariable(restartedVariable);
        AppHarness app;
        QVERIFY(app.start());
        ScreenDriver &ui = app.ui();
        if (phase == u"profiles") {
            QVERIFY(waitRoute(AppRoute::profiles));
            QQuickItem *row = ui.waitVisible("profileRow");
            QVERIFY(row);
            QCOMPARE(ui.find("profileName", row)->property("text").toString(), QStringLiteral("bob"));
            QCOMPARE(ui.find("profileServer", row)->property("text").toString(), QStringLiteral("Home"));
            // The screen of the start-up route has no way back: Escape leaves
            // it as it is, whether a row has the keyboard or not.
            QPointer<QQuickItem> shownRow(row);
            for (const bool rowFocused : {false, true}) {
                if (rowFocused)
                    row->forceActiveFocus(Qt::TabFocusReason);
                QVERIFY(ui.press(Qt::Key_Escape));
                QCOMPARE(AppModel::instance()->route(), AppRoute::profiles);
                QVERIFY(shownRow && ScreenDriver::shown(shownRow));
            }
            QVERIFY(ui.click(row));
            QVERIFY(waitRoute(AppRoute::home));
            QCOMPARE(AppModel::instance()->sessionService()->session()->username, QStringLiteral("bob"));
            QCOMPARE(AppModel::instance()->sessionService()->session()->password, QStringLiteral("hunter2"));
            QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
        } else if (phase == u"draft") {
            QVERIFY(waitRoute(AppRoute::login));
            QVERIFY(ui.waitVisible("passField"));
            QCOMPARE(ScreenDriver::fieldText(ui.find("codeField")), ProviderFixture::codeTwoServers);
            QCOMPARE(ScreenDriver::fieldText(ui.find("userField")), QStringLiteral("carol"));
            // The keyring answers after the screen is made.
            QTRY_COMPARE(ScreenDriver::fieldText(ui.find("passField")), QStringLiteral("pa ss:wörd"));
        } else if (phase == u"type and quit") {
            QVERIFY(waitRoute(AppRoute::login));
            QVERIFY(ui.waitVisible("passField"));
            QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("dave")));
            QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("quit-pw")));
            // The window goes with this run, at once.
        } else if (phase == u"typed before quitting") {
            QVERIFY(waitRoute(AppRoute::login));
            QVERIFY(ui.waitVisible("passField"));
            QCOMPARE(ScreenDriver::fieldText(ui.find("userField")), QStringLiteral("dave"));
            QTRY_COMPARE(ScreenDriver::fieldText(ui.find("passField")), QStringLiteral("quit-pw"));
        } else {
            QFAIL("unknown phase");
        }
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(restartedVariable))
        return zlvRunAppTest<RestartedAppTest>(argc, argv);
    return zlvRunAppTest<LoginFlowTest>(argc, argv);
}

#include "tst_loginflow.moc"
