#pragma once

#include "engineoptions.h"
#include "enginetypes.h"
#include "mediaplayer.h"

#include <QObject>
#include <QUrl>

#include <functional>

class QQuickItem;

// One engine behind a player layer (Qt Multimedia or libmpv). The layer turns
// its signals into the coordinator's callbacks and does the engine switch.
// Main thread only.
class EngineBackend : public QObject, public MediaPlayer
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void open(const QUrl &url, const EngineOptions &options) = 0;
    // Stops playback and releases the stream; the backend may be opened again.
    virtual void close() = 0;
    virtual void seek(double seconds, bool autoPlay, std::function<void(bool)> done) = 0;
    [[nodiscard]] virtual bool isPaused() const = 0;

    // Has the item that shows this engine's video made inside `parent`
    // (filling it), at once or once `parent` is shown; the backend keeps using
    // it until it is destroyed. Returns it when it is there already.
    virtual QQuickItem *createVideoItem(QQuickItem *parent) = 0;
    virtual void setScaling(VideoScaling scaling) = 0;
    // What the engine itself reports (for checks).
    [[nodiscard]] virtual bool isMuted() const = 0;
    [[nodiscard]] virtual VideoScaling scaling() const = 0;

signals:
    // A state of the common numbering (Error is reported through failed()).
    void stateChanged(PlayerState state);
    // The stream cannot be played (open failure, network error, a stream that
    // ended long before its known end).
    void failed(const EngineError &error);
    // The stream played to its end.
    void ended();
    void tracksChanged();
};
