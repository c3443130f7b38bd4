#include "mediathreads.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

QThreadPool &threads()
{
    static QThreadPool instance;
    static const bool sized = (instance.setMaxThreadCount(2), true);
    Q_UNUSED(sized);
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
