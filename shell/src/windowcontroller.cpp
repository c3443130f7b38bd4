#include "windowcontroller.h"

#include "colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QTimer>

#include <utility>

namespace {
bool isFullScreen(const QWindow *window)
{
    return window->windowStates().testFlag(Qt::WindowFullScreen);
}

// The style's controls and popups (menus, combo box lists) fall back to its
// light colours for every role the window's palette does not name: name each
// role of the app's palette there, so all of them inherit it.
void adoptAppPalette(QWindow *window)
{
    auto *palette = window->property("palette").value<QObject *>();
    if (!palette)
        return;
    static const std::pair<QPalette::ColorRole, const char *> roles[] = {
        {QPalette::Window, "window"},         {QPalette::WindowText, "windowText"},
        {QPalette::Base, "base"},             {QPalette::AlternateBase, "alternateBase"},
        {QPalette::Text, "text"},             {QPalette::PlaceholderText, "placeholderText"},
        {QPalette::Button, "button"},         {QPalette::ButtonText, "buttonText"},
        {QPalette::BrightText, "brightText"}, {QPalette::Highlight, "highlight"},
        {QPalette::HighlightedText, "highlightedText"},
        {QPalette::Light, "light"},           {QPalette::Midlight, "midlight"},
        {QPalette::Mid, "mid"},               {QPalette::Dark, "dark"},
        {QPalette::Shadow, "shadow"},
    };
    const QPalette app = QGuiApplication::palette();
    for (const auto &[role, name] : roles)
        palette->setProperty(name, app.color(QPalette::Active, role));
}
} // namespace

WindowController::WindowController(QObject *parent)
    : QObject(parent)
{
}

void WindowController::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible)
                update();
        });
        if (m_window->isVisible())
            update();
        // Sent from the render thread: queued, it lands here on the main thread.
        // A window without a scene graph has no frames to wait for.
        if (auto *quick = qobject_cast<QQuickWindow *>(m_window.data()))
            connect(quick, &QQuickWindow::frameSwapped, this, &WindowController::noteFirstFrame, Qt::QueuedConnection);
        else
            noteFirstFrame();
    }
    emit windowChanged();
}

void WindowController::noteFirstFrame()
{
    if (m_firstFrameDone)
        return;
    m_firstFrameDone = true;
    if (auto *quick = qobject_cast<QQuickWindow *>(m_window.data()))
        disconnect(quick, &QQuickWindow::frameSwapped, this, &WindowController::noteFirstFrame);
    emit firstFrameDoneChanged();
    // The full-screen entry waits for it.
    update();
}

void WindowController::update()
{
    QMetaObject::invokeMethod(this, &WindowController::configure, Qt::QueuedConnection);
}

void WindowController::configure()
{
    QWindow *window = m_window;
    if (!window || !window->isVisible())
        return;

    if (!m_firstFrameDone)
        QTimer::singleShot(kFirstFrameFallbackMs, this, &WindowController::noteFirstFrame);

    window->setTitle(QStringLiteral("Zelvane"));
    window->setMinimumSize(kMinimumSize);
    if (auto *quick = qobject_cast<QQuickWindow *>(window))
        quick->setColor(Colors::bg());
    adoptAppPalette(window);

    // Going full screen before the first frame would redo that frame at the new
    // size: the entry is scheduled once the first frame is out.
    if (m_didEnterFullscreen || isFullScreen(window) || !m_firstFrameDone)
        return;
    m_didEnterFullscreen = true;
    emit didEnterFullscreenChanged();
    // A one-off entry, never cancelled; the guard keeps a closed window out of reach.
    QTimer::singleShot(kEntryDelayMs, window, [target = QPointer<QWindow>(window)] {
        if (target)
            enterFullScreenIfNeeded(target);
    });
}

void WindowController::requestFullScreen(QWindow *window)
{
    if (!window)
        return;
    QMetaObject::invokeMethod(
        window,
        [target = QPointer<QWindow>(window)] {
            if (target)
                enterFullScreenIfNeeded(target);
        },
        Qt::QueuedConnection);
}

void WindowController::enterFullScreenIfNeeded(QWindow *window)
{
    if (isFullScreen(window))
        return;
    toggleFullScreen(window);
}

void WindowController::toggleKeyWindowFullScreen()
{
    toggleFullScreen(QGuiApplication::focusWindow());
}

void WindowController::toggleFullScreen(QWindow *window)
{
    if (!window)
        return;
    if (isFullScreen(window))
        window->showNormal();
    else
        window->showFullScreen();
}
