#pragma once

#include "mediaplayer.h"
#include "playercoordinator.h"
#include "playerlayer.h"

#include <QStringList>

// A coordinator driven by the test: it records what the application asks of
// it and reports whatever states, progress and finishes the test scripts,
// through the same queued delivery as the real engines. For unit tests of the
// code above the engine (the real engines are tested for real elsewhere).
class ScriptedMediaPlayer : public MediaPlayer
{
public:
    double durationValue = 0;
    double currentTimeValue = 0;
    bool muted = false;
    float volume = 1.0f;
    QList<EngineTrack> trackList;
    QStringList calls; // "play", "pause", "select 2", "disable 3", ...

    double duration() const override { return durationValue; }
    double currentTime() const override { return currentTimeValue; }
    void setMuted(bool m) override { muted = m; }
    void setVolume(float v) override { volume = v; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    QList<EngineTrack> tracks(TrackKind kind) const override;
    void select(const EngineTrack &track) override;
    void setTrackEnabled(const EngineTrack &track, bool enabled) override;
};

class ScriptedLayer : public PlayerLayer
{
    Q_OBJECT
public:
    struct Seek
    {
        double seconds;
        bool autoPlay;
    };

    ScriptedLayer(const QUrl &url, const EngineOptions &options, QObject *parent);

    MediaPlayer *mediaPlayer() const override { return const_cast<ScriptedMediaPlayer *>(&player); }
    QUrl url() const override { return m_url; }
    PlayerState state() const override { return currentState; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void seek(double seconds, bool autoPlay, SeekCompletion completion) override;
    void reload(const EngineOptions &options) override;

    // Opens another URL (what make player view does with a new URL).
    void open(const QUrl &url, const EngineOptions &options);

    ScriptedMediaPlayer player;
    PlayerState currentState = PlayerState::Initialized;
    EngineOptions lastOptions;
    QStringList calls;      // "play", "pause", "reload", "open <url>"
    QList<Seek> seeks;
    bool seekLands = true;  // what the next completions report
    int openCount = 0;

private:
    QUrl m_url;
};

class ScriptedCoordinator : public PlayerCoordinator
{
    Q_OBJECT
public:
    using PlayerCoordinator::PlayerCoordinator;

    PlayerLayer *playerLayer() const override { return m_layer; }
    ScriptedLayer *layer() const { return m_layer; }
    QQuickItem *makePlayerView(const QUrl &url, const EngineOptions &options) override;
    void setMuted(bool m) override { muted = m; }
    void setVolume(float v) override { volume = v; }
    void setScaling(VideoScaling s) override { scaling = s; }

    // Script: sets the layer's state and reports it (queued).
    void emitState(PlayerState state);
    void emitProgress(double current, double total);
    void emitFinish(std::optional<EngineError> error = std::nullopt);

    bool muted = false;
    float volume = 1.0f;
    VideoScaling scaling = VideoScaling::Fit;
    int makeViewCalls = 0;
    int resets = 0;

protected:
    void dropLayer() override;

private:
    ScriptedLayer *m_layer = nullptr;
};
