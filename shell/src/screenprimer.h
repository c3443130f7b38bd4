#pragma once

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
// window has drawn a frame with it. Main thread only.
class ScreenPrimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen to make.
    Q_PROPERTY(QQmlComponent *component READ component WRITE setComponent NOTIFY componentChanged)
    // Where the made screen is drawn once; without one (or with its window not
    // on screen) it is only made.
    Q_PROPERTY(QQuickItem *stage READ stage WRITE setStage NOTIFY stageChanged)
    // True from start() until the instance is gone.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // True once the instance was made, drawn and deleted, or could not be made.
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)

public:
    // A window that stops drawing does not keep the instance longer than this.
    static constexpr int kDrawTimeoutMs = 3000;

    explicit ScreenPrimer(QObject *parent = nullptr);
    // Gone before it finished: the incubation stops and what it made is deleted.
    ~ScreenPrimer() override;

    [[nodiscard]] QQmlComponent *component() const { return m_component; }
    void setComponent(QQmlComponent *component);
    [[nodiscard]] QQuickItem *stage() const { return m_stage; }
    void setStage(QQuickItem *stage);
    [[nodiscard]] bool running() const { return m_phase == Phase::making || m_phase == Phase::drawing; }
    [[nodiscard]] bool done() const { return m_phase == Phase::done; }

    // Starts making the instance with these initial properties; only the first
    // call with a component does anything.
    Q_INVOKABLE void start(const QVariantMap &properties = {});

signals:
    void componentChanged();
    void stageChanged();
    void runningChanged();
    void doneChanged();

private:
    enum class Phase { idle, making, drawing, done };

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

    void made();
    void finish();

    QPointer<QQmlComponent> m_component;
    QPointer<QQuickItem> m_stage;
    Incubator m_incubator{*this};
    QPointer<QObject> m_made;
    Phase m_phase = Phase::idle;
    bool m_synced = false;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_swapConnection;
    QTimer m_drawTimeout;
};
