// The home screen's refresh in the app's own window, against a real Xtream
// server: a refresh whose lists fail leaves the catalogue the user had, one
// whose lists answer (an empty answer included) shows what they answered. A
// sign-in after a sign-out is no refresh: lists that fail then show nothing.
#include "appharness.h"
#include "appmodel.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Live streams, movies and series share this one shape and differ only in the key that holds the
// id ("stream_id" or "series_id"), so the caller passes that key.
QJsonObject entry(const char *idKey, const QString &id, const QString &name, const QString &category)
{
    return {{idKey, id}, {"name", name}, {"category_id", category}, {"stream_icon", ""}, {"cover", ""}};
}

// Ids count up from 20 in the order of the names, and category "3" is the one catalogue() calls
// "Cine". Heat, Ronin and Alien get 20, 21 and 22; a fourth name gets 23 and leaves the ids before
// it unchanged.
QJsonArray movies(const QStringList &names)
{
    QJsonArray list;
    for (qsizetype i = 0; i < names.size(); ++i)
        list.append(entry("stream_id", QString::number(20 + i), names.at(i), "3"));
    return list;
}

// The sizes of these lists are the counts that init() and the "kept" rows expect: two live
// streams, three movies, one series. The user must match the session stored in initTestCase() and
// the sign-in of nothingKeptAcrossASignOut().
QJsonObject catalogue()
{
    return {
        {"users", QJsonArray{QJsonObject{{"username", "alice"}, {"password", "pw1"}}}},
        {"get_live_categories", QJsonArray{QJsonObject{{"category_id", "1"}, {"category_name", "News"}}}},
        {"get_live_streams", QJsonArray{entry("stream_id", "10", "La 1", "1"), entry("stream_id", "11", "Telemundo", "1")}},
        {"get_vod_categories", QJsonArray{QJsonObject{{"category_id", "3"}, {"category_name", "Cine"}}}},
        {"get_vod_streams", movies({"Heat", "Ronin", "Alien"})},
        {"get_series_categories", QJsonArray{QJsonObject{{"category_id", "5"}, {"category_name", "Drama"}}}},
        {"get_series", QJsonArray{entry("series_id", "30", "Dark", "5")}},
    };
}

// Every action of catalogue() that serves a list; a rule for each makes a whole load fail while
// the account itself stays valid.
const QStringList listActions{"get_live_categories", "get_live_streams", "get_vod_categories",
                              "get_vod_streams",     "get_series_categories", "get_series"};

} // namespace

// Qt Test runs initTestCase() once and init() and cleanup() around every data row, so all rows
// share one server and one running app. What a row changes on the server lasts until the next
// init() resets it.
class RefreshFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refreshKeepsOrReplaces_data();
    void refreshKeepsOrReplaces();
    void nothingKeptAcrossASignOut_data();
    void nothingKeptAcrossASignOut();

private:
    // The counts of the home screen's three tiles.
    QStringList tileCounts();
    // The count line of the movie catalogue, once it reads `expected` or a few
    // seconds have passed.
    QString movieCatalogueCount(const QString &expected);
    // The entries of the movie catalogue's category list.
    QStringList movieCatalogueFilters();

    // Declared before the server so that it is destroyed after it: the server is started on this
    // directory's path, and QTemporaryDir removes the directory when it goes.
    QTemporaryDir m_dir;
    KitServer m_xtream;
    AppHarness m_app;
};

void RefreshFlowTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_xtream.startXtream(catalogue(), m_dir.path()));
    // A list that never answers must not cost the test long.
    IptvHTTP::Limits limits = IptvHTTP::shared().limits();
    // Six waits of 1.5 s, even one after another, would come to 9 s, within the 20 s a case gives
    // a refresh to end.
    limits.providerIdle = 1500ms;
    IptvHTTP::shared().setLimits(limits);

    // Language, branding and session are stored before the app starts, so it comes up signed in
    // and on the home screen. English is fixed because the cases compare shown texts such as "3
    // titles".
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    ResellerBranding branding;
    branding.name = QStringLiteral("Tortuga");
    branding.uiTheme = UITheme::classic;
    saveJSON(branding, SessionStore::Keys::branding);
    saveJSON(TestRecords::session(m_xtream.url(), QStringLiteral("alice"), QStringLiteral("pw1")),
             SessionStore::Keys::session);

    // The spy exists before the start, so the first load cannot finish unnoticed.
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
}

