#pragma once

#include "models.h"
#include "playbackclock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PlayerEngine;

Q_DECLARE_METATYPE(PlayRequest)

// State and actions of the movie and episode player screen: one engine for the
// screen's whole life, started once, the HUD with its one pending hiding, the
// keys, and saving when the app stops being active. Main thread only.
class PlayerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What is played: a QVariant holding a PlayRequest (set once, at creation).
    Q_PROPERTY(QVariant request READ request WRITE setRequest NOTIFY requestChanged)
    // The screen's engine, made with the model.
    Q_PROPERTY(PlayerEngine *engine READ engine CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString meta READ meta NOTIFY requestChanged)
    // The HUD is wanted (it is drawn only while the engine shows video).
    Q_PROPERTY(bool hud READ hud NOTIFY hudChanged)
    // How the last change of `hud` is drawn: None, Toggle (0.2 s ease-in-out)
    // or Default (the automatic hiding), and for how long in ms (0: at once).
    // It changes before `hud`, so the view has its animation chosen when the
    // flag arrives.
    Q_PROPERTY(HudAnimation hudAnimation READ hudAnimation NOTIFY hudAnimationChanged)
    Q_PROPERTY(int hudAnimationMs READ hudAnimationMs NOTIFY hudAnimationChanged)
    Q_PROPERTY(bool hideScheduled READ hideScheduled NOTIFY hudChanged)
    Q_PROPERTY(bool didBegin READ didBegin NOTIFY didBeginChanged)

public:
    enum class HudAnimation { None, Toggle, Default };
    Q_ENUM(HudAnimation)

    static constexpr double kHudSeconds = 5.0;
    static constexpr double kSkipSeconds = 10.0;

    explicit PlayerScreenModel(QObject *parent = nullptr);
    ~PlayerScreenModel() override;

    [[nodiscard]] QVariant request() const { return QVariant::fromValue(m_request); }
    void setRequest(const QVariant &value);
    [[nodiscard]] const PlayRequest &playRequest() const { return m_request; }
    [[nodiscard]] PlayerEngine *engine() const { return m_engine; }
    [[nodiscard]] QString title() const { return m_request.title; }
    [[nodiscard]] QString meta() const { return m_request.meta; }
    [[nodiscard]] bool hud() const { return m_hud; }
    [[nodiscard]] HudAnimation hudAnimation() const { return m_hudAnimation; }
    [[nodiscard]] int hudAnimationMs() const;
    [[nodiscard]] bool hideScheduled() const { return m_hideTask.pending(); }
    [[nodiscard]] bool didBegin() const { return m_didBegin; }

    // Appearance: starts playback the first time only, and shows the HUD.
    Q_INVOKABLE void begin();
    // Disappearance: drops the pending hiding and stops the engine.
    Q_INVOKABLE void end();
    Q_INVOKABLE void showHUD();
    Q_INVOKABLE void toggleHUD();
    // The close button: asks the owner to close (closeRequested), then shows the HUD.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void togglePause();
    // Seeks by the given seconds from the current position, never below 0.
    Q_INVOKABLE void skip(double seconds);
    Q_INVOKABLE void cycleAspect();
    Q_INVOKABLE void selectAudio(const QString &id);
    Q_INVOKABLE void selectText(const QString &id);
    Q_INVOKABLE void retry();
    // A key press while the screen has the focus; true when it was handled
    // (space, left, right, Escape, which closes as the close button does, and
    // Tab, which keeps the keyboard on the player).
    Q_INVOKABLE bool pressKey(int key);
    // A change of the application's state (the first value is never reported).
    void persistOnBackground(Qt::ApplicationState state);

    // Whole minutes and seconds ("62:05"); "0:00" for negative or non-finite.
    Q_INVOKABLE [[nodiscard]] static QString formatClock(double seconds);

    // Tests: the clock of the HUD's hiding and the maker of the engine for models
    // made from now on (none: the system's clock, a real engine).
    using EngineFactory = std::function<PlayerEngine *(QObject *parent)>;
    static void setUpForTesting(PlaybackClock *clock, EngineFactory makeEngine);

signals:
    void requestChanged();
    void hudAnimationChanged();
    void hudChanged();
    void didBeginChanged();
    // The screen's owner closes it (the detail screens clear their request).
    void closeRequested();

private:
    void setHud(bool on, HudAnimation animation);

    PlayRequest m_request;
    PlayerEngine *m_engine = nullptr; // a child
    bool m_hud = false;
    HudAnimation m_hudAnimation = HudAnimation::None;
    bool m_didBegin = false;
    bool m_ended = false;
    PlaybackDelay m_hideTask;
};
