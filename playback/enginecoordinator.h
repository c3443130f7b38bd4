#pragma once

#include "enginedefaults.h"
#include "playercoordinator.h"
#include "playerlayer.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <memory>

class EngineBackend;

// The item a layer's video is drawn in: it fills whatever it is placed in and
// holds the current engine's own video item.
class EngineSurface : public QQuickItem
{
    Q_OBJECT
public:
    explicit EngineSurface(QQuickItem *parent = nullptr);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void fillParent();
};

// A player layer over the two engines: it plays on the first engine and, after
// an error of the first, switches once to the second without reporting the
// error. It polls progress every 0.1 s while playing.
class EngineLayer : public PlayerLayer
{
    Q_OBJECT
public:
    EngineLayer(const QUrl &url, const EngineOptions &options, QObject *parent = nullptr);
    ~EngineLayer() override;

    [[nodiscard]] MediaPlayer *mediaPlayer() const override;
    [[nodiscard]] QUrl url() const override { return m_url; }
    [[nodiscard]] PlayerState state() const override { return m_state; }
    void play() override;
    void pause() override;
    void seek(double seconds, bool autoPlay, SeekCompletion completion) override;
    void reload(const EngineOptions &options) override;

    // Opens another URL on the same layer (the video item stays).
    void open(const QUrl &url, const EngineOptions &options);
    [[nodiscard]] EngineKind engineKind() const { return m_kind; }
    [[nodiscard]] bool switched() const { return m_switched; }

    [[nodiscard]] EngineSurface *surface() const { return m_surface; }
    void setMuted(bool muted);
    void setVolume(float volume);
    void setScaling(VideoScaling scaling);

signals:
    void stateReported(PlayerState state);
    void progressReported(double current, double total);
    void finishReported(const std::optional<EngineError> &error);

private:
    void startBackend(EngineKind kind);
    void waitForMediaLayer();
    void openOnBackend();
    void onBackendState(PlayerState state);
    void onBackendFailed(const EngineError &error);
    void onBackendEnded();
    void setState(PlayerState state);
    void updateProgressTimer();

    QUrl m_url;
    EngineOptions m_options;
    EngineKind m_kind;
    bool m_switched = false;
    // The first engine found this open's certificate refused before the switch.
    bool m_certificateRefusedHere = false;
    // The open waits for the media layer's set-up; a pause asked meanwhile
    // holds once it opens.
    bool m_waitingForMediaLayer = false;
    bool m_pausedWhileWaiting = false;
    PlayerState m_state = PlayerState::Initialized;
    bool m_muted = false;
    float m_volume = 1.0f;
    VideoScaling m_scaling = VideoScaling::Fit;
    EngineBackend *m_backend = nullptr;
    QPointer<EngineSurface> m_surface;
    QTimer m_progressTimer;
};

// The real coordinator.
class EngineCoordinator : public PlayerCoordinator
{
    Q_OBJECT
public:
    explicit EngineCoordinator(QObject *parent = nullptr);
    ~EngineCoordinator() override;

    [[nodiscard]] PlayerLayer *playerLayer() const override { return m_layer; }
    QQuickItem *makePlayerView(const QUrl &url, const EngineOptions &options) override;
    void setMuted(bool muted) override;
    void setVolume(float volume) override;
    void setScaling(VideoScaling scaling) override;

protected:
    void dropLayer() override;

private:
    EngineLayer *m_layer = nullptr;
    bool m_muted = false;
    float m_volume = 1.0f;
    VideoScaling m_scaling = VideoScaling::Fit;
};