// Every case starts from the healthy catalogue on show.
void RefreshFlowTest::init()
{
    QVERIFY(m_xtream.reset());
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    AppModel::instance()->catalogService()->loadAll(true);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    // The series signal tells that the lists were assigned, not that the service is idle. A
    // refresh case watches busy rise and fall, so it has to begin with this load fully over.
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QCOMPARE(tileCounts(), (QStringList{"2 channels", "3 titles", "1 titles"}));
}

// Runs after a failed case too, which may have stopped with another page still open.
void RefreshFlowTest::cleanup()
{
    if (NavigationModel *nav = m_app.navigation())
        nav->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

// The order is live, movies, series, and callers rely on it: index 1 is the movie count. A count
// that isn't found gives a text such as "(no moviesTile)", so the failed comparison names the
// tile.
QStringList RefreshFlowTest::tileCounts()
{
    QStringList counts;
    for (const char *tile : {"liveTile", "moviesTile", "seriesTile"}) {
        QQuickItem *count = m_app.ui().find(QStringLiteral("tileCount"), m_app.ui().find(QLatin1String(tile)));
        counts.append(count ? count->property("text").toString() : QStringLiteral("(no %1)").arg(QLatin1String(tile)));
    }
    return counts;
}

// A count that never arrives comes back marked: with "0 titles" expected and "3 titles" on show,
// the result is (still "3 titles"), which cannot equal the expected text.
QString RefreshFlowTest::movieCatalogueCount(const QString &expected)
{
    m_app.navigation()->openCatalog(QStringLiteral("movies"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
    QQuickItem *count = screen ? m_app.ui().find(QStringLiteral("countText"), screen) : nullptr;
    if (!count)
        return QStringLiteral("(no catalogue)");
    const bool reached = QTest::qWaitFor([&] { return count->property("text").toString() == expected; }, 5000);
    // Read before popToRoot(), which leaves the screen this item belongs to.
    const QString text = count->property("text").toString();
    m_app.navigation()->popToRoot();
    return reached ? text : QStringLiteral("(still \"%1\")").arg(text);
}

QStringList RefreshFlowTest::movieCatalogueFilters()
{
    m_app.navigation()->openCatalog(QStringLiteral("movies"));
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
    auto *list = screen ? qobject_cast<QQuickItem *>(m_app.ui().find(QStringLiteral("filterList"), screen)) : nullptr;
    if (!list)
        return {QStringLiteral("(no catalogue)")};
    QStringList titles;
    const QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *entry : content->childItems()) {
        if (!entry->objectName().startsWith(QLatin1String("filter_")))
            continue;
        // An entry without a content item is listed by its object name, so it still shows up in
        // the comparison instead of vanishing.
        QQuickItem *text = entry->property("contentItem").value<QQuickItem *>();
        titles.append(text ? text->property("text").toString() : entry->objectName());
    }
    m_app.navigation()->popToRoot();
    return titles;
}

// Each row names the lists that get a rule, the rule without its action, and the tile counts
// expected afterwards.
void RefreshFlowTest::refreshKeepsOrReplaces_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("counts");
    const QStringList kept{"2 channels", "3 titles", "1 titles"};
    QTest::newRow("every list answers 500") << listActions << QJsonObject{{"status", 500}, {"body", "oops"}} << kept;
    QTest::newRow("every connection dropped") << listActions << QJsonObject{{"close", true}} << kept;
    // Held past the bound; let go by the reset of the case that follows.
    QTest::newRow("no list answers in time") << listActions << QJsonObject{{"hold", "never"}} << kept;
    // An empty array is a valid answer, not a failure, so it replaces the three movies while the
    // other two counts stay.
    QTest::newRow("movies answer []") << QStringList{"get_vod_streams"} << QJsonObject{{"json", QJsonArray{}}}
                                      << QStringList{"2 channels", "0 titles", "1 titles"};
    QTest::newRow("movies answer one more") << QStringList{"get_vod_streams"}
                                            << QJsonObject{{"json", movies({"Heat", "Ronin", "Alien", "Fargo"})}}
                                            << QStringList{"2 channels", "4 titles", "1 titles"};
}

void RefreshFlowTest::refreshKeepsOrReplaces()
{
    QFETCH(QStringList, actions);
    QFETCH(QJsonObject, answer);
    for (const QString &action : std::as_const(actions)) {
        QJsonObject rule = answer;
        rule["action"] = action;
        QVERIFY(m_xtream.addRule(rule));
    }
    AppModel *app = AppModel::instance();
    QQuickItem *home = m_app.waitScreen(QStringLiteral("HomeView"));
    QVERIFY(home);
    // Remembers that busy was ever true. Waiting for "not busy" alone could succeed right after
    // the click, before the refresh had begun.
    bool sawBusy = false;
    QMetaObject::Connection watch = connect(app->sessionService(), &SessionService::busyChanged, this,
                                            [&] { sawBusy = sawBusy || app->sessionService()->busy(); });
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("refreshButton"), home)));
    QTRY_VERIFY_WITH_TIMEOUT(sawBusy && !app->sessionService()->busy(), 20000);
    disconnect(watch);

    QFETCH(QStringList, counts);
    QCOMPARE(tileCounts(), counts);
    QCOMPARE(movieCatalogueCount(counts.at(1)), counts.at(1));
    // Holds for the failing rows as well: a refresh that keeps the old lists leaves no error text.
    QVERIFY(app->sessionService()->errorText().isEmpty());
}

