// The media threads as the application ends. A video sink stopping on a media
// thread (a pipeline's way down) hands its stop to the main thread as an
// update request and waits for it to be taken; the application joins the
// media threads as it goes. Here a job asks the main thread the same way as
// the event loop ends: the main thread answers it during the join, rather than
// leave it waiting.
#include "mediathreads.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

constexpr char endMode[] = "--end-with-a-waiting-job";

// Takes update requests on the main thread, as the video sink's renderer does.
class Answerer : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        {
            const std::lock_guard lock(mutex);
            answered = true;
        }
        changed.notify_all();
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool answered = false;
};

enum Outcome { Pending, Answered, NotAnswered };

// The application quits; as its event loop ends, a job on a media thread asks
// the main thread and waits. Exit status 0 when the job had its answer.
int endWithAWaitingJob(int argc, char **argv)
{
    // Outlives the application object: the join runs as that goes.
    auto *answerer = new Answerer;
    std::atomic<Outcome> outcome{Pending};
    {
        QCoreApplication app(argc, argv);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, [answerer, &outcome] {
            MediaThreads::pool()->start([answerer, &outcome] {
                QCoreApplication::postEvent(answerer, new QEvent(QEvent::UpdateRequest));
                std::unique_lock lock(answerer->mutex);
                // A bound against a hang only: a video sink gives up after half a second.
                const bool answered = answerer->changed.wait_for(lock, std::chrono::seconds(20),
                                                                 [answerer] { return answerer->answered; });
                outcome = answered ? Answered : NotAnswered;
            });
        });
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
    }
    delete answerer;
    return outcome == Answered ? 0 : 1;
}

} // namespace

class MediaThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void jobWaitingForTheMainThreadIsAnsweredAsTheAppEnds()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(endMode)});
        if (!child.waitForFinished(90000)) {
            child.kill();
            child.waitForFinished();
            QFAIL("the application did not end");
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, "the job waiting for the main thread was left waiting as the app ended");
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], endMode) == 0)
        return endWithAWaitingJob(argc, argv);
    QCoreApplication app(argc, argv);
    MediaThreadsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediathreads.moc"
