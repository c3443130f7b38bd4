#pragma once

#include <QObject>
#include <QQmlEngine>

#include <functional>

// The first engine's one-time set-up. The first QMediaPlayer of a process
// sets up the whole media layer on the thread that makes it: GStreamer's
// start with its registry, a device monitor that starts every device
// provider, the plugins a stream needs. That costs from a few hundred
// milliseconds to two seconds; on the main thread the window would stand
// still for it. So it runs once, on a media thread (mediathreads.h), and the
// first engine is made only once it is done.
namespace MediaLayer {

// Starts the set-up; later calls do nothing. Main thread, with the
// application object made.
void prepare();

// The set-up is done. Any thread.
[[nodiscard]] bool isReady();

// Runs `then` on the main thread once the set-up is done: at once when it is,
// else later (starting it if need be), and not at all when `context` is gone
// by then.
void whenReady(const QObject *context, std::function<void()> then);

} // namespace MediaLayer

// The set-up for QML: home starts it, so that a first tune finds it done.
class MediaLayerSetUp : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaLayer)
    QML_SINGLETON
public:
    static MediaLayerSetUp *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE static void prepare() { MediaLayer::prepare(); }

private:
    using QObject::QObject;
};
