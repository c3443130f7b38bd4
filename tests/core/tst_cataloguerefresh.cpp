// Reloads of the signed-in account's catalogue against a real Xtream server:
// what a list whose request fails leaves on show, and what the lists show the
// moment the parental lock engages while the reload is still on its way.
#include "appmodel.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <optional>

namespace {

QJsonObject category(const QString &id, const QString &name)
{
    return {{"category_id", id}, {"category_name", name}};
}

QJsonObject item(const char *idKey, const QString &id, const QString &name, const QString &category)
{
    return {{idKey, id}, {"name", name}, {"category_id", category}, {"added", "1700000000"}};
}

const QStringList listActions{"get_live_categories", "get_live_streams", "get_vod_categories",
                              "get_vod_streams",     "get_series_categories", "get_series"};

// The first load: adult entries of every kind, a movie category id named twice
// (once with an adult name), and items of categories no list names.
QJsonObject firstCatalogue()
{
    return {
        {"users", QJsonArray{QJsonObject{{"username", "alice"}, {"password", "pw1"}},
                             QJsonObject{{"username", "bob"}, {"password", "pw2"}}}},
        {"get_live_categories", QJsonArray{category("1", "Noticias"), category("2", "Adultos")}},
        {"get_live_streams", QJsonArray{item("stream_id", "10", "La 1", "1"), item("stream_id", "11", "XXX Music", "1"),
                                        item("stream_id", "12", "Canal Plus", "2"), item("stream_id", "13", "Sport", "9")}},
        {"get_vod_categories", QJsonArray{category("3", "Cine"), category("4", "Clásicos"), category("4", "For adults")}},
        {"get_vod_streams", QJsonArray{item("stream_id", "20", "Heat", "3"), item("stream_id", "21", "Adulthood", "3"),
                                       item("stream_id", "22", "Quiet", "4"), item("stream_id", "23", "Orphan", "77")}},
        {"get_series_categories", QJsonArray{category("5", "Drama"), category("6", "XXX")}},
        {"get_series", QJsonArray{item("series_id", "30", "Dark", "5"), item("series_id", "31", "Porn Valley", "5"),
                                  item("series_id", "32", "Velvet", "6")}},
    };
}

// What the provider answers by the time of the reload: one more entry of each kind.
QJsonObject laterLists()
{
    return {
        {"get_live_categories", QJsonArray{category("1", "Noticias"), category("2", "Adultos"), category("7", "Deportes")}},
        {"get_live_streams", QJsonArray{item("stream_id", "10", "La 1", "1"), item("stream_id", "12", "Canal Plus", "2"),
                                        item("stream_id", "14", "Gol", "7")}},
        {"get_vod_categories", QJsonArray{category("3", "Cine"), category("4", "For adults")}},
        {"get_vod_streams", QJsonArray{item("stream_id", "20", "Heat", "3"), item("stream_id", "22", "Quiet", "4"),
                                       item("stream_id", "24", "Ronin", "3")}},
        {"get_series_categories", QJsonArray{category("5", "Drama"), category("6", "XXX"), category("8", "Comedia")}},
        {"get_series", QJsonArray{item("series_id", "30", "Dark", "5"), item("series_id", "32", "Velvet", "6"),
                                  item("series_id", "33", "Lupin", "8")}},
    };
}

// The six lists in load order (live categories, channels, movie categories,
// movies, series categories, series), each as its ids joined by commas.
const QStringList firstAll{"1,2", "10,11,12,13", "3,4,4", "20,21,22,23", "5,6", "30,31,32"};
const QStringList firstLocked{"1", "10", "3,4", "20", "5", "30"};
const QStringList laterAll{"1,2,7", "10,12,14", "3,4", "20,22,24", "5,6,8", "30,32,33"};
const QStringList laterLocked{"1,7", "10,14", "3", "20,24", "5,8", "30,33"};
const QStringList nothing{"", "", "", "", "", ""};

template <typename T>
QString joinedIds(const QList<T> &items)
{
    QStringList out;
    for (const T &entry : items)
        out.append(entry.id());
    return out.join(u',');
}

QString joinedIds(const QList<Category> &categories)
{
    QStringList out;
    for (const Category &entry : categories)
        out.append(entry.categoryId);
    return out.join(u',');
}

QStringList shownLists(const CatalogService *catalog)
{
    return {joinedIds(catalog->liveCats()), joinedIds(catalog->live()),       joinedIds(catalog->vodCats()),
            joinedIds(catalog->movies()),   joinedIds(catalog->seriesCats()), joinedIds(catalog->series())};
}

QStringList with(QStringList lists, int at, const QString &ids)
{
    lists[at] = ids;
    return lists;
}

} // namespace

