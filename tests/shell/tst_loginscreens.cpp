// The real sign-in and saved-profiles screens in a window: their geometry at
// the sizes that matter, which rows they show for a branding, where the
// keyboard is when the sign-in screen shows, and what clicks and typing do,
// against the real application state, a local configuration service and
// Xtream server.
#include "appmodel.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "heldkeyringanswers.h"
#include "preferences.h"
#include "providerfixture.h"
#include "screendriver.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The import names the plugin class, so a statically linked QML module stays in the program and
// the "import Zelvane.Shell" in show() can find it.
Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

namespace {

// The provider name is fixed, so a screen with this branding shows "Acme TV" as its title. An
// empty host list gives the "branding without servers" state, which the screens treat differently
// from having no branding.
ResellerBranding brandingWith(const QList<ResellerHost> &hosts, const QString &info = {})
{
    ResellerBranding b;
    b.name = QStringLiteral("Acme TV");
    b.hosts = hosts;
    b.info = info;
    return b;
}

} // namespace

// The engine and the servers live for the whole run, while window, screen and driver are made by
// show() and dropped by cleanup() for each data row. The application model is a single shared
// instance, so what one test leaves in it would reach the next if init() did not put it back.
class LoginScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginGeometry_data();
    void loginGeometry();
    void loginRowsFollowBranding_data();
    void loginRowsFollowBranding();
    void keyboardStartsInFirstEmptyField_data();
    void keyboardStartsInFirstEmptyField();
    void keyboardLeavesPasswordTheKeyringGives_data();
    void keyboardLeavesPasswordTheKeyringGives();
    void typedFieldsAndDemoFill();
    void pickerStoresChoice();
    void errorAndBusy();
    void privacySheet();

    void profilesLayoutAndRows();
    void profileClickAndAddProfile();

private:
    // Returns null when the QML does not load or the window never gets exposed. m_ui is set only
    // on success, so a test has to check the result before it uses the driver.
    QQuickItem *show(const QString &screen, QSize windowSize);
    // The field whose entry has the keyboard ("nothing" when none has).
    [[nodiscard]] QString keyboardField() const;
    // Types the text key by key, as into the window; false when it never gets the keyboard.
    bool type(const QString &text) const;

    ProviderFixture m_servers;
    // Freed through its QObject parent, the test object, and so outlives each screen made from it.
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
    std::unique_ptr<ScreenDriver> m_ui;
};

// The sandbox is entered before anything else, so that the servers, the application and the engine
// are set up with it already in place.
void LoginScreensTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_servers.start());
    Shell::setUpApplication();
    m_engine = new QQmlEngine(this);
    Shell::setUpEngine(*m_engine);
}

// Puts the shared state back by hand before each data row, since AppModel::instance() outlives the
// tests. A new piece of session state that a test changes has to be reset here as well.
void LoginScreensTest::init()
{
    QVERIFY(m_servers.reset());
    SessionStore::clearAll();
    // The tests compare English texts such as "Connecting…" and "Nothing here.", so the language
    // must not depend on the machine. It is written after clearAll(), which could otherwise undo
    // it.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    AppModel *app = AppModel::instance();
    app->sessionService()->setBranding(std::nullopt);
    app->sessionService()->setSession(std::nullopt);
    app->sessionService()->setProfiles({});
    app->sessionService()->setErrorText({});
    app->sessionService()->setBusy(false);
    app->setRoute(AppRoute::login);
}

// The screen and the driver go before the window they were attached to. After a failed show() some
// of these pointers are null, and resetting them does nothing.
void LoginScreensTest::cleanup()
{
    m_screen.reset();
    m_ui.reset();
    m_window.reset();
}

