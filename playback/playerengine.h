#pragma once

#include "engineoptions.h"
#include "enginetypes.h"
#include "models.h"
#include "networkpathmonitor.h"
#include "playbackclock.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <limits>
#include <memory>
#include <optional>

class MediaPlayer;
class PlayerCoordinator;
class PlayerLayer;

// One entry of an audio or subtitle menu.
struct MediaTrack
{
    QString id;   // engine track id in decimal, "-", track name; "off" for subtitles off
    QString name; // the label shown

    friend bool operator==(const MediaTrack &, const MediaTrack &) = default;
};

// Drives the media engine for one player screen: opens the candidate URLs of a
// request one at a time, recovers from stalls, errors and network loss, drives
// a movie to its resume position and saves how far it got. Main thread only;
// every engine callback and every delay lands on the main thread.
class PlayerEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The URL the video view shows; empty while nothing is loaded.
    Q_PROPERTY(QUrl playURL READ playURL NOTIFY playURLChanged)
    // The engine options of the current open; always published before playURL.
    Q_PROPERTY(EngineOptions options READ options NOTIFY optionsChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(int reconnectAttempt READ reconnectAttempt NOTIFY reconnectAttemptChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // Written by the screens; applyMute() pushes it to the engine.
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    // Lists of {id, name} maps for the track menus.
    Q_PROPERTY(QVariantList audioTracks READ audioTrackList NOTIFY audioTracksChanged)
    Q_PROPERTY(QVariantList textTracks READ textTrackList NOTIFY textTracksChanged)
    // Empty for none.
    Q_PROPERTY(QString currentAudio READ currentAudioText NOTIFY currentAudioChanged)
    Q_PROPERTY(QString currentText READ currentTextText NOTIFY currentTextChanged)
    // "fit", "fill" or "stretch".
    Q_PROPERTY(QString aspect READ aspectText NOTIFY aspectChanged)
    Q_PROPERTY(bool showsVideo READ showsVideo NOTIFY showsVideoChanged)
    Q_PROPERTY(PlayerCoordinator *coordinator READ coordinator CONSTANT)

public:
    // What the engine runs on; tests pass a scripted coordinator, a manual
    // clock and a path monitor they control.
    struct Dependencies
    {
        std::unique_ptr<PlayerCoordinator> coordinator;
        PlaybackClock *clock = nullptr;
        NetworkPathMonitorFactory pathMonitors;
    };

    explicit PlayerEngine(QObject *parent = nullptr);
    explicit PlayerEngine(Dependencies deps, QObject *parent = nullptr);
    ~PlayerEngine() override;

    // clearTextHost: where the account's credentials already go in clear (a
    // request's clearTextHost); a refused certificate there keeps plain addresses.
    Q_INVOKABLE void play(const QStringList &urls, const QString &progressKey, bool isLive, double startAt,
                          const QString &clearTextHost = {});
    Q_INVOKABLE void stop();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seek(double to);
    Q_INVOKABLE void applyMute();
    Q_INVOKABLE void cycleAspect();
    Q_INVOKABLE void selectAudio(const QString &id);
    Q_INVOKABLE void selectText(const QString &id);
    Q_INVOKABLE void persistProgress();
    // Pushes the aspect to the engine again (the video view calls it after each update).
    Q_INVOKABLE void applyAspect();

    [[nodiscard]] QUrl playURL() const { return m_playURL; }
    [[nodiscard]] EngineOptions options() const { return m_options; }
    [[nodiscard]] bool failed() const { return m_stopReason == StopReason::Error; }
    [[nodiscard]] bool buffering() const { return m_buffering; }
    [[nodiscard]] bool reconnecting() const
    {
        return m_phase == Phase::Retrying || m_phase == Phase::Reconnecting;
    }
    [[nodiscard]] bool offline() const { return m_offline; }
    [[nodiscard]] int reconnectAttempt() const { return m_reconnectAttempt; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool muted() const { return m_muted; }
    void setMuted(bool muted);
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] QList<MediaTrack> audioTracks() const { return m_audioTracks; }
    [[nodiscard]] QList<MediaTrack> textTracks() const { return m_textTracks; }
    [[nodiscard]] std::optional<QString> currentAudio() const { return m_currentAudio; }
    [[nodiscard]] std::optional<QString> currentText() const { return m_currentText; }
    [[nodiscard]] VideoAspect aspect() const { return m_aspect; }
    [[nodiscard]] bool showsVideo() const { return !m_playURL.isEmpty() && !failed(); }
    [[nodiscard]] PlayerCoordinator *coordinator() const { return m_coordinator.get(); }

    // Read-outs for tests and diagnostics.
    [[nodiscard]] int urlIndex() const { return m_index; }
    [[nodiscard]] int retries() const { return m_retries; }
    [[nodiscard]] double pendingSeek() const { return m_pendingSeek; }
    [[nodiscard]] double lastGoodTime() const { return m_lastGoodTime; }
    [[nodiscard]] int seekAttempts() const { return m_seekAttempts; }
    [[nodiscard]] bool reconnectPending() const { return m_reconnectTask.pending(); }
    [[nodiscard]] quint64 reconnectGeneration() const { return m_reconnectGen; }
    [[nodiscard]] bool isStopped() const { return m_phase == Phase::Stopped; }

    // True when t is close enough to the end that the item counts as watched.
    [[nodiscard]] bool isNearEnd(double t) const;
    // The engine options one open of this request gets.
    [[nodiscard]] EngineOptions makeOptions() const;

    // Format-context options every open carries (FFmpeg's own reconnects).
    static void addReconnectOptions(EngineOptions &options);

signals:
    void playURLChanged();
    void optionsChanged();
    void failedChanged();
    void bufferingChanged();
    void reconnectingChanged();
    void offlineChanged();
    void reconnectAttemptChanged();
    void playingChanged();
    void mutedChanged();
    void positionChanged();
    void durationChanged();
    void audioTracksChanged();
    void textTracksChanged();
    void currentAudioChanged();
    void currentTextChanged();
    void aspectChanged();
    void showsVideoChanged();

private:
    // Where the current request stands. The published failed and reconnecting
    // flags are read off this and the stop reason, never kept beside them.
    enum class Phase {
        Idle,         // nothing requested yet
        Opening,      // handed to the engine, nothing played yet
        Retrying,     // nothing played yet, reopening after an engine error
        Started,      // has played: running, rebuffering or paused
        Reconnecting, // has played, reopening until playback moves again
        Stopped,      // closed by stop(); nothing reacts until the next play()
    };
    // Why playback no longer goes on by itself; kept until play() or restart()
    // (a failure also until a reconnect), and through stop().
    enum class StopReason {
        None,
        EndOfFile, // a movie played to its end
        Error,     // given up: error limit reached or no usable URL
    };

    // Core (playerengine.cpp)
    void openCurrent(bool reload);
    void handToEngine(const QUrl &url, bool reload);
    void installCallbacks();
    void handleState(PlayerState state);
    void handleReady();
    void handleFinish(const std::optional<EngineError> &error);
    void refreshTracks(MediaPlayer *player);
    [[nodiscard]] PlayerLayer *layer() const;
    [[nodiscard]] MediaPlayer *mediaPlayer() const;
    [[nodiscard]] double now() const;

    // Recovery (playerrecovery.cpp)
    void startPathMonitor();
    void cancelPathMonitor();
    void startStallWatchdog();
    void watchdogTick();
    void checkStall();
    void noteProgress(double x);
    void setBuffering(bool show, bool delayed);
    enum class ReconnectCause { Stall, Error };
    void scheduleReconnect(ReconnectCause cause = ReconnectCause::Stall);
    void runReconnect(quint64 generation);
    void cancelReconnectTask();
    void handleError();
    void dropClearTextURLs();
    void handlePath(bool satisfied);

    // Resume and saving (playerresume.cpp)
    void handleProgress(double current, double total);
    void applyPendingSeek(bool force);
    void startSeekTask();
    void runSeekStep(int step);
    void confirmSeek(double target);
    void arriveAt(double time);
    void clearProgressAtEnd();
    void removeProgressEntry();
    [[nodiscard]] std::optional<std::pair<QString, QString>> splitProgressKey() const;

    // Published setters: emit only on change.
    template<typename T>
    void publish(T &field, const T &value, void (PlayerEngine::*changed)())
    {
        if (field == value)
            return;
        field = value;
        (this->*changed)();
    }
    void setPlayURL(const QUrl &url);
    void setOptions(const EngineOptions &options);
    void setPhase(Phase phase);
    void setStopReason(StopReason reason);
    // Keeps the reconnecting flag as it is.
    void markStarted();
    void markNotStarted();
    // The reconnecting flag goes down; started or not stays.
    void leaveReconnecting();
    void endRecovery();
    [[nodiscard]] bool started() const { return m_phase == Phase::Started || m_phase == Phase::Reconnecting; }
    [[nodiscard]] bool stopped() const { return m_phase == Phase::Stopped; }
    [[nodiscard]] bool reachedEnd() const { return m_stopReason == StopReason::EndOfFile; }
    void setBufferingFlag(bool v);
    void setOffline(bool v);
    void setReconnectAttempt(int v);
    void setPlaying(bool v);
    void setPosition(double v);
    void setDuration(double v);
    void setAudioTracks(const QList<MediaTrack> &v);
    void setTextTracks(const QList<MediaTrack> &v);
    void setCurrentAudio(const std::optional<QString> &v);
    void setCurrentText(const std::optional<QString> &v);
    void setAspect(VideoAspect v);

    [[nodiscard]] QVariantList audioTrackList() const;
    [[nodiscard]] QVariantList textTrackList() const;
    [[nodiscard]] QString currentAudioText() const { return m_currentAudio.value_or(QString()); }
    [[nodiscard]] QString currentTextText() const { return m_currentText.value_or(QString()); }
    [[nodiscard]] QString aspectText() const;

    std::unique_ptr<PlayerCoordinator> m_coordinator;
    PlaybackClock *m_clock;
    NetworkPathMonitorFactory m_pathMonitors;

    QUrl m_playURL;
    EngineOptions m_options;
    Phase m_phase = Phase::Idle;
    StopReason m_stopReason = StopReason::None;
    // The indicator as shown: it trails the engine's buffering by a delay.
    bool m_buffering = false;
    bool m_offline = false;
    int m_reconnectAttempt = 0;
    bool m_playing = false;
    bool m_muted = false;
    double m_position = 0;
    double m_duration = 0;
    QList<MediaTrack> m_audioTracks;
    QList<MediaTrack> m_textTracks;
    std::optional<QString> m_currentAudio;
    std::optional<QString> m_currentText;
    VideoAspect m_aspect = VideoAspect::fit;

    int m_index = 0;
    QStringList m_urls;
    QString m_clearTextHost;
    QString m_progressKey;
    double m_startAt = 0;
    bool m_isLive = false;
    double m_lastPersistAt = -std::numeric_limits<double>::infinity(); // never
    int m_retries = 0;
    bool m_recovering = false;
    bool m_userPaused = false;
    double m_pendingSeek = 0;
    int m_seekAttempts = 0;
    double m_lastSeekTry = -std::numeric_limits<double>::infinity(); // never
    // A resume target given up on: saves below it are held back so a failed
    // resume never overwrites or deletes the position the user came back for.
    double m_abandonedTarget = 0;
    double m_lastGoodTime = 0;
    std::unique_ptr<NetworkPathMonitor> m_pathMonitor;
    bool m_pathReady = false;
    double m_playStartedAt = 0;
    double m_lastProgressAt = 0;
    double m_lastProgressPos = -1;
    bool m_engineBuffering = false;
    quint64 m_reconnectGen = 0;
    quint64 m_reconnectTaskGen = 0;

    // Declared after m_clock so they are destroyed (and cancelled) first.
    PlaybackDelay m_seekTask;
    PlaybackDelay m_stallTask;
    PlaybackDelay m_reconnectTask;
    PlaybackDelay m_bufferShowTask;
    PlaybackDelay m_reloadTask;
};
