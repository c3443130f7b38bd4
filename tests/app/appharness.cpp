/*
 * Boots the app's real window inside a test process and finds its way around it by object and
 * property names. start() builds the engine, waits for the window and its first frame, and only
 * then creates the ScreenDriver. The lookups build on stack(), so they give null until start() has
 * succeeded.
 */
#include "appharness.h"

#include "enginedefaults.h"
#include "navigationmodel.h"
#include "shell.h"
#include "windowcontroller.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_AppPlugin)

AppHarness::AppHarness() = default;

AppHarness::~AppHarness()
{
    // Screens stop their players when they go; let that happen while the
    // event loop still runs.
    if (m_engine) {
        m_engine.reset();
        QCoreApplication::processEvents();
    }
}

bool AppHarness::start()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    Shell::setUpEngine(*m_engine);
    // A QML error leaves no root object, which is how a failed load shows.
    m_engine->loadData("import Zelvane.App\nMainWindow {}\n");
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window || !QTest::qWaitForWindowExposed(m_window, 15000))
        return false;
    // The app starts its flow once the first frame is out: wait for that, so a
    // test's own changes of the app's state come after the start-up flow's.
    auto *controller = m_window->findChild<WindowController *>();
    if (!controller || !QTest::qWaitFor([controller] { return controller->firstFrameDone(); }, 15000))
        return false;
    // Delivers what the first frame left queued, such as WindowController's configure().
    QCoreApplication::processEvents();
    m_ui = std::make_unique<ScreenDriver>(m_window);
    return true;
}

QQuickItem *AppHarness::stack() const
{
    QQuickItem *item = m_ui ? m_ui->find(QStringLiteral("homeStack")) : nullptr;
    // A hidden stack counts as none, so the lookups below give null too.
    return item && ScreenDriver::shown(item) ? item : nullptr;
}

NavigationModel *AppHarness::navigation() const
{
    QQuickItem *s = stack();
    return s ? s->property("navigation").value<NavigationModel *>() : nullptr;
}

QQuickItem *AppHarness::currentScreen() const
{
    QQuickItem *s = stack();
    return s ? s->property("currentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *AppHarness::waitScreen(const QString &objectName, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Looks before checking the deadline: with 50 ms it looks at about 0, 20 and 40 ms, then gives
    // up near 60. Items are fetched anew each turn because qWait() runs events that may delete
    // them.
    do {
        QQuickItem *s = stack();
        QQuickItem *top = currentScreen();
        // A non-null top implies a non-null s, as no events run between the two lookups.
        if (top && top->objectName() == objectName && !s->property("busy").toBool())
            return top;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return nullptr;
}

QImage AppHarness::grab() const
{
    return m_window ? m_window->grabWindow() : QImage();
}

void zlvSetUpAppTest()
{
    configureMediaEngine();
}

void zlvSetUpApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Zelvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zelvane"));
    Shell::setUpApplication();
}