void RefreshFlowTest::nothingKeptAcrossASignOut_data()
{
    QTest::addColumn<QString>("leaveBy"); // the button of the settings' session panel
    QTest::newRow("signed out") << "logoutButton";
    QTest::newRow("provider forgotten") << "clearSessionButton";
}

// The same account signs in again while every list fails: home and the
// catalogue show an empty catalogue, none of the categories from before.
void RefreshFlowTest::nothingKeptAcrossASignOut()
{
    QFETCH(QString, leaveBy);
    AppModel *app = AppModel::instance();
    // A copy, taken while signed in, because leaving may drop the provider's branding and the
    // sign-in below needs it again.
    const ResellerBranding branding = *app->sessionService()->branding();
    // Shows that "Cine" is listed beforehand, so its absence at the end means something.
    QCOMPARE(movieCatalogueFilters().join(u'|'), QStringLiteral("All|Recently watched|Recently added|Cine"));

    ScreenDriver &ui = m_app.ui();
    m_app.navigation()->openPage(QStringLiteral("settings"));
    QQuickItem *settings = m_app.waitScreen(QStringLiteral("SettingsView"));
    QVERIFY(settings);
    QQuickItem *tile = ui.find(QStringLiteral("tile_session"), settings);
    QTRY_VERIFY(ScreenDriver::shown(tile));
    QVERIFY(ui.click(tile));
    QQuickItem *button = ui.find(leaveBy, settings);
    QTRY_VERIFY(ScreenDriver::shown(button));
    QVERIFY(ui.click(button));
    QTRY_COMPARE_WITH_TIMEOUT(app->route(), AppRoute::login, 10000);

    // Added only once the login screen is reached, so the failures meet the new sign-in's load. No
    // rule touches the account, so the sign-in itself still succeeds.
    for (const QString &action : listActions)
        QVERIFY(m_xtream.addRule({{"action", action}, {"status", 500}, {"body", "oops"}}));
    if (!app->sessionService()->branding())
        app->sessionService()->setBranding(branding); // the provider's code typed again
    app->logIn(QString(), m_xtream.url(), QStringLiteral("alice"), QStringLiteral("pw1"));
    QTRY_COMPARE_WITH_TIMEOUT(app->route(), AppRoute::home, 20000);
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    // Home can appear while its lists are still loading; the counts are final only once busy ends.
    QTRY_VERIFY_WITH_TIMEOUT(!app->sessionService()->busy(), 20000);

    // The same 500 answers leave "2 channels", "3 titles" and "1 titles" after a refresh; here
    // nothing may remain.
    QCOMPARE(tileCounts(), (QStringList{"0 channels", "0 titles", "0 titles"}));
    QCOMPARE(movieCatalogueFilters().join(u'|'), QStringLiteral("All|Recently watched|Recently added"));
}

ZLV_APP_TEST_MAIN(RefreshFlowTest)
#include "tst_refreshflow.moc"
