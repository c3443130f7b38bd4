/*
 * Plays a URL through a layer that drives one engine and can swap it once for another without
 * telling the app. makePlayerView() makes the layer on first use or gives it a new URL, and
 * returns the surface that holds the engine's video. Commands go down from coordinator to layer to
 * backend; states, progress and the finish come back up as signals, passed on together with their
 * layer. Mute, volume and scaling are remembered in both coordinator and layer, because what lies
 * below each of them can be replaced.
 */
#include "enginecoordinator.h"

#include "enginebackend.h"
#include "medialayer.h"
#include "viewparking.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcEngine, "zelvane.engine", QtWarningMsg)

EngineBackend *createEngineBackend(EngineKind kind, QObject *parent);

EngineSurface::EngineSurface(QQuickItem *parent)
    : QQuickItem(parent)
{
    // The surface draws nothing itself; clipping cuts off video that reaches past its edges.
    setFlag(ItemHasContents, false);
    setClip(true);
}

void EngineSurface::fillParent()
{
    if (QQuickItem *p = parentItem()) {
        setPosition({0, 0});
        setSize(p->size());
    }
}

void EngineSurface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem *child : childItems())
        child->setSize(newGeometry.size());
}

void EngineSurface::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged && value.item) {
        fillParent();
        // Unique, so returning to an earlier parent does not connect twice. A former parent's
        // signal does no more than fit the surface to its present parent.
        connect(value.item, &QQuickItem::widthChanged, this, &EngineSurface::fillParent, Qt::UniqueConnection);
        connect(value.item, &QQuickItem::heightChanged, this, &EngineSurface::fillParent, Qt::UniqueConnection);
    }
}

EngineLayer::EngineLayer(const QUrl &url, const EngineOptions &options, QObject *parent)
    : PlayerLayer(parent)
    , m_url(url)
    , m_options(options)
    , m_kind(engineDefaults().firstEngine)
    , m_surface(new EngineSurface)
{
    m_progressTimer.setInterval(PlayerCoordinator::progressIntervalMs);
    // The tick looks at the engine's own pause state: engines pause and
    // resume by themselves around track changes and seeks.
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_backend && !m_backend->isPaused())
            emit progressReported(m_backend->currentTime(), m_backend->duration());
    });
}

EngineLayer::~EngineLayer()
{
    m_progressTimer.stop();
    // The backend's going stops it, off this thread where that waits; its
    // video item is parked until then, so the surface goes empty.
    if (m_backend) {
        // Cut off first, so that nothing the engine signals while stopping reaches a
        // half-destroyed layer.
        m_backend->disconnect(this);
        delete m_backend;
    }
    delete m_surface.data();
}

MediaPlayer *EngineLayer::mediaPlayer() const
{
    return m_backend;
}

void EngineLayer::startBackend(EngineKind kind)
{
    if (m_backend) {
        m_backend->disconnect(this);
        // Deferred: this may run inside one of the backend's own signals. Its
        // going stops it (a close first would only do that work twice).
        m_backend->deleteLater();
        m_backend = nullptr;
    }
    m_kind = kind;
    m_backend = createEngineBackend(kind, this);
    if (!m_backend)
        return;
    connect(m_backend, &EngineBackend::stateChanged, this, &EngineLayer::onBackendState);
    connect(m_backend, &EngineBackend::failed, this, &EngineLayer::onBackendFailed);
    connect(m_backend, &EngineBackend::ended, this, &EngineLayer::onBackendEnded);
    if (m_surface)
        m_backend->createVideoItem(m_surface);
    // A new backend knows nothing of settings made before it existed or on its predecessor, so
    // they are applied again here.
    m_backend->setMuted(m_muted);
    m_backend->setVolume(m_volume);
    m_backend->setScaling(m_scaling);
}

