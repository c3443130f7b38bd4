#include "playerretirement.h"

#include "gstlivedecoding.h"
#include "mediathreads.h"
#include "sparevideooutput.h"
#include "viewparking.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <gst/gst.h>

#include <algorithm>
#include <vector>

// QtCore's table of hooks for tools (qhooks_p.h in Qt's private headers).
extern quintptr qtHookData[];

Q_LOGGING_CATEGORY(lcRetirement, "zelvane.engine.qtmedia.retirement", QtWarningMsg)

namespace {

// The object Qt 6.4's GStreamer pipeline queues its bus messages to. It has no
// parent and no public way to it: it is found among the objects made with the
// player.
constexpr char kBusMessagesClass[] = "QGstPipelinePrivate";

// Places in QtCore's hook table, the same since Qt 5.
constexpr int kHookVersion = 0;
constexpr int kHookCount = 1;
constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;
using ObjectHook = void (*)(QObject *);

// Objects made (and not deleted again) on this thread while a player is made.
thread_local std::vector<QObject *> *t_made = nullptr;
ObjectHook s_nextAdd = nullptr;
ObjectHook s_nextRemove = nullptr;

void objectAdded(QObject *object)
{
    if (t_made)
        t_made->push_back(object);
    if (s_nextAdd)
        s_nextAdd(object);
}

void objectRemoved(QObject *object)
{
    if (t_made)
        std::erase(*t_made, object);
    if (s_nextRemove)
        s_nextRemove(object);
}

// Installed once and kept: taking hooks out again could race with other
// threads making objects. Hooks set before (a debugging tool's) still run.
bool watchObjectsMade()
{
    static const bool installed = [] {
        if (qtHookData[kHookVersion] < 1 || qtHookData[kHookCount] <= quintptr(kRemoveObject))
            return false;
        s_nextAdd = reinterpret_cast<ObjectHook>(qtHookData[kAddObject]);
        s_nextRemove = reinterpret_cast<ObjectHook>(qtHookData[kRemoveObject]);
        qtHookData[kAddObject] = reinterpret_cast<quintptr>(&objectAdded);
        qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&objectRemoved);
        return true;
    }();
    return installed;
}

} // namespace

GstPlayer makeGstPlayer(QObject *parent)
{
    GstPlayer made;
    std::vector<QObject *> objects;
    if (watchObjectsMade())
        t_made = &objects;
    {
        PipelineCapture capture;
        made.player = new QMediaPlayer(parent);
        made.pipeline = capture.take();
    }
    t_made = nullptr;
    for (QObject *object : objects) {
        if (!object->parent() && qstrcmp(object->metaObject()->className(), kBusMessagesClass) == 0)
            made.busMessages.append(object);
    }
    if (made.busMessages.isEmpty()) {
        static bool warned = false;
        if (!std::exchange(warned, true))
            qCWarning(lcRetirement) << "the player's bus messages cannot be held back at its retirement";
    }
    return made;
}

PlayerRetirement::PlayerRetirement(const GstPlayer &player, QAudioOutput *audio, QQuickItem *video,
                                   std::function<void()> released)
    : QObject(QCoreApplication::instance())
    , m_player(player.player)
    , m_audio(audio)
    , m_video(video)
    , m_busMessages(player.busMessages)
    , m_released(std::move(released))
{
    // Messages already queued are dropped, and any in delivery meets the filter.
    for (const QPointer<QObject> &receiver : std::as_const(m_busMessages)) {
        if (receiver) {
            receiver->installEventFilter(this);
            QCoreApplication::removePostedEvents(receiver, QEvent::MetaCall);
        }
    }
    m_player->disconnect();
    m_player->setParent(this);
    m_audio->setParent(this);
    // The volume element takes this at once; a pause would be a state change.
    m_audio->setMuted(true);
    // Out of the window only after the pipeline is down (see viewparking.h).
    ViewParking::park(m_video);
    if (m_video) {
        m_holdsVideo = true;
        SpareVideoOutput::expect();
    }
    GstElement *pipeline = player.pipeline;
    if (!pipeline) {
        finish();
        return;
    }
    // Messages the pipeline posts from here on are dropped at the bus.
    if (GstBus *bus = gst_element_get_bus(pipeline)) {
        gst_bus_set_flushing(bus, TRUE);
        gst_object_unref(bus);
    }
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &PlayerRetirement::finish);
    m_watcher.setFuture(QtConcurrent::run(MediaThreads::pool(), [pipeline] {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }));
}

void PlayerRetirement::adopt(QQuickItem *video)
{
    if (!video || m_video)
        return;
    m_video = video;
    ViewParking::park(video);
    m_holdsVideo = true;
    SpareVideoOutput::expect();
}

PlayerRetirement::~PlayerRetirement()
{
    m_watcher.waitForFinished();
    deleteParts();
}

bool PlayerRetirement::eventFilter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::MetaCall
        && std::any_of(m_busMessages.cbegin(), m_busMessages.cend(),
                       [watched](const QPointer<QObject> &receiver) { return receiver == watched; });
}

void PlayerRetirement::finish()
{
    deleteParts();
    if (auto released = std::exchange(m_released, nullptr))
        released();
    deleteLater();
}

// The player first: it holds the audio output and the video sink.
void PlayerRetirement::deleteParts()
{
    delete m_player.data();
    delete m_audio.data();
    if (std::exchange(m_holdsVideo, false))
        SpareVideoOutput::give(m_video.data());
    m_video = nullptr;
}
