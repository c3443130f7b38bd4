/*
 * Runs one playback request against the media engine. A request enters through play(), which
 * resets the shared request state, starts the watchdog and path monitor, and calls openCurrent();
 * that publishes options and URL and hands both to the coordinator's layer. The engine answers
 * through three callbacks, which move the phase, the stop reason and the published flags, or lead
 * into recovery. User actions such as pause, seek and track choice act on the layer directly and
 * adjust the same state. Once stop() has set the phase to Stopped, state and finish callbacks are
 * ignored until play() is called again.
 */
#include "playerengine.h"

#include "displayawake.h"
#include "localization.h"
#include "mediaplayer.h"
#include "playbacknumbers.h"
#include "playercoordinator.h"
#include "playerlayer.h"
#include "preferences.h"
#include "sessionstore.h"

#include <QPointer>
#include <QVariantMap>

using PlaybackNumbers::usable;

namespace {

const QString kActivityReason = QStringLiteral("Zelvane playback");

// Tracks of kind Text count only when there are none of kind Subtitle. The menu and selectText()
// both read this list, so an id offered in the menu can be found again when it is chosen.
QList<EngineTrack> subtitleTracks(const MediaPlayer *player)
{
    QList<EngineTrack> tracks = player->tracks(TrackKind::Subtitle);
    if (tracks.isEmpty())
        tracks = player->tracks(TrackKind::Text);
    return tracks;
}

// A track with id 3 named "English" becomes "3-English". The leading id keeps two tracks of the
// same name apart, and selection recomputes this text to find the track, so both uses must share
// this function.
QString identity(const EngineTrack &track)
{
    return QString::number(track.id) + QLatin1Char('-') + track.name;
}

MediaTrack menuEntry(const EngineTrack &track)
{
    // The label prefers the language name, but the id is built from the track name, so two tracks
    // may show the same label and still be told apart.
    return {identity(track), track.languageName.isEmpty() ? track.name : track.languageName};
}

QVariantList toVariantList(const QList<MediaTrack> &tracks)
{
    QVariantList list;
    list.reserve(tracks.size());
    for (const MediaTrack &t : tracks)
        list.append(QVariantMap{{QStringLiteral("id"), t.id}, {QStringLiteral("name"), t.name}});
    return list;
}

// "Reads as a URL": an absolute URL that parses strictly.
QUrl streamUrl(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    // "movie.mp4" has no scheme and is therefore relative, so it yields an empty URL.
    // openCurrent() takes an empty URL to mean that the candidate can't be opened.
    if (!url.isValid() || url.isRelative())
        return {};
    return url;
}

} // namespace

PlayerEngine::PlayerEngine(QObject *parent)
    : PlayerEngine(Dependencies{}, parent)
{
}