void EngineLayer::open(const QUrl &url, const EngineOptions &options)
{
    // Comes before any state is reported, so that events of the previous open can be told from
    // those of this one.
    bumpOpenSerial();
    m_certificateRefusedHere = false;
    m_url = url;
    m_options = options;
    m_pausedWhileWaiting = false;
    // The first engine is made once the media layer's set-up is done; till
    // then the open stands as preparing, the window going on meanwhile.
    const bool waits = !m_backend && m_kind == EngineKind::QtMultimedia && !MediaLayer::isReady();
    if (!m_backend && !waits)
        startBackend(m_kind);
    setState(PlayerState::Initialized);
    if (waits) {
        setState(PlayerState::Preparing);
        waitForMediaLayer();
        return;
    }
    openOnBackend();
}

void EngineLayer::waitForMediaLayer()
{
    // A second open() during the wait needs no second callback: the pending one reads m_url and
    // m_options when it runs, so the latest address is opened.
    if (m_waitingForMediaLayer)
        return;
    m_waitingForMediaLayer = true;
    // The layer's own context: gone with the layer, the call never comes.
    MediaLayer::whenReady(this, [this] {
        m_waitingForMediaLayer = false;
        if (!m_backend)
            startBackend(m_kind);
        openOnBackend();
    });
}

// Opens the layer's URL on its engine (made by now, or none could be).
void EngineLayer::openOnBackend()
{
    if (!m_backend) {
        onBackendFailed({-1, QStringLiteral("no engine available")});
        return;
    }
    m_backend->close();
    // An open that waited for the media layer has already reported Preparing; it is not reported
    // twice.
    if (m_state != PlayerState::Preparing)
        setState(PlayerState::Preparing);
    m_backend->open(m_url, m_options);
    // A pause() made during the wait had no engine to act on, so it is honoured here by leaving
    // out the automatic start.
    if (engineDefaults().autoPlay && !m_pausedWhileWaiting)
        m_backend->play();
    updateProgressTimer();
}

void EngineLayer::reload(const EngineOptions &options)
{
    open(m_url, options);
}

void EngineLayer::play()
{
    m_pausedWhileWaiting = false;
    if (m_backend)
        m_backend->play();
    updateProgressTimer();
}

void EngineLayer::pause()
{
    // True only for a pause during the wait; at other times the backend takes the pause itself and
    // the flag is cleared.
    m_pausedWhileWaiting = m_waitingForMediaLayer;
    if (m_backend)
        m_backend->pause();
    updateProgressTimer();
}

// The completion gets false at once when there is no engine or the target is NaN or infinite. A
// negative target is clamped, so -5 seeks to 0.
void EngineLayer::seek(double seconds, bool autoPlay, SeekCompletion completion)
{
    QPointer<EngineLayer> self(this);
    auto done = [self, completion = std::move(completion)](bool finished) {
        if (!completion)
            return;
        // Queued so that the completion never runs inside the caller.
        QMetaObject::invokeMethod(
            self ? static_cast<QObject *>(self.data()) : qApp,
            [completion, finished] { completion(finished); }, Qt::QueuedConnection);
    };
    if (!m_backend || !std::isfinite(seconds)) {
        done(false);
        return;
    }
    m_backend->seek(std::max(0.0, seconds), autoPlay, std::move(done));
}

void EngineLayer::setMuted(bool muted)
{
    m_muted = muted;
    if (m_backend)
        m_backend->setMuted(muted);
}

void EngineLayer::setVolume(float volume)
{
    m_volume = volume;
    if (m_backend)
        m_backend->setVolume(volume);
}

void EngineLayer::setScaling(VideoScaling scaling)
{
    m_scaling = scaling;
    if (m_backend)
        m_backend->setScaling(scaling);
}

void EngineLayer::setState(PlayerState state)
{
    m_state = state;
    emit stateReported(state);
    updateProgressTimer();
}

void EngineLayer::onBackendState(PlayerState state)
{
    setState(state);
}

