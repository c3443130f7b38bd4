// The signed-in app's navigation stack in the app's own window: every kind of
// value opens its screen with that value, back returns to the home screen, and
// the screenshot launch's target opens its screen once.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "storagesandbox.h"

#include <QTest>


class AppNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void eachValueOpensItsScreen_data();
    void eachValueOpensItsScreen();
    void backButtonReturnsHome();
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

ZLV_APP_TEST_MAIN(AppNavigationTest)
#include "tst_appnavigation.moc"
