#include "screenprimer.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrimer, "zelvane.shell.primer")

namespace {
// The run's record: the screens made ahead or opened, by name, and the primers
// there are, so that each one of a name learns when its screen is settled.
QSet<QString> &settledScreens()
{
    static QSet<QString> names;
    return names;
}

QList<ScreenPrimer *> &primers()
{
    static QList<ScreenPrimer *> all;
    return all;
}
} // namespace

ScreenPrimer::ScreenPrimer(QObject *parent)
    : QObject(parent)
{
    primers().append(this);
    m_drawTimeout.setSingleShot(true);
    m_drawTimeout.setInterval(kDrawTimeoutMs);
    connect(&m_drawTimeout, &QTimer::timeout, this, [this] { finish(true); });
    m_settleCheck.setSingleShot(true);
    m_settleCheck.setInterval(kQuietMs);
    connect(&m_settleCheck, &QTimer::timeout, this, &ScreenPrimer::reveal);
}

ScreenPrimer::~ScreenPrimer()
{
    primers().removeOne(this);
    m_phase = Phase::done;
    // Stops an incubation under way and deletes what it had made; a made
    // instance still on its stage, or waiting for its deferred deletion, goes
    // now, while its engine is sure to exist. The run's record is left as it
    // was: a screen this primer did not finish may still be made by another.
    drop();
}

void ScreenPrimer::setComponent(QQmlComponent *component)
{
    if (m_component == component)
        return;
    m_component = component;
    emit componentChanged();
}

void ScreenPrimer::setScreen(const QString &screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    emit screenChanged();
    if (!screen.isEmpty() && settledScreens().contains(screen))
        settle();
}

void ScreenPrimer::setStage(QQuickItem *stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void ScreenPrimer::start(const QVariantMap &properties)
{
    if (m_phase != Phase::idle || !m_component)
        return;
    if (!m_screen.isEmpty() && settledScreens().contains(m_screen)) {
        settle();
        return;
    }
    m_phase = Phase::making;
    emit runningChanged();
    if (!m_component->isReady()) {
        qCWarning(lcPrimer) << "screen not made ahead:" << m_component->errors();
        finish(false);
        return;
    }
    m_incubator.setInitialProperties(properties);
    // In the component's own context, as the real screens are made. Without an
    // incubation controller (no window) the engine makes it at once.
    m_component->create(m_incubator, m_component->creationContext());
}

void ScreenPrimer::opened()
{
    stop();
    // Unnamed, only this primer has nothing left to make.
    if (m_screen.isEmpty())
        settle();
    else
        settleScreen(m_screen);
}

void ScreenPrimer::stop()
{
    if (!running())
        return;
    drop();
    m_phase = Phase::idle;
    emit runningChanged();
}

void ScreenPrimer::Incubator::setInitialState(QObject *object)
{
    // Noted as it is made: an incubator that fails keeps no object for anyone
    // to delete.
    m_owner.m_instance = object;
    QQmlIncubator::setInitialState(object);
}

void ScreenPrimer::Incubator::statusChanged(Status status)
{
    if (m_owner.m_phase != Phase::making)
        return;
    if (status == Ready)
        m_owner.instanceMade();
    else if (status == Error) {
        qCWarning(lcPrimer) << "screen not made ahead:" << errors();
        m_owner.finish(false);
    }
}

void ScreenPrimer::instanceMade()
{
    auto *item = qobject_cast<QQuickItem *>(m_instance);
    QQuickWindow *window = m_stage ? m_stage->window() : nullptr;
    if (!item || !window || !window->isExposed()) {
        finish(true);
        return;
    }
    m_phase = Phase::laying;
    // Drawn first and so covered by the stage's content; no input reaches it.
    // Transparent until revealed, and always cut to one pixel: its frames
    // still make every pipeline and glyph it needs, but cost next to nothing
    // to fill, so a frame the app asks for meanwhile does not wait long for
    // them. Inside, a frame of the stage's size to lay it out in.
    m_holder = new QQuickItem;
    m_holder->setEnabled(false);
    m_holder->setOpacity(0);
    m_holder->setClip(true);
    m_holder->setSize(QSizeF(1, 1));
    const QList<QQuickItem *> others = m_stage->childItems();
    qreal lowest = 0;
    for (const QQuickItem *other : others)
        lowest = std::min(lowest, other->z());
    m_holder->setZ(lowest - 1);
    auto *frame = new QQuickItem(m_holder);
    frame->setSize(m_stage->size());
    // Each step waits for the first frame synchronised after it began.
    m_synced = false;
    m_counting = true;
    m_syncConnection = connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
        if (m_counting)
            m_synced = true;
    }, Qt::QueuedConnection);
    m_swapConnection = connect(window, &QQuickWindow::frameSwapped, this, &ScreenPrimer::frameOut,
                               Qt::QueuedConnection);
    m_drawTimeout.start();
    m_laying.start();
    item->setParentItem(frame);
    m_holder->setParentItem(m_stage);
}