class TestCatalogueRefresh : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    KitServer m_xtream;
    IptvHTTP::Limits m_limits;

    // The server answers `answer` (a rule's answer members) to these actions from now on.
    bool answerWith(const QStringList &actions, const QJsonObject &answer)
    {
        for (const QString &action : actions) {
            QJsonObject rule = answer;
            rule["action"] = action;
            if (!m_xtream.addRule(rule))
                return false;
        }
        return true;
    }

    int listRequests()
    {
        int count = 0;
        for (const auto &entry : m_xtream.requestLog())
            count += entry.toObject()["params"].toObject()["action"].toString().isEmpty() ? 0 : 1;
        return count;
    }

private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        m_limits = IptvHTTP::shared().limits();
        QVERIFY(m_xtream.startXtream(firstCatalogue(), m_dir.path()));
    }

    void init()
    {
        SessionStore::disableParental();
        QVERIFY(m_xtream.reset());
        QVERIFY(m_xtream.set({{"catalog", firstCatalogue()}}));
    }

    void cleanup()
    {
        IptvHTTP::shared().setLimits(m_limits);
    }

    void reloadOfTheSameAccount_data()
    {
        QTest::addColumn<bool>("lockedFirst");
        QTest::addColumn<bool>("lockedReload");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QStringList>("shown");
        const QJsonObject serverError{{"status", 500}, {"body", "oops"}};
        const QJsonObject htmlPage{{"content_type", "text/html"}, {"body", "<html><body>Maintenance</body></html>"}};
        const QJsonObject dropped{{"close", true}};
        const QJsonObject noAnswer{{"hold", "never"}}; // let go by the next case's reset
        const QJsonObject emptyList{{"json", QJsonArray{}}};
        const QStringList movies{"get_vod_streams"};
        const QStringList movieCategories{"get_vod_categories"};

        QTest::newRow("healthy reload: every list replaced") << false << false << QStringList() << QJsonObject()
                                                             << laterAll;
        QTest::newRow("movies answer []: the list is emptied") << false << false << movies << emptyList
                                                               << with(laterAll, 3, "");
        QTest::newRow("movies fail: kept, the rest replaced") << false << false << movies << serverError
                                                              << with(laterAll, 3, "20,21,22,23");
        QTest::newRow("movie categories an HTML page: kept, movies replaced")
            << false << false << movieCategories << htmlPage << with(laterAll, 2, "3,4,4");
        QTest::newRow("every list dropped: all kept") << false << false << listActions << dropped << firstAll;
        QTest::newRow("every list unanswered: all kept") << false << false << listActions << noAnswer << firstAll;

        QTest::newRow("locked, movies fail: kept filtered") << true << true << movies << serverError
                                                            << with(laterLocked, 3, "20");
        QTest::newRow("locked, series answer []: the list is emptied")
            << true << true << QStringList{"get_series"} << emptyList << with(laterLocked, 5, "");
        // Quiet (category 4) stays hidden: the list held names 4 as adult too.
        QTest::newRow("locked, movie categories fail: new movies judged by the held list")
            << true << true << movieCategories << serverError << with(laterLocked, 2, "3,4");
        QTest::newRow("lock engaged since, every list fails: all kept, filtered")
            << false << true << listActions << serverError << firstLocked;
        QTest::newRow("lock engaged since, movie categories fail")
            << false << true << movieCategories << serverError << with(laterLocked, 2, "3,4");
    }

    // A refresh after a good load: a list whose request fails keeps what was
    // shown, filtered as the lock says; an answer, even an empty one, replaces it.
    void reloadOfTheSameAccount()
    {
        QFETCH(bool, lockedFirst);
        QFETCH(bool, lockedReload);
        QFETCH(QStringList, actions);
        QFETCH(QJsonObject, answer);
        // An unanswered list must not cost long.
        IptvHTTP::Limits quick = m_limits;
        quick.providerIdle = std::chrono::milliseconds(800);
        IptvHTTP::shared().setLimits(quick);
        AppModel model;
        model.sessionService()->setSession(TestRecords::session(m_xtream.url(), "alice", "pw1"));
        if (lockedFirst)
            SessionStore::enableParental(QStringLiteral("1234"));
        QCoro::waitFor(model.catalogService()->loadAllTask(true));
        QCOMPARE(shownLists(model.catalogService()), lockedFirst ? firstLocked : firstAll);

        QVERIFY(m_xtream.set({{"catalog", laterLists()}}));
        QVERIFY(answerWith(actions, answer));
        if (lockedReload && !lockedFirst)
            SessionStore::enableParental(QStringLiteral("1234"));
        QCoro::waitFor(reloadCatalog(model.catalogService()));

        QFETCH(QStringList, shown);
        QCOMPARE(shownLists(model.catalogService()), shown);
        QVERIFY(model.sessionService()->errorText().isEmpty());
        QVERIFY(!model.sessionService()->busy());
    }

    void loadOfAnotherAccount_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::newRow("another user, same server") << QString() << "bob";
        QTest::newRow("same user, another server") << "http://127.0.0.1:1" << "alice";
    }

    // The lists on show belong to another account: a failing list of the new
    // one is empty, not the old account's.
    void loadOfAnotherAccount()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        AppModel model;
        model.sessionService()->setSession(TestRecords::session(m_xtream.url(), "alice", "pw1"));
        QCoro::waitFor(model.catalogService()->loadAllTask(true));
        QCOMPARE(shownLists(model.catalogService()), firstAll);

        QVERIFY(answerWith(listActions, {{"status", 500}, {"body", "oops"}}));
        model.sessionService()->setSession(
            TestRecords::session(server.isEmpty() ? m_xtream.url() : server, user, QStringLiteral("pw2")));
        QCoro::waitFor(model.catalogService()->loadAllTask(false));
        QCOMPARE(shownLists(model.catalogService()), nothing);
    }

    void lockEngagesBeforeTheReloadAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("firstFailing");
        QTest::addColumn<bool>("reloadInFlight");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("switched on") << "switch" << QString() << false << firstLocked;
        QTest::newRow("unlock window ends") << "window" << QString() << false << firstLocked;
        QTest::newRow("switched on, movie categories never read")
            << "switch" << "get_vod_categories" << false << with(with(firstLocked, 2, ""), 3, "");
        QTest::newRow("switched on while an open reload runs") << "switch" << QString() << true << firstLocked;
        QTest::newRow("window ends while an open reload runs") << "window" << QString() << true << firstLocked;
    }

    // The lock engages (switched on, or its unlock window ends) and the reload
    // that follows does not answer yet: the lists on show are filtered at once
    // with the category lists held, and no later answer brings an adult entry back.
    void lockEngagesBeforeTheReloadAnswers()
    {
        QFETCH(QString, how);
        QFETCH(QString, firstFailing);
        QFETCH(bool, reloadInFlight);
        const bool window = how == u"window";
        const auto inSeconds = [](double seconds) {
            return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + seconds;
        };
        AppModel model;
        CatalogService *catalog = model.catalogService();
        model.sessionService()->setSession(TestRecords::session(m_xtream.url(), "alice", "pw1"));
        if (window) {
            // Open for as long as the first load is looked at.
            SessionStore::enableParental(QStringLiteral("1234"));
            SessionStore::setParentalUntil(inSeconds(600));
        }
        if (!firstFailing.isEmpty())
            QVERIFY(answerWith({firstFailing}, {{"status", 500}, {"body", "oops"}}));
        // The first load ends once the reload is prepared: the end of a load is
        // where the end of the window is looked for.
        QVERIFY(m_xtream.addRule(
            {{"action", "get_series"}, {"times", 1}, {"hold", "first"}, {"json", firstCatalogue()["get_series"]}}));
        auto first = catalog->loadAllTask(true);
        const QStringList shownFirst = firstFailing.isEmpty() ? firstAll : with(firstAll, 2, "");
        QTRY_COMPARE_WITH_TIMEOUT(shownLists(catalog), with(shownFirst, 5, ""), 10000);
        QVERIFY(!SessionStore::isParentalLocked());

        if (!window)
            QVERIFY(m_xtream.reset()); // the first load's fault goes, and its series list comes
        QVERIFY(m_xtream.set({{"catalog", laterLists()}}));
        // An open reload whose answers come after the lock engaged, then the
        // reload of the lock, held.
        if (reloadInFlight)
            QVERIFY(answerWith(listActions, {{"hold", "open"}, {"pass", true}, {"times", 1}}));
        QVERIFY(answerWith(listActions, {{"hold", "reload"}, {"pass", true}}));
        if (window && !reloadInFlight)
            SessionStore::setParentalUntil(inSeconds(1)); // a moment after the first load
        QVERIFY(m_xtream.release(QStringLiteral("first")));
        QCoro::waitFor(std::move(first));
        QCOMPARE(shownLists(catalog), shownFirst);
        QVERIFY(m_xtream.control({{"clear_log", true}}));
        std::optional<QCoro::Task<>> openReload;
        if (reloadInFlight) {
            if (window)
                SessionStore::setParentalUntil(inSeconds(1)); // while the open reload runs
            openReload = catalog->loadAllTask(true);
            QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 6, 5000);
        }
        QStringList moviesSeen;
        connect(catalog, &CatalogService::moviesChanged, this, [&] { moviesSeen.append(joinedIds(catalog->movies())); });
        if (!window) {
            SessionStore::enableParental(QStringLiteral("1234"));
            catalog->loadAll(true); // what the settings screen does
        }

        QFETCH(QStringList, shown);
        QTRY_COMPARE_WITH_TIMEOUT(shownLists(catalog), shown, 10000);
        if (openReload) {
            QVERIFY(m_xtream.release(QStringLiteral("open")));
            QCoro::waitFor(std::move(*openReload));
            QCOMPARE(shownLists(catalog), shown);
        }
        QVERIFY(m_xtream.release(QStringLiteral("reload")));
        QTRY_COMPARE_WITH_TIMEOUT(shownLists(catalog), laterLocked, 10000);
        for (const QString &movies : std::as_const(moviesSeen))
            QVERIFY2(movies == shown[3] || movies == laterLocked[3], qPrintable(movies));
    }

    void signOutDuringAReload_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("the reload fails") << QJsonObject{{"hold", "late"}, {"status", 500}, {"body", "oops"}};
        QTest::newRow("the reload answers") << QJsonObject{{"hold", "late"}, {"pass", true}};
    }

    // Neither kept nor new lists come back after the account signed out.
    void signOutDuringAReload()
    {
        QFETCH(QJsonObject, answer);
        AppModel model;
        model.sessionService()->setSession(TestRecords::session(m_xtream.url(), "alice", "pw1"));
        QCoro::waitFor(model.catalogService()->loadAllTask(true));
        QVERIFY(answerWith(listActions, answer));
        auto reload = model.catalogService()->loadAllTask(false);
        QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 12, 5000);
        model.logOut();
        QVERIFY(m_xtream.release(QStringLiteral("late")));
        QCoro::waitFor(std::move(reload));
        const QStringList shown = shownLists(model.catalogService());
        QCOMPARE((QStringList{shown[1], shown[3], shown[5]}), (QStringList{"", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueRefresh)
#include "tst_cataloguerefresh.moc"
