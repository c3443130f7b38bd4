// The sports hub in the app's own window, used as a user does: the cards of the
// day's matches, the chips, a tap that finds no channel, and a tap that opens the
// live-TV screen on the channel that carries the match.
#include "appharness.h"
#include "appmodel.h"
#include "kitserver.h"
#include "navigationmodel.h"
#include "storagesandbox.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <tuple>

namespace {

QJsonObject sportsEvent(const QJsonObject &fields)
{
    QJsonObject event{{"idEvent", "1"}, {"strTime", "18:00:00"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        event.insert(it.key(), it.value());
    return event;
}

} // namespace

class SportsHubScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cardsOfTheDay();
    void chipChangesTheList();
    void tapWithoutChannelShowsTheToast();
    void tapOpensTheChannelAndBackReloads();
    void failedLoadOffersARetry();
    void cardsOfARealListingsPage();

private:
    QQuickItem *openHub();
    QQuickItem *text(const QString &name, QQuickItem *under) const { return m_app.ui().find(name, under); }
    QQuickItem *card(QQuickItem *hub, int row) const
    {
        return m_app.ui().find(QStringLiteral("matchCard_%1").arg(row), hub);
    }
    int listingRequests();

    KitServer m_server;
    AppHarness m_app;
};

void SportsHubScreenTest::initTestCase()
{
    // The app starts in its default language, Spanish: the texts below are its.
    StorageSandbox::enter();
    // The Romanian listings page has no card, so the events of the day count:
    // one per shape of card.
    QVERIFY(m_server.start(QStringLiteral("sports_server.py")));
    const QJsonArray today{
        sportsEvent({{"idEvent", "1"}, {"strHomeTeam", "FCSB"}, {"strAwayTeam", "Rapid"},
                     {"strLeague", "Romanian Liga I"}, {"strTVStation", "Sample Live 2"}, {"strStatus", "1H"},
                     {"strTime", "17:30:00"}}),
        sportsEvent({{"idEvent", "2"}, {"strEvent", "Romanian Grand Prix"}, {"strTVStation", "Nowhere TV"},
                     {"strStatus", "Not Started"}}),
        sportsEvent({{"idEvent", "3"}, {"strAwayTeam", "Dinamo"}, {"strTime", "TBD"}}),
    };
    // France's page is laid out as real ones are: the heading in the listings
    // table's first row, each card's kick-off in a table of its own cell.
    const auto timedCard = [](const QString &event, const QString &time, const QString &channel) {
        return QJsonObject{{"event", event}, {"time", time}, {"channel", channel}, {"time_table", true}};
    };
    // Its tennis card names its sport only in its icon's alt text.
    QJsonObject tennisByIcon = timedCard("84-garcia-vs-cornet", "13:00 CET", "Eurosport 2");
    tennisByIcon.insert("extra", "<img class=\"sport-icon\" src=\"/img/s/3.png\" alt=\"Tennis\">");
    const QJsonObject france{{"heading_in_table", true},
                             {"cards", QJsonArray{timedCard("81-psg-vs-marseille", "21:00 CET", "Canal+ Foot"),
                                                  timedCard("82-lyon-vs-nice", "17:00 CET", "beIN Sports 1"),
                                                  tennisByIcon}}};
    QVERIFY(m_server.set({{"listings", QJsonObject{{"romania", QJsonObject{{"cards", QJsonArray{}}}},
                                                   {"france", france}}},
                          {"events", QJsonObject{{"today", QJsonObject{{"Soccer", today}}}}}}));
    qputenv("ZLV_SPORTS_BASE", m_server.url().toUtf8());
    qputenv("ZLV_SPORTS_KEY", "3");
    // The screenshot launch mode signs in to the demo, whose live channels are
    // "Sample Live 1" to "Sample Live 3" and "Apple HLS".
    qputenv("ZLV_SHOT", "home");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->catalogService()->live().isEmpty(), 20000);
}

QQuickItem *SportsHubScreenTest::openHub()
{
    NavigationModel *nav = m_app.navigation();
    if (!nav)
        return nullptr;
    nav->popToRoot();
    if (!m_app.waitScreen(QStringLiteral("HomeView")))
        return nullptr;
    nav->openPage(QStringLiteral("sports"));
    return m_app.waitScreen(QStringLiteral("SportsHubView"));
}

int SportsHubScreenTest::listingRequests()
{
    int count = 0;
    for (const QJsonValue entry : m_server.requestLog())
        count += entry[QStringLiteral("path")].toString() == QLatin1String("/browse_tv/");
    return count;
}

