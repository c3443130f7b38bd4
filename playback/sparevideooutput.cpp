#include "sparevideooutput.h"

#include "mediathreads.h"
#include "viewparking.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

Q_LOGGING_CATEGORY(lcSpareVideo, "zelvane.engine.qtmedia.video", QtWarningMsg)

namespace {

// VideoOutput is a QML type; it is made through a small engine of our own
// (it needs nothing from the scene's context).
QQmlEngine *componentEngine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}

// The window's graphics, once they are up (main thread).
QRhi *rhiOf(QQuickWindow *window)
{
    const QSGRendererInterface *graphics = window->rendererInterface();
    return graphics ? static_cast<QRhi *>(graphics->getResource(window, QSGRendererInterface::RhiResource)) : nullptr;
}

// The app's window: the one shown with its graphics up.
QQuickWindow *appWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (quick && quick->isVisible() && rhiOf(quick))
            return quick;
    }
    return nullptr;
}

QPointer<QQuickItem> s_spare;
// Items held by players going down, or under way, that come back with give().
int s_coming = 0;
// First items whose GL context is under way (the announced one included).
int s_readying = 0;
bool s_announced = false;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> s_waiting;

// Makes a new VideoOutput's GL context for its window on a media thread: the
// call Qt makes as the item enters the window (QVideoSink::setRhi, which Qt
// also makes on its render thread) does the work there, and the later one in
// the window finds it done. The item is the main thread's again only once the
// job is over: until then nothing here touches it, nor lets a player have it
// (it counts as coming). Should the window's graphics go meanwhile (the
// window hidden or closed, a quit), their teardown on the render thread waits
// for a job under way and a job not yet started does nothing; the item is
// then dropped.
class VideoOutputReadying : public QObject
{
public:
    static void start(QQuickItem *item, QQuickWindow *window, QRhi *rhi, QVideoSink *sink)
    {
        new VideoOutputReadying(item, window, rhi, sink);
    }

private:
    // Shared with the job and the render thread's teardown.
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable done;
        bool running = false;
        bool dropped = false;

        bool enter()
        {
            const std::lock_guard lock(mutex);
            running = !dropped;
            return running;
        }
        void leave()
        {
            {
                const std::lock_guard lock(mutex);
                running = false;
            }
            done.notify_all();
        }
        void drop()
        {
            std::unique_lock lock(mutex);
            dropped = true;
            done.wait(lock, [this] { return !running; });
        }
        bool isDropped()
        {
            const std::lock_guard lock(mutex);
            return dropped;
        }
    };

    VideoOutputReadying(QQuickItem *item, QQuickWindow *window, QRhi *rhi, QVideoSink *sink)
        : QObject(QCoreApplication::instance())
        , m_item(item)
        , m_window(window)
        , m_rhi(rhi)
    {
        SpareVideoOutput::expect();
        ++s_readying;
        auto gate = m_gate;
        m_graphicsGone = connect(window, &QQuickWindow::sceneGraphInvalidated, [gate] { gate->drop(); });
        connect(&m_watcher, &QFutureWatcher<void>::finished, this, &VideoOutputReadying::finish);
        m_watcher.setFuture(QtConcurrent::run(MediaThreads::pool(), [gate, rhi, sink] {
            if (!gate->enter())
                return;
            sink->setRhi(rhi);
            gate->leave();
        }));
    }

    void finish()
    {
        disconnect(m_graphicsGone);
        --s_readying;
        QQuickItem *item = m_item.data();
        const bool usable = item && m_window && !m_gate->isDropped() && rhiOf(m_window) == m_rhi;
        if (usable) {
            ViewParking::enter(item, m_window);
        } else {
            delete item;
            item = nullptr;
        }
        SpareVideoOutput::give(item);
        deleteLater();
    }

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QRhi *m_rhi;
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    QMetaObject::Connection m_graphicsGone;
    QFutureWatcher<void> m_watcher;
};

} // namespace

namespace SpareVideoOutput {

QQuickItem *take(const QQuickWindow *window, bool inWindowOnly)
{
    QQuickItem *item = s_spare;
    if (!item || (item->window() != window && (inWindowOnly || item->window())))
        return nullptr;
    s_spare = nullptr;
    return item;
}

void announce()
{
    if (std::exchange(s_announced, true))
        return;
    expect();
    ++s_readying;
}

void make()
{
    const bool wasAnnounced = std::exchange(s_announced, false);
    if (wasAnnounced)
        --s_readying;
    QQuickItem *item = s_spare || readying() ? nullptr : create();
    QQuickWindow *window = item ? appWindow() : nullptr;
    QRhi *rhi = window ? rhiOf(window) : nullptr;
    auto *sink = item ? item->property("videoSink").value<QVideoSink *>() : nullptr;
    // Only an OpenGL window's sink makes a context.
    if (rhi && sink && window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL) {
        // Counted anew while under way; whoever waits goes on waiting.
        VideoOutputReadying::start(item, window, rhi, sink);
        if (wasAnnounced)
            --s_coming;
        return;
    }
    if (item)
        s_spare = item;
    if (wasAnnounced)
        give(nullptr);
}

bool readying()
{
    return s_readying > 0;
}

QQuickItem *create()
{
    QQmlComponent component(componentEngine());
    component.setData("import QtMultimedia\nVideoOutput {}\n", QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qCWarning(lcSpareVideo) << "VideoOutput unavailable:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setVisible(false);
    return item;
}

void expect()
{
    ++s_coming;
}

bool expected()
{
    return s_coming > 0;
}

void whenGiven(QObject *context, std::function<void()> then)
{
    s_waiting.push_back({context, std::move(then)});
}

void give(QQuickItem *item)
{
    --s_coming;
    if (!item) {
        // None comes: whoever waits makes its own.
    } else if (s_spare || !item->window()) {
        delete item;
    } else {
        ViewParking::park(item);
        // The next stream does not start on the last picture of this one.
        if (auto *sink = item->property("videoSink").value<QVideoSink *>())
            sink->setVideoFrame(QVideoFrame());
        s_spare = item;
    }
    for (auto &[context, then] : std::exchange(s_waiting, {})) {
        if (context)
            then();
    }
}

} // namespace SpareVideoOutput
