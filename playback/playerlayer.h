#pragma once

#include "engineoptions.h"
#include "enginetypes.h"

#include <QObject>
#include <QUrl>

#include <functional>

class MediaPlayer;

// One playing stream of a coordinator. Main thread only; owned by its
// coordinator, which replaces or drops it (never delete it yourself, and do
// not keep the pointer past a reset).
class PlayerLayer : public QObject
{
    Q_OBJECT
public:
    using SeekCompletion = std::function<void(bool finished)>;

    using QObject::QObject;

    // The engine instance in use (it changes when the layer switches engines).
    [[nodiscard]] virtual MediaPlayer *mediaPlayer() const = 0;
    [[nodiscard]] virtual QUrl url() const = 0;
    [[nodiscard]] virtual PlayerState state() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    // Moves to `seconds`; plays afterwards when `autoPlay` is set, then calls
    // the completion (queued, on the main thread) with whether the seek landed.
    virtual void seek(double seconds, bool autoPlay, SeekCompletion completion) = 0;
    // Opens the layer's URL again from scratch with these options (a new
    // connection, the buffers dropped); the layer and its view stay.
    virtual void reload(const EngineOptions &options) = 0;

    // Bumped by every open, reload and engine switch; events of an earlier
    // open are dropped before they reach the callbacks.
    [[nodiscard]] quint64 openSerial() const { return m_openSerial; }

protected:
    void bumpOpenSerial() { ++m_openSerial; }

private:
    quint64 m_openSerial = 0;
};
