#pragma once

#include <QMetaType>
#include <QString>

// Values shared by the media engine layer and its users.

// Player states in the numbering the application relies on; the values are
// part of the contract and must not be renumbered.
enum class PlayerState : int {
    Initialized = 0,
    Preparing = 1,
    ReadyToPlay = 2,
    Buffering = 3,
    BufferFinished = 4,
    Paused = 5,
    PlayedToEnd = 6,
    Error = 7,
};

// The kind of media a track carries. Text is the closed-caption kind; the
// engines here expose subtitles only, so Text lists stay empty.
enum class TrackKind { Audio, Subtitle, Text };

// How the picture is scaled into its view: the whole picture (Fit), the view
// covered and the picture cropped (Fill), or the picture distorted to the
// view's shape (Stretch).
enum class VideoScaling { Fit, Fill, Stretch };

// One track of the media player. `languageName` is the name of the track's
// language in the interface language; empty when the track has no language.
struct EngineTrack
{
    int id = 0;
    QString name;
    QString languageName;
    bool enabled = false;
    TrackKind kind = TrackKind::Audio;

    friend bool operator==(const EngineTrack &, const EngineTrack &) = default;
};

// An error of the engine as the finish callback carries it. The message never
// contains a stream URL (stream URLs may carry credentials).
struct EngineError
{
    EngineError() = default;
    EngineError(int code, QString message, bool secureChannelFailed = false)
        : code(code), message(std::move(message)), secureChannelFailed(secureChannelFailed)
    {
    }

    int code = 0;
    QString message;
    // The stream's https address failed certificate verification: the stream
    // must not then be asked for in clear from that host (its address holds
    // the account's credentials). A handshake that fails without a word about the
    // certificate (a plain-http port) does not count.
    bool secureChannelFailed = false;
};

Q_DECLARE_METATYPE(PlayerState)
Q_DECLARE_METATYPE(EngineTrack)
