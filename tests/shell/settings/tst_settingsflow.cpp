// The settings screen in the app's own window, signed in to a local Xtream
// server whose catalogue has adult categories: the parental lock is switched
// on, opened and switched off through the panel, and the catalogue follows
// each change at once.
#include "appharness.h"
#include "appmodel.h"
#include "kitserver.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QDesktopServices>
#include <QDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

QStringList categoryNames(const QList<Category> &list)
{
    QStringList names;
    for (const Category &c : list)
        names << c.categoryName;
    return names;
}

// Joins the names in a fixed order, live, films, then series, so one comparison checks all three
// lists and the order within them.
QStringList allCategories()
{
    const AppModel *app = AppModel::instance();
    return categoryNames(app->catalogService()->liveCats()) + categoryNames(app->catalogService()->vodCats()) +
           categoryNames(app->catalogService()->seriesCats());
}

// Written in the order in which allCategories() joins the lists. The family list is the same one
// without "Adultos XXX", "For Adults" and "+18", so a comparison also shows that the remaining
// names keep their order.
const QStringList everyCategory{"News", "Adultos XXX", "Cinema", "For Adults", "Drama", "+18"};
const QStringList familyCategories{"News", "Cinema", "Drama"};

// Receives the links the app hands to the system.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with this name: QDesktopServices calls its handler by the method name
    // given as text.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// The cases share one app, one server and one sign-in, and run in the order declared here. Each
// one therefore ends on the home screen, and those that switch the lock on switch it off again.
class SettingsFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lockHidesAdultCategoriesUntilOpened();
    void lockHidesAtOnceWhileTheReloadWaits();
    void panelRowsStand14Apart_data();
    void panelRowsStand14Apart();
    void contactPanelOpensLinks();

private:
    // Opens a tile's panel; the grid must be showing.
    void openPanel(QQuickItem *screen, const QString &section);
    [[nodiscard]] QString rowValue(QQuickItem *screen, const QString &row);

    KitServer m_xtream;
    AppHarness m_app;
};

