#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Makes one throwaway instance of a screen's component before the screen is
// first opened, lets the window draw it once unseen, then deletes it. The first
// opening of a screen costs several times the later ones: its types are
// instantiated for the first time, the font fallbacks of its texts are looked up
// in fontconfig, and its first frame makes glyphs and shader pipelines that the
// window waits for. Paid here while the app stands idle, none of it is left for
// the click that opens the screen.
//
// The instance is incubated a slice at a time in the window's idle time, with no
// parent. Once made it goes, disabled, beneath the other children of `stage`,
// whose own content must cover it (the app's opaque background does), until the
// window has drawn a frame with it. It is shown there in two steps: first
// transparent, so the window lays it out (its lists make their rows, its texts
// meet their fonts) and what this starts ends (rows made a slice at a time,
// lists settling into place), and only once the window is quiet opaque, so
// that its first drawn frame, whose new pipelines the render thread compiles,
// comes while the main thread has no frame of its own to ask for and so
// waits for none. Either way it is cut to
// one pixel, which makes all the same pipelines and glyphs at next to no cost
// of filling. (A software GL driver builds a shader variant only when it first
// fills pixels with it, which this unseen frame never does: a draw state no
// other screen uses is still paid for by the first opening.)
//
// A named screen is made ahead at most once in a run, and not at all once it
// was opened: what its first making pays for stays paid, by a primer or by
// the opening itself. Main thread only.
class ScreenPrimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen to make.
    Q_PROPERTY(QQmlComponent *component READ component WRITE setComponent NOTIFY componentChanged)
    // The screen's name ("catalog", "live"): primers of one name share the
    // run's record of it. Unnamed, each primer makes its screen once.
    Q_PROPERTY(QString screen READ screen WRITE setScreen NOTIFY screenChanged)
    // Where the made screen is drawn once; without one (or with its window not
    // on screen) it is only made.
    Q_PROPERTY(QQuickItem *stage READ stage WRITE setStage NOTIFY stageChanged)
    // True from start() until the instance is gone.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // True once there is nothing left to make: the instance was made, drawn and
    // deleted, or could not be made, or its screen was made ahead by another
    // primer or opened in this run.
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)
    // True once this primer made its screen and the window drew it.
    Q_PROPERTY(bool made READ made NOTIFY doneChanged)

public:
    // A window that stops drawing does not keep the instance longer than this.
    static constexpr int kDrawTimeoutMs = 3000;
    // A laid-out instance is drawn once the window has drawn no frame for this
    // long and no making is under way, or at the latest this long after.
    static constexpr int kQuietMs = 50;
    static constexpr int kLayingMaxMs = 1500;

    explicit ScreenPrimer(QObject *parent = nullptr);
    // Gone before it finished: the incubation stops and what it made is deleted.
    ~ScreenPrimer() override;

    [[nodiscard]] QQmlComponent *component() const { return m_component; }
    void setComponent(QQmlComponent *component);
    [[nodiscard]] QString screen() const { return m_screen; }
    void setScreen(const QString &screen);
    [[nodiscard]] QQuickItem *stage() const { return m_stage; }
    void setStage(QQuickItem *stage);
    [[nodiscard]] bool running() const { return m_phase != Phase::idle && m_phase != Phase::done; }
    [[nodiscard]] bool done() const { return m_phase == Phase::done; }
    [[nodiscard]] bool made() const { return m_made; }

    // Starts making the instance with these initial properties, unless one is
    // under way or there is nothing left to make (done), or no component.
    Q_INVOKABLE void start(const QVariantMap &properties = {});
    // The screen itself was opened, which makes all this primer would: a
    // making under way stops, and no primer of its name makes it in this run.
    Q_INVOKABLE void opened();
    // Another screen was opened: a making under way stops, with nothing left,
    // so as not to take the main thread while the user acts; start() may
    // begin it again.
    Q_INVOKABLE void stop();

signals:
    void componentChanged();
    void screenChanged();
    void stageChanged();
    void runningChanged();
    void doneChanged();

private:
    // making: incubated; laying: on the stage, transparent; drawing: opaque
    // until a frame with it is out.
    enum class Phase { idle, making, laying, drawing, done };

    class Incubator : public QQmlIncubator
    {
    public:
        explicit Incubator(ScreenPrimer &owner) : QQmlIncubator(Asynchronous), m_owner(owner) { }

    protected:
        void setInitialState(QObject *object) override;
        void statusChanged(Status status) override;

    private:
        ScreenPrimer &m_owner;
    };

    void instanceMade();
    // A frame is out: the next step once it was synchronised with this one.
    void frameOut();
    // Laid out, the window quiet and no making under way: drawn from now on.
    void reveal();
    // No more frames, time-outs or quiet checks reach this primer.
    void stopWatching();
    void drop();
    void finish(bool made);
    // Ends an idle primer whose screen the run has settled.
    void settle();
    // Notes in the run's record that the named screen needs no making ahead.
    static void settleScreen(const QString &screen);

    QPointer<QQmlComponent> m_component;
    QString m_screen;
    QPointer<QQuickItem> m_stage;
    Incubator m_incubator{*this};
    QPointer<QObject> m_instance;
    // The stage's child that holds the instance, transparent until revealed.
    QPointer<QQuickItem> m_holder;
    Phase m_phase = Phase::idle;
    bool m_made = false;
    // A frame synchronised with the current step was reported.
    bool m_synced = false;
    // Sync reports count towards the current step.
    bool m_counting = true;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_swapConnection;
    QTimer m_drawTimeout;
    QTimer m_settleCheck;
    QElapsedTimer m_laying;
};