// Handles a failure by switching engines once, then by reporting. open() resets neither m_switched
// nor m_kind, so a later URL on this layer stays on the second engine and its failure is reported
// directly. The same happens from the start when both defaults name one engine.
void EngineLayer::onBackendFailed(const EngineError &error)
{
    const EngineKind second = engineDefaults().secondEngine;
    if (!m_switched && m_kind != second) {
        // The one switch: the app is not told; events of the first engine's
        // open are dropped by the serial. A refused certificate found by the
        // first engine still counts when the second fails the same address.
        qCInfo(lcEngine) << "first engine failed, switching:" << error.message;
        m_switched = true;
        startBackend(second);
        open(m_url, m_options);
        // Set after open(), which clears it.
        m_certificateRefusedHere = error.secureChannelFailed;
        return;
    }
    EngineError reported = error;
    // For example, the first engine fails on the certificate and the second with a plain network
    // error: the report still says the secure channel failed.
    reported.secureChannelFailed = error.secureChannelFailed || m_certificateRefusedHere;
    setState(PlayerState::Error);
    emit finishReported(reported);
}

void EngineLayer::onBackendEnded()
{
    setState(PlayerState::PlayedToEnd);
    // No error in the report means the stream played to its end.
    emit finishReported(std::nullopt);
}

// Paused counts as running because an engine may resume by itself; the tick skips the report while
// the engine says it is paused. In Preparing, Error or PlayedToEnd the timer stands still.
void EngineLayer::updateProgressTimer()
{
    const bool running = m_backend
        && (m_state == PlayerState::Paused || m_state == PlayerState::ReadyToPlay || m_state == PlayerState::Buffering
            || m_state == PlayerState::BufferFinished);
    // start() on an active timer would begin its interval anew, so frequent state changes could
    // hold back the tick.
    if (running && !m_progressTimer.isActive())
        m_progressTimer.start();
    else if (!running)
        m_progressTimer.stop();
}

EngineCoordinator::EngineCoordinator(QObject *parent)
    : PlayerCoordinator(parent)
{
}

EngineCoordinator::~EngineCoordinator()
{
    // Deleted here, while this class's members still exist; QObject's own clean-up of children
    // would come after they are gone.
    delete m_layer;
}

// The same URL again returns the existing surface and leaves playback alone, even if the options
// differ; EngineLayer::reload() is what reopens with new options.
QQuickItem *EngineCoordinator::makePlayerView(const QUrl &url, const EngineOptions &options)
{
    if (!m_layer) {
        m_layer = new EngineLayer(url, options, this);
        EngineLayer *layer = m_layer;
        // Connected before open(), which reports its first states while it runs.
        connect(layer, &EngineLayer::stateReported, this,
                [this, layer](PlayerState s) { deliverState(layer, s); });
        connect(layer, &EngineLayer::progressReported, this,
                [this, layer](double c, double t) { deliverProgress(layer, c, t); });
        connect(layer, &EngineLayer::finishReported, this,
                [this, layer](const std::optional<EngineError> &e) { deliverFinish(layer, e); });
        layer->setMuted(m_muted);
        layer->setVolume(m_volume);
        layer->setScaling(m_scaling);
        layer->open(url, options);
    } else if (m_layer->url() != url) {
        m_layer->open(url, options);
    }
    return m_layer->surface();
}

void EngineCoordinator::dropLayer()
{
    if (!m_layer)
        return;
    EngineLayer *layer = m_layer;
    // Cleared first, so the next makePlayerView() builds a new layer. The disconnect keeps the old
    // layer's last signals away from this coordinator, and the pause silences it now, since
    // deletion waits for the event loop.
    m_layer = nullptr;
    layer->disconnect(this);
    ViewParking::park(layer->surface());
    layer->pause();
    layer->deleteLater();
}

void EngineCoordinator::setMuted(bool muted)
{
    // Kept even without a layer, for makePlayerView() to hand to the next one; volume and scaling
    // work alike.
    m_muted = muted;
    if (m_layer)
        m_layer->setMuted(muted);
}

void EngineCoordinator::setVolume(float volume)
{
    m_volume = volume;
    if (m_layer)
        m_layer->setVolume(volume);
}

void EngineCoordinator::setScaling(VideoScaling scaling)
{
    m_scaling = scaling;
    if (m_layer)
        m_layer->setScaling(scaling);
}
