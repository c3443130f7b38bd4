/*
 * Keeps one embedded video item in step with a coordinator, a URL and options. A setter given a
 * new value stores it, signals the change and calls refresh(), which waits until QML has finished
 * the item and both coordinator and URL are set. refresh() then takes the coordinator's view in as
 * a child, and releaseResources() hands the children to ViewParking.
 */
#include "enginehostview.h"

#include "playerlayer.h"
#include "viewparking.h"

EngineHostView::EngineHostView(QQuickItem *parent)
    : QQuickItem(parent)
{
    setClip(true);
}

void EngineHostView::setCoordinator(PlayerCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    m_coordinator = coordinator;
    emit coordinatorChanged();
    refresh();
}

void EngineHostView::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    refresh();
}

void EngineHostView::setOptions(const EngineOptions &options)
{
    if (m_options == options)
        return;
    m_options = options;
    emit optionsChanged();
    refresh();
}

void EngineHostView::classBegin()
{
    QQuickItem::classBegin();
    // An item made from C++ doesn't pass here, so its flag stays true and its setters refresh at
    // once.
    m_complete = false;
}

void EngineHostView::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    refresh();
}

void EngineHostView::refresh()
{
    // Bindings arrive one by one while the item is being made: wait for all.
    if (!m_complete || !m_coordinator || m_url.isEmpty())
        return;
    PlayerLayer *layer = m_coordinator->playerLayer();
    if (!layer || layer->url() != m_url)
        m_coordinator->makePlayerView(m_url, m_options);
    attachPlayerView();
    emit updated();
}

void EngineHostView::attachPlayerView()
{
    QQuickItem *view = m_coordinator->makePlayerView(m_url, m_options);
    if (!view || view->parentItem() == this)
        return;
    // childItems() returns a copy, so children can leave during the loop; clearing the parent item
    // takes them out of the scene without deleting them.
    for (QQuickItem *child : childItems())
        child->setParentItem(nullptr);
    view->setParentItem(this);
    view->setPosition({0, 0});
    view->setSize(size());
    view->setVisible(true);
}

void EngineHostView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem *child : childItems())
        child->setSize(newGeometry.size());
}

void EngineHostView::releaseResources()
{
    // Called before the children leave the window with this item.
    const QList<QQuickItem *> views = childItems();
    for (QQuickItem *view : views)
        ViewParking::park(view);
    QQuickItem::releaseResources();
}
