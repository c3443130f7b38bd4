// The live-TV screen in the app's own window, as the screenshot launch mode
// "player" opens it, on the demo provider's media served by the media test
// server: the first channel's picture shows, and a zap by arrow key plays the
// next channel (its file is asked of the server).
#include "appharness.h"
#include "appmodel.h"
#include "models.h"
#include "liveplayerscreenmodel.h"
#include "playerengine.h"
#include "mediaserverlog.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Pixels of the area clearly brighter than black (sampled every 4 pixels).
int litPixels(const QImage &image, const QRect &area)
{
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            if (qGray(image.pixel(x, y)) > 40)
                ++lit;
        }
    }
    return lit;
}
} // namespace

class LiveAppTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void watchAndZap();
    void tuneThePlayingChannelAgain();
    void deadChannelShowsItsReconnects();

private:
    void press(QQuickItem *screen, Qt::Key key);
    QImage videoFrame();
    LivePlayerScreenModel *screenModel(QQuickItem **screen = nullptr);
    // The status card's text, empty while the card is not shown.
    QString statusShown();

    QTemporaryDir m_dir;
    ServerProcess m_media;
    AppHarness m_app;
};

void LiveAppTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_dir.isValid());
    const QString media = m_dir.filePath(QStringLiteral("media"));
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), media, QStringLiteral("12")});
    QVERIFY(make.waitForFinished(120000));
    QVERIFY2(make.exitCode() == 0, make.readAll().constData());
    // A channel that plays for two minutes: long past any of these tests, so
    // only a tuning of its own can clear its status, never the end of the file.
    QVERIFY(QDir().mkpath(media + QStringLiteral("/long")));
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=320x180:rate=10:duration=120"), QStringLiteral("-c:v"),
                  QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                  QStringLiteral("-g"), QStringLiteral("20"), media + QStringLiteral("/long/live.mp4")});
    QVERIFY(ffmpeg.waitForFinished(120000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAll().constData());
    // The media server keeps a log of what was asked of it.
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {media}), qPrintable(m_media.log()));
    qputenv("ZLV_DEMO_SERVER", (m_media.baseUrl() + QStringLiteral("/m/-")).toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_media.baseUrl() + QStringLiteral("/m/-/hls/master.m3u8")).toUtf8());
    qputenv("ZLV_SHOT", "player");
    QVERIFY(m_app.start());
}

// Straight to the screen: on the suite's shared display another test's window
// may hold the keyboard focus.
void LiveAppTest::press(QQuickItem *screen, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &up);
}

// The middle of the window, where only the video is once panel and display are down.
QImage LiveAppTest::videoFrame()
{
    const QImage shot = m_app.grab();
    return shot.copy(shot.width() / 4, shot.height() / 4, shot.width() / 2, shot.height() / 2);
}

void LiveAppTest::watchAndZap()
{
    QQuickItem *screen = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
    QVERIFY(screen);
    auto *vm = screen->property("screen").value<LivePlayerScreenModel *>();
    QVERIFY(vm);
    QTRY_VERIFY_WITH_TIMEOUT(vm->hasChannel(), 20000);
    QCOMPARE(vm->channel()->streamId, QStringLiteral("demo-live-1"));
    QVERIFY(vm->panel());
    QTRY_VERIFY_WITH_TIMEOUT(requestedPaths(m_media.baseUrl()).contains(QStringLiteral("/m/-/demo/sample_live_1.mp4")), 20000);

    // Escape closes the panel: the picture fills the window.
    press(screen, Qt::Key_Escape);
    QVERIFY(!vm->panel());
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(frame = videoFrame(), frame.rect()) > 1000, 30000);
    const QImage before = frame;

    press(screen, Qt::Key_Right);
    QCOMPARE(vm->channel()->streamId, QStringLiteral("demo-live-2"));
    QVERIFY(vm->hud());
    QTRY_VERIFY_WITH_TIMEOUT(requestedPaths(m_media.baseUrl()).contains(QStringLiteral("/m/-/demo/sample_live_2.mp4")), 20000);
    QVERIFY(vm->engine()->playURL().toString().endsWith(QLatin1String("/demo/sample_live_2.mp4")));
    // The new channel's picture (another test pattern) replaces the old one.
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(frame = videoFrame(), frame.rect()) > 1000 && frame != before
                                 && vm->engine()->playing(),
                             30000);
    m_app.grab().save(QStringLiteral("live-zapped.png"));
}