// Loads the named QML type from a one-line document, gives it the full window size and waits until
// the window is on screen. It reports failure through its result because QVERIFY can only leave a
// function that returns nothing.
QQuickItem *LoginScreensTest::show(const QString &screen, QSize windowSize)
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(windowSize);
    QQmlComponent component(m_engine);
    component.setData(QStringLiteral("import Zelvane.Shell\n%1 {}\n").arg(screen).toUtf8(), QUrl());
    // The cast gives null both when creation failed and when the type is not a visual item. The
    // component's errors then explain the first case.
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    // Ownership is taken before the next step that can fail, so an unexposed window does not leak
    // the screen.
    m_screen.reset(item);
    // This sets the visual parent only. The window does not own the item, which is why m_screen
    // has to.
    item->setParentItem(m_window->contentItem());
    item->setSize(windowSize);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_ui = std::make_unique<ScreenDriver>(m_window.get());
    return item;
}

// The card's place is worked out from the window. For 1600 x 900 the row is 32 + 640 + 36 + 560 +
// 32 = 1300 wide, which leaves 150 on each side, so the card starts at 150 + 32 + 640 + 36 = 858.
// Its top is 32 + 32 = 64 and its height 900 - 32 - 64 = 804.
void LoginScreensTest::loginGeometry_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRectF>("logo");  // in screen coordinates
    QTest::addColumn<QRectF>("card");
    QTest::addColumn<qreal>("titleSize");
    QTest::addColumn<qreal>("formSpacing");

    // Area = window less 32 on top. Row: padding P, left column L, spacing S, card F,
    // centred; columns C high. Logo centred in the left column with the title below.
    QTest::newRow("minimum window") << QSize(1100, 700) << QRectF(0, 0, 336, 160)
                                    << QRectF(32 + 440 + 36, 32 + 32, 560, 604) << 32.0
                                    << 14.0;
    QTest::newRow("default window") << QSize(1600, 900) << QRectF(0, 0, 336, 160)
                                    << QRectF((1600 - (640 + 36 + 560 + 64)) / 2.0 + 32 + 640 + 36, 32 + 32, 560, 804)
                                    << 32.0 << 14.0;
    // Here the row fills the window exactly: 20 + 252 + 16 + 392 + 20 = 700, so the card starts at
    // 288. The 532 of height leave an area of 500, and the smaller padding of 20 makes the card
    // 460 high.
    QTest::newRow("small area") << QSize(700, 532) << QRectF(0, 0, 216.72, 105.84)
                                << QRectF((700 - (252 + 16 + 392 + 40)) / 2.0 + 20 + 252 + 16, 32 + 20, 392, 460)
                                << 21.42 << 10.0;
}

void LoginScreensTest::loginGeometry()
{
    QFETCH(QSize, window);
    QFETCH(QRectF, logo);
    QFETCH(QRectF, card);
    QFETCH(qreal, titleSize);
    QFETCH(qreal, formSpacing);

    QVERIFY(show(QStringLiteral("LoginView"), window));
    QQuickItem *cardItem = m_ui->find("loginCard");
    QVERIFY(cardItem);
    // The card is nested in other items, so its own x and y are relative to a parent. Mapping to
    // the scene makes them comparable with the window coordinates in the table.
    const QRectF cardRect = cardItem->mapRectToScene(QRectF(0, 0, cardItem->width(), cardItem->height()));
    QCOMPARE(cardRect.size(), card.size());
    QVERIFY2(qAbs(cardRect.x() - card.x()) < 0.01 && qAbs(cardRect.y() - card.y()) < 0.01,
             qPrintable(QStringLiteral("card at %1,%2").arg(cardRect.x()).arg(cardRect.y())));

    // Only the size of the expected logo rectangle is used. Its position is 0,0 in each row and is
    // not compared.
    QQuickItem *logoFrame = m_ui->find("logoFrame");
    QVERIFY(qAbs(logoFrame->width() - logo.width()) < 0.01 && qAbs(logoFrame->height() - logo.height()) < 0.01);
    QQuickItem *assetLogo = m_ui->find("assetLogo");
    QVERIFY(ScreenDriver::shown(assetLogo)); // no branding: the built-in logo
    QQuickItem *title = m_ui->find("loginTitle");
    // A font's pixel size is a whole number while the layout's is not: 21.42 in the small area can
    // only show as 21, which is 0.42 off. Half a pixel of tolerance allows for that rounding.
    QVERIFY(qAbs(title->property("font").value<QFont>().pixelSize() - titleSize) <= 0.5);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Zelvane"));
    QCOMPARE(m_ui->find("form")->property("spacing").toReal(), formSpacing);
}

