#include "mediathreads.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

QThreadPool &threads()
{
    static QThreadPool instance;
    // Both threads made at the first use and kept: a thread made later, from
    // the main thread, would wait for the dynamic loader's lock, which a
    // media thread holds for as long as it loads a library (libmpv brings
    // about 180).
    static const bool started = [] {
        instance.setMaxThreadCount(2);
        instance.setExpiryTimeout(-1);
        for (int i = 0; i < instance.maxThreadCount(); ++i)
            instance.start([] {});
        return true;
    }();
    Q_UNUSED(started);
    return instance;
}

// Joins the jobs under way as the application object goes (its children go
// in its destructor), before anything they touch is torn down: the jobs
// started after the join below, if any.
class Joiner : public QObject
{
public:
    using QObject::QObject;
    ~Joiner() override { threads().waitForDone(); }
};

// How often the join below hands this thread's events on.
constexpr int kJoinTurnMs = 5;

// The join as the application goes, among its post routines (before its
// windows' platform parts and its event dispatcher go). A job may wait for
// this thread: a video sink stopping on a media thread waits up to half a
// second for this thread to take its stop (an update request). So the join
// delivers those meanwhile rather than sit the wait out.
void joinDelivering()
{
    while (!threads().waitForDone(kJoinTurnMs))
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void joinAtQuit()
{
    static std::atomic<bool> made{false};
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || made.exchange(true))
        return;
    const auto join = [app] {
        new Joiner(app);
        qAddPostRoutine(joinDelivering);
    };
    if (QThread::currentThread() == app->thread())
        join();
    else
        QMetaObject::invokeMethod(app, join, Qt::QueuedConnection);
}

} // namespace

namespace MediaThreads {

QThreadPool *pool()
{
    joinAtQuit();
    return &threads();
}

} // namespace MediaThreads
