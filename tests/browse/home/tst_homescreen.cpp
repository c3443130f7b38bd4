// The home screen in a window: the layout each provider gets with its counts and
// controls, and the overlays of its root (busy indicator, expiry warning).
#include "appmodel.h"
#include "homeviewmodel.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "screendriver.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Creates HomeView from a short piece of QML in a real window, changes the shared AppModel from
// C++ and reads the result back from items looked up by name. One QML engine serves the whole run,
// while the navigation model, window, screen and driver are renewed for each test. A test has to
// call show() before it uses m_ui, because the driver is made only once the window is exposed.
// Clicks are judged by the destinations they leave on m_nav. The plugin imports link the static
// QML modules in, so that the engine can resolve the import in show().
Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

namespace {

// The expiry date is counted from today, so a test gets the same number of days left whenever it
// runs.
XtreamSession account(const QString &user, int daysLeft)
{
    XtreamSession s = TestRecords::session(QStringLiteral("http://127.0.0.1:9"), user, QString());
    s.expDate = QDate::currentDate().addDays(daysLeft).toString(QStringLiteral("yyyy-MM-dd"));
    return s;
}

ResellerBranding branding(UITheme theme, bool multiProfile = false)
{
    ResellerBranding b;
    b.name = QStringLiteral("Acme TV");
    b.connectionCode = QStringLiteral("ACME");
    b.uiTheme = theme;
    b.multiProfile = multiProfile;
    return b;
}

// A null item gives a marker instead of a crash, so a failed lookup shows up in the QCOMPARE
// output and can't pass for an item with empty text.
QString textOf(const QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

class HomeScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void busyOverlayHidesTheWarningForAWhile();
    void classicTilesShowCountsAndOpen();
    void headerIconsFollowProfiles_data();
    void headerIconsFollowProfiles();
    void refreshSpinsAndWaitsWhileBusy();
    void movieLayoutShowsThePoster();
    void portalLayoutRowsAndVersion();

private:
    // Returns null when the QML can't be created or the window isn't exposed, so callers wrap it
    // in QVERIFY and stop there.
    QQuickItem *show(QSize size = QSize(1600, 900));

    // Owned by this test object as its QObject parent, so it outlives the screens that cleanup()
    // destroys.
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<NavigationModel> m_nav;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
    std::unique_ptr<ScreenDriver> m_ui;
};

void HomeScreenTest::initTestCase()
{
    // Entered before the application and engine are set up, and so before init() first touches the
    // stores.
    StorageSandbox::enter();
    Shell::setUpApplication();
    m_engine = new QQmlEngine(this);
    Shell::setUpEngine(*m_engine);
}

// AppModel is one instance for the whole process, so whatever an earlier test or data row left in
// it has to be reset here. With no branding set, the screen falls back to the classic layout.
void HomeScreenTest::init()
{
    SessionStore::clearAll();
    // Written after the clear, so the clear can't remove it. The tests compare English texts such
    // as "0 channels" and "Loading…".
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    AppModel *app = AppModel::instance();
    app->sessionService()->setBranding(std::nullopt);
    app->sessionService()->setSession(std::nullopt);
    app->sessionService()->setBusy(false);
    app->catalogService()->setLive({});
    app->catalogService()->setMovies({});
    app->catalogService()->setSeries({});
    app->setRoute(AppRoute::home);
    // A new model for each test, so the stack comparisons see just the destinations that this test
    // opened.
    m_nav = std::make_unique<NavigationModel>();
}

// The screen goes first, while the window it is shown in and the navigation model it points to
// still exist. This also runs after a failed check has left a test early, which is why busy is
// reset here: the test's own setBusy(false) may not have been reached.
void HomeScreenTest::cleanup()
{
    m_screen.reset();
    m_ui.reset();
    m_window.reset();
    m_nav.reset();
    AppModel::instance()->sessionService()->setBusy(false);
}

QQuickItem *HomeScreenTest::show(QSize size)
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    QQmlComponent component(m_engine);
    component.setData("import Zelvane.Browse\nHomeView {}\n", QUrl());
    // Creation is split in two so that the navigation property can be set before completeCreate()
    // finishes the bindings and runs the completion handlers. With a plain create() these would
    // first run without a navigation model.
    auto *item = qobject_cast<QQuickItem *>(component.beginCreate(m_engine->rootContext()));
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    item->setProperty("navigation", QVariant::fromValue(m_nav.get()));
    component.completeCreate();
    // m_screen owns the item. The setParentItem call below places it in the window's scene but
    // doesn't hand over ownership.
    m_screen.reset(item);
    item->setParentItem(m_window->contentItem());
    item->setSize(size);
    m_window->show();
    // Clicks and animations need a window that is really on screen, so the driver isn't made
    // before this succeeds.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_ui = std::make_unique<ScreenDriver>(m_window.get());
    return item;
}

