// What the app's start brings into the process: the first window comes without
// libmpv (with its FFmpeg, X11 and audio libraries), which the second engine
// loads when it first makes a player.
#include "appharness.h"
#include "mpvbackend.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>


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

    void firstWindowWithoutLibmpv()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        Shell::setUpEngine(*m_engine);
        m_engine->loadData("import Zelvane.App\nMainWindow {}\n");
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window, 15000));
        const QStringList libraries = mappedLibraries();
        QVERIFY(!libraries.isEmpty());
        QVERIFY2(!hasLibmpv(libraries), "libmpv is mapped before the second engine was used");
    }

    void secondEngineLoadsIt()
    {
        QVERIFY(m_window);
        MpvBackend backend;
        QVERIFY(hasLibmpv(mappedLibraries()));
        // A working handle: the engine makes its video item.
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
