#pragma once

#include "enginebackend.h"

#include <QMediaPlayer>
#include <QPointer>

class QAudioOutput;

// The first engine: Qt Multimedia's QMediaPlayer (GStreamer backend), video
// through a QML VideoOutput.
class QtMediaBackend : public EngineBackend
{
    Q_OBJECT
public:
    explicit QtMediaBackend(QObject *parent = nullptr);
    ~QtMediaBackend() override;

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
    void onStatus(QMediaPlayer::MediaStatus status);
    void onPlaybackState(QMediaPlayer::PlaybackState state);
    void onError(QMediaPlayer::Error error);
    void report(PlayerState state);
    void applyStartTime();
    void finishSeek(bool landed);
    void kickAfterTrackChange(qint64 positionMs);

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QPointer<QQuickItem> m_video;
    EngineOptions m_options;
    VideoScaling m_scaling = VideoScaling::Fit;
    PlayerState m_reported = PlayerState::Initialized;
    bool m_loaded = false;
    bool m_started = false;
    bool m_wantPlay = false;
    bool m_failed = false;
    double m_pendingStart = 0;
    double m_lastPosition = 0;
    double m_longestDuration = 0;
    std::function<void(bool)> m_seekDone;
    double m_seekTarget = 0;
    bool m_seekAutoPlay = true;
};
