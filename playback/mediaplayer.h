#pragma once

#include "enginetypes.h"

#include <QList>

// The engine instance behind a player layer. Main thread only. Reads are
// cheap snapshots; duration and current time may be 0, negative or not finite
// while a stream is opening.
class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;

    [[nodiscard]] virtual double duration() const = 0;
    [[nodiscard]] virtual double currentTime() const = 0;

    virtual void setMuted(bool muted) = 0;
    virtual void setVolume(float volume) = 0; // 0..1

    virtual void play() = 0;
    virtual void pause() = 0;

    [[nodiscard]] virtual QList<EngineTrack> tracks(TrackKind kind) const = 0;
    // Makes the track the active one of its kind.
    virtual void select(const EngineTrack &track) = 0;
    // Enables or disables one track; disabling the active subtitle turns
    // subtitles off.
    virtual void setTrackEnabled(const EngineTrack &track, bool enabled) = 0;
};