void ScreenPrimer::frameOut()
{
    if (!m_synced)
        return;
    if (m_phase == Phase::laying) {
        // The window still draws (its lists settling, its images coming): the
        // quiet is counted from this frame, unless it never comes.
        if (m_laying.elapsed() > kLayingMaxMs)
            reveal();
        else
            m_settleCheck.start();
    } else if (m_phase == Phase::drawing) {
        finish(true);
    }
}

void ScreenPrimer::reveal()
{
    if (m_phase != Phase::laying)
        return;
    // Rows its lists make a slice at a time would each ask for a frame, and
    // so wait for the render thread's first frame with the screen.
    const QQmlEngine *engine = qmlEngine(m_instance);
    const QQmlIncubationController *incubation = engine ? engine->incubationController() : nullptr;
    if (incubation && incubation->incubatingObjectCount() > 0 && m_laying.elapsed() <= kLayingMaxMs) {
        m_settleCheck.start();
        return;
    }
    m_settleCheck.stop();
    m_phase = Phase::drawing;
    // A frame synchronised before this point may still have its report
    // queued: reports count again only after those (queued events keep
    // their order).
    m_synced = false;
    m_counting = false;
    QMetaObject::invokeMethod(this, [this] { m_counting = true; }, Qt::QueuedConnection);
    m_holder->setOpacity(1);
}

void ScreenPrimer::stopWatching()
{
    disconnect(m_syncConnection);
    disconnect(m_swapConnection);
    m_drawTimeout.stop();
    m_settleCheck.stop();
}

void ScreenPrimer::drop()
{
    stopWatching();
    // An incubation under way stops and deletes what it had made; a made
    // instance goes at once.
    m_incubator.clear();
    delete m_instance;
    delete m_holder;
}

void ScreenPrimer::finish(bool made)
{
    // A frame reported after the end (queued before the disconnection) ends nothing.
    if (m_phase == Phase::done)
        return;
    stopWatching();
    // Deferred: the incubator may still be winding up.
    if (m_instance)
        m_instance->deleteLater();
    if (m_holder)
        m_holder->deleteLater();
    m_phase = Phase::done;
    m_made = made;
    emit runningChanged();
    emit doneChanged();
    // A screen that cannot be made is not tried again either.
    settleScreen(m_screen);
}

void ScreenPrimer::settle()
{
    if (m_phase != Phase::idle)
        return;
    m_phase = Phase::done;
    emit doneChanged();
}

void ScreenPrimer::settleScreen(const QString &screen)
{
    if (screen.isEmpty())
        return;
    settledScreens().insert(screen);
    // Guarded copies: a handler of doneChanged may delete primers.
    QList<QPointer<ScreenPrimer>> all;
    for (ScreenPrimer *primer : std::as_const(primers()))
        all.append(primer);
    for (const QPointer<ScreenPrimer> &primer : std::as_const(all)) {
        if (primer && primer->m_screen == screen)
            primer->settle();
    }
}
