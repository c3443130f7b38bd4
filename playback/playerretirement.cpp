#include "playerretirement.h"

#include "mediathreads.h"
#include "sparevideooutput.h"
#include "viewparking.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <gst/gst.h>

PlayerRetirement::PlayerRetirement(QMediaPlayer *player, QAudioOutput *audio, GstElement *pipeline,
                                   QQuickItem *video, std::function<void()> released)
    : QObject(QCoreApplication::instance())
    , m_player(player)
    , m_audio(audio)
    , m_video(video)
    , m_released(std::move(released))
{
    m_player->disconnect();
    m_player->setParent(this);
    m_audio->setParent(this);
    // Out of the window only after the pipeline is down (see viewparking.h).
    ViewParking::park(m_video);
    if (m_video) {
        m_holdsVideo = true;
        SpareVideoOutput::expect();
    }
    if (!pipeline) {
        finish();
        return;
    }
    // Messages of the old stream are dropped from here on: none can reach
    // the player while its pipeline goes down.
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