void SportsHubScreenTest::cardsOfTheDay()
{
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QQuickItem *status = text(QStringLiteral("sportsStatus"), hub);
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
    QTRY_VERIFY(ScreenDriver::shown(card(hub, 2)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsSpinner"), hub)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsEmpty"), hub)));

    QQuickItem *full = card(hub, 0);
    QVERIFY(ScreenDriver::shown(text(QStringLiteral("liveBadge"), full)));
    QCOMPARE(text(QStringLiteral("matchTime"), full)->property("text").toString(), QStringLiteral("17:30"));
    QCOMPARE(text(QStringLiteral("matchHome"), full)->property("text").toString(), QStringLiteral("FCSB"));
    QVERIFY(ScreenDriver::shown(text(QStringLiteral("matchVersus"), full)));
    QCOMPARE(text(QStringLiteral("matchAway"), full)->property("text").toString(), QStringLiteral("Rapid"));
    QCOMPARE(text(QStringLiteral("matchLeague"), full)->property("text").toString(), QStringLiteral("Romanian Liga I"));
    QCOMPARE(text(QStringLiteral("matchBroadcaster"), full)->property("text").toString(),
             QStringLiteral("📺 Sample Live 2"));

    QQuickItem *single = card(hub, 1);
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("liveBadge"), single)));
    QCOMPARE(text(QStringLiteral("matchHome"), single)->property("text").toString(),
             QStringLiteral("Romanian Grand Prix"));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("matchVersus"), single)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("matchAway"), single)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("matchLeague"), single)));

    QQuickItem *awayOnly = card(hub, 2);
    QCOMPARE(text(QStringLiteral("matchHome"), awayOnly)->property("text").toString(), QStringLiteral("?"));
    QCOMPARE(text(QStringLiteral("matchTime"), awayOnly)->property("text").toString(), QStringLiteral("TBD"));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("matchBroadcaster"), awayOnly)));
    // Without a badge the time stays at the trailing edge, where it is with one.
    QQuickItem *time = text(QStringLiteral("matchTime"), awayOnly);
    const QPointF end = time->mapToItem(awayOnly, QPointF(time->width(), 0));
    QQuickItem *fullTime = text(QStringLiteral("matchTime"), full);
    QCOMPARE(end.x(), fullTime->mapToItem(full, QPointF(fullTime->width(), 0)).x());
}

void SportsHubScreenTest::chipChangesTheList()
{
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QQuickItem *status = text(QStringLiteral("sportsStatus"), hub);
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
    const int before = listingRequests();

    // An unselected chip is outlined by a 1 px hairline of white at 12 %; the
    // selected one by a 2 px line in its orange.
    const auto outline = [&](const char *chip) {
        auto *face = text(QLatin1String(chip), hub)->property("background").value<QQuickItem *>();
        return face ? face->property("border").value<QObject *>() : nullptr;
    };
    for (const auto &[chip, width, colour] :
         {std::tuple{"sportChip_Basketball", 1, QColor::fromRgbF(1, 1, 1, 0.12f)},
          std::tuple{"sportChip_Soccer", 2, QColor::fromRgbF(1, 0.624f, 0)}}) {
        QObject *line = outline(chip);
        QVERIFY2(line, chip);
        QCOMPARE(line->property("width").toInt(), width);
        const QColor drawn = line->property("color").value<QColor>();
        QVERIFY2(qAbs(drawn.redF() - colour.redF()) < 0.002 && qAbs(drawn.greenF() - colour.greenF()) < 0.002
                     && qAbs(drawn.blueF() - colour.blueF()) < 0.002 && qAbs(drawn.alphaF() - colour.alphaF()) < 0.002,
                 qPrintable(QStringLiteral("%1 outlined in %2").arg(QLatin1String(chip), drawn.name(QColor::HexArgb))));
    }

    // The selected chip again: nothing reloads.
    QVERIFY(m_app.ui().click(text(QStringLiteral("sportChip_Soccer"), hub)));
    QVERIFY(m_app.ui().click(text(QStringLiteral("countryChip_RO"), hub)));
    QCOMPARE(status->property("text").toString(), QStringLiteral("3 · Football · RO"));

    QVERIFY(m_app.ui().click(text(QStringLiteral("sportChip_Basketball"), hub)));
    // Nothing found: said once, in the middle; the status line is empty and no retry is offered.
    QQuickItem *empty = text(QStringLiteral("sportsEmpty"), hub);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::shown(empty), 20000);
    QCOMPARE(empty->property("text").toString(), QStringLiteral("No hay partidos para este filtro."));
    QCOMPARE(status->property("text").toString(), QString());
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsRetry"), hub)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsGrid"), hub)));
    QCOMPARE(listingRequests(), before + 1);
    QVERIFY(m_app.ui().click(text(QStringLiteral("sportChip_Soccer"), hub)));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
}

void SportsHubScreenTest::tapWithoutChannelShowsTheToast()
{
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::shown(card(hub, 1)), 20000);
    QQuickItem *toast = text(QStringLiteral("sportsToast"), hub);
    QVERIFY(!ScreenDriver::shown(toast));
    // "Nowhere TV" is no channel of the demo, and none of its channels suits football.
    QVERIFY(m_app.ui().click(card(hub, 1)));
    QTRY_VERIFY(ScreenDriver::shown(toast));
    QCOMPARE(toast->property("text").toString(), QStringLiteral("No hay canal para este partido."));
    QCOMPARE(m_app.navigation()->depth(), 1);
}

