// The signed-in app's navigation stack in the app's own window: every kind of
// value opens its screen with that value, back returns to the home screen, the
// screenshot launch's target opens its screen once, the catalogue screen made
// ahead at home stays off the stack, and Escape is the back button's key.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "screenprimer.h"
#include "storagesandbox.h"

#include <QPointer>
#include <QTest>


class AppNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // First: a catalogue opened before would leave none to make ahead.
    void catalogueMadeAheadStaysOffStack();
    void eachValueOpensItsScreen_data();
    void eachValueOpensItsScreen();
    void backButtonReturnsHome();
    void escapeGoesBack_data();
    void escapeGoesBack();
    void screenshotTargetOpensOnce();

private:
    AppHarness m_app;
};

void AppNavigationTest::initTestCase()
{
    StorageSandbox::enter();
    // The screenshot launch mode signs in to the demo and stays on home.
    qputenv("ZLV_SHOT", "home");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QCOMPARE(AppModel::instance()->shotPush().value_or(QString()), QString());
}

void AppNavigationTest::cleanup()
{
    if (NavigationModel *nav = m_app.navigation())
        nav->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

void AppNavigationTest::eachValueOpensItsScreen_data()
{
    QTest::addColumn<Destination>("value");
    QTest::addColumn<QString>("screen");

    VodItem movie;
    movie.streamId = QStringLiteral("9001");
    movie.name = QStringLiteral("A movie");
    SeriesItem show;
    show.seriesId = QStringLiteral("77");
    show.name = QStringLiteral("A series");
    QTest::newRow("catalogue") << Destination(CatalogKind::movies) << "CatalogView";
    QTest::newRow("live launch") << Destination(LiveLaunch{QString(), false}) << "LivePlayerScreen";
    QTest::newRow("movie") << Destination(movie) << "MovieDetailView";
    QTest::newRow("series") << Destination(show) << "SeriesDetailView";
    QTest::newRow("settings") << Destination(QStringLiteral("settings")) << "SettingsView";
    QTest::newRow("profiles") << Destination(QStringLiteral("profiles")) << "ProfilesView";
    QTest::newRow("sports") << Destination(QStringLiteral("sports")) << "SportsHubView";
    QTest::newRow("unknown text") << Destination(QStringLiteral("nowhere")) << "EmptyScreen";
}

void AppNavigationTest::eachValueOpensItsScreen()
{
    QFETCH(Destination, value);
    QFETCH(QString, screen);

    NavigationModel *nav = m_app.navigation();
    QVERIFY(nav);
    nav->push(value);
    QQuickItem *shown = m_app.waitScreen(screen);
    QVERIFY2(shown, qPrintable(screen));
    // The screen holds the value it was pushed with, through QML and back.
    QCOMPARE(Destination::from(shown->property("destination")), value);
    QCOMPARE(shown->property("navigation").value<NavigationModel *>(), nav);

    nav->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QCOMPARE(nav->depth(), 0);
}

void AppNavigationTest::backButtonReturnsHome()
{
    NavigationModel *nav = m_app.navigation();
    nav->openPage(QStringLiteral("nowhere"));
    nav->openPage(QStringLiteral("profiles"));
    QQuickItem *profiles = m_app.waitScreen(QStringLiteral("ProfilesView"));
    QVERIFY(profiles);
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("backButton"), profiles)));
    QQuickItem *empty = m_app.waitScreen(QStringLiteral("EmptyScreen"));
    QVERIFY(empty);
    QCOMPARE(nav->depth(), 1);
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("backButton"), empty)));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QCOMPARE(nav->depth(), 0);
}

void AppNavigationTest::escapeGoesBack_data()
{
    QTest::addColumn<QStringList>("pages"); // opened in turn from home
    QTest::addColumn<QString>("screen");    // the last one's screen
    QTest::addColumn<bool>("tab");          // Tab pressed before Escape
    QTest::addColumn<QStringList>("after"); // the screen on top after each Escape

    const QString home = QStringLiteral("HomeView");
    const QString sports = QStringLiteral("SportsHubView");
    const QString profiles = QStringLiteral("ProfilesView");
    QTest::newRow("sports hub") << QStringList{"sports"} << sports << false << QStringList{home};
    QTest::newRow("sports hub, Tab pressed") << QStringList{"sports"} << sports << true << QStringList{home};
    QTest::newRow("saved profiles") << QStringList{"profiles"} << profiles << false << QStringList{home};
    QTest::newRow("saved profiles, Tab pressed") << QStringList{"profiles"} << profiles << true << QStringList{home};
    QTest::newRow("saved profiles over the sports hub: one step at a time")
        << QStringList{"sports", "profiles"} << profiles << false << QStringList{sports, home};
}

