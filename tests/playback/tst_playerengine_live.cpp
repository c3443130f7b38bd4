// PlayerEngine on the real engines, playing media made by ffmpeg from the
// media test server on 127.0.0.1: URL rotation, stall and drop recovery,
// resume and saving, the end of a movie, and the network going away.
#include "enginedefaults.h"
#include "manualclock.h"
#include "playbackstatusoverlaymodel.h"
#include "playercoordinator.h"
#include "playerengine.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Waits until cond holds, up to ms; true when it did.
template<typename F>
bool waitFor(F cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

QString statusText(const PlayerEngine &e)
{
    return PlaybackStatusOverlayModel::textFor(e.failed(), e.offline(), e.reconnecting(), e.reconnectAttempt(),
                                               e.buffering());
}

} // namespace

class TestPlayerEngineLive : public QObject
{
    Q_OBJECT

private:
    ServerProcess m_server;
    int m_serial = 0;
    EngineDefaults m_defaults;

    // A URL of the media server; every one is unique so no two tests share a
    // connection or a log entry.
    QString url(const QString &opts, const QString &file)
    {
        QString o = QStringLiteral("id=%1").arg(++m_serial);
        if (!opts.isEmpty())
            o += QLatin1Char(',') + opts;
        return m_server.baseUrl() + QStringLiteral("/m/%1/%2").arg(o, file);
    }

    // Waits until playback moves forward past `from` by `by` seconds.
    static bool waitForProgress(const PlayerEngine &e, double by, int ms)
    {
        const double from = e.position();
        return waitFor([&] { return e.playing() && e.position() >= from + by; }, ms);
    }

    // A live stream plays on: the position keeps changing (a reopened channel
    // starts its count again, so no comparison with the time before).
    static bool waitForLiveProgress(const PlayerEngine &e, int ticks, int ms)
    {
        QSignalSpy moved(&e, &PlayerEngine::positionChanged);
        return waitFor([&] { return e.playing() && moved.count() >= ticks; }, ms);
    }

private slots:
    void initTestCase()
    {
        m_defaults = engineDefaults();
        QVERIFY2(m_server.start(QStringLiteral("media_server.py"), {QStringLiteral(ZLV_PLAYER_MEDIA_DIR)}),
                 qPrintable(m_server.log()));
    }

    void init() { SessionStore::saveProgressMap({}); }
    void cleanup() { setEngineDefaultsForTesting(m_defaults); }

    void liveRotatesPastFailingUrl()
    {
        PlayerEngine engine;
        engine.play({url("status=404", "channel.ts"), url("live", "channel.ts")}, QString(), true, 0);
        // Errors 1 to 3 retry the first URL after 1, 2 and 4 s; the 4th moves on.
        QVERIFY2(waitFor([&] { return engine.urlIndex() == 1; }, 30000), "rotated to the second URL");
        QVERIFY(waitForLiveProgress(engine, 5, 20000));
        QVERIFY(!engine.failed());
        // The exact count is the unit tests' business: here an error that lands
        // while the layer falls over to its second engine can be absorbed by that
        // switch on a loaded machine.
        QVERIFY2(engine.retries() >= 3 && engine.retries() <= 4, qPrintable(QString::number(engine.retries())));
        QVERIFY(engine.showsVideo());
        engine.stop();
    }

    void stalledLiveReconnects()
    {
        PlayerEngine engine;
        // After about four seconds of stream every connection carries only
        // stuffing: the connection stays busy, so the engines see no fault of
        // their own, but the picture stands still.
        engine.play({url("live,freeze=60160", "channel.ts")}, QString(), true, 0);
        QVERIFY(waitForProgress(engine, 0.5, 15000));
        QVERIFY2(waitFor([&] { return engine.reconnectAttempt() >= 1; }, 20000), "reconnect scheduled");
        QVERIFY(waitFor([&] { return engine.reconnecting() || engine.buffering(); }, 1000));
        // The reopened stream plays on and the indicators clear.
        QVERIFY(waitFor([&] { return engine.reconnectAttempt() == 0 && !engine.reconnecting(); }, 20000));
        QVERIFY(waitForLiveProgress(engine, 5, 10000));
        QVERIFY(!engine.failed());
        engine.stop();
    }

    void movieResumesAfterServerDrop_data()
    {
        QTest::addColumn<QString>("opts");
        // The engines reconnect by themselves while the server answers ranges.
        QTest::newRow("every response cut short") << "drop=100000";
        // Cut once, then down for 3 s: the engines give up and the player
        // reopens with its back-off.
        QTest::newRow("server away for 3 s") << "drop=200000,down=3";
    }