// Fills in the system implementation for each dependency left empty. The delays are built from
// m_clock, so that member has to be initialised first. No engine callbacks are installed until
// play().
PlayerEngine::PlayerEngine(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_coordinator(deps.coordinator ? std::move(deps.coordinator) : PlayerCoordinator::make())
    , m_clock(deps.clock ? deps.clock : &PlaybackClock::system())
    , m_pathMonitors(deps.pathMonitors ? std::move(deps.pathMonitors) : SystemNetworkPathMonitor::factory())
    , m_aspect(SessionStore::aspect())
    , m_seekTask(m_clock)
    , m_stallTask(m_clock)
    , m_reconnectTask(m_clock)
    , m_bufferShowTask(m_clock)
    , m_reloadTask(m_clock)
{
}

PlayerEngine::~PlayerEngine()
{
    // No teardown of the request (the screens call stop()); just make sure no
    // callback or monitor update can reach a half-destroyed engine.
    cancelPathMonitor();
    // The QPointer inside the callbacks gives no protection here: it is cleared in ~QObject, which
    // runs after this body and after the coordinator member is destroyed.
    m_coordinator->setStateCallback({});
    m_coordinator->setProgressCallback({});
    m_coordinator->setFinishCallback({});
}

double PlayerEngine::now() const
{
    return m_clock->now();
}

PlayerLayer *PlayerEngine::layer() const
{
    return m_coordinator->playerLayer();
}

// Null while there is no layer or the layer has no player yet, so callers check the result each
// time instead of keeping it.
MediaPlayer *PlayerEngine::mediaPlayer() const
{
    PlayerLayer *l = layer();
    return l ? l->mediaPlayer() : nullptr;
}

void PlayerEngine::play(const QStringList &urls, const QString &progressKey, bool isLive, double startAt,
                        const QString &clearTextHost)
{
    m_urls.clear();
    // Empty entries are dropped, so m_index counts only non-empty candidates. A list with nothing
    // left still goes on to openCurrent(), which reports the failure.
    for (const QString &u : urls) {
        if (!u.isEmpty())
            m_urls.append(u);
    }
    const double start = usable(startAt);
    m_startAt = std::isfinite(start) ? start : 0;
    m_progressKey = progressKey;
    m_clearTextHost = clearTextHost;

    // NaN fails every comparison, so !(start >= 0) sends both NaN and negative starts to 0, where
    // start < 0 would let NaN through. A movie started at 754.5 keeps 754.5; a live stream gets 0.
    m_pendingSeek = (isLive || !(start >= 0)) ? 0 : start;
    m_lastGoodTime = m_pendingSeek;
    m_abandonedTarget = 0;
    m_seekAttempts = 0;
    m_lastSeekTry = -std::numeric_limits<double>::infinity();

    // A new request, restart() and stop() each raise the generation, so a number taken for an
    // earlier reconnect no longer matches the current one.
    ++m_reconnectGen;
    m_seekTask.cancel();
    m_reconnectTask.cancel();
    m_bufferShowTask.cancel();

    m_isLive = isLive;
    m_index = 0;
    m_retries = 0;
    m_recovering = false;
    m_userPaused = false;
    // Also lifts Stopped, left by an earlier stop(). It must come before openCurrent(), which
    // returns at once while the phase is Stopped.
    markNotStarted();

    setStopReason(StopReason::None);
    leaveReconnecting();
    setReconnectAttempt(0);
    m_engineBuffering = true;
    setBufferingFlag(true);
    setPlaying(false);

    // No playback position equals -1, so the old request's last position can't be mistaken for one
    // of this request. The times restart as well, so the gap since the last progress is measured
    // from now.
    m_lastProgressPos = -1;
    m_playStartedAt = m_lastProgressAt = now();

    installCallbacks();
    DisplayAwake::begin(kActivityReason);
    startPathMonitor();
    startStallWatchdog();
    const PlayerLayer *l = layer();
    // Has to be worked out before openCurrent(), which gives the layer the new URL; compared
    // afterwards, the two could match for any request.
    const bool again = l && !m_urls.isEmpty() && l->url() == streamUrl(m_urls.first());
    openCurrent(false);
    // A new request for the stream the layer already plays (the tuned channel
    // tuned again) has the layer open it anew: handed over unchanged, nothing
    // would report its start and the request would stay "loading" over a
    // playing picture. The view stays as it is.
    if (again && !failed())
        handToEngine(m_playURL, true);
}

// Opens the candidate at m_index. An unusable one ends the request with an error here; this method
// does not move on to the next candidate.
void PlayerEngine::openCurrent(bool reload)
{
    if (stopped())
        return;
    // A reload still waiting to re-publish its URL belongs to an older open.
    m_reloadTask.cancel();

    // An index outside the list is treated like an unusable address. With an empty list, index 0
    // is not below size 0, so the result is an empty URL.
    const QUrl url = (m_index >= 0 && m_index < m_urls.size()) ? streamUrl(m_urls.at(m_index)) : QUrl();
    if (url.isEmpty()) {
        // The reason is set before the URL is cleared: showsVideo() turns false here, so
        // setPlayURL({}) finds it unchanged and showsVideoChanged is emitted at most once.
        setStopReason(StopReason::Error);
        leaveReconnecting();
        setBufferingFlag(false);
        m_engineBuffering = false;
        setPlayURL({});
        return;
    }

    // Options go out before the URL because whoever reacts to playURLChanged reads them at that
    // moment, and handToEngine() passes on m_options too.
    setOptions(makeOptions());
    installCallbacks();
    DisplayAwake::begin(kActivityReason);
    if (reload && m_playURL == url) {
        // The view is taken down and built again; the stream itself is
        // reopened by the layer's reload.
        setPlayURL({});
        // setPlayURL() ignores an equal value, so the URL has to go empty before the same one can
        // be announced again. The delay brings it back after this call, giving the view a separate
        // change to react to.
        handToEngine(url, true);
        m_reloadTask.start(0, [this, url] {
            if (!stopped())
                setPlayURL(url);
        });
        return;
    }
    setPlayURL(url);
    handToEngine(url, reload);
}

// The engine gets the URL from here rather than from the video view, so a
// reopen happens whether or not a view is on screen. The view's own call with
// the same URL leaves the layer untouched.
void PlayerEngine::handToEngine(const QUrl &url, bool reload)
{
    PlayerLayer *l = layer();
    // A reload needs a layer that already holds this URL. With no layer, or one still on another
    // candidate, the stream is opened the ordinary way even when a reload was asked for.
    if (reload && l && l->url() == url) {
        l->reload(m_options);
        return;
    }
    m_coordinator->makePlayerView(url, m_options);
}

EngineOptions PlayerEngine::makeOptions() const
{
    EngineOptions o;
    o.secondOpen = true;
    o.accurateSeek = !m_isLive;
    o.live = m_isLive;
    o.autoPlayAfterSeek = true;
    // A movie waiting to resume at 754.5 is opened at 754.5 directly. Live streams, and a target
    // that is negative or NaN, start at 0.
    o.startTime = m_isLive ? 0 : (m_pendingSeek >= 0 ? m_pendingSeek : 0);
    o.windowAutoResize = false;
    o.remoteControlRegistration = false;
    o.appendHttpHeaders({{QStringLiteral("Accept"), QStringLiteral("*/*")},
                         {QStringLiteral("Connection"), QStringLiteral("keep-alive")}});
    o.noBufferMode = false;
    // The profile is read on each open, so a change made during playback takes effect at the next
    // open. Only the stable profile tells live from movie: 14 against 16 forward, both with a
    // maximum of 30.
    switch (SessionStore::bufferProfile()) {
    case BufferProfile::fast:
        o.forwardBufferDuration = 4;
        o.maximumBufferDuration = 12;
        break;
    case BufferProfile::normal:
        o.forwardBufferDuration = 8;
        o.maximumBufferDuration = 20;
        break;
    case BufferProfile::stable:
        o.forwardBufferDuration = m_isLive ? 14 : 16;
        o.maximumBufferDuration = 30;
        break;
    }
    addReconnectOptions(o);
    return o;
}

void PlayerEngine::addReconnectOptions(EngineOptions &options)
{
    // FFmpeg's time-outs are in microseconds: 8 s each.
    options.formatOptions.insert(QStringLiteral("reconnect"), 1);
    options.formatOptions.insert(QStringLiteral("reconnect_streamed"), 1);
    // Makes FFmpeg treat the end of the data as a dropped connection, which matters for live
    // streams whose server closes the connection.
    options.formatOptions.insert(QStringLiteral("reconnect_at_eof"), 1);
    // This one is in seconds, unlike the time-outs below.
    options.formatOptions.insert(QStringLiteral("reconnect_delay_max"), 5);
    options.formatOptions.insert(QStringLiteral("timeout"), 8000000);
    options.formatOptions.insert(QStringLiteral("rw_timeout"), 8000000);
}

// Called from both play() and openCurrent(). The lambdas hold a QPointer, so a callback that
// outlives the engine does nothing. Mute is pushed along with them so that each open starts with
// the current setting.
void PlayerEngine::installCallbacks()
{
    QPointer<PlayerEngine> self(this);
    m_coordinator->setStateCallback([self](PlayerLayer *, PlayerState state) {
        if (self)
            self->handleState(state);
    });
    m_coordinator->setProgressCallback([self](double current, double total) {
        if (self)
            self->handleProgress(current, total);
    });
    m_coordinator->setFinishCallback([self](PlayerLayer *, std::optional<EngineError> error) {
        if (self)
            self->handleFinish(error);
    });
    applyMute();
}

void PlayerEngine::stop()
{
    // Stopped at once, so nothing below can start anything again; the
    // reconnecting flag this takes down is announced in its usual place.
    const bool wasReconnecting = reconnecting();
    // Written directly because setPhase() would emit reconnectingChanged here, before the delays
    // are cancelled and the progress is saved.
    m_phase = Phase::Stopped;
    ++m_reconnectGen;
    m_seekTask.cancel();
    m_reconnectTask.cancel();
    m_stallTask.cancel();
    m_bufferShowTask.cancel();
    m_reloadTask.cancel();

    cancelPathMonitor();
    m_pathReady = false;

    // Saved while the resume target still counts.
    persistProgress();
    Preferences::sync();
    m_pendingSeek = 0;

    setBufferingFlag(false);
    if (wasReconnecting)
        emit reconnectingChanged();
    setOffline(false);
    m_engineBuffering = false;

    // A state change raised by this pause is dropped by handleState(), since the phase is already
    // Stopped.
    if (PlayerLayer *l = layer())
        l->pause();
    setPlayURL({});
    m_coordinator->resetPlayer();
    DisplayAwake::end();
}

// Tries the current request again with a fresh retry count. Unlike play() it keeps m_index and the
// resume target, so it reopens the candidate that was in use, not the first one.
void PlayerEngine::restart()
{
    // Retrying a stopped engine would raise indicators nothing ever clears.
    if (stopped())
        return;
    ++m_reconnectGen;
    m_reconnectTask.cancel();

    setStopReason(StopReason::None);
    m_retries = 0;
    m_recovering = false;
    m_userPaused = false;
    markNotStarted();
    m_engineBuffering = true;
    setBufferingFlag(true);
    leaveReconnecting();
    setReconnectAttempt(0);

    m_seekAttempts = 0;
    m_lastSeekTry = -std::numeric_limits<double>::infinity();

    m_playStartedAt = m_lastProgressAt = now();
    m_lastProgressPos = -1;

    startStallWatchdog();
    startPathMonitor();
    // After a failure on an unusable URL m_playURL is empty, so openCurrent() takes its ordinary
    // path; otherwise the same URL is taken down and published again.
    openCurrent(true);
}

void PlayerEngine::togglePause()
{
    PlayerLayer *l = layer();
    if (!l)
        return;
    const PlayerState state = l->state();
    // Buffering counts as running even though m_playing may still be false, so a press during
    // loading pauses instead of asking for play again.
    const bool running = m_playing || state == PlayerState::Buffering || state == PlayerState::BufferFinished;
    if (running) {
        m_userPaused = true;
        // A pending reconnect would reopen the stream behind the user's pause, so it goes together
        // with its indicators.
        cancelReconnectTask();
        m_recovering = false;
        setBufferingFlag(false);
        leaveReconnecting();
        m_engineBuffering = false;
        l->pause();
        if (MediaPlayer *p = l->mediaPlayer())
            p->pause();
        setPlaying(false);
    } else {
        m_userPaused = false;
        // Without this the whole pause would count as time without progress: after ten minutes
        // paused, the gap would already be ten minutes at the first moment of play.
        m_lastProgressAt = now();
        l->play();
        if (MediaPlayer *p = l->mediaPlayer())
            p->play();
        setPlaying(true);
    }
}

void PlayerEngine::seek(double to)
{
    if (m_isLive)
        return;
    double target = usable(to);
    // With a duration of 5400, a seek to 6000 lands on 5400 and one to -10 on 0. While the
    // duration is still 0 it is unknown, so there is no upper limit.
    if (m_duration > 0 && target > m_duration)
        target = m_duration;
    if (!(target >= 0))
        target = 0;

    // The user's choice replaces any resume target; otherwise the next
    // progress tick would drag playback back to it. From here on the furthest
    // point played counts from the chosen place.
    m_pendingSeek = 0;
    m_startAt = 0;
    m_seekAttempts = 0;
    m_seekTask.cancel();
    m_abandonedTarget = 0;
    m_lastGoodTime = target;

    if (PlayerLayer *l = layer())
        l->seek(target, !m_userPaused, {});
    // Published without waiting for a progress callback, so the shown position follows the user at
    // once, even when there is no layer.
    setPosition(target);
}

// Records and announces the wish only. The engine hears of it at the next applyMute(), so a caller
// that wants it to take effect now must call that too.
void PlayerEngine::setMuted(bool muted)
{
    if (m_muted == muted)
        return;
    m_muted = muted;
    emit mutedChanged();
}

// Sets both the mute switch and the volume, on the coordinator and on the player if there is one.
// Unmuting goes to full volume, as no level in between is remembered. Repeated at ready and after
// buffering.
void PlayerEngine::applyMute()
{
    m_coordinator->setMuted(m_muted);
    if (MediaPlayer *p = mediaPlayer()) {
        p->setMuted(m_muted);
        p->setVolume(m_muted ? 0.0f : 1.0f);
    }
    m_coordinator->setVolume(m_muted ? 0.0f : 1.0f);
}

void PlayerEngine::cycleAspect()
{
    switch (m_aspect) {
    case VideoAspect::fit:
        setAspect(VideoAspect::fill);
        break;
    case VideoAspect::fill:
        setAspect(VideoAspect::stretch);
        break;
    case VideoAspect::stretch:
        setAspect(VideoAspect::fit);
        break;
    }
    // Stored where the constructor reads its starting aspect, so the choice carries over to the
    // next engine.
    SessionStore::setAspect(m_aspect);
    applyAspect();
}

void PlayerEngine::applyAspect()
{
    switch (m_aspect) {
    case VideoAspect::fit:
        m_coordinator->setScaling(VideoScaling::Fit);
        break;
    case VideoAspect::fill:
        m_coordinator->setScaling(VideoScaling::Fill);
        break;
    case VideoAspect::stretch:
        m_coordinator->setScaling(VideoScaling::Stretch);
        break;
    }
}

// Rebuilds menus and current choices from what the player reports. It runs at ready and after each
// buffering; the setters emit only on change, so an unchanged result causes no signals. A null
// player leaves the old lists standing.
void PlayerEngine::refreshTracks(MediaPlayer *player)
{
    if (!player)
        return;
    const QList<EngineTrack> audio = player->tracks(TrackKind::Audio);
    const QList<EngineTrack> subs = subtitleTracks(player);

    QList<MediaTrack> audioEntries;
    for (const EngineTrack &t : audio)
        audioEntries.append(menuEntry(t));
    // "off" can't clash with a real track, because each identity contains a "-".
    QList<MediaTrack> textEntries{{QStringLiteral("off"), localized(QStringLiteral("subs_off"))}};
    for (const EngineTrack &t : subs)
        textEntries.append(menuEntry(t));
    // Lists are published before the current ids, so a listener to the id signals finds the
    // matching entry already in the menu.
    setAudioTracks(audioEntries);
    setTextTracks(textEntries);

    std::optional<QString> audioId;
    for (const EngineTrack &t : audio) {
        if (t.enabled) {
            audioId = identity(t);
            break;
        }
    }
    // When the engine marks no audio track as enabled the first one is shown as current; without
    // audio tracks the value stays empty. Subtitles fall back to "off" instead.
    if (!audioId && !audioEntries.isEmpty())
        audioId = audioEntries.first().id;
    setCurrentAudio(audioId);

    QString textId = QStringLiteral("off");
    for (const EngineTrack &t : subs) {
        if (t.enabled) {
            textId = identity(t);
            break;
        }
    }
    setCurrentText(textId);
}

// Looks the id up among the player's present tracks, since the menu may be older than they are. An
// id that no longer matches changes nothing.
void PlayerEngine::selectAudio(const QString &id)
{
    if (id.isEmpty())
        return;
    MediaPlayer *p = mediaPlayer();
    if (!p)
        return;
    for (const EngineTrack &t : p->tracks(TrackKind::Audio)) {
        if (identity(t) == id) {
            p->select(t);
            setCurrentAudio(id);
            return;
        }
    }
}

void PlayerEngine::selectText(const QString &id)
{
    MediaPlayer *p = mediaPlayer();
    if (!p)
        return;
    const QList<EngineTrack> subs = subtitleTracks(p);
    if (id.isEmpty() || id == QLatin1String("off")) {
        // Turning subtitles off means disabling each enabled track, as there is no "off" track to
        // select.
        for (const EngineTrack &t : subs) {
            if (t.enabled)
                p->setTrackEnabled(t, false);
        }
        setCurrentText(QStringLiteral("off"));
        return;
    }
    for (const EngineTrack &t : subs) {
        if (identity(t) == id) {
            p->select(t);
            setCurrentText(id);
            return;
        }
    }
}

void PlayerEngine::handleState(PlayerState state)
{
    if (stopped())
        return;
    switch (state) {
    case PlayerState::Initialized:
        break;
    case PlayerState::ReadyToPlay:
        handleReady();
        break;
    case PlayerState::BufferFinished:
        // While retrying, this moves the phase to Reconnecting and endRecovery() then moves it to
        // Started, so the request counts as started and the reconnecting flag goes down.
        markStarted();
        m_engineBuffering = false;
        setBuffering(false, false);
        endRecovery();
        setPlaying(!m_userPaused);
        applyAspect();
        applyMute();
        refreshTracks(mediaPlayer());
        applyPendingSeek(true);
        break;
    case PlayerState::Paused:
        setPlaying(false);
        break;
    case PlayerState::PlayedToEnd:
        // A live stream has no end of its own, so reaching one is handled as an error.
        if (m_isLive) {
            handleError();
            break;
        }
        // A failure already given stays the reason.
        if (!failed())
            setStopReason(StopReason::EndOfFile);
        setPlaying(false);
        setBufferingFlag(false);
        leaveReconnecting();
        m_engineBuffering = false;
        clearProgressAtEnd();
        break;
    case PlayerState::Error:
        handleError();
        break;
    case PlayerState::Preparing:
    case PlayerState::Buffering:
        m_engineBuffering = true;
        // Once something has played, the indicator is shown with a delay so a brief rebuffer need
        // not flash it. Before that the user is waiting for a first picture and sees it at once.
        if (started())
            setBuffering(true, true);
        else
            setBufferingFlag(true);
        break;
    }
}

// Takes duration and tracks from the opened stream, pushes aspect and mute, and starts playback.
// The reconnect attempt count is left alone here; endRecovery() resets it once buffering has
// finished.
void PlayerEngine::handleReady()
{
    if (MediaPlayer *p = mediaPlayer()) {
        const double d = usable(p->duration());
        // A stream that reports no duration leaves the published one unchanged.
        if (d > 0)
            setDuration(d);
        refreshTracks(p);
    }
    applyAspect();
    applyMute();
    if (PlayerLayer *l = layer())
        l->play();
    markStarted();
    setPlaying(!m_userPaused);
    m_recovering = false;
    if (MediaPlayer *p = mediaPlayer()) {
        const double c = usable(p->currentTime());
        // Being ready doesn't yet mean the picture moves. play() and restart() set
        // m_engineBuffering, so the indicator comes down here only if that has been cleared and
        // the time is past 0.15; at 0 it stays up.
        if (c > 0.15 && !m_engineBuffering) {
            setBuffering(false, false);
            leaveReconnecting();
        }
    }
    applyPendingSeek(true);
    startSeekTask();
}

// Ignored while the user has paused, so a connection closing during a pause starts no recovery. A
// movie finishing without error just stops counting as playing; the end itself is recorded by the
// PlayedToEnd state.
void PlayerEngine::handleFinish(const std::optional<EngineError> &error)
{
    if (stopped() || m_userPaused)
        return;
    if (error && error->secureChannelFailed)
        dropClearTextURLs();
    if (error || m_isLive) {
        handleError();
        return;
    }
    setPlaying(false);
}

// --- published fields ---

void PlayerEngine::setPlayURL(const QUrl &url)
{
    if (m_playURL == url)
        return;
    // showsVideo() is computed from the URL and the stop reason, so it is read before and after
    // the write to see whether its signal is due.
    const bool shows = showsVideo();
    m_playURL = url;
    emit playURLChanged();
    if (shows != showsVideo())
        emit showsVideoChanged();
}

// Emits on each call without comparing, unlike the setters built on publish().
void PlayerEngine::setOptions(const EngineOptions &options)
{
    m_options = options;
    emit optionsChanged();
}

void PlayerEngine::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    // Started to Reconnecting emits reconnectingChanged; Opening to Started does not, since
    // neither counts as reconnecting.
    const bool wasReconnecting = reconnecting();
    m_phase = phase;
    if (wasReconnecting != reconnecting())
        emit reconnectingChanged();
}

