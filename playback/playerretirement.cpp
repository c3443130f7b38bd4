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
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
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
// The object this thread is handing to the hooks after ours. A tool's hook
// that calls the one it replaced (ours) brings it back: that call stops here.
thread_local QObject *t_passing = nullptr;
// What was in the slots when ours went in; read by every thread that makes
// or deletes an object.
std::atomic<ObjectHook> s_nextAdd{nullptr};
std::atomic<ObjectHook> s_nextRemove{nullptr};

void passOn(const std::atomic<ObjectHook> &next, QObject *object)
{
    const ObjectHook hook = next.load(std::memory_order_acquire);
    if (!hook)
        return;
    QObject *const outer = std::exchange(t_passing, object);
    hook(object);
    t_passing = outer;
}

void objectAdded(QObject *object)
{
    if (object == t_passing)
        return;
    if (t_made)
        t_made->push_back(object);
    passOn(s_nextAdd, object);
}

void objectRemoved(QObject *object)
{
    if (object == t_passing)
        return;
    if (t_made)
        std::erase(*t_made, object);
    passOn(s_nextRemove, object);
}

// Puts `ours` into the slot unless it is there already, chained to what is
// there now (nothing, or a tool's hook written over ours). So ours is never
// its own next.
void claim(int slot, ObjectHook ours, std::atomic<ObjectHook> &next)
{
    std::atomic_ref<quintptr> entry(qtHookData[slot]);
    const quintptr current = entry.load(std::memory_order_acquire);
    if (current == reinterpret_cast<quintptr>(ours))
        return;
    // The next hook first: a thread that finds ours in the slot finds it too.
    next.store(reinterpret_cast<ObjectHook>(current), std::memory_order_release);
    entry.store(reinterpret_cast<quintptr>(ours), std::memory_order_release);
}

// Checked at every player, not once: a tool may have written the slots since
// (a debugging tool that unloads may leave 0 or its own hook), and without
// ours the player's bus receiver goes unseen. Ours never comes out: that could
// race with other threads making objects. Hooks found there still run.
bool watchObjectsMade()
{
    static const bool available =
        qtHookData[kHookVersion] >= 1 && qtHookData[kHookCount] > quintptr(kRemoveObject);
    if (!available)
        return false;
    claim(kAddObject, &objectAdded, s_nextAdd);
    claim(kRemoveObject, &objectRemoved, s_nextRemove);
    return true;
}

} // namespace

GstPlayer makeGstPlayer(QObject *parent)
{
    GstPlayer made;
    std::vector<QObject *> objects;
    {
        // However the making ends: the hook must not keep this frame's list.
        const auto forget = qScopeGuard([] { t_made = nullptr; });
        if (watchObjectsMade())
            t_made = &objects;
        PipelineCapture capture;
        made.player = new QMediaPlayer(parent);
        made.pipeline = capture.take();
    }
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
