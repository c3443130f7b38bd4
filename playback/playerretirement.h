#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QQuickItem;
typedef struct _GstElement GstElement;

// Takes a player of the first engine out of service without a wait on this
// thread. Qt 6.4's GStreamer player waits on the calling thread whenever it
// stops, is given another source or is deleted while its pipeline cannot
// reach PAUSED (a stream that failed, stalled or has not started yet): up to a
// second each time. So the pipeline goes down to NULL on a media thread
// (where GStreamer may wait as it likes; a frame the video sink hands to this
// thread meanwhile is still taken, the event loop running), and only then are
// the player, its audio output and its video item, if it goes too, deleted
// here: Qt's own teardown then has nothing left to wait for. `released` runs
// after.
class PlayerRetirement : public QObject
{
public:
    PlayerRetirement(QMediaPlayer *player, QAudioOutput *audio, GstElement *pipeline, QQuickItem *video,
                     std::function<void()> released);
    // A video item to delete after the player.
    void adopt(QQuickItem *video);
    // Also as the application goes with the teardown under way: it waits.
    ~PlayerRetirement() override;

private:
    void finish();
    void deleteParts();

    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
    QPointer<QQuickItem> m_video;
    bool m_holdsVideo = false;
    std::function<void()> m_released;
    QFutureWatcher<void> m_watcher;
};
