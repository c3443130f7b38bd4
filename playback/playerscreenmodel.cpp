/*
 * Drives the player screen around one engine: it hands over the request, forwards the controls and
 * times how long the HUD stays up. The request must be set before begin(), which reads it once and
 * works a single time; end() stops the engine once, and the destructor calls it too. Most controls
 * act on the engine and then call showHUD(), so using them starts the hide countdown again.
 */
#include "playerscreenmodel.h"

#include "playbackmotion.h"
#include "playerengine.h"
#include "preferences.h"

#include <QGuiApplication>

#include <cmath>

namespace {
PlaybackClock *testClock = nullptr;
// Kept inside a function so that it is constructed on first use, whatever the order of static
// initialisation.
PlayerScreenModel::EngineFactory &testEngineFactory()
{
    static PlayerScreenModel::EngineFactory factory;
    return factory;
}
} // namespace

PlayerScreenModel::PlayerScreenModel(QObject *parent)
    : QObject(parent)
    , m_engine(testEngineFactory() ? testEngineFactory()(this) : new PlayerEngine(this))
    , m_hideTask(testClock ? testClock : &PlaybackClock::system())
{
    // Only changes arrive here, never the state the app already had.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // With an application object that is not a QGuiApplication the cast gives null, and no
        // save is tied to state changes.
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { persistOnBackground(state); });
    }
}

PlayerScreenModel::~PlayerScreenModel()
{
    // A screen torn down without its disappearance still stops and saves.
    end();
}

// Both are read in the constructor, so only models made afterwards use them. The clock is kept as
// a bare pointer and stays the caller's.
void PlayerScreenModel::setUpForTesting(PlaybackClock *clock, EngineFactory makeEngine)
{
    testClock = clock;
    testEngineFactory() = std::move(makeEngine);
}

void PlayerScreenModel::setRequest(const QVariant &value)
{
    // A value of another type leaves the earlier request in place and emits nothing.
    if (!value.canConvert<PlayRequest>())
        return;
    m_request = value.value<PlayRequest>();
    emit requestChanged();
}

void PlayerScreenModel::begin()
{
    if (m_didBegin)
        return;
    m_didBegin = true;
    emit didBeginChanged();
    m_engine->play(m_request.urls, m_request.progressKey, m_request.isLive, m_request.startAt,
                   m_request.clearTextHost);
    showHUD();
}

void PlayerScreenModel::end()
{
    // Cancelled even if playback never began, so no countdown outlives the screen; the HUD flag
    // itself keeps its value.
    if (m_hideTask.cancel())
        emit hudChanged();
    // An end() before begin() does not set m_ended, so a later begin() can still be matched by a
    // stop.
    if (m_ended || !m_didBegin)
        return;
    m_ended = true;
    m_engine->stop();
}

int PlayerScreenModel::hudAnimationMs() const
{
    switch (m_hudAnimation) {
    case HudAnimation::Toggle:
        return PlaybackMotion::playerToggle;
    case HudAnimation::Default:
        return PlaybackMotion::platformDefault;
    case HudAnimation::None:
        break;
    }
    return PlaybackMotion::none;
}

// The animation first, then the flag (see hudAnimation).
void PlayerScreenModel::setHud(bool on, HudAnimation animation)
{
    if (animation != m_hudAnimation) {
        m_hudAnimation = animation;
        emit hudAnimationChanged();
    }
    m_hud = on;
    emit hudChanged();
}

void PlayerScreenModel::showHUD()
{
    setHud(true, HudAnimation::None);
    m_hideTask.start(kHudSeconds, [this] { setHud(false, HudAnimation::Default); });
    // setHud() signalled before the countdown was started; this signal goes out with it pending.
    emit hudChanged();
}

void PlayerScreenModel::toggleHUD()
{
    setHud(!m_hud, HudAnimation::Toggle);
    // m_hud already holds the new value here. Hiding drops the countdown, which would otherwise
    // hide the HUD a second time with the default animation.
    if (m_hud) {
        m_hideTask.start(kHudSeconds, [this] { setHud(false, HudAnimation::Default); });
    } else {
        m_hideTask.cancel();
    }
    emit hudChanged();
}

void PlayerScreenModel::close()
{
    // Only asks for the closing; the engine is stopped in end().
    emit closeRequested();
    showHUD();
}

void PlayerScreenModel::toggleMute()
{
    PlayerEngine *e = m_engine;
    e->setMuted(!e->muted());
    e->applyMute();
    showHUD();
}

void PlayerScreenModel::togglePause()
{
    m_engine->togglePause();
    showHUD();
}

void PlayerScreenModel::skip(double seconds)
{
    PlayerEngine *e = m_engine;
    // Clamped at the start only: at 4 s, a skip of -10 seeks to 0, not -6.
    e->seek(std::max(e->position() + seconds, 0.0));
    showHUD();
}

void PlayerScreenModel::cycleAspect()
{
    m_engine->cycleAspect();
    showHUD();
}

void PlayerScreenModel::selectAudio(const QString &id)
{
    m_engine->selectAudio(id);
    showHUD();
}

void PlayerScreenModel::selectText(const QString &id)
{
    m_engine->selectText(id);
    showHUD();
}

void PlayerScreenModel::retry()
{
    m_engine->restart();
}

bool PlayerScreenModel::pressKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
        togglePause();
        return true;
    case Qt::Key_Left:
        skip(-kSkipSeconds);
        return true;
    case Qt::Key_Right:
        skip(kSkipSeconds);
        return true;
    case Qt::Key_Escape:
        // A desktop leaves a full-window player with Escape: the close button's way.
        close();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Nothing on the player takes the focus: passed on, the keys would move
        // it to the controls of the screen the player lies over, out of sight.
        showHUD();
        return true;
    default:
        return false;
    }
}

void PlayerScreenModel::persistOnBackground(Qt::ApplicationState state)
{
    // Inactive counts as well as hidden or suspended, so losing the focus is enough to save.
    if (state == Qt::ApplicationActive)
        return;
    m_engine->persistProgress();
    Preferences::sync();
}

QString PlayerScreenModel::formatClock(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return QStringLiteral("0:00");
    // Beyond what any media lasts; keeps the whole-number conversion defined.
    const auto n = qint64(std::min(std::floor(seconds), 9.0e15));
    // Minutes do not roll over into hours: 3725.9 is floored to 3725 and gives 62:05.
    return QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}
