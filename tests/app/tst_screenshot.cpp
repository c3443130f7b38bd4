// Starts the real app on the runner's X server, saves what its window shows as
// PNG files in the build folder, and checks the pictures and the window's size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
struct XWindow
{
    WId id = 0;
    QSize size;
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

XWindow findWindow(const QString &title)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    XWindow w;
    const auto id = QRegularExpression(QStringLiteral("Window id: (0x[0-9a-fA-F]+)")).match(info);
    const auto width = QRegularExpression(QStringLiteral("Width: (\\d+)")).match(info);
    const auto height = QRegularExpression(QStringLiteral("Height: (\\d+)")).match(info);
    const bool mapped = info.contains(QLatin1String("IsViewable"));
    if (id.hasMatch() && width.hasMatch() && height.hasMatch() && mapped) {
        w.id = id.captured(1).toULongLong(nullptr, 16);
        w.size = QSize(width.captured(1).toInt(), height.captured(1).toInt());
    }
    return w;
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

int brightPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 120)
                ++count;
        }
    }
    return count;
}
} // namespace

class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void launch_data();
    void launch();

private:
    QProcess m_app;
    std::unique_ptr<QTemporaryDir> m_home;
};

void ScreenshotTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xwininfo (x11-utils) is not installed");
    QVERIFY(QDir().mkpath(QStringLiteral(ZLV_SHOT_DIR)));
}

void ScreenshotTest::cleanupTestCase()
{
    cleanup();
}

void ScreenshotTest::cleanup()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.terminate();
        if (!m_app.waitForFinished(3000)) {
            m_app.kill();
            m_app.waitForFinished(2000);
        }
    }
    m_home.reset(); // only once the app is gone
}

void ScreenshotTest::launch_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");

    // One launch per test, as the build registers it; run by hand, the first
    // launch and the sign-in target.
    if (qEnvironmentVariableIsSet("ZLV_SHOT_FILE")) {
        const QString target = qEnvironmentVariable("ZLV_SHOT_CASE");
        QTest::newRow(qPrintable(target.isEmpty() ? QStringLiteral("first launch") : target))
            << target << qEnvironmentVariable("ZLV_SHOT_FILE");
        return;
    }
    QTest::newRow("first launch") << QString() << QStringLiteral("launch.png");
    QTest::newRow("screenshot mode, sign-in") << QStringLiteral("login") << QStringLiteral("login.png");
}

void ScreenshotTest::launch()
{
    QFETCH(QString, target);
    QFETCH(QString, file);

    // A home of its own: the app stores what it restores, and nothing leaks between runs.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    const QString home = m_home->path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.remove(QStringLiteral("ZLV_SHOT"));
    env.remove(QStringLiteral("ZLV_SHOT_CASE"));
    env.remove(QStringLiteral("ZLV_SHOT_FILE"));
    if (!target.isEmpty())
        env.insert(QStringLiteral("ZLV_SHOT"), target);
    m_app.setProcessEnvironment(env);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(ZLV_APP_PATH), {});
    QVERIFY2(m_app.waitForStarted(5000), qPrintable(m_app.errorString()));

    XWindow window;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(QStringLiteral("Zelvane"))).id != 0, 15000);

    // The window asks for 1600 x 900 and at least 1100 x 700.
    const QString hints = run(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(window.id), QStringLiteral("WM_NORMAL_HINTS")});
    if (!hints.isEmpty())
        QVERIFY2(hints.contains(QLatin1String("minimum size: 1100 by 700")), qPrintable(hints));

    // Give the first frames (and the one-off full-screen request) time to land.
    QTest::qWait(1500);
    QVERIFY(m_app.state() == QProcess::Running);
    window = findWindow(QStringLiteral("Zelvane"));
    QVERIFY(window.id != 0);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen->geometry().size();
    QVERIFY2(window.size == QSize(1600, 900) || window.size == screenSize,
             qPrintable(QStringLiteral("%1x%2").arg(window.size.width()).arg(window.size.height())));

    // Where the screen draws its content: the middle, except for the settings
    // screen, whose tile grid stands at the top, and the catalogues, whose
    // first row of cards starts at the top left of the grid.
    const auto contentArea = [&target](const QImage &image) {
        if (target == u"settings")
            return QRect(image.width() / 2 - 360, 60, 720, 240);
        if (target == u"movies" || target == u"series" || target == u"live")
            return QRect(260, 30, 800, 300);
        return QRect(image.width() / 2 - 300, image.height() / 2 - 150, 600, 300);
    };
    QImage shot;
    // The scene may need a moment more to draw the background picture, and a
    // pushed screen to arrive.
    QTRY_VERIFY_WITH_TIMEOUT((shot = screen->grabWindow(window.id).toImage()).size() == window.size
                                 && distinctColours(shot) > 20 && brightPixels(shot, contentArea(shot)) > 100,
                             10000);
    // Then until it stops changing (a push slides in), for a bounded time.
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(300);
        const QImage next = screen->grabWindow(window.id).toImage();
        const bool settled = next == shot;
        shot = next;
        if (settled)
            break;
    }
    const QString path = QStringLiteral(ZLV_SHOT_DIR "/") + file;
    QVERIFY(shot.save(path));
    qInfo("saved %s", qPrintable(path));

    // Not blank: the dark themed background with light text in the middle.
    const QColor corner = shot.pixelColor(5, 5);
    QVERIFY2(qGray(corner.rgb()) < 90, "background is not dark");
    QVERIFY2(brightPixels(shot, contentArea(shot)) > 100, "nothing drawn where the screen shows its content");
}

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
