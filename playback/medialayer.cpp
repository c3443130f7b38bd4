#include "medialayer.h"

#include "gstlivedecoding.h"
#include "mediathreads.h"
#include "qtmediabackend.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <gst/gst.h>

#include <atomic>

namespace {

std::atomic<bool> s_ready{false};

// What the first stream makes on the main thread (the player's own elements,
// and the HTTP source and type finder made as a pipeline starts): their
// plugins are loaded here, not there.
constexpr const char *kFirstStreamElements[] = {
    "uridecodebin", "decodebin",     "typefind", "souphttpsrc",   "input-selector", "queue",
    "videoconvert", "audioconvert", "volume",   "audioresample", "autoaudiosink",
};

void setUp()
{
    // Qt Multimedia's integration (GStreamer's start, the device monitor):
    // made once per process, under Qt's own lock.
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    Q_UNUSED(cameras);
    installLiveDecodingHook();
    for (const char *name : kFirstStreamElements) {
        if (GstElementFactory *factory = gst_element_factory_find(name)) {
            if (GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory)))
                gst_object_unref(loaded);
            gst_object_unref(factory);
        }
    }
}

// Lives on the main thread, owned by the application object. The set-up runs
// on a media thread, which the application joins as it goes: a quit during
// the set-up waits for it instead of pulling the media layer away under it.
class Preparer : public QObject
{
    Q_OBJECT
public:
    explicit Preparer(QCoreApplication *app)
        : QObject(app)
    {
        connect(&m_setUp, &QFutureWatcher<void>::finished, this, [this] {
            s_ready = true;
            // Its video item is on its way before any waiting engine is made.
            QtMediaBackend::prepareVideoOutput();
            emit ready();
        });
        m_setUp.setFuture(QtConcurrent::run(MediaThreads::pool(), setUp));
    }
    ~Preparer() override { m_setUp.waitForFinished(); }

signals:
    void ready();

private:
    QFutureWatcher<void> m_setUp;
};

QPointer<Preparer> &preparer()
{
    static QPointer<Preparer> instance;
    return instance;
}

} // namespace

MediaLayerSetUp *MediaLayerSetUp::create(QQmlEngine *, QJSEngine *)
{
    static MediaLayerSetUp *instance = [] {
        auto *object = new MediaLayerSetUp(QCoreApplication::instance());
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    }();
    return instance;
}

namespace MediaLayer {

void prepare()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (s_ready || preparer() || !app)
        return;
    Q_ASSERT(QThread::currentThread() == app->thread());
    preparer() = new Preparer(app);
}

bool isReady()
{
    return s_ready;
}

void whenReady(const QObject *context, std::function<void()> then)
{
    if (!isReady())
        prepare();
    if (isReady() || !preparer()) {
        then();
        return;
    }
    QObject::connect(preparer(), &Preparer::ready, context, std::move(then), Qt::SingleShotConnection);
}

} // namespace MediaLayer

#include "medialayer.moc"