void SportsHubScreenTest::tapOpensTheChannelAndBackReloads()
{
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::shown(card(hub, 0)), 20000);
    QVERIFY(m_app.ui().click(card(hub, 0)));
    QQuickItem *live = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
    QVERIFY(live);
    const Destination pushed = Destination::from(live->property("destination"));
    const LiveLaunch *launch = pushed.liveLaunch();
    QVERIFY(launch);
    QCOMPARE(launch->channelId, QStringLiteral("demo-live-2"));
    QVERIFY(!launch->radio);

    // Back on the hub: a new appearance clears the list and loads it again
    // (its listings page held until the loading state was looked at).
    QVERIFY(m_server.addRule({{"path", "/browse_tv/"}, {"hold", "reload"}, {"times", 1}}));
    const int before = listingRequests();
    m_app.navigation()->pop();
    hub = m_app.waitScreen(QStringLiteral("SportsHubView"));
    QVERIFY(hub);
    QQuickItem *status = text(QStringLiteral("sportsStatus"), hub);
    QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Cargando partidos…"));
    QVERIFY(ScreenDriver::shown(text(QStringLiteral("sportsSpinner"), hub)));
    QVERIFY(!ScreenDriver::shown(card(hub, 0)));
    QVERIFY(m_server.release(QStringLiteral("reload")));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
    QCOMPARE(listingRequests(), before + 1);
}

// The service answers 503 to the listings page and to both days' events: the
// hub says so, unlike an empty answer, and its retry loads the list.
void SportsHubScreenTest::failedLoadOffersARetry()
{
    QVERIFY(m_server.addRule({{"status", 503}, {"times", 3}}));
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QQuickItem *message = text(QStringLiteral("sportsEmpty"), hub);
    QQuickItem *retry = text(QStringLiteral("sportsRetry"), hub);
    QQuickItem *status = text(QStringLiteral("sportsStatus"), hub);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::shown(message), 20000);
    QCOMPARE(message->property("text").toString(), QStringLiteral("No se pudieron cargar los partidos."));
    QCOMPARE(status->property("text").toString(), QString());
    QVERIFY(ScreenDriver::shown(retry));
    QCOMPARE(retry->property("title").toString(), QStringLiteral("Reintentar"));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsSpinner"), hub)));
    QVERIFY(!ScreenDriver::shown(text(QStringLiteral("sportsGrid"), hub)));

    const int before = listingRequests();
    QVERIFY(m_app.ui().click(retry));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
    QTRY_VERIFY(ScreenDriver::shown(card(hub, 0)));
    QVERIFY(!ScreenDriver::shown(message));
    QVERIFY(!ScreenDriver::shown(retry));
    QCOMPARE(listingRequests(), before + 1);
}

// Cards whose kick-off sits in a table of their own cell are shown with the links
// behind that table; a card whose sport only its icon names shows under that sport.
void SportsHubScreenTest::cardsOfARealListingsPage()
{
    QQuickItem *hub = openHub();
    QVERIFY(hub);
    QQuickItem *status = text(QStringLiteral("sportsStatus"), hub);
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("3 · Football · RO"), 20000);
    QVERIFY(m_app.ui().click(text(QStringLiteral("countryChip_FR"), hub)));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("2 · Football · FR"), 20000);
    QTRY_VERIFY(ScreenDriver::shown(card(hub, 1)));
    const QStringList fields{"matchHome", "matchAway", "matchTime", "matchBroadcaster"};
    for (const auto &[row, expected] :
         {std::pair{0, QStringList{"psg", "marseille", "21:00", QStringLiteral("📺 Canal+ Foot")}},
          std::pair{1, QStringList{"lyon", "nice", "17:00", QStringLiteral("📺 beIN Sports 1")}}}) {
        QStringList shown;
        for (const QString &field : fields)
            shown.append(text(field, card(hub, row))->property("text").toString());
        QCOMPARE(shown, expected);
    }

    QVERIFY(m_app.ui().click(text(QStringLiteral("sportChip_Tennis"), hub)));
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("1 · Tennis · FR"), 20000);
    QTRY_VERIFY(ScreenDriver::shown(card(hub, 0)));
    QCOMPARE(text(QStringLiteral("matchHome"), card(hub, 0))->property("text").toString(), QStringLiteral("garcia"));
    QCOMPARE(text(QStringLiteral("matchAway"), card(hub, 0))->property("text").toString(), QStringLiteral("cornet"));
}

ZLV_APP_TEST_MAIN(SportsHubScreenTest)
#include "sportshubscreen.moc"