void HomeScreenTest::busyOverlayHidesTheWarningForAWhile()
{
    AppModel *app = AppModel::instance();
    // Two days left is close enough to the end for the warning to appear. The session is in place
    // before the screen is created.
    app->sessionService()->setSession(account(QStringLiteral("alice"), 2));
    QVERIFY(show());
    QQuickItem *warning = m_ui->waitVisible(QStringLiteral("expiryWarning"));
    QVERIFY(warning);
    // find() also returns hidden items, so the overlay can be fetched now and its visibility
    // checked in each phase.
    QQuickItem *busy = m_ui->find(QStringLiteral("homeBusy"));
    QVERIFY(busy);
    QVERIFY(!ScreenDriver::shown(busy));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("dateLine"), warning)).contains(
                 QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"))),
             true);

    app->sessionService()->setBusy(true);
    QTRY_VERIFY(ScreenDriver::shown(busy));
    QVERIFY(!ScreenDriver::shown(warning));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("busyText"), busy)), QStringLiteral("Loading…"));

    app->sessionService()->setBusy(false);
    QTRY_VERIFY(ScreenDriver::shown(warning));
    QVERIFY(!ScreenDriver::shown(busy));

    // Acknowledged: gone and not back after the next busy phase.
    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("okButton"), warning)));
    QTRY_VERIFY(!ScreenDriver::shown(warning));
    app->sessionService()->setBusy(true);
    app->sessionService()->setBusy(false);
    QVERIFY(!ScreenDriver::shown(warning));
    // The acknowledgement is stored under the user name, so this has to be the name given to
    // account() above.
    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("alice")));
}

void HomeScreenTest::classicTilesShowCountsAndOpen()
{
    AppModel *app = AppModel::instance();
    QVERIFY(show());
    QVERIFY(m_ui->waitVisible(QStringLiteral("classicLayout")));
    QQuickItem *live = m_ui->find(QStringLiteral("liveTile"));
    QQuickItem *movies = m_ui->find(QStringLiteral("moviesTile"));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("tileCount"), live)), QStringLiteral("0 channels"));

    // The entries are default-constructed, since the tile shows just the size of the list.
    app->catalogService()->setLive(QList<LiveChannel>(1234));
    app->catalogService()->setMovies(QList<VodItem>(7));
    // Read without waiting: the text has to be up to date as soon as the setter returns. The
    // number carries no thousands separator.
    QCOMPARE(textOf(m_ui->find(QStringLiteral("tileCount"), live)), QStringLiteral("1234 channels"));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("tileCount"), movies)), QStringLiteral("7 titles"));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("tileTitle"), movies)), QStringLiteral("MOVIES"));

    // A 1600 x 900 window: tile area 1560 x 756 under the header.
    QCOMPARE(qRound(live->width()), 896);
    QCOMPARE(live->height(), 756.0);
    QCOMPARE(qRound(movies->width()), 648);
    QCOMPARE(movies->height(), 370.0);
    // Top inset, margin, header and gap put the tiles at 124. With 756 of height they end at 880,
    // which leaves 20 of the window below.
    QCOMPARE(qRound(live->mapToScene({0, 0}).y()), 32 + 20 + 56 + 16);

    // A click pushes onto m_nav, but nothing in this window reacts to the stack, so the home
    // screen stays and the clicks pile up in order.
    QVERIFY(m_ui->click(live));
    QVERIFY(m_ui->click(movies));
    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("seriesTile"))));
    const QList<Destination> expected{Destination(LiveLaunch{QString(), false}), Destination(CatalogKind::movies),
                                      Destination(CatalogKind::series)};
    QCOMPARE(m_nav->stack(), expected);
}