    void movieResumesAfterServerDrop()
    {
        QFETCH(QString, opts);
        PlayerEngine engine;
        QList<double> saved;
        connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, &engine,
                [&] { saved << SessionStore::progress("vod", "drop"); });
        engine.play({url(opts, "movie.mp4")}, QStringLiteral("vod:drop"), false, 400);
        QVERIFY2(waitFor([&] { return engine.pendingSeek() == 0 && engine.position() >= 385; }, 30000),
                 qPrintable(QString("at %1").arg(engine.position())));
        const double arrived = engine.position();
        // 20 s of the movie on (a cut lies within them), never back to the start.
        QVERIFY2(waitFor([&] { return engine.position() >= arrived + 20; }, 60000),
                 qPrintable(QString("stuck at %1").arg(engine.position())));
        QVERIFY(!engine.failed());
        engine.stop();
        QVERIFY(!saved.isEmpty());
        for (int i = 1; i < saved.size(); ++i)
            QVERIFY2(saved[i] >= saved[i - 1], qPrintable(QString("saved %1 after %2").arg(saved[i]).arg(saved[i - 1])));
        QVERIFY(saved.last() >= arrived + 18);
    }

    void movieStartsAtSavedPosition()
    {
        PlayerEngine engine;
        engine.play({url(QString(), "movie.mp4")}, QStringLiteral("vod:resume"), false, 450);
        QVERIFY2(waitFor([&] { return engine.pendingSeek() == 0; }, 20000), "resume target reached");
        QVERIFY2(engine.position() >= 435 && engine.position() <= 465, qPrintable(QString::number(engine.position())));
        // Saving starts once the target is reached, every 2 s.
        QSignalSpy saves(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
        QVERIFY(saves.wait(5000));
        const double stored = SessionStore::progress("vod", "resume");
        QVERIFY2(stored >= 435, qPrintable(QString::number(stored)));
        engine.stop();
        QVERIFY(SessionStore::progress("vod", "resume") >= stored);
    }

    void playingToTheEndRemovesThePosition()
    {
        SessionStore::saveProgressMap({{"vod:end", 450}, {"vod:other", 900}});
        PlayerEngine engine;
        engine.play({url(QString(), "movie.mp4")}, QStringLiteral("vod:end"), false, 605);
        QVERIFY2(waitFor([&] { return !engine.playing() && engine.position() >= 615; }, 40000),
                 qPrintable(QString::number(engine.position())));
        QVERIFY(!engine.failed());
        QVERIFY(!SessionStore::loadProgressMap().contains("vod:end"));
        engine.stop();
        QCOMPARE(SessionStore::loadProgressMap(), (SessionStore::ProgressMap{{"vod:other", 900}}));
    }

    void offlineThenOnline()
    {
        SessionStore::setLanguage(QStringLiteral("en"));
        QPointer<ManualPathMonitor> monitor;
        PlayerEngine::Dependencies deps;
        deps.pathMonitors = [&monitor] {
            auto m = std::make_unique<ManualPathMonitor>();
            monitor = m.get();
            return std::unique_ptr<NetworkPathMonitor>(std::move(m));
        };
        PlayerEngine engine(std::move(deps));
        engine.play({url("live", "channel.ts")}, QString(), true, 0);
        QVERIFY(monitor);
        monitor->report(true);
        QVERIFY(waitForProgress(engine, 0.5, 15000));

        monitor->report(false);
        QVERIFY(engine.offline());
        QCOMPARE(statusText(engine), QStringLiteral("No connection"));

        monitor->report(true);
        QVERIFY(!engine.offline());
        QCOMPARE(engine.reconnectAttempt(), 1);
        QCOMPARE(statusText(engine), QStringLiteral("Reconnecting…"));
        QVERIFY(waitFor([&] { return engine.reconnectAttempt() == 0 && !engine.buffering(); }, 20000));
        QVERIFY(waitForLiveProgress(engine, 5, 10000));
        QVERIFY(statusText(engine).isEmpty());
        engine.stop();
    }
};

int main(int argc, char **argv)
{
    StorageSandbox::enter();
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    ensureCNumericLocale();
    TestPlayerEngineLive test;
    // ZLV_PLAYER_PART splits the suite into two processes that run side by
    // side: "channels" or "movies" (unset: everything, or what argv names).
    QStringList args = app.arguments();
    const QByteArray part = qgetenv("ZLV_PLAYER_PART");
    if (part == "channels")
        args << "liveRotatesPastFailingUrl" << "stalledLiveReconnects" << "offlineThenOnline";
    else if (part == "movies")
        args << "movieResumesAfterServerDrop" << "movieStartsAtSavedPosition" << "playingToTheEndRemovesThePosition";
    return QTest::qExec(&test, args);
}

#include "tst_playerengine_live.moc"