void LoginScreensTest::loginRowsFollowBranding_data()
{
    QTest::addColumn<int>("branding"); // 0 none, 1 without servers, 2 with servers, 3 with servers and info
    QTest::addColumn<bool>("form");    // picker, credential fields and sign-in button
    QTest::addColumn<bool>("info");

    QTest::newRow("no branding") << 0 << false << false;
    QTest::newRow("branding without servers") << 1 << false << false;
    QTest::newRow("servers, empty info") << 2 << true << false;
    QTest::newRow("servers and info") << 3 << true << true;
}

// The branding is set after the screen is up, so the rows have to react to a change and not just
// start out right. Value 0 sets nothing and keeps the state without branding that init() made.
void LoginScreensTest::loginRowsFollowBranding()
{
    QFETCH(int, branding);
    QFETCH(bool, form);
    QFETCH(bool, info);

    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    // The second server's name is an address on purpose: the picker must show a neutral name for
    // it, which is checked below.
    const QList<ResellerHost> hosts{{"Main", "http://a.example"}, {"10.0.0.1:8080", "http://b.example"}};
    if (branding == 1)
        AppModel::instance()->sessionService()->setBranding(brandingWith({}));
    if (branding >= 2)
        AppModel::instance()->sessionService()->setBranding(brandingWith(hosts, branding == 3 ? "Call us" : ""));

    // These four belong together: all are shown when there are servers to choose from, and none
    // otherwise. The name is passed as the message, so a failure tells which one was wrong.
    for (const char *name : {"serverChoice", "userField", "passField", "signInButton"})
        QVERIFY2(ScreenDriver::shown(m_ui->find(name)) == form, name);
    // The hint is the counterpart of the form, so exactly one of the two is on screen in each row.
    // The code field and its button are there in all of them.
    QCOMPARE(ScreenDriver::shown(m_ui->find("loginHint")), !form);
    QCOMPARE(ScreenDriver::shown(m_ui->find("providerInfo")), info);
    QVERIFY(ScreenDriver::shown(m_ui->find("codeField")));
    QVERIFY(ScreenDriver::shown(m_ui->find("loadButton")));
    QCOMPARE(m_ui->find("loadButton")->width(), 118.0);
    if (info)
        QCOMPARE(m_ui->find("providerInfo")->property("text").toString(), QStringLiteral("Call us"));
    if (form) {
        QQuickItem *picker = m_ui->find("serverPicker");
        QCOMPARE(picker->property("count").toInt(), 2);
        QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Main"));
        QString second;
        // textAt is a method of the QML control with no C++ declaration here, so it is called by
        // name through the meta object.
        QMetaObject::invokeMethod(picker, "textAt", Q_RETURN_ARG(QString, second), Q_ARG(int, 1));
        QCOMPARE(second, QStringLiteral("Server"));
        QCOMPARE(m_ui->find("loginTitle")->property("text").toString(), QStringLiteral("Acme TV"));
    }
}

// Looks at the inner "entry" item of each field, since that is what takes the keys. The results of
// find() are used unchecked, so all three fields must exist in the item tree even while they are
// hidden. For other items the class name is returned, which makes the message of a failed
// comparison useful.
QString LoginScreensTest::keyboardField() const
{
    for (const char *name : {"codeField", "userField", "passField"}) {
        if (m_ui->find(QStringLiteral("entry"), m_ui->find(QLatin1String(name)))->hasActiveFocus())
            return QLatin1String(name);
    }
    QQuickItem *item = m_window->activeFocusItem();
    return item ? QStringLiteral("an item that is no field: ") + item->metaObject()->className()
                : QStringLiteral("nothing");
}

