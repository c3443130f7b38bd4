#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// Gives the app's window its look and limits, and takes it into full screen once,
// a short moment after its first set-up. Main thread only.
class WindowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window to manage; set-ups run once it is shown.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // True once the one-off full-screen entry has been scheduled.
    Q_PROPERTY(bool didEnterFullscreen READ didEnterFullscreen NOTIFY didEnterFullscreenChanged)
    // True once the window has put its first frame on screen (or, for a window
    // that never draws, kFirstFrameFallbackMs after it was first shown).
    Q_PROPERTY(bool firstFrameDone READ firstFrameDone NOTIFY firstFrameDoneChanged)

public:
    static constexpr int kEntryDelayMs = 150;
    static constexpr int kFirstFrameFallbackMs = 3000;
    static constexpr QSize kMinimumSize{1100, 700};

    explicit WindowController(QObject *parent = nullptr);

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    [[nodiscard]] bool didEnterFullscreen() const { return m_didEnterFullscreen; }
    [[nodiscard]] bool firstFrameDone() const { return m_firstFrameDone; }

    // Schedules a set-up after the current event; call it whenever the content is
    // updated (the window being shown, a route change).
    Q_INVOKABLE void update();
    // Applies the window settings now and schedules the full-screen entry when due.
    void configure();

    // A player screen was shown: on the next turn of the event loop, takes the
    // window into full screen unless it is there already (or gone by then).
    Q_INVOKABLE static void requestFullScreen(QWindow *window);

    // The full-screen command: toggles the focused window of the app, if any.
    Q_INVOKABLE static void toggleKeyWindowFullScreen();
    static void toggleFullScreen(QWindow *window);

signals:
    void windowChanged();
    void didEnterFullscreenChanged();
    void firstFrameDoneChanged();

private:
    static void enterFullScreenIfNeeded(QWindow *window);
    void noteFirstFrame();

    QPointer<QWindow> m_window;
    bool m_didEnterFullscreen = false;
    bool m_firstFrameDone = false;
};
