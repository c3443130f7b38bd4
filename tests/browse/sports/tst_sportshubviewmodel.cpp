/*
 * Drives a sports hub view model against a local test server and checks what a screen would read
 * from it. The server holds one listings page per country. A case builds a new hub, selects a
 * sport and country, waits for loading to end, then compares status, message, rows, toast or the
 * navigation stack. Rules added to the server override a page with a fault or an answer held until
 * released, which lets a case choose the order in which answers arrive. The server, app model and
 * navigation model are shared by the cases, so init() puts them back to a known state before each
 * one.
 */
#include "kitserver.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "sportshubviewmodel.h"
#include "storagesandbox.h"
#include "testrecords.h"
#include "zoneguard.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "awaittask.h"

// statusLines passes its fault as a QJsonObject test column, and test data columns need a type
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(QJsonObject)

using namespace std::chrono_literals;
using TestRecords::channel;

namespace {

// The slug gets a fixed "77-" in front, as event links carry a number. The hub's match id comes
// without it: "77-nadal-vs-alcaraz" is expected back as "nadal-vs-alcaraz". `extra` is where a
// card names its sport; a card left without it counts as football in these cases.
QJsonObject cardOf(const QString &slug, const QString &channel, const QString &extra = {})
{
    return {{"event", QStringLiteral("77-") + slug}, {"time", "18:00"}, {"channel", channel}, {"extra", extra}};
}

// Channels repeat in fours, so the card index tells the broadcaster: card 1 is on "Digi Sport 1",
// card 3 on "Digi Sport 3", card 4 on "Digi Sport 0" again. The tap cases rely on this.
QJsonArray soccerCards(int count)
{
    QJsonArray cards;
    for (int i = 0; i < count; ++i)
        cards.append(cardOf(QStringLiteral("home%1-vs-away%1").arg(i), QStringLiteral("Digi Sport %1").arg(i % 4)));
    return cards;
}

// A card whose kick-off sits in a little table of its own cell, as on real pages.
QJsonObject timedCardOf(const QString &slug, const QString &time, const QString &channel)
{
    // Unlike cardOf, the slug is used as given, so callers write the leading number themselves.
    return {{"event", slug}, {"time", time}, {"channel", channel}, {"time_table", true}};
}

// A tennis card that names its sport only in its icon's alt text.
QJsonObject tennisByIcon()
{
    QJsonObject card = timedCardOf("84-garcia-vs-cornet", "13:00 CET", "Eurosport 2");
    card.insert("extra", "<img class=\"sport-icon\" src=\"/img/s/3.png\" alt=\"Tennis\">");
    return card;
}

// France's page is laid out as real listings pages are: the heading in the first
// row of the listings table, every card's kick-off in a table of its own cell.
QJsonObject frenchPage()
{
    // Three cards today and one tomorrow. Football must count 2 and tennis 1; if tomorrow's
    // lens-vs-lille leaked in, football would count 3, and if the icon went unread, tennis would
    // count 0.
    return {{"heading_in_table", true},
            {"cards", QJsonArray{timedCardOf("81-psg-vs-marseille", "21:00 CET", "Canal+ Foot"),
                                 timedCardOf("82-lyon-vs-nice", "17:00 CET", "beIN Sports 1"), tennisByIcon()}},
            {"later", QJsonArray{timedCardOf("83-lens-vs-lille", "20:00 CET", "Canal+ Foot")}}};
}

// The Romanian page as the server renders it, for rules that answer it late.
QString romanianPage()
{
    QString cells;
    const QJsonArray cards = soccerCards(12);
    for (const QJsonValue card : cards) {
        const QJsonObject c = card.toObject();
        // The slug from cardOf already holds its number, so card 1 links to
        // "/event/77-home1-vs-away1". The channel link is the same in each cell; only its text
        // tells the broadcasters apart.
        cells += QStringLiteral("<td class='tv-event-card'><a href='/event/%1'>x</a> 18:00 "
                                "<a href=\"/channel/1-tv\">%2</a></td>")
                     .arg(c.value("event").toString(), c.value("channel").toString());
    }
    return QStringLiteral("<h2>Sports On TV today</h2><table><tr>") + cells + QStringLiteral("</tr></table>");
}

// A rule that answers the Romanian page once, when the test releases `hold`.
QJsonObject heldRomanianPage(const QString &hold)
{
    // With `times` at 1 the rule is used up by the first Romanian request. A later one gets the
    // next matching rule, or the normal twelve-card listing when there is none.
    return {{"path", "/browse_tv/"}, {"params", QJsonObject{{"c", "romania"}}}, {"hold", hold},
            {"times", 1}, {"content_type", "text/html"}, {"body", romanianPage()}};
}

// Describes the top of the stack as text, such as "11 tv", so that one comparison covers the
// channel id and the radio flag, and a failed one prints what was opened. An empty stack gives
// "nothing", an entry that is no live launch gives "other".
QString liveLaunchOnTop(const NavigationModel &nav)
{
    if (nav.stack().isEmpty())
        return QStringLiteral("nothing");
    const LiveLaunch *launch = nav.stack().constLast().liveLaunch();
    if (!launch)
        return QStringLiteral("other");
    return launch->channelId + (launch->radio ? QStringLiteral(" radio") : QStringLiteral(" tv"));
}

} // namespace