bool LoginScreensTest::type(const QString &text) const
{
    for (const QChar c : text) {
        // For digits and Latin letters the Qt key code equals the upper-case character, for
        // example 'b' gives 'B', which is Qt::Key_B. Other characters may have no such match.
        if (!m_ui->press(Qt::Key(c.toUpper().unicode()), QString(c)))
            return false;
    }
    return true;
}

// What a start stored (the draft, its password in the keyring, the provider)
// decides where typing lands before anything is clicked.
void LoginScreensTest::keyboardStartsInFirstEmptyField_data()
{
    QTest::addColumn<QStringList>("draft"); // code, user, password; empty: nothing stored
    QTest::addColumn<int>("branding");      // 0 none, 1 without servers, 2 with servers
    QTest::addColumn<QString>("field");     // the one typing reaches
    QTest::addColumn<QString>("text");      // its text once "5917" is typed

    // A "5917" alone means the field was empty, while code + "5917" shows that the typed digits
    // went behind the stored text and did not replace it.
    const QString code = ProviderFixture::codeTwoServers;
    QTest::newRow("first start") << QStringList() << 0 << "codeField" << "5917";
    QTest::newRow("code stored, no provider yet: the code field, the only one shown")
        << QStringList{code, "", ""} << 0 << "codeField" << code + "5917";
    QTest::newRow("code stored, provider with servers") << QStringList{code, "", ""} << 2 << "userField" << "5917";
    QTest::newRow("code and user stored") << QStringList{code, "bob", ""} << 2 << "passField" << "5917";
    QTest::newRow("code and password stored") << QStringList{code, "", "pw"} << 2 << "userField" << "5917";
    QTest::newRow("user and password stored") << QStringList{"", "bob", "pw"} << 2 << "codeField" << "5917";
    // With no empty field left, the code field is the one that gets the keyboard.
    QTest::newRow("everything stored") << QStringList{code, "bob", "pw"} << 2 << "codeField" << code + "5917";
    // The Load that starts by itself holds the keyboard while it runs.
    QTest::newRow("code stored, provider without servers: after the Load it starts")
        << QStringList{code, "", ""} << 1 << "codeField" << code + "5917";
}

void LoginScreensTest::keyboardStartsInFirstEmptyField()
{
    QFETCH(QStringList, draft);
    QFETCH(int, branding);
    QFETCH(QString, field);
    QFETCH(QString, text);

    // The draft has to be stored before the screen exists, because the screen picks its first
    // field from it. The flush waits for the password, which is kept in the keyring and not in the
    // record.
    if (!draft.isEmpty()) {
        saveJSON(SessionStore::Draft{draft.at(0), draft.at(1), draft.at(2)}, SessionStore::Keys::draft);
        QVERIFY(CredentialStore::instance().flush());
    }
    // A branding without servers together with a stored code makes the screen start a Load by
    // itself. The rule holds the answer to that lookup until release(), so the busy state lasts as
    // long as the test needs it.
    const bool loadsItself = branding == 1;
    if (loadsItself) {
        AppModel::instance()->sessionService()->setBranding(brandingWith({}));
        QVERIFY(m_servers.config.addRule({{"hold", "lookup"}, {"pass", true}}));
    }
    if (branding == 2)
        AppModel::instance()->sessionService()->setBranding(brandingWith({{"Main", "http://a.example"}}));
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    // Items have active focus only in an active window. Without this step keyboardField() would
    // find nothing, whatever the screen had chosen.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    if (loadsItself) {
        // Keys typed while the Load runs reach no field.
        QTRY_VERIFY_WITH_TIMEOUT(m_servers.lookups() > 0, 10000);
        QVERIFY(AppModel::instance()->sessionService()->busy());
        QVERIFY(type(QStringLiteral("1")));
        QCOMPARE(ScreenDriver::fieldText(m_ui->find("codeField")), draft.at(0));
        QVERIFY(m_servers.config.release(QStringLiteral("lookup")));
    }
    // Passes at once in the rows that start no Load. In the other one the keyboard comes back to
    // the field only after the Load has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);

    QTRY_VERIFY2_WITH_TIMEOUT(keyboardField() == field,
                              qPrintable(QStringLiteral("the keyboard is at %1").arg(keyboardField())), 5000);
    QVERIFY(type(QStringLiteral("5917")));
    QCOMPARE(ScreenDriver::fieldText(m_ui->find(field)), text);
}

