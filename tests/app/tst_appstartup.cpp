// What the app's start brings on screen and into the process: the first frame
// is the splash, the start-up flow (here: on to sign-in) comes after it; and the
// first window comes without libmpv (with its FFmpeg, X11 and audio libraries),
// which the second engine loads when it first makes a player.
#include "appharness.h"
#include "appmodel.h"
#include "mpvbackend.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <atomic>

namespace {

// The shared libraries mapped into this process now.
QStringList mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.contains(".so")) {
            const QString file = QString::fromUtf8(line.mid(path));
            if (!libraries.contains(file))
                libraries.append(file);
        }
    }
    return libraries;
}

bool hasLibmpv(const QStringList &libraries)
{
    return std::any_of(libraries.begin(), libraries.end(),
                       [](const QString &file) { return file.contains(QLatin1String("/libmpv.so")); });
}

} // namespace

class AppStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StorageSandbox::enter(); }

    // A first start (nothing stored): the app goes on to sign-in, after a first
    // frame that shows the splash alone.
    void firstFrameIsTheSplash()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        Shell::setUpEngine(*m_engine);
        m_engine->loadData("import Zelvane.App\nMainWindow {}\n");
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        // The scene graph syncs on the render thread while the main thread
        // waits: what the first frame shows can be read there.
        std::atomic<int> routeAtFirstFrame{-1};
        connect(
            m_window, &QQuickWindow::beforeSynchronizing, this,
            [&routeAtFirstFrame] {
                int none = -1;
                routeAtFirstFrame.compare_exchange_strong(none, int(AppModel::instance()->route()));
            },
            Qt::DirectConnection);
        QVERIFY(QTest::qWaitForWindowExposed(m_window, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(routeAtFirstFrame.load() >= 0, 15000);
        disconnect(m_window, &QQuickWindow::beforeSynchronizing, this, nullptr);
        QCOMPARE(AppRoute(routeAtFirstFrame.load()), AppRoute::splash);
        QTRY_COMPARE_WITH_TIMEOUT(AppModel::instance()->route(), AppRoute::login, 15000);
    }

    void firstWindowWithoutLibmpv()
    {
        QVERIFY(m_window);
        const QStringList libraries = mappedLibraries();
        QVERIFY(!libraries.isEmpty());
        QVERIFY2(!hasLibmpv(libraries), "libmpv is mapped before the second engine was used");
    }

    void secondEngineLoadsIt()
    {
        QVERIFY(m_window);
        MpvBackend backend;
        // A working handle, made on a media thread: libmpv is loaded then.
        QTRY_VERIFY_WITH_TIMEOUT(backend.hasHandle(), 30000);
        QVERIFY(hasLibmpv(mappedLibraries()));
        QVERIFY(backend.createVideoItem(m_window->contentItem()));
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

ZLV_APP_TEST_MAIN(AppStartupTest)
#include "tst_appstartup.moc"
