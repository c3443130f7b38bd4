#pragma once

#include "engineoptions.h"
#include "enginetypes.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class PlayerLayer;
class QQuickItem;

// The application's handle on the media engine: it owns at most one player
// layer and reports what happens through three callbacks. Everything runs on
// the main thread. Callbacks are always delivered queued (never from inside a
// call made by the application), and an event of a layer that has since been
// replaced, reopened or dropped is not delivered at all.
//
// Subclasses (the real two-engine coordinator, a scripted one for tests)
// report through deliverState(), deliverProgress() and deliverFinish().
class PlayerCoordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the player engine")
public:
    using StateCallback = std::function<void(PlayerLayer *, PlayerState)>;
    using ProgressCallback = std::function<void(double current, double total)>;
    using FinishCallback = std::function<void(PlayerLayer *, std::optional<EngineError>)>;
    using Factory = std::function<std::unique_ptr<PlayerCoordinator>()>;

    explicit PlayerCoordinator(QObject *parent = nullptr);
    ~PlayerCoordinator() override;

    // A new coordinator of the kind in use (the real engines unless a test
    // installed a factory).
    [[nodiscard]] static std::unique_ptr<PlayerCoordinator> make();
    static void setFactory(Factory factory); // empty = the real engines

    [[nodiscard]] virtual PlayerLayer *playerLayer() const = 0;

    void setStateCallback(StateCallback callback) { m_state = std::move(callback); }
    void setProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }
    void setFinishCallback(FinishCallback callback) { m_finish = std::move(callback); }

    // Without a layer: makes one for the URL and options (it starts by itself
    // when the auto-play default is on). With a layer of another URL: hands it
    // the URL and options. With a layer of the same URL: touches nothing.
    // Returns the item that shows the layer's video (owned by the layer; it
    // stays the same while the layer lives; may be null for engines without
    // video).
    virtual QQuickItem *makePlayerView(const QUrl &url, const EngineOptions &options) = 0;

    // Drops the three callbacks and the layer (which stops playing).
    virtual void resetPlayer();

    virtual void setMuted(bool muted) = 0;
    virtual void setVolume(float volume) = 0;
    // Fill and stretch both cover the view; only stretch distorts.
    virtual void setScaling(VideoScaling scaling) = 0;
    void setAspectFill(bool fill) { setScaling(fill ? VideoScaling::Fill : VideoScaling::Fit); }

    // Seconds between progress callbacks while a layer plays.
    static constexpr int progressIntervalMs = 100;

protected:
    void deliverState(PlayerLayer *layer, PlayerState state);
    void deliverProgress(PlayerLayer *layer, double current, double total);
    void deliverFinish(PlayerLayer *layer, std::optional<EngineError> error);
    // Called by resetPlayer() after the callbacks are gone: drop the layer.
    virtual void dropLayer() = 0;

private:
    template<typename F>
    void post(PlayerLayer *layer, F &&deliver);

    StateCallback m_state;
    ProgressCallback m_progress;
    FinishCallback m_finish;
};