void SettingsFlowTest::initTestCase()
{
    // The order matters: the sandbox comes before the first write to the preferences, and the
    // language is stored before the app starts, because the cases compare English texts such as "3
    // channels".
    StorageSandbox::enter();
    QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py"),
                           {QStringLiteral("--catalog"), QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/parental.json")}));
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    QVERIFY(m_app.start());
    AppModel *app = AppModel::instance();
    QTRY_COMPARE_WITH_TIMEOUT(app->route(), AppRoute::login, 15000);
    app->logIn(QStringLiteral("Main"), m_xtream.url(), QStringLiteral("kid"), QStringLiteral("pw"));
    QTRY_COMPARE_WITH_TIMEOUT(app->route(), AppRoute::home, 15000);
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    // Reaching home does not prove that the catalogue has arrived, so the categories are compared
    // only once the load is over. This comparison is also the starting point that the lock cases
    // rely on.
    QTRY_VERIFY_WITH_TIMEOUT(!app->sessionService()->busy(), 20000);
    QCOMPARE(allCategories(), everyCategory);
}

// The section name gives both object names: "playlist" clicks "tile_playlist" and then waits for
// "playlistPanel". The waits are needed because click() refuses an item that is not shown, and
// after a step back the grid may take a moment to return.
void SettingsFlowTest::openPanel(QQuickItem *screen, const QString &section)
{
    QQuickItem *tile = m_app.ui().find(QStringLiteral("tile_") + section, screen);
    QVERIFY(tile);
    QTRY_VERIFY(ScreenDriver::shown(tile));
    QVERIFY(m_app.ui().click(tile));
    QTRY_VERIFY(ScreenDriver::shown(m_app.ui().find(section + QStringLiteral("Panel"), screen)));
}

// A missing row or value gives a text such as "(no row liveRow)", so the comparison fails with the
// row's name in its message and no null item is read. Visibility is not checked here; openPanel()
// has already waited for the panel.
QString SettingsFlowTest::rowValue(QQuickItem *screen, const QString &row)
{
    QQuickItem *item = m_app.ui().find(row, screen);
    QQuickItem *value = item ? m_app.ui().find(QStringLiteral("infoValue"), item) : nullptr;
    return value ? value->property("text").toString() : QStringLiteral("(no row %1)").arg(row);
}

void SettingsFlowTest::lockHidesAdultCategoriesUntilOpened()
{
    ScreenDriver &ui = m_app.ui();
    m_app.navigation()->openPage(QStringLiteral("settings"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("SettingsView"));
    QVERIFY(screen);
    // The same button serves both levels: from a panel it returns to the grid, and from the grid
    // it leaves the settings for home. The pointer can thus be used for the whole case.
    QQuickItem *back = ui.find(QStringLiteral("backButton"), screen);

    openPanel(screen, QStringLiteral("playlist"));
    QCOMPARE(rowValue(screen, QStringLiteral("liveRow")), QStringLiteral("3 channels"));
    QCOMPARE(rowValue(screen, QStringLiteral("moviesRow")), QStringLiteral("2 titles"));

    // The refresh is the visible load: its status shows beside the button
    // while the series list, held, has not come.
    QVERIFY(m_xtream.addRule({{"path", "/player_api.php"}, {"action", "get_series"}, {"times", 1}, {"hold", "series"},
                              {"json", QJsonArray{QJsonObject{{"series_id", "301"}, {"name", "Serie A"},
                                                              {"category_id", "20"}}}}}));
    QQuickItem *refreshStatus = ui.find(QStringLiteral("refreshStatus"), screen);
    // Checked before the click, so that the wait below cannot pass on a status that was showing
    // all along.
    QVERIFY(!ScreenDriver::shown(refreshStatus));
    QVERIFY(ui.click(ui.find(QStringLiteral("refreshButton"), screen)));
    QTRY_VERIFY(AppModel::instance()->sessionService()->busy());
    QTRY_VERIFY(ScreenDriver::shown(refreshStatus));
    // Nothing races here: the held series answer keeps the load busy until the release below, so
    // the text can be read directly.
    QCOMPARE(refreshStatus->property("text").toString(), QStringLiteral("Loading\u2026"));
    QVERIFY(m_xtream.release(QStringLiteral("series")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QVERIFY(!ScreenDriver::shown(refreshStatus));
    // The one title is "Serie A" from the rule's own answer, which shows that the refresh took in
    // the released list.
    QCOMPARE(rowValue(screen, QStringLiteral("seriesRow")), QStringLiteral("1 titles"));
    QVERIFY(m_xtream.reset());
    QVERIFY(ui.click(back));

    // On, with the PIN twice: the adult categories leave at once.
    openPanel(screen, QStringLiteral("parental"));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("2468")));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pin2Field"), screen), QStringLiteral("2468")));
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalOnButton"), screen)));
    QQuickItem *status = ui.find(QStringLiteral("parentalStatus"), screen);
    QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Parental on. Adult categories are hidden."));
    // The PIN does not stay in the field once it has been accepted. Later steps type it again each
    // time.
    QCOMPARE(ScreenDriver::fieldText(ui.find(QStringLiteral("pinField"), screen)), QString());
    QTRY_COMPARE_WITH_TIMEOUT(allCategories(), familyCategories, 20000);
    // The service is not busy at this point, although the categories have just changed: unlike the
    // refresh above, the lock does not leave the visible loading state on.
    QVERIFY(!AppModel::instance()->sessionService()->busy());
    QVERIFY(ui.click(back));

    // The playlist counts are those after the filter.
    openPanel(screen, QStringLiteral("playlist"));
    // Three channels became one, so two of them belonged to the hidden live category. The first
    // count is polled because the panel may still be updating; the next can then be compared
    // directly.
    QTRY_COMPARE(rowValue(screen, QStringLiteral("liveRow")), QStringLiteral("1 channels"));
    QCOMPARE(rowValue(screen, QStringLiteral("seriesRow")), QStringLiteral("1 titles"));
    QVERIFY(ui.click(back));

    // A wrong PIN opens nothing.
    openPanel(screen, QStringLiteral("parental"));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("1357")));
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalUnlockButton"), screen)));
    QQuickItem *message = ui.find(QStringLiteral("pinMessage"), screen);
    QTRY_COMPARE(message->property("text").toString(), QStringLiteral("Wrong PIN."));
    // Compared only after the message has appeared, that is, after the attempt was handled.
    // Earlier, an unchanged list would prove nothing.
    QCOMPARE(allCategories(), familyCategories);

    // Opened for 30 minutes: they come back at once.
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("2468")));
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalUnlockButton"), screen)));
    QTRY_COMPARE_WITH_TIMEOUT(allCategories(), everyCategory, 20000);
    QTRY_VERIFY(!ScreenDriver::shown(message));

    // Off with the PIN: the panel shows its off form and everything stays.
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("2468")));
    // The categories are the same before and after this step, so they cannot show that a reload
    // took place; the signal count does. The spy is made before the click so that a quick reload
    // is not missed, and a second reload arriving before the count is read would fail the
    // comparison.
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalOffButton"), screen)));
    QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Parental is off."));
    // The second PIN field belongs to the form that switches the lock on, so seeing it again means
    // the panel has changed forms. The next line checks the stored setting as well as the screen.
    QTRY_VERIFY(ScreenDriver::shown(ui.find(QStringLiteral("pin2Field"), screen)));
    QVERIFY(!SessionStore::isParentalEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    QCOMPARE(allCategories(), everyCategory);

    // Back twice: the grid, then home.
    QVERIFY(ui.click(back));
    QTRY_VERIFY(ScreenDriver::shown(ui.find(QStringLiteral("tileGrid"), screen)));
    QVERIFY(ui.click(back));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

// Switched on while the provider does not answer the reload yet: the adult
// categories and titles leave at once all the same.
void SettingsFlowTest::lockHidesAtOnceWhileTheReloadWaits()
{
    ScreenDriver &ui = m_app.ui();
    // Depends on the lock being off, as the case before leaves it.
    QCOMPARE(allCategories(), everyCategory);
    m_app.navigation()->openPage(QStringLiteral("settings"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("SettingsView"));
    QVERIFY(screen);
    QQuickItem *back = ui.find(QStringLiteral("backButton"), screen);
    // These six requests make up the catalogue load. They are all held under the one name "late",
    // so a single release further down frees them together.
    for (const char *action : {"get_live_categories", "get_live_streams", "get_vod_categories", "get_vod_streams",
                               "get_series_categories", "get_series"})
        QVERIFY(m_xtream.addRule({{"action", action}, {"hold", "late"}, {"pass", true}}));

    openPanel(screen, QStringLiteral("parental"));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("2468")));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pin2Field"), screen), QStringLiteral("2468")));
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalOnButton"), screen)));
    // All six answers are still held, so the shorter list can only come from filtering what the
    // app already has in memory. The limit is 5 seconds, not the 20 given to steps that wait for a
    // reload.
    QTRY_COMPARE_WITH_TIMEOUT(allCategories(), familyCategories, 5000);
    QVERIFY(ui.click(back));
    openPanel(screen, QStringLiteral("playlist"));
    QTRY_COMPARE(rowValue(screen, QStringLiteral("liveRow")), QStringLiteral("1 channels"));
    QCOMPARE(rowValue(screen, QStringLiteral("moviesRow")), QStringLiteral("1 titles"));
    QCOMPARE(rowValue(screen, QStringLiteral("seriesRow")), QStringLiteral("1 titles"));

    // Made only now, after the filtering in memory is done, so that a signal from that step is not
    // counted. The one signal expected is that of the released reload.
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    QVERIFY(m_xtream.release(QStringLiteral("late")));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    // The fresh answers contain the adult categories again, so this checks that reloaded lists are
    // filtered too, and not just the lists held at the moment of switching on.
    QCOMPARE(allCategories(), familyCategories);
    QCOMPARE(rowValue(screen, QStringLiteral("moviesRow")), QStringLiteral("1 titles"));

    // Off again, for the cases that follow.
    QVERIFY(m_xtream.reset());
    QVERIFY(ui.click(back));
    openPanel(screen, QStringLiteral("parental"));
    QVERIFY(ui.replaceText(ui.find(QStringLiteral("pinField"), screen), QStringLiteral("2468")));
    QVERIFY(ui.click(ui.find(QStringLiteral("parentalOffButton"), screen)));
    QTRY_COMPARE_WITH_TIMEOUT(allCategories(), everyCategory, 20000);
    // Leaves straight from the open panel to home, without passing through the grid as the back
    // button would.
    m_app.navigation()->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

// The rows are listed from top to bottom, because each is measured against the one before it. The
// eight languages give seven gaps, the four session buttons three and the five account rows four.
void SettingsFlowTest::panelRowsStand14Apart_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("language") << "language"
                              << QStringList{"language_es", "language_en", "language_ro", "language_de",
                                             "language_hu", "language_fr", "language_it", "language_pt"};
    QTest::newRow("session") << "session"
                             << QStringList{"clearRecentButton", "clearProgressButton", "logoutButton",
                                            "clearSessionButton"};
    QTest::newRow("account") << "account"
                             << QStringList{"usernameRow", "statusRow", "expiresRow", "connectionsRow", "versionRow"};
}