void HomeScreenTest::headerIconsFollowProfiles_data()
{
    QTest::addColumn<bool>("multiProfile");
    QTest::addColumn<QStringList>("icons");
    // The rows differ in person.2 alone, which stands between the radio and settings icons when
    // there are several profiles.
    QTest::newRow("one profile")
        << false << QStringList{"dot.radiowaves.left.and.right", "gearshape", "xmark"};
    QTest::newRow("several profiles")
        << true << QStringList{"dot.radiowaves.left.and.right", "person.2", "gearshape", "xmark"};
}

void HomeScreenTest::headerIconsFollowProfiles()
{
    QFETCH(bool, multiProfile);
    QFETCH(QStringList, icons);
    AppModel::instance()->sessionService()->setBranding(branding(UITheme::classic, multiProfile));
    QVERIFY(show());
    QVERIFY(m_ui->waitVisible(QStringLiteral("classicLayout")));

    // The icon buttons in the order they stand, left to right, after refresh.
    const qreal refreshX = m_ui->find(QStringLiteral("refreshButton"))->mapToScene({0, 0}).x();
    // The map sorts by x, so values() lists the icons as they stand on screen, whatever order they
    // were looked up in. Two icons at the same x would replace one another and make the list too
    // short.
    QMap<qreal, QString> byPosition;
    for (const QString &candidate : {"dot.radiowaves.left.and.right", "person.2", "gearshape", "xmark"}) {
        QQuickItem *icon = m_ui->find(QStringLiteral("headerIcon_") + candidate);
        // An icon that exists but is hidden counts as absent, just like one that isn't found.
        if (icon && ScreenDriver::shown(icon)) {
            const qreal x = icon->mapToScene({0, 0}).x();
            QVERIFY(x > refreshX);
            byPosition.insert(x, candidate);
        }
    }
    QCOMPARE(byPosition.values(), icons);
    QCOMPARE(textOf(m_ui->find(QStringLiteral("brandName"))), QStringLiteral("Acme TV"));
    QVERIFY(!ScreenDriver::shown(m_ui->find(QStringLiteral("demoChip"))));

    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("headerIcon_gearshape"))));
    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("headerIcon_dot.radiowaves.left.and.right"))));
    QCOMPARE(m_nav->stack(),
             (QList<Destination>{Destination(QStringLiteral("settings")), Destination(LiveLaunch{QString(), true})}));
}

void HomeScreenTest::refreshSpinsAndWaitsWhileBusy()
{
    QVERIFY(show());
    QQuickItem *refresh = m_ui->waitVisible(QStringLiteral("refreshButton"));
    QVERIFY(refresh);
    QVERIFY(refresh->isEnabled());

    AppModel::instance()->sessionService()->setBusy(true);
    QVERIFY(!refresh->isEnabled());
    QQuickItem *symbol = m_ui->find(QStringLiteral("refreshSymbol"), refresh);
    // Waiting for more than 20 degrees shows that the symbol is turning, not merely that the state
    // has changed.
    QTRY_VERIFY(symbol->rotation() > 20);

    AppModel::instance()->sessionService()->setBusy(false);
    QVERIFY(refresh->isEnabled());
    // The spin has to end upright rather than stop at whatever angle it had reached, and it may
    // take a moment to get there.
    QTRY_COMPARE(symbol->rotation(), 0.0);
}

