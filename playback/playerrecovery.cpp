// Recovery policy of PlayerEngine: stall watchdog, delayed buffering
// indicator, reconnects with back-off, error limit with URL rotation, and the
// reactions to the network path.
#include "playerengine.h"

#include "mediaplayer.h"
#include "playbacknumbers.h"
#include "playercoordinator.h"
#include "playerlayer.h"
#include "streamurls.h"

#include <algorithm>
#include <cmath>

using PlaybackNumbers::usable;

namespace {

constexpr double kWatchdogPeriod = 1.0;
constexpr double kWatchdogMovement = 0.25;
constexpr double kNoteMovement = 0.2;
constexpr double kForceIndicatorAfter = 1.6;
constexpr double kReconnectAfterVod = 12.0;
constexpr double kReconnectAfterLive = 8.0;
constexpr double kReconnectWithoutStart = 15.0;
constexpr double kIndicatorDelay = 0.45;

} // namespace

void PlayerEngine::startStallWatchdog()
{
    m_stallTask.start(kWatchdogPeriod, [this] { watchdogTick(); });
}

void PlayerEngine::watchdogTick()
{
    if (stopped())
        return;
    checkStall();
    if (!stopped())
        m_stallTask.start(kWatchdogPeriod, [this] { watchdogTick(); });
}

void PlayerEngine::checkStall()
{
    if (stopped() || m_userPaused || m_stopReason != StopReason::None || m_urls.isEmpty() || m_recovering
        || m_reconnectTask.pending())
        return;
    if (m_offline) {
        setBufferingFlag(true);
        return;
    }
    const double t = now();
    if (started()) {
        const MediaPlayer *p = mediaPlayer();
        const double c = p ? usable(p->currentTime()) : m_position;
        if (std::isfinite(c) && m_lastProgressPos >= 0 && std::fabs(c - m_lastProgressPos) >= kWatchdogMovement) {
            noteProgress(c);
            return;
        }
        const double stalled = t - m_lastProgressAt;
        if (stalled >= kForceIndicatorAfter) {
            m_engineBuffering = true;
            m_bufferShowTask.cancel();
            setBufferingFlag(true);
        }
        if (stalled >= (m_isLive ? kReconnectAfterLive : kReconnectAfterVod))
            scheduleReconnect();
        return;
    }
    if (t - m_playStartedAt >= kReconnectWithoutStart)
        scheduleReconnect();
}

void PlayerEngine::noteProgress(double x)
{
    x = usable(x);
    if (!std::isfinite(x))
        return;
    if (m_lastProgressPos < 0) {
        // The first position after an open or a reconnect is only where the
        // count starts: the engine reports its position at a steady pace even
        // while the picture stands still, and a stale report must not pass for
        // recovery (it would clear the reconnect state at once and keep the
        // back-off from ever growing).
        m_lastProgressPos = x;
        m_lastProgressAt = now();
        return;
    }
    if (std::fabs(x - m_lastProgressPos) < kNoteMovement)
        return;
    m_lastProgressPos = x;
    m_lastProgressAt = now();
    if (reconnecting())
        endRecovery();
    if (!m_engineBuffering && !m_offline)
        setBuffering(false, false);
}

void PlayerEngine::setBuffering(bool show, bool delayed)
{
    m_bufferShowTask.cancel();
    if (show && delayed && started()) {
        // A short rebuffer (under the delay) never flashes the indicator.
        m_bufferShowTask.start(kIndicatorDelay, [this] {
            if (stopped() || m_userPaused)
                return;
            if (m_engineBuffering || reconnecting() || m_offline)
                setBufferingFlag(true);
        });
        return;
    }
    if (show) {
        setBufferingFlag(true);
        return;
    }
    m_engineBuffering = false;
    setBufferingFlag(reconnecting() || m_offline);
}

void PlayerEngine::scheduleReconnect(ReconnectCause cause)
{
    if (stopped() || m_userPaused) {
        m_recovering = false;
        return;
    }
    m_recovering = true;
    ++m_reconnectGen;
    // Raised first, so the task being replaced ends without touching anything.
    m_reconnectTask.cancel();

    // Before the first start a stall keeps the overlay's loading text; an
    // engine error shows the reconnecting status with its attempt count, so
    // a stream that keeps failing does not read as a slow one.
    if (started())
        setPhase(Phase::Reconnecting);
    else
        setPhase(cause == ReconnectCause::Error ? Phase::Retrying : Phase::Opening);
    setBufferingFlag(true);
    m_engineBuffering = true;
    if (failed())
        setStopReason(StopReason::None);
    setReconnectAttempt(m_reconnectAttempt + 1);

    m_lastProgressAt = now();
    m_lastProgressPos = -1;

    if (m_offline) {
        // The return of the network schedules the reconnect.
        m_recovering = false;
        return;
    }
    const int exponent = std::min(std::max(m_reconnectAttempt - 1, 0), 3);
    const double delay = std::min(std::ldexp(1.0, exponent), 8.0);
    const quint64 generation = m_reconnectGen;
    m_reconnectTaskGen = generation;
    m_reconnectTask.start(delay, [this, generation] { runReconnect(generation); });
}