void AppNavigationTest::escapeGoesBack()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, screen);
    QFETCH(bool, tab);
    QFETCH(QStringList, after);

    NavigationModel *nav = m_app.navigation();
    for (const QString &page : pages)
        nav->openPage(page);
    QVERIFY(m_app.waitScreen(screen));
    if (tab)
        QVERIFY(m_app.ui().press(Qt::Key_Tab));

    for (qsizetype i = 0; i < after.size(); ++i) {
        QVERIFY(m_app.ui().press(Qt::Key_Escape));
        QVERIFY2(m_app.waitScreen(after.at(i), 5000),
                 qPrintable(QStringLiteral("escape %1: %2 on top, not %3")
                                .arg(i + 1)
                                .arg(m_app.currentScreen() ? m_app.currentScreen()->objectName() : QString(),
                                     after.at(i))));
        QCOMPARE(nav->depth(), pages.size() - 1 - i);
    }
}

void AppNavigationTest::screenshotTargetOpensOnce()
{
    AppModel *model = AppModel::instance();
    model->setShotPush(QStringLiteral("series"));
    QQuickItem *catalogue = m_app.waitScreen(QStringLiteral("CatalogView"));
    QVERIFY(catalogue);
    QCOMPARE(Destination::from(catalogue->property("destination")), Destination(CatalogKind::series));
    QCOMPARE(model->shotPush().value_or(QString()), QString());
    QCOMPARE(m_app.navigation()->depth(), 1);

    m_app.navigation()->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    // Coming back to the root opens nothing again; a target naming no screen
    // is cleared and the root stays.
    QCOMPARE(m_app.navigation()->depth(), 0);
    model->setShotPush(QStringLiteral("home"));
    QTRY_COMPARE(model->shotPush().value_or(QString()), QString());
    QCOMPARE(m_app.navigation()->depth(), 0);

    model->setShotPush(QStringLiteral("player"));
    QQuickItem *live = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
    QVERIFY(live);
    QCOMPARE(Destination::from(live->property("destination")), Destination(LiveLaunch{}));
}

void AppNavigationTest::catalogueMadeAheadStaysOffStack()
{
    // Home as the launch left it, with its lists and nothing opened yet.
    QQuickItem *home = m_app.waitScreen(QStringLiteral("HomeView"));
    QVERIFY(home);
    QQuickItem *stack = m_app.stack();
    QTRY_VERIFY_WITH_TIMEOUT(stack->property("cataloguePrimed").toBool(), 20000);
    auto *primer = stack->findChild<ScreenPrimer *>(QStringLiteral("cataloguePrimer"));
    QVERIFY(primer);
    QVERIFY(primer->made());
    // Made and gone without a trace on the stack or in the window.
    QCOMPARE(m_app.navigation()->depth(), 0);
    QCOMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(m_app.currentScreen(), home);
    QTRY_VERIFY(!m_app.ui().find(QStringLiteral("CatalogView")));

    // Each opening still makes its own screen: what the first was left with
    // never reaches the next, and the back button leaves both.
    NavigationModel *nav = m_app.navigation();
    nav->openCatalog(QStringLiteral("movies"));
    QPointer<QQuickItem> first = m_app.waitScreen(QStringLiteral("CatalogView"));
    QVERIFY(first);
    QCOMPARE(Destination::from(first->property("destination")), Destination(CatalogKind::movies));
    QVERIFY(m_app.ui().replaceText(m_app.ui().find(QStringLiteral("searchField"), first), QStringLiteral("SHORT 3")));
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("filter_watched"), first)));
    QObject *firstVm = first->property("viewModel").value<QObject *>();
    QTRY_COMPARE(firstVm->property("catId").toString(), QStringLiteral("watched"));
    QCOMPARE(firstVm->property("query").toString(), QStringLiteral("SHORT 3"));
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("backButton"), first)));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY(!first);

    nav->openCatalog(QStringLiteral("series"));
    QQuickItem *second = m_app.waitScreen(QStringLiteral("CatalogView"));
    QVERIFY(second);
    QCOMPARE(Destination::from(second->property("destination")), Destination(CatalogKind::series));
    QObject *secondVm = second->property("viewModel").value<QObject *>();
    QCOMPARE(secondVm->property("query").toString(), QString());
    QCOMPARE(secondVm->property("catId").toString(), QStringLiteral("all"));
    QCOMPARE(m_app.ui().find(QStringLiteral("searchField"), second)->property("text").toString(), QString());
    QTRY_VERIFY(m_app.ui().find(QStringLiteral("catalogGrid"), second)->property("count").toInt() > 0);
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("backButton"), second)));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QCOMPARE(nav->depth(), 0);
}

ZLV_APP_TEST_MAIN(AppNavigationTest)
#include "tst_appnavigation.moc"
