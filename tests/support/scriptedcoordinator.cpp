#include "scriptedcoordinator.h"

#include <QMetaObject>

QList<EngineTrack> ScriptedMediaPlayer::tracks(TrackKind kind) const
{
    QList<EngineTrack> out;
    for (const EngineTrack &t : trackList)
        if (t.kind == kind)
            out << t;
    return out;
}

void ScriptedMediaPlayer::select(const EngineTrack &track)
{
    calls << QStringLiteral("select %1").arg(track.id);
    // Exclusive within one kind: selecting id 2 among 1, 2 and 3 leaves just 2 enabled, and an id
    // not in the list disables them all. Tracks of other kinds keep their flag.
    for (EngineTrack &t : trackList)
        if (t.kind == track.kind)
            t.enabled = (t.id == track.id);
}

void ScriptedMediaPlayer::setTrackEnabled(const EngineTrack &track, bool enabled)
{
    calls << QStringLiteral("%1 %2").arg(enabled ? "enable" : "disable").arg(track.id);
    for (EngineTrack &t : trackList)
        if (t.kind == track.kind && t.id == track.id)
            t.enabled = enabled;
}

ScriptedLayer::ScriptedLayer(const QUrl &url, const EngineOptions &options, QObject *parent)
    : PlayerLayer(parent)
    , lastOptions(options)
    , m_url(url)
{
}

void ScriptedLayer::seek(double seconds, bool autoPlay, SeekCompletion completion)
{
    seeks.append({seconds, autoPlay});
    // Copied now, so changing seekLands after this call does not alter the result of a seek
    // already queued. The completion never runs inside seek(), and Qt discards it if the layer is
    // destroyed first.
    const bool lands = seekLands;
    if (completion)
        QMetaObject::invokeMethod(this, [completion, lands] { completion(lands); }, Qt::QueuedConnection);
}

void ScriptedLayer::reload(const EngineOptions &options)
{
    bumpOpenSerial();
    lastOptions = options;
    ++openCount;
    calls << QStringLiteral("reload");
}

void ScriptedLayer::open(const QUrl &url, const EngineOptions &options)
{
    bumpOpenSerial();
    m_url = url;
    lastOptions = options;
    ++openCount;
    calls << QStringLiteral("open ") + url.toString();
}

QQuickItem *ScriptedCoordinator::makePlayerView(const QUrl &url, const EngineOptions &options)
{
    ++makeViewCalls;
    if (!m_layer) {
        m_layer = new ScriptedLayer(url, options, this);
        // The constructor does not count as an open, so the first view is counted here; a
        // different URL then makes it 2. The same URL changes nothing, not even lastOptions.
        m_layer->openCount = 1;
    } else if (m_layer->url() != url) {
        m_layer->open(url, options);
    }
    return nullptr;
}

void ScriptedCoordinator::emitState(PlayerState state)
{
    if (!m_layer)
        return;
    // Set before the delivery, so state() already agrees when the report arrives.
    m_layer->currentState = state;
    deliverState(m_layer, state);
}

void ScriptedCoordinator::emitProgress(double current, double total)
{
    if (m_layer)
        deliverProgress(m_layer, current, total);
}

void ScriptedCoordinator::emitFinish(std::optional<EngineError> error)
{
    if (m_layer)
        deliverFinish(m_layer, std::move(error));
}

void ScriptedCoordinator::dropLayer()
{
    ++resets;
    delete m_layer;
    m_layer = nullptr;
}
