#pragma once

#include "enginebackend.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_log_message;
struct mpv_event_property;
class MpvVideoItem;

// An HLS address (by its path's extension).
[[nodiscard]] bool isPlaylistUrl(const QUrl &url);

// Shared ownership of one libmpv handle: the backend and the video item's
// render thread both hold it, so the render context is always freed before
// the handle is destroyed.
class MpvHandle
{
public:
    // A handle with the engine's fixed options, started; null when libmpv is
    // missing or fails to start. Its first making loads libmpv (about 180
    // libraries), and every start takes tens of milliseconds: call it on a
    // media thread (mediathreads.h).
    [[nodiscard]] static std::shared_ptr<MpvHandle> make();
    // Shuts libmpv's core down on a media thread: it waits for the core's
    // threads, a stream read among them.
    ~MpvHandle();
    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;
    [[nodiscard]] mpv_handle *get() const { return m_handle; }

private:
    explicit MpvHandle(mpv_handle *handle)
        : m_handle(handle)
    {
    }
    mpv_handle *m_handle = nullptr;
};

// The second engine: libmpv. Events are drained on the main thread (the
// wakeup callback only posts), so every signal comes on the main thread. Its
// handle is made on a media thread; what is asked before it comes (an open,
// the sound and scaling settings) is applied once it does.
class MpvBackend : public EngineBackend
{
    Q_OBJECT
public:
    explicit MpvBackend(QObject *parent = nullptr);
    ~MpvBackend() override;

    void open(const QUrl &url, const EngineOptions &options) override;
    void close() override;
    void seek(double seconds, bool autoPlay, std::function<void(bool)> done) override;
    [[nodiscard]] bool isPaused() const override { return m_paused; }
    QQuickItem *createVideoItem(QQuickItem *parent) override;
    void setScaling(VideoScaling scaling) override;
    [[nodiscard]] bool isMuted() const override;
    [[nodiscard]] VideoScaling scaling() const override;

    [[nodiscard]] double duration() const override { return m_duration; }
    [[nodiscard]] double currentTime() const override { return m_position; }
    void setMuted(bool muted) override;
    void setVolume(float volume) override;
    void play() override;
    void pause() override;
    [[nodiscard]] QList<EngineTrack> tracks(TrackKind kind) const override;
    void select(const EngineTrack &track) override;
    void setTrackEnabled(const EngineTrack &track, bool enabled) override;

    // Called (queued) once the video item's render context exists.
    void renderContextReady();
    // The handle is made and started (for checks).
    [[nodiscard]] bool hasHandle() const { return m_mpv != nullptr; }

private:
    void takeHandle(std::shared_ptr<MpvHandle> handle);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleLogMessage(const mpv_event_log_message &msg);
    void handleEndFile(const mpv_event_end_file &end);
    void handlePropertyChange(uint64_t observed, const mpv_event_property &prop);
    void handleReply(uint64_t tag, int error);
    [[nodiscard]] bool isSelected(const EngineTrack &track) const;
    void applyOpenOptions(const EngineOptions &options);
    void setStringProperty(const char *name, const QString &value);
    void report(PlayerState state);
    void finishSeek(bool landed);
    void scheduleLoad();
    void startLoad();
    [[nodiscard]] bool endedEarlyByBytes() const;

    std::shared_ptr<MpvHandle> m_mpv;
    // The handle is being made; without one after that, libmpv is missing.
    bool m_handlePending = true;
    bool m_muted = false;
    float m_volume = 1.0f;
    VideoScaling m_scaling = VideoScaling::Fit;
    QPointer<MpvVideoItem> m_video;
    QUrl m_url;
    EngineOptions m_options;
    bool m_loadPending = false;
    bool m_renderReady = false;
    bool m_loaded = false;
    bool m_started = false;
    bool m_paused = false;
    bool m_cacheWait = false;
    bool m_wantPlay = false;
    bool m_seekable = false;
    quint64 m_loadSerial = 0;
    quint64 m_seekSerial = 0;
    bool m_closing = false;
    double m_duration = 0;
    double m_position = 0;
    double m_longestDuration = 0;
    qint64 m_fileSize = 0;
    qint64 m_bytesRead = 0;
    PlayerState m_reported = PlayerState::Initialized;
    std::function<void(bool)> m_seekDone;
    bool m_seekAutoPlay = true;
    QList<EngineTrack> m_tracks;
    // This open's https address failed certificate verification (from the log).
    bool m_certificateRefused = false;
    std::optional<EngineError> m_pendingFailure;
};
