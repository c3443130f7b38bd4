// The parental lock in the app's own window, over a real Xtream server whose
// catalogue names an adult title of each kind: what the home screen's recent
// row and the three catalogues show while the lock is engaged and a category
// list cannot be read, and when an unlock window ends while the app runs.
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

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QJsonObject category(const QString &id, const QString &name)
{
    return {{"category_id", id}, {"category_name", name}};
}

QJsonObject item(const char *idKey, const QString &id, const QString &name, const QString &category,
                 const QString &added = QStringLiteral("1700000000"))
{
    return {{idKey, id}, {"name", name}, {"category_id", category}, {"added", added}, {"stream_icon", ""},
            {"cover", ""}, {"container_extension", "mp4"}};
}

// Ordinary names in adult categories ("Late Night", "Midnight", "Serie X"),
// the newest movie among them, and an item of a category no list names.
QJsonObject catalogue()
{
    return {
        {"users", QJsonArray{QJsonObject{{"username", "alice"}, {"password", "pw1"}}}},
        {"get_live_categories", QJsonArray{category("1", "Noticias"), category("2", "Adultos")}},
        {"get_live_streams", QJsonArray{item("stream_id", "10", "La 1", "1"), item("stream_id", "12", "Late Night", "2"),
                                        item("stream_id", "13", "Sport", "9")}},
        {"get_vod_categories", QJsonArray{category("3", "Cine"), category("4", "For adults")}},
        {"get_vod_streams", QJsonArray{item("stream_id", "20", "Heat", "3"),
                                       item("stream_id", "22", "Midnight", "4", "1800000000"),
                                       item("stream_id", "23", "Orphan", "77")}},
        {"get_series_categories", QJsonArray{category("5", "Drama"), category("6", "XXX")}},
        {"get_series", QJsonArray{item("series_id", "30", "Dark", "5"), item("series_id", "31", "Serie X", "6")}},
    };
}

// The titles of the shown items under `under` whose object name begins with the prefix.
QStringList shownTitles(QQuickItem *under, const QString &prefix, const char *titleProperty)
{
    QStringList titles;
    if (!under)
        return titles;
    const auto children = under->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName().startsWith(prefix) && ScreenDriver::shown(child))
            titles.append(child->property(titleProperty).toString());
        titles += shownTitles(child, prefix, titleProperty);
    }
    titles.sort();
    return titles;
}

} // namespace

class ParentalFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void unreadableCategoryListsHideTheirKind();
    void lockComesBackWhenTheUnlockWindowEnds_data();
    void lockComesBackWhenTheUnlockWindowEnds();

private:
    // What the catalogue of a kind shows, once its count reads `count`.
    QStringList catalogueTitles(const QString &kind, const QString &count);
    QStringList recentMovieTitles();

    QTemporaryDir m_dir;
    KitServer m_xtream;
    AppHarness m_app;
};

void ParentalFlowTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_xtream.startXtream(catalogue(), m_dir.path()));
    // A category list that never answers must not cost the test long.
    IptvHTTP::Limits limits = IptvHTTP::shared().limits();
    limits.providerIdle = 1500ms;
    IptvHTTP::shared().setLimits(limits);

    // A signed-in provider of the portal layout (its home screen shows the
    // recent rows) with the lock engaged; three category lists that fail.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    ResellerBranding branding;
    branding.name = QStringLiteral("Tortuga");
    branding.uiTheme = UITheme::portal;
    saveJSON(branding, SessionStore::Keys::branding);
    XtreamSession session = TestRecords::session(m_xtream.url(), QStringLiteral("alice"), QStringLiteral("pw1"));
    saveJSON(session, SessionStore::Keys::session);
    SessionStore::enableParental(QStringLiteral("1234"));
    QVERIFY(m_xtream.addRule({{"action", "get_live_categories"}, {"status", 500}, {"body", "oops"}}));
    QVERIFY(m_xtream.addRule({{"action", "get_vod_categories"}, {"content_type", "text/html"},
                              {"body", "<html><body>Maintenance</body></html>"}}));
    // Held past the bound; let go by the reset of the case that follows.
    QVERIFY(m_xtream.addRule({{"action", "get_series_categories"}, {"hold", "never"}, {"json", QJsonArray{}}}));

    // The series list is the last a load assigns.
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
}

