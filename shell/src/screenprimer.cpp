#include "screenprimer.h"

#include <QLoggingCategory>
#include <QQuickWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrimer, "zelvane.shell.primer")

ScreenPrimer::ScreenPrimer(QObject *parent)
    : QObject(parent)
{
    m_drawTimeout.setSingleShot(true);
    m_drawTimeout.setInterval(kDrawTimeoutMs);
    connect(&m_drawTimeout, &QTimer::timeout, this, &ScreenPrimer::finish);
}

ScreenPrimer::~ScreenPrimer()
{
    m_phase = Phase::done;
    // Stops an incubation under way and deletes what it had made; a made
    // instance still on its stage, or waiting for its deferred deletion, goes
    // now, while its engine is sure to exist.
    m_incubator.clear();
    delete m_made;
}

void ScreenPrimer::setComponent(QQmlComponent *component)
{
    if (m_component == component)
        return;
    m_component = component;
    emit componentChanged();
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
    m_phase = Phase::making;
    emit runningChanged();
    if (!m_component->isReady()) {
        qCWarning(lcPrimer) << "screen not made ahead:" << m_component->errors();
        finish();
        return;
    }
    m_incubator.setInitialProperties(properties);
    // In the component's own context, as the real screens are made. Without an
    // incubation controller (no window) the engine makes it at once.
    m_component->create(m_incubator, m_component->creationContext());
}

void ScreenPrimer::Incubator::setInitialState(QObject *object)
{
    // Noted as it is made: an incubator that fails keeps no object for anyone
    // to delete.
    m_owner.m_made = object;
    QQmlIncubator::setInitialState(object);
}

void ScreenPrimer::Incubator::statusChanged(Status status)
{
    if (m_owner.m_phase != Phase::making)
        return;
    if (status == Ready)
        m_owner.made();
    else if (status == Error) {
        qCWarning(lcPrimer) << "screen not made ahead:" << errors();
        m_owner.finish();
    }
}

void ScreenPrimer::made()
{
    auto *item = qobject_cast<QQuickItem *>(m_made);
    QQuickWindow *window = m_stage ? m_stage->window() : nullptr;
    if (!item || !window || !window->isExposed()) {
        finish();
        return;
    }
    m_phase = Phase::drawing;
    // Drawn first and so covered by the stage's content; no input reaches it.
    item->setEnabled(false);
    const QList<QQuickItem *> others = m_stage->childItems();
    qreal lowest = 0;
    for (const QQuickItem *other : others)
        lowest = std::min(lowest, other->z());
    item->setZ(lowest - 1);
    // The frame to wait for is the first one synchronised after this point.
    m_synced = false;
    m_syncConnection = connect(window, &QQuickWindow::afterSynchronizing, this, [this] { m_synced = true; },
                               Qt::QueuedConnection);
    m_swapConnection = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_synced)
            finish();
    }, Qt::QueuedConnection);
    m_drawTimeout.start();
    item->setParentItem(m_stage);
}

void ScreenPrimer::finish()
{
    // A frame reported after the end (queued before the disconnection) ends nothing.
    if (m_phase == Phase::done)
        return;
    disconnect(m_syncConnection);
    disconnect(m_swapConnection);
    m_drawTimeout.stop();
    // Deferred: the incubator may still be winding up.
    if (m_made)
        m_made->deleteLater();
    m_phase = Phase::done;
    emit runningChanged();
    emit doneChanged();
}