void PlayerEngine::setStopReason(StopReason reason)
{
    if (m_stopReason == reason)
        return;
    const bool wasFailed = failed();
    const bool shows = showsVideo();
    m_stopReason = reason;
    // Moving from None to EndOfFile emits nothing, because only Error counts as failed.
    if (wasFailed != failed())
        emit failedChanged();
    if (shows != showsVideo())
        emit showsVideoChanged();
}

// Opening becomes Started and Retrying becomes Reconnecting. Other phases stay, so a repeated call
// is harmless and Stopped is not undone.
void PlayerEngine::markStarted()
{
    if (m_phase == Phase::Idle || m_phase == Phase::Opening)
        setPhase(Phase::Started);
    else if (m_phase == Phase::Retrying)
        setPhase(Phase::Reconnecting);
}

void PlayerEngine::markNotStarted()
{
    // Reconnecting becomes Retrying and everything else becomes Opening, Stopped included, which
    // is why restart() checks for Stopped before calling this.
    setPhase(reconnecting() ? Phase::Retrying : Phase::Opening);
}

void PlayerEngine::leaveReconnecting()
{
    if (m_phase == Phase::Retrying)
        setPhase(Phase::Opening);
    else if (m_phase == Phase::Reconnecting)
        setPhase(Phase::Started);
}