// The sports hub's behaviour: status lines, answers that come back after the
// selection changed, the chips, and taps that open a channel or show the toast.
class TestSportsHubViewModel : public QObject
{
    Q_OBJECT
    KitServer m_server;
    // Hubs keep using these two models through the pointers makeHub() hands over. As members of
    // the test object they outlive the hubs, which are local to a case.
    AppModel m_app;
    NavigationModel m_nav;

    // A hub wired like the screen does it, on the local service.
    std::unique_ptr<SportsHubViewModel> makeHub()
    {
        auto hub = std::make_unique<SportsHubViewModel>();
        hub->setAppModel(&m_app);
        hub->setNavigation(&m_nav);
        SportsService service;
        service.base = m_server.url();
        service.key = QStringLiteral("3");
        service.idle = 10s;
        hub->setService(service);
        // Watches the rows through every load and reports a broken model contract as a test
        // failure. It is a child of the hub, so it goes when the hub goes.
        new QAbstractItemModelTester(hub->matches(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     hub.get());
        return hub;
    }

    // Counts only requests for the listings page, since one load also asks for other things. The
    // comparison adds 1 or 0 per log entry. Callers expect the count to start at 0 in each case,
    // which rests on the reset in init().
    int listingRequests()
    {
        int count = 0;
        for (const QJsonValue entry : m_server.requestLog())
            count += entry[QStringLiteral("path")].toString() == QLatin1String("/browse_tv/");
        return count;
    }

private slots:
    void initTestCase()
    {
        // The sandbox is entered before the preference store is first used. English is set because
        // the expected texts below are English.
        StorageSandbox::enter();
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
        qputenv("TZ", kUtc);
        // Changing the environment alone does not make the C library take up the new zone; tzset()
        // reads TZ again.
        tzset();
        QVERIFY(m_server.start(QStringLiteral("sports_server.py")));
    }
    void init()
    {
        // Runs before every case and every data row. The reset comes first, so that rules and
        // logged requests of the previous case do not affect this one.
        QVERIFY(m_server.reset());
        // Three of the four cards are marked as tennis, each in another way: "ATP", "WTA" and
        // "tennis". The fourth has no mark and must stay out, hence "3 · Tennis · ES".
        const QJsonArray spain{cardOf("nadal-vs-alcaraz", "Movistar", "ATP"), cardOf("a-vs-b", "TV", "WTA"),
                               cardOf("c-vs-d", "TV", "tennis"), cardOf("e-vs-f", "TV")};
        QVERIFY(m_server.set({{"listings",
                               QJsonObject{{"romania", QJsonObject{{"cards", soccerCards(12)}}},
                                           {"spain", QJsonObject{{"cards", spain}}},
                                           {"united_kingdom", QJsonObject{{"cards", QJsonArray{cardOf(
                                                                   "oilers-vs-flames", "Sky", "NHL")}}}},
                                           {"germany", QJsonObject{{"cards", QJsonArray{cardOf(
                                                            "verstappen-vs-norris", "Sky", "Formula 1")}}}},
                                           {"italy", QJsonObject{{"cards", QJsonArray{}}}},
                                           {"france", frenchPage()}}}}));
        // No live channels and an empty stack are the starting point for the tap cases:
        // tapWithoutChannelShowsTheToast depends on both.
        m_app.catalogService()->setLive({});
        m_nav.popToRoot();
    }

    void firstDisplay()
    {
        auto hub = makeHub();
        // A new hub already reports loading before anything is requested, so a screen does not
        // show "no matches" for a moment before its first load.
        QVERIFY(hub->loading());
        QCOMPARE(hub->sport(), QStringLiteral("Soccer"));
        QCOMPARE(hub->country(), QStringLiteral("RO"));
        hub->appeared();
        QVERIFY(hub->loading());
        QCOMPARE(hub->status(), QStringLiteral("Loading matches…"));
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        // The status joins the row count, the sport's display name and the country id. The sport's
        // id differs from its name here: "Soccer" is shown as "Football".
        QCOMPARE(hub->status(), QStringLiteral("12 · Football · RO"));
        QCOMPARE(hub->matches()->rowCount(), 12);
    }

    // The status line and the centred message: a count, nothing found, or a
    // service that could not be read.
    void statusLines_data()
    {
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("cards");
        // An empty object stands for "no fault"; statusLines() then adds no rule.
        const QJsonObject none;
        const QString noMatches = QStringLiteral("No matches for this filter.");
        const QString couldNotLoad = QStringLiteral("Could not load matches.");
        QTest::newRow("tennis in Spain") << "Tennis" << "ES" << none << "3 · Tennis · ES" << "" << false << 3;
        QTest::newRow("hockey in the UK") << "Ice Hockey" << "UK" << none << "1 · NHL · UK" << "" << false << 1;
        QTest::newRow("F1 in Germany") << "Motorsport" << "DE" << none << "1 · F1 · DE" << "" << false << 1;
        QTest::newRow("football in France, cards with their time's table")
            << "Soccer" << "FR" << none << "2 · Football · FR" << "" << false << 2;
        QTest::newRow("tennis in France, told by an icon")
            << "Tennis" << "FR" << none << "1 · Tennis · FR" << "" << false << 1;
        // An empty page is a successful load: the status line is blank, the message explains why,
        // and `failed` stays false. The "service down" row uses Italy too, so only the fault makes
        // the difference between the two.
        QTest::newRow("nothing in Italy") << "Soccer" << "IT" << none << "" << noMatches << false << 0;
        QTest::newRow("basketball in Romania") << "Basketball" << "RO" << none << "" << noMatches << false << 0;
        // The fault names neither a path nor a number of times, so it is not limited to the
        // listings page or to the first requests.
        QTest::newRow("service down") << "Soccer" << "IT" << QJsonObject{{"status", 503}} << "" << couldNotLoad
                                      << true << 0;
        QTest::newRow("service drops the connection") << "Tennis" << "ES" << QJsonObject{{"close", true}} << ""
                                                      << couldNotLoad << true << 0;
    }
    void statusLines()
    {
        QFETCH(QString, sport);
        QFETCH(QString, country);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(bool, failed);
        QFETCH(int, cards);
        if (!fault.isEmpty())
            QVERIFY(m_server.addRule(fault));
        auto hub = makeHub();
        // The setters start the load here, without appeared(). Each row therefore has to differ
        // from the default Soccer and RO in at least one value, because choosing the current chip
        // again loads nothing.
        hub->setSport(sport);
        hub->setCountry(country);
        QVERIFY(hub->loading());
        QCOMPARE(hub->status(), QStringLiteral("Loading matches…"));
        // The centred message belongs to a finished load and stays empty while one is running.
        QCOMPARE(hub->message(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QCOMPARE(hub->status(), status);
        QCOMPARE(hub->message(), message);
        QCOMPARE(hub->failed(), failed);
        QCOMPARE(hub->matches()->rowCount(), cards);
    }

    // What the cards of France's page show: each card's own links, read behind the
    // table of its time; tomorrow's table stays out.
    void cardsOfARealListingsPage()
    {
        auto hub = makeHub();
        hub->setCountry(QStringLiteral("FR"));
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QStringList shown;
        for (const SportMatch &match : hub->matches()->rows())
            shown.append(match.home + " | " + match.away + " | " + match.time + " | " + match.broadcaster);
        // The numbers in the slugs and the "CET" after the times are gone, and the tennis card is
        // filtered out. The page's order is kept: 21:00 stands before 17:00.
        QCOMPARE(shown, (QStringList{"psg | marseille | 21:00 | Canal+ Foot", "lyon | nice | 17:00 | beIN Sports 1"}));
    }

    void retryAfterAFailedLoad()
    {
        // Down for the first load's three requests, back for the retry.
        QVERIFY(m_server.addRule({{"status", 503}, {"times", 3}}));
        // The first load has to use up all three failures. If it made fewer requests, a leftover
        // 503 would hit the retry.
        auto hub = makeHub();
        hub->appeared();
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QVERIFY(hub->failed());
        QCOMPARE(hub->message(), QStringLiteral("Could not load matches."));
        // The spy starts after the failure, so the single change counted below is retry() clearing
        // the flag; the successful load must not signal it again.
        QSignalSpy failed(hub.get(), &SportsHubViewModel::failedChanged);
        hub->retry();
        QVERIFY(hub->loading());
        QVERIFY(!hub->failed());
        QCOMPARE(hub->status(), QStringLiteral("Loading matches…"));
        QCOMPARE(hub->message(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QCOMPARE(hub->status(), QStringLiteral("12 · Football · RO"));
        QCOMPARE(hub->matches()->rowCount(), 12);
        QCOMPARE(failed.count(), 1);
        // One listings request for the failed load and one for the retry.
        QCOMPARE(listingRequests(), 2);
    }

    void answerForAnEarlierSelectionIsDropped()
    {
        // The Romanian page answers the first request late: by then the hub shows Spain.
        QVERIFY(m_server.addRule(heldRomanianPage(QStringLiteral("romania"))));
        auto hub = makeHub();
        // The task is kept so that the case can later wait until this very load has dealt with its
        // answer.
        QCoro::Task<> romania = hub->reload();
        hub->setSport(QStringLiteral("Tennis"));
        hub->setCountry(QStringLiteral("ES"));
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QCOMPARE(hub->status(), QStringLiteral("3 · Tennis · ES"));
        QVERIFY(m_server.release(QStringLiteral("romania")));
        // Without this wait the checks below could run before the late answer was handled, and
        // would pass without proving anything.
        QCoro::waitFor(std::move(romania));
        QCOMPARE(hub->status(), QStringLiteral("3 · Tennis · ES"));
        QCOMPARE(hub->matches()->rowCount(), 3);
        QCOMPARE(hub->matches()->rows().first().id, QStringLiteral("nadal-vs-alcaraz"));
    }

    void firstAnswerForTheSelectionApplies()
    {
        // Romania, Spain, Romania again: the first Romanian answer comes while the
        // second is still out (held until the next case's reset), and is shown at once.
        QVERIFY(m_server.addRule(heldRomanianPage(QStringLiteral("first"))));
        // Both rules match the same request and each works once, so the first Romanian request
        // takes "first" and the next one takes "second".
        QVERIFY(m_server.addRule(heldRomanianPage(QStringLiteral("second"))));
        auto hub = makeHub();
        QCoro::Task<> first = hub->reload();
        // Waiting for the request count before each change fixes the order of arrival at the
        // server, and with it which request gets which held answer.
        QTRY_COMPARE_WITH_TIMEOUT(listingRequests(), 1, 20000);
        hub->setCountry(QStringLiteral("ES"));
        QTRY_COMPARE_WITH_TIMEOUT(listingRequests(), 2, 20000);
        hub->setCountry(QStringLiteral("RO"));
        QTRY_COMPARE_WITH_TIMEOUT(listingRequests(), 3, 20000);
        QVERIFY(m_server.release(QStringLiteral("first")));
        QCoro::waitFor(std::move(first));
        // The second Romanian answer is still held, yet loading is over: an answer counts if it
        // fits the current selection, even when a newer request for the same selection is out.
        QVERIFY(!hub->loading());
        QCOMPARE(hub->status(), QStringLiteral("12 · Football · RO"));
    }

    void sameChipAgainDoesNotReload()
    {
        auto hub = makeHub();
        hub->appeared();
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QCOMPARE(listingRequests(), 1);
        // The spy starts after the first load, so a signal it records can only come from the
        // setters below.
        QSignalSpy loading(hub.get(), &SportsHubViewModel::loadingChanged);
        hub->setSport(QStringLiteral("Soccer"));
        hub->setCountry(QStringLiteral("RO"));
        QVERIFY(loading.isEmpty());
        hub->setCountry(QStringLiteral("ES"));
        QVERIFY(hub->loading());
        QTRY_COMPARE_WITH_TIMEOUT(listingRequests(), 2, 20000);
    }

    void answerAfterTheScreenWentIsDropped()
    {
        // The first appearance's answer (one card) comes after the screen went and
        // came back; the second appearance's answer (twelve cards) stays.
        QJsonObject late = heldRomanianPage(QStringLiteral("late"));
        // Replaces the twelve-card body by a single card. The row count then shows whose answer
        // was applied: 1 for the late one, 12 for the normal listing.
        late.insert("body", QStringLiteral("<h2>Sports On TV today</h2><table><tr><td class='tv-event-card'>"
                                           "<a href='/event/5-a-vs-b'>x</a></td></tr></table>"));
        QVERIFY(m_server.addRule(late));
        auto hub = makeHub();
        QCoro::Task<> first = hub->appear();
        QTRY_COMPARE_WITH_TIMEOUT(listingRequests(), 1, 20000); // the late answer is the first one's
        // The selection is the same for both appearances, so comparing sport and country could not
        // tell the old answer from the new. Leaving the screen is what makes the first one stale.
        hub->disappeared();
        QCoro::Task<> second = hub->appear();
        QCoro::waitFor(std::move(second));
        QCOMPARE(hub->status(), QStringLiteral("12 · Football · RO"));
        QVERIFY(m_server.release(QStringLiteral("late")));
        QCoro::waitFor(std::move(first));
        QCOMPARE(hub->status(), QStringLiteral("12 · Football · RO"));
        QCOMPARE(hub->matches()->rowCount(), 12);
    }

    void tapOpensTheMatchedChannel()
    {
        // The wanted channel stands last, behind one that would do as a fallback for the sport. Id
        // 11 therefore shows that a broadcaster match beats list order, and that the "RO:" and
        // "HD" around the name do not prevent it.
        m_app.catalogService()->setLive(
            {channel("13", "CNN"), channel("12", "Movistar Deportes 2"), channel("11", "RO: Digi Sport 1 HD")});
        auto hub = makeHub();
        hub->appeared();
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        // Card 1 is on "Digi Sport 1".
        QCOMPARE(hub->matches()->rows().at(1).broadcaster, QStringLiteral("Digi Sport 1"));
        hub->openMatch(1);
        QCOMPARE(m_nav.depth(), 1);
        QCOMPARE(liveLaunchOnTop(m_nav), QStringLiteral("11 tv"));
        QCOMPARE(hub->toast(), QString());
    }

    void tapFallsBackToAChannelOfTheSport()
    {
        m_app.catalogService()->setLive(
            {channel("13", "CNN"), channel("12", "Movistar Deportes 2"), channel("14", "Sky Cinema")});
        auto hub = makeHub();
        hub->appeared();
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        hub->openMatch(0); // "Digi Sport 0": no channel of that name
        // CNN is listed first but does not suit football; "Movistar Deportes 2" is the first that
        // does.
        QCOMPARE(liveLaunchOnTop(m_nav), QStringLiteral("12 tv"));
    }

    // No channel carries the card's broadcaster; the first whose name suits the
    // sport opens, names written together included.
    void tapFallsBackToARunOnChannelName_data()
    {
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("opened");
        QTest::newRow("tennis in Spain, on Movistar") << "Tennis" << "ES" << "23 tv";
        // Both "MotorsTV" (24) and "Motorsport.tv" (25) are on offer; the earlier one in the list
        // is expected.
        QTest::newRow("F1 in Germany, on Sky") << "Motorsport" << "DE" << "24 tv";
        QTest::newRow("hockey in the UK: none suits") << "Ice Hockey" << "UK" << "nothing";
    }
    void tapFallsBackToARunOnChannelName()
    {
        QFETCH(QString, sport);
        QFETCH(QString, country);
        QFETCH(QString, opened);
        m_app.catalogService()->setLive({channel("13", "CNN"), channel("21", "NBATV"), channel("22", "LaLigaTV"),
                                         channel("23", "TennisTV"), channel("24", "MotorsTV"),
                                         channel("25", "Motorsport.tv")});
        auto hub = makeHub();
        hub->setSport(sport);
        hub->setCountry(country);
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        // Makes sure there is a card to tap. Otherwise "nothing" in the hockey row could come from
        // an empty list rather than from the lack of a channel.
        QVERIFY(hub->matches()->rowCount() > 0);
        hub->openMatch(0);
        QCOMPARE(liveLaunchOnTop(m_nav), opened);
    }

    void tapWithoutChannelShowsTheToast()
    {
        auto hub = makeHub();
        hub->appeared();
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
        QSignalSpy toast(hub.get(), &SportsHubViewModel::toastChanged);
        hub->openMatch(0);
        QCOMPARE(hub->toast(), QStringLiteral("No channel for this match."));
        QCOMPARE(m_nav.depth(), 0);
        hub->openMatch(3);
        QCOMPARE(hub->toast(), QStringLiteral("No channel for this match."));
        // The second tap sets the same text again, which must not signal a change.
        QCOMPARE(toast.size(), 1);

        // A tap that finds a channel clears it.
        m_app.catalogService()->setLive({channel("31", "Digi Sport 3")});
        hub->openMatch(3);
        QCOMPARE(hub->toast(), QString());
        QCOMPARE(liveLaunchOnTop(m_nav), QStringLiteral("31 tv"));

        // So does the next reload.
        m_app.catalogService()->setLive({});
        hub->openMatch(0);
        QCOMPARE(hub->toast(), QStringLiteral("No channel for this match."));
        // The toast is gone as soon as the sport changes, before the new answer arrives.
        hub->setSport(QStringLiteral("Tennis"));
        QCOMPARE(hub->toast(), QString());
    }

    void textsFollowTheLanguage()
    {
        auto hub = makeHub();
        hub->appeared();
        QCOMPARE(hub->status(), QStringLiteral("Loading matches…"));
        QSignalSpy status(hub.get(), &SportsHubViewModel::statusChanged);
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("es"));
        // Writing the preference is not enough: raising the tick is what tells the hub to build
        // its texts again, so the new language has to be stored first.
        m_app.setLangTick(m_app.langTick() + 1);
        QVERIFY(!status.isEmpty());
        QVERIFY(hub->status() != QStringLiteral("Loading matches…"));
        // The store is shared by the cases, so English has to be back before the next one compares
        // texts.
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
        m_app.setLangTick(m_app.langTick() + 1);
        QCOMPARE(hub->status(), QStringLiteral("Loading matches…"));
        QTRY_VERIFY_WITH_TIMEOUT(!hub->loading(), 20000);
    }

    void chipTables()
    {
        const QVariantList sports = SportsHubViewModel::sports();
        QStringList sportIds;
        QStringList sportLabels;
        for (const QVariant &chip : sports) {
            sportIds.append(chip.toMap().value("id").toString());
            sportLabels.append(chip.toMap().value("label").toString());
        }
        // These ids are the values setSport() takes. The lists are compared whole, so the order of
        // the chips is fixed as well as their content.
        QCOMPARE(sportIds, (QStringList{"Soccer", "Basketball", "Tennis", "Motorsport", "Ice Hockey"}));
        QCOMPARE(sportLabels, (QStringList{QStringLiteral("⚽ Football"), QStringLiteral("🏀 Basketball"),
                                           QStringLiteral("🎾 Tennis"), QStringLiteral("\U0001F3CE\uFE0F F1"),
                                           QStringLiteral("🏒 NHL")}));
        QStringList countryIds;
        QStringList countryLabels;
        for (const QVariant &chip : SportsHubViewModel::countries()) {
            countryIds.append(chip.toMap().value("id").toString());
            countryLabels.append(chip.toMap().value("label").toString());
        }
        QCOMPARE(countryIds, (QStringList{"RO", "ES", "IT", "FR", "DE", "UK"}));
        // A flag is a pair of regional indicator letters: R and O here. The last chip's flag is
        // spelled G and B although its id and label say UK.
        QCOMPARE(countryLabels.first(), QStringLiteral("\U0001F1F7\U0001F1F4 Rom\u00E2nia"));
        QCOMPARE(countryLabels.last(), QStringLiteral("\U0001F1EC\U0001F1E7 UK"));
    }
};

// The hub needs no window, so a core application with an event loop is enough. The moc include
// below is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSportsHubViewModel)
#include "tst_sportshubviewmodel.moc"
