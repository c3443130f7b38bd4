#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QQuickItem;
typedef struct _GstElement GstElement;

// A player of the first engine, made with what its retirement needs: its
// GStreamer pipeline (a reference of ours) and the objects Qt queues that
// pipeline's bus messages to.
struct GstPlayer
{
    QMediaPlayer *player = nullptr;
    GstElement *pipeline = nullptr;
    QList<QPointer<QObject>> busMessages;
};

// Makes a QMediaPlayer, child of `parent` (main thread, the media layer set up).
[[nodiscard]] GstPlayer makeGstPlayer(QObject *parent);

// Takes a player out of service. From that moment it is silent, and nothing
// already queued for it reaches it: Qt 6.4's bus watch takes each message
// off the pipeline's bus at once and queues it to the main thread, and an end
// of stream reaching a player taken out of service would stop it on this
// thread (waiting on its pipeline as it goes down elsewhere) and then start
// it again, asking its server for the stream anew.
//
// Nor does anything of it wait on this thread. Qt 6.4's GStreamer player
// waits on the calling thread whenever it stops, is given another source or
// is deleted while its pipeline cannot reach PAUSED (a stream that failed,
// stalled or has not started yet): up to a second each time. So the pipeline
// goes down to NULL on a media thread (where GStreamer may wait as it likes;
// a frame the video sink hands to this thread meanwhile is still taken, the
// event loop running), and only then are the player, its audio output and its
// video item, if it goes too, deleted here: Qt's own teardown then has
// nothing left to wait for. `released` runs after.
class PlayerRetirement : public QObject
{
public:
    PlayerRetirement(const GstPlayer &player, QAudioOutput *audio, QQuickItem *video, std::function<void()> released);
    // A video item to delete after the player.
    void adopt(QQuickItem *video);
    // Also as the application goes with the teardown under way: it waits.
    ~PlayerRetirement() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    void deleteParts();

    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
    QPointer<QQuickItem> m_video;
    QList<QPointer<QObject>> m_busMessages;
    bool m_holdsVideo = false;
    std::function<void()> m_released;
    QFutureWatcher<void> m_watcher;
};
