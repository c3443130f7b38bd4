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
// in its destructor), before anything they touch is torn down.
class Joiner : public QObject
{
public:
    using QObject::QObject;
    ~Joiner() override { threads().waitForDone(); }
};

void joinAtQuit()
{
    static std::atomic<bool> made{false};
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || made.exchange(true))
        return;
    if (QThread::currentThread() == app->thread())
        new Joiner(app);
    else
        QMetaObject::invokeMethod(app, [app] { new Joiner(app); }, Qt::QueuedConnection);
}

} // namespace

namespace MediaThreads {

QThreadPool *pool()
{
    joinAtQuit();
    return &threads();
}

} // namespace MediaThreads
