// The app's window on a desktop whose keyring does not keep passwords: no
// Secret Service at all, a locked keyring that refuses every write, or a
// keyring that answers nothing (the CMake file runs this program in each).
// A sign-in there works but cannot keep its password; the next start must say
// so (or, where the keyring answers nothing, that it could not be read) on the
// sign-in screen, with the server and user filled in, and never send
// a request with an empty password; a silent keyring must not freeze the window.
// The "next start" is this program run again in the same storage sandbox.
#include "appharness.h"
#include "appmodel.h"
#include "credentialstore.h"
#include "preferences.h"
#include "providerfixture.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

constexpr char restartedVariable[] = "ZLV_KEYRINGFLOW_RESTARTED";

// Set by tests/core/with_locked_keyring.sh: "--frozen" when the keyring answers nothing.
bool keyringSilent()
{
    return qEnvironmentVariable("ZLV_KEYRING_MODE") == u"--frozen";
}

bool waitRoute(AppRoute route, int timeoutMs = 20000)
{
    return QTest::qWaitFor([route] { return AppModel::instance()->route() == route; }, timeoutMs);
}

} // namespace

class KeyringFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInThatCannotKeepItsPassword();
    void nextStartAsksForThePassword();

private:
    ProviderFixture m_servers;
    AppHarness m_app;
};

void KeyringFlowTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_servers.start());
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    QVERIFY(m_app.start());
    QVERIFY(waitRoute(AppRoute::login));
}

// The user signs in to the provider's second server; a first try with a wrong
// password stays on the form, which says, beside the error, that the password
// will not be remembered (a keyring that answers nothing says nothing).
void KeyringFlowTest::signInThatCannotKeepItsPassword()
{
    ScreenDriver &ui = m_app.ui();
    QVERIFY(ui.waitVisible("codeField"));
    QVERIFY(ui.replaceText(ui.find("codeField"), ProviderFixture::codeTwoServers));
    QVERIFY(ui.click(ui.find("loadButton")));
    QQuickItem *picker = ui.waitVisible("serverPicker", 15000);
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    picker->forceActiveFocus();
    QTest::keyClick(picker->window(), Qt::Key_Down);
    QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Backup"));

    QVERIFY(ui.replaceText(ui.find("userField"), QStringLiteral("alice")));
    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("wrong")));
    QVERIFY(ui.click(ui.find("signInButton")));
    QQuickItem *error = ui.waitVisible("errorText", 15000);
    QVERIFY(error);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Incorrect username or password."));
    if (!keyringSilent()) {
        QQuickItem *notice = ui.waitVisible("passwordNotice", 15000);
        QVERIFY(notice);
        QCOMPARE(notice->property("text").toString(),
                 QStringLiteral("The password will not be remembered: the system keyring did not accept it."));
    }

    QVERIFY(ui.replaceText(ui.find("passField"), QStringLiteral("secret")));
    QVERIFY(ui.click(ui.find("signInButton")));
    QVERIFY(waitRoute(AppRoute::home));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 15000);
    QCOMPARE(m_servers.xtreamFolders().value(0), QStringLiteral("b"));
}

void KeyringFlowTest::nextStartAsksForThePassword()
{
    Preferences::sync();
    if (!keyringSilent())
        QVERIFY(CredentialStore::instance().flush());
    QVERIFY(m_servers.xtream.control({{"clear_log", true}}));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(restartedVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(90000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());

    // Nothing went out with the account: no sign-in, no list, least of all
    // with an empty password.
    for (const QJsonValue entry : m_servers.xtream.requestLog())
        QVERIFY2(!entry[QStringLiteral("params")].toObject().contains(QStringLiteral("username")),
                 qPrintable(entry[QStringLiteral("query")].toString()));
}

// The same program started again: what the window shows at that start.
class RestartedAppTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StorageSandbox::enter(); }

    void signInScreenAsksForThePassword()
    {
        AppHarness app;
        QVERIFY(app.start());
        // While the keyring is asked, the splash stays up and the window keeps
        // running: the longest pause of a 20 ms timer is the longest freeze.
        const bool waitedOnSplash = AppModel::instance()->route() == AppRoute::splash;
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setInterval(20);
        connect(&ticker, &QTimer::timeout, this, [&] { longest = std::max(longest, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();
        QVERIFY(waitRoute(AppRoute::login));
        ticker.stop();
        if (keyringSilent()) {
            QVERIFY(waitedOnSplash);
            QVERIFY2(longest < 1500, qPrintable(QString::number(longest)));
        }

        // A keyring that did not answer in time may well hold the password: it
        // is said to be unreadable, not gone.
        ScreenDriver &ui = app.ui();
        QQuickItem *notice = ui.waitVisible("passwordNotice");
        QVERIFY(notice);
        QCOMPARE(notice->property("text").toString(),
                 keyringSilent()
                     ? QStringLiteral("The password could not be read from the system keyring. Type it to sign in.")
                     : QStringLiteral("The password was not kept. Type it again to sign in."));
        QVERIFY(ui.waitVisible("serverPicker"));
        QCOMPARE(ui.find("serverPicker")->property("displayText").toString(), QStringLiteral("Backup"));
        QCOMPARE(ScreenDriver::fieldText(ui.find("userField")), QStringLiteral("alice"));
        QCOMPARE(ScreenDriver::fieldText(ui.find("passField")), QString());
        QVERIFY(!AppModel::instance()->sessionService()->session());
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(restartedVariable))
        return zlvRunAppTest<RestartedAppTest>(argc, argv);
    return zlvRunAppTest<KeyringFlowTest>(argc, argv);
}

#include "tst_keyringflow.moc"