void ParentalFlowTest::cleanup()
{
    if (NavigationModel *nav = m_app.navigation())
        nav->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

QStringList ParentalFlowTest::catalogueTitles(const QString &kind, const QString &count)
{
    m_app.navigation()->openCatalog(kind);
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
    if (!screen)
        return {QStringLiteral("(no catalogue)")};
    QQuickItem *countText = m_app.ui().find(QStringLiteral("countText"), screen);
    if (!QTest::qWaitFor([&] { return countText->property("text").toString() == count; }, 10000))
        return {QStringLiteral("(count \"%1\")").arg(countText->property("text").toString())};
    const QStringList titles = shownTitles(m_app.ui().find(QStringLiteral("catalogGrid"), screen),
                                           QStringLiteral("card_"), "title");
    m_app.navigation()->popToRoot();
    return titles;
}

QStringList ParentalFlowTest::recentMovieTitles()
{
    QQuickItem *row = m_app.ui().waitVisible(QStringLiteral("recentMoviesRow"));
    QQuickItem *list = row ? m_app.ui().find(QStringLiteral("posterList"), row) : nullptr;
    if (!list)
        return {QStringLiteral("(no row)")};
    // The posters are made on the next frame after the row's model changed.
    QStringList titles;
    const bool made = QTest::qWaitFor([&] {
        titles = shownTitles(list, QStringLiteral("poster_"), "text");
        return titles.size() == list->property("count").toInt();
    }, 5000);
    if (!made)
        titles.append(QStringLiteral("(not all posters made)"));
    return titles;
}

// Lock engaged and every category list unreadable (an error status, an HTML
// page, no answer in time): no kind shows an item, and the recent row does not
// offer the newest movie, whose category is adult.
void ParentalFlowTest::unreadableCategoryListsHideTheirKind()
{
    QVERIFY(SessionStore::isParentalLocked());
    QCOMPARE(recentMovieTitles(), QStringList());
    QCOMPARE(catalogueTitles(QStringLiteral("live"), QStringLiteral("0 channels")), QStringList());
    QCOMPARE(catalogueTitles(QStringLiteral("movies"), QStringLiteral("0 titles")), QStringList());
    QCOMPARE(catalogueTitles(QStringLiteral("series"), QStringLiteral("0 titles")), QStringList());
    QVERIFY(AppModel::instance()->sessionService()->errorText().isEmpty());
}

void ParentalFlowTest::lockComesBackWhenTheUnlockWindowEnds_data()
{
    QTest::addColumn<bool>("reloadWaits");
    QTest::newRow("the reload answers") << false;
    QTest::newRow("the reload waits") << true;
}

// The PIN opened the lock for a while (shortened here) and the lists were
// reloaded without the filter; when that time is up the adult titles leave
// every screen by themselves, without waiting for the reload that follows.
void ParentalFlowTest::lockComesBackWhenTheUnlockWindowEnds()
{
    QFETCH(bool, reloadWaits);
    // A held answer must wait for as long as the case looks, not fail the reload.
    const IptvHTTP::Limits shortLimits = IptvHTTP::shared().limits();
    IptvHTTP::Limits patient = shortLimits;
    patient.providerIdle = 30s;
    IptvHTTP::shared().setLimits(patient);
    auto restore = qScopeGuard([&] { IptvHTTP::shared().setLimits(shortLimits); });
    QVERIFY(m_xtream.reset());
    const auto inSeconds = [](double seconds) {
        return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + seconds;
    };
    // Open for as long as the screens are looked at; the reload's series list,
    // held, keeps the reload from ending until then.
    SessionStore::setParentalUntil(inSeconds(600));
    QVERIFY(m_xtream.addRule({{"action", "get_series"}, {"times", 1}, {"hold", "open"}, {"pass", true}}));
    QSignalSpy moviesLoaded(AppModel::instance()->catalogService(), &CatalogService::moviesChanged);
    QSignalSpy loaded(AppModel::instance()->catalogService(), &CatalogService::seriesChanged);
    AppModel::instance()->catalogService()->loadAll(true); // what the settings screen does after an unlock
    QTRY_COMPARE_WITH_TIMEOUT(moviesLoaded.count(), 1, 10000);
    QCOMPARE(catalogueTitles(QStringLiteral("movies"), QStringLiteral("3 titles")),
             (QStringList{"Heat", "Midnight", "Orphan"}));
    // The recent row never offers an adult category, open lock or not.
    QCOMPARE(recentMovieTitles(), (QStringList{"Heat", "Orphan"}));
    if (reloadWaits) {
        for (const char *action : {"get_live_categories", "get_live_streams", "get_vod_categories", "get_vod_streams",
                                   "get_series_categories", "get_series"})
            QVERIFY(m_xtream.addRule({{"action", action}, {"hold", "late"}, {"pass", true}}));
    }
    // Now the window ends a moment after the reload, which looks at it as it ends.
    SessionStore::setParentalUntil(inSeconds(1));
    QVERIFY(m_xtream.release(QStringLiteral("open")));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);

    QTRY_VERIFY_WITH_TIMEOUT(SessionStore::isParentalLocked(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(recentMovieTitles(), QStringList{"Heat"}, 10000);
    QCOMPARE(catalogueTitles(QStringLiteral("movies"), QStringLiteral("1 titles")), QStringList{"Heat"});
    QCOMPARE(catalogueTitles(QStringLiteral("live"), QStringLiteral("1 channels")), QStringList{"La 1"});
    QCOMPARE(catalogueTitles(QStringLiteral("series"), QStringLiteral("1 titles")), QStringList{"Dark"});
    if (reloadWaits) {
        loaded.clear();
        QVERIFY(m_xtream.release(QStringLiteral("late")));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
        QCOMPARE(catalogueTitles(QStringLiteral("movies"), QStringLiteral("1 titles")), QStringList{"Heat"});
    }
}

ZLV_APP_TEST_MAIN(ParentalFlowTest)
#include "tst_parentalflow.moc"