// The panel frame spaces the rows of every panel alike.
void SettingsFlowTest::panelRowsStand14Apart()
{
    QFETCH(QString, section);
    QFETCH(QStringList, rows);
    m_app.navigation()->openPage(QStringLiteral("settings"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("SettingsView"));
    QVERIFY(screen);
    openPanel(screen, section);
    // Positioners place their items at the next polish, so positions read earlier could be old
    // ones.
    QVERIFY(QQuickTest::qWaitForPolish(m_app.window(), 5000));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        QQuickItem *above = m_app.ui().find(rows.at(i - 1), screen);
        QQuickItem *row = m_app.ui().find(rows.at(i), screen);
        QVERIFY2(ScreenDriver::shown(above) && ScreenDriver::shown(row), qPrintable(rows.at(i)));
        // A collapsed row could still stand 14 from its neighbour, so the height is checked
        // separately.
        QVERIFY(above->height() > 0);
        // Both edges are mapped to the scene, so the rows need not share a parent. A row that
        // starts at 100 and is 40 high ends at 140; the next must start at 154. Overlapping rows
        // give a negative gap. The comparison is exact, so 13.5 fails as well.
        const qreal gap = row->mapToScene({0, 0}).y() - above->mapToScene({0, above->height()}).y();
        QVERIFY2(gap == 14, qPrintable(QStringLiteral("%1 stands %2 below %3").arg(rows.at(i)).arg(gap).arg(rows.at(i - 1))));
    }
    // The picture, to be looked at.
    const QString file = QStringLiteral(ZLV_SHOT_DIR "/settings_%1.png").arg(section);
    // mkpath() also succeeds when the folder is already there, so the case can be run again and
    // replaces its pictures.
    QVERIFY(QDir().mkpath(QStringLiteral(ZLV_SHOT_DIR)));
    QVERIFY(m_app.grab().save(file));
    m_app.navigation()->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

void SettingsFlowTest::contactPanelOpensLinks()
{
    qputenv("ZLV_WHATSAPP_BASE", "https://chat.example/");
    LinkRecorder recorder;
    // Both links clicked below are https, so this one handler catches them and no browser opens.
    // The recorder is a local object, which is why the handler is removed again before the case
    // ends.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    ResellerBranding branding;
    branding.name = QStringLiteral("Acme TV");
    branding.links.provider = QStringLiteral("Acme Ltd");
    branding.links.website = QStringLiteral("https://acme.example");
    branding.links.whatsapp = QStringLiteral("+34 600");
    branding.links.email = QStringLiteral("help@acme.example");
    // Set before the settings open. The phone and telegram links stay empty, which decides the
    // rows expected further down.
    AppModel::instance()->sessionService()->setBranding(branding);

    ScreenDriver &ui = m_app.ui();
    m_app.navigation()->openPage(QStringLiteral("settings"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("SettingsView"));
    QVERIFY(screen);
    // The contact tile comes first.
    QQuickItem *contactTile = ui.find(QStringLiteral("tile_contact"), screen);
    QQuickItem *playlistTile = ui.find(QStringLiteral("tile_playlist"), screen);
    QVERIFY(contactTile && playlistTile);
    // An equal y puts both tiles in the same grid row, and the smaller x then puts the contact
    // tile in front.
    QCOMPARE(contactTile->y(), playlistTile->y());
    QVERIFY(contactTile->x() < playlistTile->x());

    openPanel(screen, QStringLiteral("contact"));
    QStringList kinds;
    QQuickItem *panel = ui.find(QStringLiteral("contactPanel"), screen);
    for (QQuickItem *row : panel->childItems()) {
        // Only direct children named "contact_" and a kind are counted. The prefix has 8
        // characters, so mid(8) turns "contact_whatsapp" into "whatsapp".
        if (row->objectName().startsWith(QLatin1String("contact_")))
            kinds << row->objectName().mid(8);
    }
    // The two info rows are the app's name and the provider, and the plain one is the e-mail
    // address. An empty link gives no row, so "telegram" is absent.
    QCOMPARE(kinds, (QStringList{"info", "info", "link", "whatsapp", "plain", "privacy"}));

    // Every row holds each kind's item; only its own kind shows.
    const auto inRow = [&](const char *row, const char *item) {
        // The search has to start at the row. From the panel it would stop at the first row's item
        // of that name, which is hidden there, and click() would return false.
        return ui.find(QLatin1String(item), ui.find(QLatin1String(row), panel));
    };
    QVERIFY(ui.click(inRow("contact_whatsapp", "whatsappButton")));
    QVERIFY(ui.click(inRow("contact_link", "websiteLink")));
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl("https://chat.example/34600"), QUrl("https://acme.example")}));

    // The privacy sheet over the panel; Escape closes it and the panel stays.
    QVERIFY(ui.click(inRow("contact_privacy", "privacyButton")));
    // Searched from the whole window, because a popup lies under the window's overlay and not
    // inside the panel.
    QQuickItem *view = ui.find(QStringLiteral("privacyView"));
    QTRY_VERIFY(view && ScreenDriver::shown(view));
    QTest::keyClick(m_app.window(), Qt::Key_Escape);
    QTRY_VERIFY(!ScreenDriver::shown(view));
    QVERIFY(ScreenDriver::shown(panel));

    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    qunsetenv("ZLV_WHATSAPP_BASE");
    QQuickItem *back = ui.find(QStringLiteral("backButton"), screen);
    // Two steps back: the first closes the panel, the second leaves the grid for home.
    QVERIFY(ui.click(back));
    QVERIFY(ui.click(back));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

ZLV_APP_TEST_MAIN(SettingsFlowTest)
#include "tst_settingsflow.moc"