void HomeScreenTest::movieLayoutShowsThePoster()
{
    ResellerBranding b = branding(UITheme::movie);
    // The second poster has a rating but no title, which the end of the test needs.
    b.uiPosters = {UiPoster{QString(), QStringLiteral("The Long Night"), QStringLiteral("8.4")},
                   UiPoster{QString(), QString(), QStringLiteral("7.0")}};
    AppModel::instance()->sessionService()->setBranding(b);
    QVERIFY(show());
    QVERIFY(m_ui->waitVisible(QStringLiteral("movieLayout")));
    QQuickItem *caption = m_ui->waitVisible(QStringLiteral("posterCaption"));
    QVERIFY(caption);
    QCOMPARE(m_ui->find(QStringLiteral("posterTitle"), caption)->property("text").toString(),
             QStringLiteral("The Long Night"));
    QCOMPARE(m_ui->find(QStringLiteral("posterRating"), caption)->property("text").toString(),
             QStringLiteral("★ 8.4"));
    QVERIFY(m_screen->property("viewModel").value<QObject *>()->property("postersShown").toBool());

    // Four navigation buttons along the bottom, 120 high.
    QQuickItem *sports = m_ui->find(QStringLiteral("navSports"));
    QCOMPARE(sports->height(), 120.0);
    // The bottom edge is compared, not the top: the buttons end at 880, 20 above the window's
    // lower edge.
    QCOMPARE(qRound(sports->mapToScene({0, sports->height()}).y()), 900 - 20);
    QVERIFY(m_ui->click(sports));
    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("navLive"))));
    QCOMPARE(m_nav->stack(),
             (QList<Destination>{Destination(QStringLiteral("sports")), Destination(LiveLaunch{QString(), false})}));

    // Second poster: a rating without a title shows no caption.
    auto *vm = qobject_cast<HomeViewModel *>(m_screen->property("viewModel").value<QObject *>());
    QVERIFY(vm);
    // Steps from the first poster to the second by a direct call, on the same caption item that
    // was visible before.
    vm->advancePoster();
    QTRY_VERIFY(!ScreenDriver::shown(caption));
}

void HomeScreenTest::portalLayoutRowsAndVersion()
{
    AppModel *app = AppModel::instance();
    // Several profiles are switched on because the person.2 icon is checked and clicked below.
    app->sessionService()->setBranding(branding(UITheme::portal, true));
    QList<VodItem> movies;
    // The last argument rises with i, from 1001 to 1014, so the newest movie is the last in the
    // list. A row that simply took the first ten would miss it.
    for (int i = 1; i <= 14; ++i)
        movies.append(TestRecords::movie(QString::number(i), QStringLiteral("Movie %1").arg(i), {},
                                         QString::number(1000 + i)));
    app->catalogService()->setMovies(movies);
    // 932 is the home area's 900 plus the top inset of 32.
    QVERIFY(show(QSize(1400, 932)));
    QVERIFY(m_ui->waitVisible(QStringLiteral("portalLayout")));
    QCOMPARE(textOf(m_ui->find(QStringLiteral("versionLine"))), QStringLiteral("1.0.0"));
    QVERIFY(ScreenDriver::shown(m_ui->find(QStringLiteral("portalIcon_person.2"))));
    QCOMPARE(m_ui->find(QStringLiteral("navMovies"))->property("title").toString(), QStringLiteral("MOVIES"));

    // The home area is 1400 x 900: rows 406 high, the sidebar 364 wide.
    QQuickItem *row = m_ui->find(QStringLiteral("recentMoviesRow"));
    QCOMPARE(row->height(), 406.0);
    // Margin, sidebar and gap put the row at 388. With a width of 996 it ends at 1384, leaving 16
    // on the right.
    QCOMPARE(qRound(row->mapToScene({0, 0}).x()), 16 + 364 + 8);
    auto *list = m_ui->find(QStringLiteral("posterList"), row);
    // The row is cut to ten of the fourteen movies.
    QCOMPARE(list->property("count").toInt(), 10);
    QCOMPARE(list->height(), 384.0);

    QQuickItem *newest = m_ui->find(QStringLiteral("poster_14"), row);
    QVERIFY(newest);
    QVERIFY(m_ui->click(newest));
    // Checked before constLast(), which must not be called on an empty list.
    QCOMPARE(m_nav->depth(), 1);
    QCOMPARE(m_nav->stack().constLast().movie()->name, QStringLiteral("Movie 14"));

    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("navSeries"))));
    QCOMPARE(m_nav->stack().constLast(), Destination(CatalogKind::series));
    QVERIFY(m_ui->click(m_ui->find(QStringLiteral("portalIcon_person.2"))));
    QCOMPARE(m_nav->stack().constLast(), Destination(QStringLiteral("profiles")));
}

// The windows here need a GUI application object and its event loop, unlike the pure geometry
// test.
QTEST_MAIN(HomeScreenTest)
#include "tst_homescreen.moc"
