// The short guide of the live-TV screen against the Xtream test server: each
// tuning loads the guide of its channel, and an answer is applied only while
// that channel is still tuned, however late it comes.
#include "appmodel.h"
#include "kitserver.h"
#include "liveplayerscreenmodel.h"
#include "playerengine.h"
#include "scriptedcoordinator.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
QJsonObject epgRule(const QString &id, const QString &title, double delay, int times = 0)
{
    QJsonObject rule{{"action", "get_short_epg"},
                     {"params", QJsonObject{{"stream_id", id}}},
                     {"delay", delay},
                     {"json", QJsonObject{{"epg_listings",
                                           QJsonArray{QJsonObject{{"title", title},
                                                                  {"start", "2026-12-16 20:00:00"},
                                                                  {"description", title + " tonight"}}}}}}};
    if (times > 0)
        rule.insert(QStringLiteral("times"), times);
    return rule;
}
} // namespace

class LiveEpgTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void appliedForTunedChannel();
    void lateAnswerAfterZapIsDropped();
    void sameChannelAgainAppliesEveryAnswer();
    void failedLoadLeavesGuideEmpty();

private:
    struct Screen
    {
        AppModel app;
        std::unique_ptr<LivePlayerScreenModel> screen;
        QStringList titles; // every guide title shown, in order

        explicit Screen(const QString &server)
        {
            app.catalogService()->setLive({TestRecords::channel("101", "Channel 101", "1"),
                                           TestRecords::channel("102", "Channel 102", "1"),
                                           TestRecords::channel("103", "Channel 103", "1")});
            app.sessionService()->setSession(
                TestRecords::session(server, QStringLiteral("ana"), QStringLiteral(" p+ss &=?% word ")));
            PlayerEngine::Dependencies engineDeps;
            engineDeps.coordinator = std::make_unique<ScriptedCoordinator>();
            LivePlayerScreenModel::Dependencies deps;
            deps.engine = std::make_unique<PlayerEngine>(std::move(engineDeps));
            screen = std::make_unique<LivePlayerScreenModel>(std::move(deps));
            screen->setAppModel(&app);
            QObject::connect(screen.get(), &LivePlayerScreenModel::epgChanged, screen.get(),
                             [this] { titles << screen->epgTitle(); });
        }
        void tune(int index) { screen->tune(app.catalogService()->live().at(index)); }
    };

    KitServer m_server;
};

void LiveEpgTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_server.start(QStringLiteral("xtream_server.py"),
                           {QStringLiteral("--catalog"), QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/catalog.json")}));
}

void LiveEpgTest::init()
{
    QVERIFY(m_server.reset());
}

void LiveEpgTest::appliedForTunedChannel()
{
    // Held until "loading" was looked at: a main thread held up on a busy
    // machine can otherwise find the guide already in when tune() returns.
    QJsonObject rule = epgRule("102", "Evening news", 0);
    rule.insert("hold", "guide");
    QVERIFY(m_server.addRule(rule));
    Screen s(m_server.url());
    s.tune(1);
    QVERIFY(s.screen->epgLoading());
    QVERIFY(m_server.release(QStringLiteral("guide")));
    QTRY_COMPARE_WITH_TIMEOUT(s.screen->epgTitle(), QStringLiteral("Evening news"), 15000);
    QCOMPARE(s.screen->epgTime(), QStringLiteral("2026-12-16 20:00:00"));
    QCOMPARE(s.screen->epgDescription(), QStringLiteral("Evening news tonight"));
    QVERIFY(!s.screen->epgLoading());
    // It asked for that channel's guide.
    const QJsonArray log = m_server.requestLog();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.at(0)[QStringLiteral("params")][QStringLiteral("stream_id")].toString(), QStringLiteral("102"));
}

void LiveEpgTest::lateAnswerAfterZapIsDropped()
{
    // 101 answers late, long after the zap to 102 has been answered.
    QVERIFY(m_server.addRule(epgRule("101", "Morning show", 2.0)));
    QVERIFY(m_server.addRule(epgRule("102", "Late film", 0.2)));
    QVERIFY(m_server.addRule(epgRule("103", "Night talk", 3.5)));
    Screen s(m_server.url());
    s.tune(0);
    s.tune(1);
    // A second screen whose answer comes a good while after the late one.
    Screen witness(m_server.url());
    witness.tune(2);
    QTRY_COMPARE_WITH_TIMEOUT(s.screen->epgTitle(), QStringLiteral("Late film"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(witness.screen->epgTitle(), QStringLiteral("Night talk"), 15000);
    QCOMPARE(s.titles, (QStringList{"", "", "Late film"}));
    QCOMPARE(s.screen->epgDescription(), QStringLiteral("Late film tonight"));
    QCOMPARE(s.screen->channel()->streamId, QStringLiteral("102"));
}

void LiveEpgTest::sameChannelAgainAppliesEveryAnswer()
{
    // A, B, A again: both answers for A are applied, the later arrival wins; B's is dropped.
    QVERIFY(m_server.addRule(epgRule("101", "First asked", 2.0, 1)));
    QVERIFY(m_server.addRule(epgRule("102", "Bravo answer", 1.0)));
    QVERIFY(m_server.addRule(epgRule("101", "Second asked", 0, 1)));
    Screen s(m_server.url());
    s.tune(0);
    s.tune(1);
    s.tune(0);
    QTRY_COMPARE_WITH_TIMEOUT(s.screen->epgTitle(), QStringLiteral("Second asked"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(s.screen->epgTitle(), QStringLiteral("First asked"), 15000);
    QVERIFY2(!s.titles.contains(QStringLiteral("Bravo answer")), qPrintable(s.titles.join(u'|')));
    QVERIFY(!s.screen->epgLoading());
}

void LiveEpgTest::failedLoadLeavesGuideEmpty()
{
    QVERIFY(m_server.addRule({{"action", "get_short_epg"}, {"status", 500}}));
    Screen s(m_server.url());
    s.tune(2);
    QTRY_VERIFY_WITH_TIMEOUT(!s.screen->epgLoading(), 15000);
    QCOMPARE(s.screen->epgTitle(), QString());
    QCOMPARE(s.screen->epgDescription(), QString());
}

QTEST_MAIN(LiveEpgTest)
#include "tst_liveepg.moc"