void PlayerEngine::runReconnect(quint64 generation)
{
    // Cancelled tasks never get here (see cancelReconnectTask()); a stale
    // generation is checked all the same.
    if (generation != m_reconnectGen)
        return;
    if (stopped() || m_userPaused || m_offline) {
        m_recovering = false;
        return;
    }
    if (!m_isLive)
        m_pendingSeek = std::max({m_pendingSeek, m_lastGoodTime, m_position});
    openCurrent(true);
    m_playStartedAt = m_lastProgressAt = now();
    m_recovering = false;
}

// Cancelling a reconnect task of the current generation wakes it at once: it
// clears itself and the recovering flag. One of an older generation (play,
// restart, stop and scheduleReconnect raise the generation before they
// cancel) ends without touching anything.
void PlayerEngine::cancelReconnectTask()
{
    if (m_reconnectTask.cancel() && m_reconnectTaskGen == m_reconnectGen)
        m_recovering = false;
}

void PlayerEngine::handleError()
{
    if (stopped() || m_userPaused || m_urls.isEmpty() || m_recovering)
        return;
    m_recovering = true;
    ++m_retries;
    if (!m_isLive) {
        const int limit = std::max(int(m_urls.size()) + 2, 4);
        if (m_retries > limit) {
            setStopReason(StopReason::Error);
            setBufferingFlag(false);
            leaveReconnecting();
            m_engineBuffering = false;
            m_recovering = false;
            return;
        }
        m_pendingSeek = std::max({m_pendingSeek, m_position, m_lastGoodTime});
    }
    // Looked at before the reconnect raises the attempt: with errors in a row
    // the URL changes on the 4th, 7th, ... error.
    if (m_reconnectAttempt > 0 && m_reconnectAttempt % 3 == 0 && m_urls.size() >= 2)
        m_index = (m_index + 1) % int(m_urls.size());
    scheduleReconnect(ReconnectCause::Error);
}

// The address just opened failed certificate verification: nothing of the
// stream is asked for in clear from its host from then on. The error's state
// report came first and may have moved on to a dropped plain twin already: the
// next kept address from there is the one the coming reconnect opens.
void PlayerEngine::dropClearTextURLs()
{
    const PlayerLayer *l = layer();
    const QString refusedHost = l ? l->url().host() : QString();
    const QStringList kept = XtreamAPI::withoutClearText(m_urls, refusedHost, m_clearTextHost);
    if (kept.size() == m_urls.size())
        return;
    int index = 0;
    for (int step = 0; step < m_urls.size(); ++step) {
        const int at = kept.indexOf(m_urls.at((m_index + step) % int(m_urls.size())));
        if (at >= 0) {
            index = at;
            break;
        }
    }
    m_urls = kept;
    m_index = index;
}

void PlayerEngine::startPathMonitor()
{
    cancelPathMonitor();
    m_pathReady = false;
    m_pathMonitor = m_pathMonitors();
    if (!m_pathMonitor)
        return;
    NetworkPathMonitor *monitor = m_pathMonitor.get();
    connect(monitor, &NetworkPathMonitor::pathUpdated, this, [this, monitor](bool satisfied) {
        if (m_pathMonitor.get() == monitor)
            handlePath(satisfied);
    });
    monitor->start();
}

void PlayerEngine::cancelPathMonitor()
{
    if (!m_pathMonitor)
        return;
    m_pathMonitor->cancel();
    disconnect(m_pathMonitor.get(), nullptr, this, nullptr);
    // Deleted later: the monitor may be the one emitting right now.
    m_pathMonitor.release()->deleteLater();
}

void PlayerEngine::handlePath(bool satisfied)
{
    if (stopped())
        return;
    if (!m_pathReady) {
        m_pathReady = true;
        setOffline(!satisfied);
        if (!satisfied)
            setBufferingFlag(true);
        return;
    }
    const bool wasOffline = m_offline;
    setOffline(!satisfied);
    if (!satisfied) {
        setBufferingFlag(true);
        cancelReconnectTask();
        return;
    }
    if (wasOffline && !m_userPaused && !m_urls.isEmpty()) {
        m_recovering = false;
        scheduleReconnect();
    }
}