LivePlayerScreenModel *LiveAppTest::screenModel(QQuickItem **screen)
{
    QQuickItem *item = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
    if (screen)
        *screen = item;
    return item ? item->property("screen").value<LivePlayerScreenModel *>() : nullptr;
}

QString LiveAppTest::statusShown()
{
    QQuickItem *text = m_app.ui().find(QStringLiteral("statusText"));
    return text && ScreenDriver::shown(text) ? text->property("text").toString() : QString();
}

// Pressing the row of the channel that plays in the panel tunes it again and
// ends as any tuning does: the status card goes and the picture plays on.
void LiveAppTest::tuneThePlayingChannelAgain()
{
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = screenModel(&screen);
    QVERIFY(vm);
    LiveChannel longOne;
    longOne.streamId = QStringLiteral("long-1");
    longOne.name = QStringLiteral("Long channel");
    longOne.directUrl = m_media.baseUrl() + QStringLiteral("/m/-/long/live.mp4");
    QList<LiveChannel> live = AppModel::instance()->catalogService()->live();
    live.append(longOne);
    AppModel::instance()->catalogService()->setLive(live);
    vm->tune(longOne);
    const QString tuned = longOne.streamId;
    QTRY_VERIFY_WITH_TIMEOUT(vm->engine()->playing() && statusShown().isEmpty(), 30000);
    if (!vm->panel())
        vm->openChannelPanel();
    QQuickItem *row = m_app.ui().waitVisible(QStringLiteral("channelRow_") + tuned);
    QVERIFY(row);
    QTRY_VERIFY(m_app.ui().click(row));
    QCOMPARE(vm->channel()->streamId, tuned);
    QVERIFY(vm->engine()->buffering());
    QTRY_VERIFY_WITH_TIMEOUT(!vm->engine()->buffering() && vm->engine()->playing() && statusShown().isEmpty(), 30000);
    press(screen, Qt::Key_Escape);
    QVERIFY(!vm->panel());
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(frame = videoFrame(), frame.rect()) > 1000, 30000);
}

// A channel whose every address answers 404: the card reports the reconnects
// with their attempt count (the screen's language is Spanish) instead of a
// bare "loading", and the display's retry starts the count again.
void LiveAppTest::deadChannelShowsItsReconnects()
{
    QQuickItem *screen = nullptr;
    LivePlayerScreenModel *vm = screenModel(&screen);
    QVERIFY(vm);
    LiveChannel dead;
    dead.streamId = QStringLiteral("dead-1");
    dead.name = QStringLiteral("Dead channel");
    dead.directUrl = m_media.baseUrl() + QStringLiteral("/m/status=404/demo/sample_live_1.mp4");
    QList<LiveChannel> live = AppModel::instance()->catalogService()->live();
    live.append(dead);
    AppModel::instance()->catalogService()->setLive(live);
    vm->tune(dead);
    if (vm->panel())
        press(screen, Qt::Key_Escape);
    QVERIFY(!vm->panel());

    QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Reconectando… intento 2"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Reconectando… intento 3"), 30000);
    m_app.grab().save(QStringLiteral("live-dead-channel.png"));
    QVERIFY(!vm->engine()->failed());

    // The display's retry: the count starts again from the loading card.
    press(screen, Qt::Key_Down);
    QQuickItem *retry = m_app.ui().waitVisible(QStringLiteral("hudRetry"));
    QVERIFY(retry);
    QTRY_VERIFY(m_app.ui().click(retry));
    QCOMPARE(vm->engine()->reconnectAttempt(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Reconectando… intento 2"), 30000);
}

ZLV_APP_TEST_MAIN(LiveAppTest)
#include "tst_liveapp.moc"
