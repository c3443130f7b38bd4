// The live-TV screen in the app's own window, as the screenshot launch mode
// "player" opens it, on the demo provider's media served by the media test
// server: the first channel's picture shows, and a zap by arrow key plays the
// next channel (its file is asked of the server).
#include "appharness.h"
#include "appmodel.h"
#include "liveplayerscreenmodel.h"
#include "playerengine.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

private:
    QStringList requestedPaths();
    void press(QQuickItem *screen, Qt::Key key);
    QImage videoFrame();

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
    // The media server keeps a log of what was asked of it.
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {media}), qPrintable(m_media.log()));
    qputenv("ZLV_DEMO_SERVER", (m_media.baseUrl() + QStringLiteral("/m/-")).toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_media.baseUrl() + QStringLiteral("/m/-/hls/master.m3u8")).toUtf8());
    qputenv("ZLV_SHOT", "player");
    QVERIFY(m_app.start());
}

QStringList LiveAppTest::requestedPaths()
{
    QNetworkAccessManager net;
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(m_media.baseUrl() + QStringLiteral("/log"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QStringList paths;
    for (const QJsonValue &entry : QJsonDocument::fromJson(reply->readAll()).array())
        paths << entry[QStringLiteral("path")].toString();
    reply->deleteLater();
    return paths;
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
    QTRY_VERIFY_WITH_TIMEOUT(requestedPaths().contains(QStringLiteral("/m/-/demo/sample_live_1.mp4")), 20000);

    // Escape closes the panel: the picture fills the window.
    press(screen, Qt::Key_Escape);
    QVERIFY(!vm->panel());
    QImage frame;
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(frame = videoFrame(), frame.rect()) > 1000, 30000);
    const QImage before = frame;

    press(screen, Qt::Key_Right);
    QCOMPARE(vm->channel()->streamId, QStringLiteral("demo-live-2"));
    QVERIFY(vm->hud());
    QTRY_VERIFY_WITH_TIMEOUT(requestedPaths().contains(QStringLiteral("/m/-/demo/sample_live_2.mp4")), 20000);
    QVERIFY(vm->engine()->playURL().toString().endsWith(QLatin1String("/demo/sample_live_2.mp4")));
    // The new channel's picture (another test pattern) replaces the old one.
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(frame = videoFrame(), frame.rect()) > 1000 && frame != before
                                 && vm->engine()->playing(),
                             30000);
    m_app.grab().save(QStringLiteral("live-zapped.png"));
}

ZLV_APP_TEST_MAIN(LiveAppTest)
#include "tst_liveapp.moc"
