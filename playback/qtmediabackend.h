#pragma once

#include "enginebackend.h"
#include "playerretirement.h"

#include <QMediaPlayer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QAudioOutput;
typedef struct _GstElement GstElement;

// The first engine: Qt Multimedia's QMediaPlayer (GStreamer backend), video
// through a QML VideoOutput.
//
// Qt 6.4's GStreamer player stops a pipeline by waiting on this thread for the
// video sink to preroll, while the sink hands every frame to this thread and
// waits up to 300 ms for it: each stop of a playing video froze here for
// 300 ms (setSource() stops first). So a playing video is paused first, its
// sink prerolls while the event loop runs, and only then is the source
// replaced. A player whose pipeline cannot preroll (it failed, stalled, or
// shows nothing yet) would make that stop wait up to a second: it is replaced
// by a new one instead and goes down off this thread, as every player does
// when the backend goes.
//
// The VideoOutput swaps the GStreamer sink for one that uploads to its window's
// GPU context when it first renders; a swap while a new pipeline starts can
// leave the video branch blocked for good (sound plays, the picture never
// comes). So a source waits for a new video item's first render.
class QtMediaBackend : public EngineBackend
{
    Q_OBJECT
public:
    explicit QtMediaBackend(QObject *parent = nullptr);
    ~QtMediaBackend() override;

    // Makes a video item ahead for the next player (main thread, the media
    // layer set up), in a turn of its own: the first one loads Qt
    // Multimedia's QML types, and its GL context for the app's window is made
    // on a media thread. A player made meanwhile waits for it.
    static void prepareVideoOutput();

    void open(const QUrl &url, const EngineOptions &options) override;
    void close() override;
    void seek(double seconds, bool autoPlay, std::function<void(bool)> done) override;
    [[nodiscard]] bool isPaused() const override;
    QQuickItem *createVideoItem(QQuickItem *parent) override;
    void setScaling(VideoScaling scaling) override;
    [[nodiscard]] bool isMuted() const override;
    [[nodiscard]] VideoScaling scaling() const override;

    [[nodiscard]] double duration() const override;
    [[nodiscard]] double currentTime() const override;
    void setMuted(bool muted) override;
    void setVolume(float volume) override;
    void play() override;
    void pause() override;
    [[nodiscard]] QList<EngineTrack> tracks(TrackKind kind) const override;
    void select(const EngineTrack &track) override;
    void setTrackEnabled(const EngineTrack &track, bool enabled) override;

private:
    void makePlayer();
    void placeVideoItem();
    void makeVideoItemAfterFrame();
    void afterNextFrame(std::function<void()> step);
    void awaitSpare(std::function<void()> step);
    void runVideoStep();
    void makeVideoItem();
    void adoptVideoItem(QQuickItem *item);
    void attachVideo();
    void replacePlayer();
    GstPlayer takePlayer();
    void onStatus(QMediaPlayer::MediaStatus status);
    void onPlaybackState(QMediaPlayer::PlaybackState state);
    void onError(QMediaPlayer::Error error);
    void report(PlayerState state);
    void applyStartTime();
    void finishSeek(bool landed);
    void kickAfterTrackChange(qint64 positionMs);
    void pauseForPreroll();
    void setSourceWhenSettled(const QUrl &url);
    void onFrame();
    void onSettled();
    void applySource();
    void settleSwappedSink();
    bool videoSinkReady();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    // The player's GStreamer pipeline (a reference of ours) and the objects its
    // bus messages are queued to, for its retirement.
    GstElement *m_pipeline = nullptr;
    QList<QPointer<QObject>> m_busMessages;
    // The player failed: it is not stopped, but replaced.
    bool m_playerFailed = false;
    // A frame of the current source has reached the video sink.
    bool m_shownFrame = false;
    // The video item stays with the player replaced until it has let go of it.
    bool m_videoWaitsForRelease = false;
    QPointer<PlayerRetirement> m_pendingRetirement;
    QPointer<QQuickItem> m_video;
    // What the video item goes into, and the wait for its place there.
    QPointer<QQuickItem> m_videoHolder;
    // Made, to be placed after the next frame.
    QPointer<QQuickItem> m_newVideo;
    bool m_awaitedSpare = false;
    bool m_waitingForSpare = false;
    QTimer m_videoTimer;
    QMetaObject::Connection m_afterFrame;
    std::function<void()> m_videoStep;
    EngineOptions m_options;
    VideoScaling m_scaling = VideoScaling::Fit;
    PlayerState m_reported = PlayerState::Initialized;
    bool m_loaded = false;
    bool m_started = false;
    bool m_wantPlay = false;
    bool m_failed = false;
    // Counts opens and closes: a late answer about an earlier open is dropped.
    quint64 m_openCount = 0;
    double m_pendingStart = 0;
    double m_lastPosition = 0;
    double m_longestDuration = 0;
    std::function<void(bool)> m_seekDone;
    double m_seekTarget = 0;
    bool m_seekAutoPlay = true;
    // A paused video has not prerolled yet: stopping it now would freeze.
    bool m_prerolling = false;
    // A frame came while waiting for the preroll.
    bool m_prerollFrame = false;
    // The source to switch to once it has (the old stream's events are
    // dropped meanwhile).
    bool m_sourcePending = false;
    QUrl m_nextSource;
    // The video sink Qt swapped in at the first render was put back in step.
    bool m_sinkSettled = false;
    QTimer m_settleTimer;
    QTimer m_sinkPoll;
    QElapsedTimer m_sinkWait;
};