// Playback moves again: the reconnect that brought it back is over.
void PlayerEngine::endRecovery()
{
    leaveReconnecting();
    m_recovering = false;
    setReconnectAttempt(0);
}

// Changes the indicator immediately; setBuffering() is the variant that can delay it.
void PlayerEngine::setBufferingFlag(bool v) { publish(m_buffering, v, &PlayerEngine::bufferingChanged); }
void PlayerEngine::setOffline(bool v) { publish(m_offline, v, &PlayerEngine::offlineChanged); }
void PlayerEngine::setReconnectAttempt(int v) { publish(m_reconnectAttempt, v, &PlayerEngine::reconnectAttemptChanged); }
void PlayerEngine::setPlaying(bool v) { publish(m_playing, v, &PlayerEngine::playingChanged); }
void PlayerEngine::setPosition(double v) { publish(m_position, v, &PlayerEngine::positionChanged); }
void PlayerEngine::setDuration(double v) { publish(m_duration, v, &PlayerEngine::durationChanged); }
void PlayerEngine::setAudioTracks(const QList<MediaTrack> &v) { publish(m_audioTracks, v, &PlayerEngine::audioTracksChanged); }
void PlayerEngine::setTextTracks(const QList<MediaTrack> &v) { publish(m_textTracks, v, &PlayerEngine::textTracksChanged); }
void PlayerEngine::setCurrentAudio(const std::optional<QString> &v) { publish(m_currentAudio, v, &PlayerEngine::currentAudioChanged); }
void PlayerEngine::setCurrentText(const std::optional<QString> &v) { publish(m_currentText, v, &PlayerEngine::currentTextChanged); }
void PlayerEngine::setAspect(VideoAspect v) { publish(m_aspect, v, &PlayerEngine::aspectChanged); }

QVariantList PlayerEngine::audioTrackList() const
{
    return toVariantList(m_audioTracks);
}

QVariantList PlayerEngine::textTrackList() const
{
    return toVariantList(m_textTracks);
}

QString PlayerEngine::aspectText() const
{
    return rawText(m_aspect);
}