// The stored password comes from the keyring after the screen showed: the
// keyboard, in the password field until then, goes on to the code field,
// unless the user put it elsewhere meanwhile.
void LoginScreensTest::keyboardLeavesPasswordTheKeyringGives_data()
{
    QTest::addColumn<bool>("clickUser"); // the user field clicked before the answer
    QTest::addColumn<QString>("field");

    QTest::newRow("nothing clicked") << false << "codeField";
    QTest::newRow("user field clicked meanwhile") << true << "userField";
}

// Keeps the keyring's answer back, so the moment between showing the screen and getting the
// password can be looked at and acted on.
void LoginScreensTest::keyboardLeavesPasswordTheKeyringGives()
{
    QFETCH(bool, clickUser);
    QFETCH(QString, field);

    const QString code = ProviderFixture::codeTwoServers;
    saveJSON(SessionStore::Draft{code, "bob", "pw"}, SessionStore::Keys::draft);
    QVERIFY(CredentialStore::instance().flush());
    QCoreApplication::processEvents(); // the write's end reaches the store
    AppModel::instance()->sessionService()->setBranding(brandingWith({{"Main", "http://a.example"}}));
    // Must exist before the screen is made, since the screen asks for the password as it starts
    // and the answer would otherwise slip through.
    HeldKeyringAnswers held;
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    QVERIFY(held.waitUntilAnswerHeld());
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Code and user are filled from the record while the password still looks empty, so the
    // password field is the first empty one for now.
    QTRY_COMPARE_WITH_TIMEOUT(keyboardField(), QStringLiteral("passField"), 5000);
    if (clickUser)
        QVERIFY(m_ui->click(m_ui->find("entry", m_ui->find("userField"))));

    held.release();
    // The arrival of the password is awaited before the keyboard is checked. In the second row the
    // user field already has it, so checking earlier would prove nothing about what the answer
    // does.
    QTRY_COMPARE_WITH_TIMEOUT(ScreenDriver::fieldText(m_ui->find("passField")), QStringLiteral("pw"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(keyboardField(), field, 5000);
}

void LoginScreensTest::typedFieldsAndDemoFill()
{
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    QQuickItem *code = m_ui->find("codeField");
    // The spaces around the code matter twice: they must be stored as typed, and Load must still
    // recognise the demo code despite them.
    QVERIFY(m_ui->replaceText(code, "  " + Endpoints::demoCode() + " "));
    // Every keystroke stored the whole draft.
    QCOMPARE(loadJSON<SessionStore::Draft>(SessionStore::Keys::draft)->code, "  " + Endpoints::demoCode() + " ");

    QVERIFY(m_ui->click(m_ui->find("loadButton")));
    // The lookup fails (the service does not know the demo code): the demo provider.
    QVERIFY(m_ui->waitVisible("passField"));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    QCOMPARE(ScreenDriver::fieldText(m_ui->find("userField")), Endpoints::demoCredential());
    QCOMPARE(ScreenDriver::fieldText(m_ui->find("passField")), Endpoints::demoCredential());
    // The failed lookup must not be reported, since the demo provider took its place.
    QVERIFY(!ScreenDriver::shown(m_ui->find("errorText")));

    // The password field masks its text.
    QQuickItem *passEntry = m_ui->find("entry", m_ui->find("passField"));
    QCOMPARE(passEntry->property("echoMode").toInt(), 2 /* TextInput.Password */);
}

void LoginScreensTest::pickerStoresChoice()
{
    AppModel::instance()->sessionService()->setBranding(
        brandingWith({{"Main", "http://a.example"}, {"Backup", "http://b.example"}}));
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    QQuickItem *picker = m_ui->find("serverPicker");
    // The Down key goes to the item with focus, and on a closed picker it moves the choice by one
    // without opening the list.
    picker->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Backup"));
    QCOMPARE(SessionStore::hostIndex(), 1);

    // A Load puts the choice back on the first server; the picker follows.
    QVERIFY(m_ui->replaceText(m_ui->find("codeField"), ProviderFixture::codeTwoServers));
    QVERIFY(m_ui->click(m_ui->find("loadButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 10000);
    QCOMPARE(SessionStore::hostIndex(), 0);
    QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Main"));
}

// Sets the state directly on the session service, so error and overlay can be checked with no
// request running. Both follow at once, without waiting.
void LoginScreensTest::errorAndBusy()
{
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    QQuickItem *error = m_ui->find("errorText");
    QVERIFY(!ScreenDriver::shown(error));
    AppModel::instance()->sessionService()->setErrorText(QStringLiteral("Something failed"));
    QVERIFY(ScreenDriver::shown(error));
    QCOMPARE(error->property("text").toString(), QStringLiteral("Something failed"));

    QQuickItem *overlay = m_ui->find("busyOverlay");
    QVERIFY(!ScreenDriver::shown(overlay));
    AppModel::instance()->sessionService()->setBusy(true);
    QVERIFY(ScreenDriver::shown(overlay));
    QCOMPARE(m_ui->find("busyText")->property("text").toString(), QStringLiteral("Connecting…"));
    // The overlay has to span the whole screen, as any uncovered edge would still take clicks.
    QCOMPARE(overlay->width(), m_screen->width());
    QCOMPARE(overlay->height(), m_screen->height());
    // Nothing under it can be pressed.
    QVERIFY(m_ui->click(m_ui->find("loadButton")));
    QTest::qWait(200);
    QCOMPARE(m_servers.lookups(), 0);
}

void LoginScreensTest::privacySheet()
{
    QVERIFY(show(QStringLiteral("LoginView"), QSize(1100, 700)));
    QVERIFY(!ScreenDriver::shown(m_ui->find("privacyView")));
    QVERIFY(m_ui->click(m_ui->find("privacyLink")));
    QQuickItem *privacy = m_ui->waitVisible("privacyView");
    QVERIFY(privacy);
    QCOMPARE(m_ui->find("privacyTitle")->property("text").toString(), QStringLiteral("Privacy policy"));
    // A click beside the sheet (on the dimmed screen) leaves it open.
    QQuickItem *sheet = m_ui->find("privacyView");
    // The click below lands at x = 10, so the sheet must begin well to the right of that for the
    // click to count as beside it.
    const QPointF corner = sheet->mapToScene(QPointF(0, 0));
    QVERIFY(corner.x() > 20);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, m_window->height() / 2));
    // Gives a sheet that wrongly closes time to disappear before it is looked at.
    QTest::qWait(300);
    QVERIFY(ScreenDriver::shown(m_ui->find("privacyView")));
    // The search starts from the sheet, so that a back button elsewhere on the screen is not taken
    // for this one.
    QVERIFY(m_ui->click(m_ui->find("backButton", privacy)));
    QTRY_VERIFY_WITH_TIMEOUT(!ScreenDriver::shown(m_ui->find("privacyView")), 5000);
    // Opens again after closing.
    QVERIFY(m_ui->click(m_ui->find("privacyLink")));
    QVERIFY(m_ui->waitVisible("privacyView"));
}

// Starts with an empty list and fills it while the screen is up, so the change from the
// placeholder text to rows is covered too.
void LoginScreensTest::profilesLayoutAndRows()
{
    QVERIFY(show(QStringLiteral("ProfilesView"), QSize(1100, 700)));
    QVERIFY(ScreenDriver::shown(m_ui->find("noProfiles")));
    QCOMPARE(m_ui->find("noProfiles")->property("text").toString(), QStringLiteral("Nothing here."));
    QVERIFY(!m_ui->find("profileRow"));

    const QString server = m_servers.serverAddress("m");
    AppModel::instance()->sessionService()->setProfiles(
        {SavedProfile{server + "|alice", "Alice", server, "Home", "alice", "secret", 1},
         SavedProfile{server + "|bob", "Bob", server, "1.2.3.4:80", "bob", "hunter2", 1}});
    QVERIFY(!ScreenDriver::shown(m_ui->find("noProfiles")));
    QQuickItem *column = m_ui->find("profilesColumn");
    QCOMPARE(column->width(), 720.0);
    // The column is centred: (1100 - 720) / 2 = 190 on each side.
    QCOMPARE(column->x(), (1100 - 720) / 2.0);
    QQuickItem *title = m_ui->find("profilesTitle");
    QCOMPARE(title->mapToScene(QPointF(0, 0)).y(), 64.0);

    QList<QQuickItem *> rows;
    // The column has other children as well, such as the title, so the rows are picked out by
    // object name. Their order among the children is the order of the profiles.
    for (QQuickItem *child : column->childItems()) {
        if (child->objectName() == u"profileRow")
            rows.append(child);
    }
    QCOMPARE(rows.size(), 2);
    QCOMPARE(m_ui->find("profileName", rows.at(0))->property("text").toString(), QStringLiteral("Alice"));
    QCOMPARE(m_ui->find("profileServer", rows.at(0))->property("text").toString(), QStringLiteral("Home"));
    QCOMPARE(m_ui->find("profileServer", rows.at(1))->property("text").toString(), QStringLiteral("Server"));
    // A column places its children in a later layout pass, so the second row may still be at the
    // top right after it was created.
    QTRY_VERIFY(rows.at(1)->y() > rows.at(0)->y() + rows.at(0)->height());
    // A row is 656 wide, which is the column less 32 on each side.
    QCOMPARE(rows.at(0)->width(), 720.0 - 64);
}

void LoginScreensTest::profileClickAndAddProfile()
{
    const QString server = m_servers.serverAddress("m");
    AppModel *app = AppModel::instance();
    // The route starts at profiles so that reaching home below is the effect of the click.
    app->setRoute(AppRoute::profiles);
    app->sessionService()->setProfiles({SavedProfile{server + "|bob", "Bob", server, "Home", "bob", "hunter2", 1}});
    QVERIFY(show(QStringLiteral("ProfilesView"), QSize(1100, 700)));

    QVERIFY(m_ui->click(m_ui->find("profileRow")));
    QTRY_COMPARE_WITH_TIMEOUT(app->route(), AppRoute::home, 5000);
    QVERIFY(app->sessionService()->session());
    QCOMPARE(app->sessionService()->session()->username, QStringLiteral("bob"));
    // The home route is reached before the service is necessarily done, so the rest of the sign-in
    // is awaited before the next click.
    QTRY_VERIFY_WITH_TIMEOUT(!app->sessionService()->busy(), 10000);

    // The window holds just this one view and does not follow the route, so the button can still
    // be clicked although the route is home.
    QVERIFY(m_ui->click(m_ui->find("addProfileButton")));
    QCOMPARE(app->route(), AppRoute::login);
}

// Real windows need a GUI application, which this main creates before the test object and its
// set-up run.
QTEST_MAIN(LoginScreensTest)
#include "tst_loginscreens.moc"
