// Resume seeking and progress saving of PlayerEngine: a movie opened at a
// saved position is driven there until the player really reports it, and the
// position reached is saved every 2 s once no target is pending.
#include "playerengine.h"

#include "mediaplayer.h"
#include "playbacknumbers.h"
#include "playercoordinator.h"
#include "playerlayer.h"
#include "sessionstore.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

using PlaybackNumbers::usable;

namespace {

constexpr double kPendingFrom = 1.0;
constexpr double kArrivalMin = 2.0;
constexpr double kArrivalWindow = 15.0;
constexpr double kUnforcedSpacing = 0.6;
constexpr int kMaxCountedSeeks = 40;
constexpr std::array<double, 8> kSeekRetryDelays{0.3, 0.7, 1.2, 2.0, 3.5, 5.0, 8.0, 12.0};
constexpr double kEarlyPositionMax = 2.0;
constexpr double kEarlyPositionDistance = 20.0;
constexpr double kStartHideAbove = 0.15;
constexpr double kSaveInterval = 2.0;
constexpr double kTargetWinsBy = 5.0;
constexpr double kSmallestSaved = 1.0;

bool arrived(double time, double target)
{
    return std::isfinite(time) && time >= kArrivalMin && std::fabs(time - target) <= kArrivalWindow;
}

} // namespace

void PlayerEngine::handleProgress(double current, double total)
{
    if (stopped())
        return;
    current = usable(current);
    total = usable(total);
    const bool pending = m_pendingSeek >= kPendingFrom;
    if (current > 0) {
        setPosition(current);
        // An early position reported before the resume seek landed is no
        // proof of having played that far.
        const bool early = pending && std::fabs(current - m_pendingSeek) > kEarlyPositionDistance
            && current <= kEarlyPositionMax;
        if (!early)
            m_lastGoodTime = std::max(m_lastGoodTime, current);
        noteProgress(current);
    }
    if (total > 0)
        setDuration(total);

    if (!started()) {
        const PlayerLayer *l = layer();
        const PlayerState state = l ? l->state() : PlayerState::Initialized;
        if (current > 0 || state == PlayerState::BufferFinished || state == PlayerState::ReadyToPlay) {
            markStarted();
            setPlaying(!m_userPaused);
            if (current > kStartHideAbove && !m_engineBuffering) {
                setBuffering(false, false);
                leaveReconnecting();
            }
        }
    }

    applyPendingSeek(false);
    if (m_pendingSeek >= kPendingFrom)
        return; // nothing is saved until the resume has landed or been given up
    if (now() - m_lastPersistAt >= kSaveInterval) {
        m_lastPersistAt = now();
        persistProgress();
    }
}

void PlayerEngine::applyPendingSeek(bool force)
{
    if (stopped() || m_isLive || m_pendingSeek < kPendingFrom)
        return;
    PlayerLayer *l = layer();
    if (!l)
        return;
    const MediaPlayer *p = l->mediaPlayer();
    const double c = p ? usable(p->currentTime()) : std::nan("");
    if (arrived(c, m_pendingSeek)) {
        arriveAt(c);
        m_seekAttempts = 0;
        return;
    }
    if (!force && now() - m_lastSeekTry < kUnforcedSpacing)
        return;
    const PlayerState state = l->state();
    const bool counts = state == PlayerState::ReadyToPlay || state == PlayerState::BufferFinished;
    if (m_seekAttempts < kMaxCountedSeeks) {
        m_lastSeekTry = now();
        if (counts)
            ++m_seekAttempts;
        const double target = m_pendingSeek;
        QPointer<PlayerEngine> self(this);
        l->seek(target, !m_userPaused, [self, target](bool) {
            if (self)
                self->confirmSeek(target);
        });
        return;
    }
    // Given up: playback goes on where it is and saving resumes, but the
    // saved position is kept until playback passes it.
    m_abandonedTarget = std::max(m_abandonedTarget, m_pendingSeek);
    m_pendingSeek = 0;
    m_startAt = 0;
}

void PlayerEngine::startSeekTask()
{
    if (m_pendingSeek < kPendingFrom)
        return;
    runSeekStep(0);
}

void PlayerEngine::runSeekStep(int step)
{
    if (step >= int(kSeekRetryDelays.size()))
        return;
    m_seekTask.start(kSeekRetryDelays[step], [this, step] {
        if (stopped() || m_pendingSeek < kPendingFrom)
            return;
        applyPendingSeek(true);
        runSeekStep(step + 1);
    });
}

void PlayerEngine::confirmSeek(double target)
{
    // A completion that arrives after the target was reached, replaced by the
    // user's own seek or given up has nothing left to confirm.
    if (stopped() || m_pendingSeek < kPendingFrom)
        return;
    const MediaPlayer *p = mediaPlayer();
    const double c = p ? usable(p->currentTime()) : 0.0;
    if (arrived(c, target))
        arriveAt(c);
}

void PlayerEngine::arriveAt(double time)
{
    m_pendingSeek = 0;
    m_startAt = 0;
    setPosition(time);
    m_lastGoodTime = std::max(m_lastGoodTime, time);
    m_seekTask.cancel();
}

std::optional<std::pair<QString, QString>> PlayerEngine::splitProgressKey() const
{
    const qsizetype colon = m_progressKey.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QString kind = m_progressKey.left(colon);
    const QString id = m_progressKey.mid(colon + 1);
    if (kind.isEmpty() || id.isEmpty())
        return std::nullopt;
    return std::make_pair(kind, id);
}

void PlayerEngine::persistProgress()
{
    if (m_isLive || m_progressKey.isEmpty())
        return;
    const auto key = splitProgressKey();
    if (!key)
        return;

    double t = 0;
    const MediaPlayer *p = mediaPlayer();
    for (double v : {p ? usable(p->currentTime()) : 0.0, m_position, m_lastGoodTime}) {
        if (std::isfinite(v))
            t = std::max(t, v);
    }
    if (m_pendingSeek >= kPendingFrom && t < m_pendingSeek - kTargetWinsBy)
        t = m_pendingSeek;
    if (t < kSmallestSaved)
        return;
    m_lastGoodTime = std::max(m_lastGoodTime, t);

    // Once the item has played to its end, a later save (stop) must not bring
    // the entry back.
    if (reachedEnd() || isNearEnd(t)) {
        removeProgressEntry();
        return;
    }
    if (t < m_abandonedTarget)
        return;
    SessionStore::setProgress(key->first, key->second, t);
}

bool PlayerEngine::isNearEnd(double t) const
{
    const double d = m_duration;
    if (!std::isfinite(d) || d <= 90 || !std::isfinite(t))
        return false;
    // The closing credits: the last 3 % of the item, and never less than 20 s.
    const double margin = std::max(20.0, d * 0.03);
    return t >= d - margin;
}

void PlayerEngine::clearProgressAtEnd()
{
    removeProgressEntry();
}

void PlayerEngine::removeProgressEntry()
{
    const auto key = splitProgressKey();
    if (!key)
        return;
    auto map = SessionStore::loadProgressMap();
    map.remove(key->first + QLatin1Char(':') + key->second);
    SessionStore::saveProgressMap(map);
}
