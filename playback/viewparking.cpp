#include "viewparking.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// One per window: a child of the window's content item that draws nothing.
QQuickItem *parkingOf(QQuickWindow *window)
{
    QQuickItem *content = window->contentItem();
    if (!content || content->window() != window)
        return nullptr;
    static const char name[] = "zelvaneViewParking";
    for (QQuickItem *child : content->childItems()) {
        if (child->objectName() == QLatin1String(name))
            return child->window() == window ? child : nullptr;
    }
    auto *parking = new QQuickItem(content);
    parking->setObjectName(QLatin1String(name));
    parking->setVisible(false);
    parking->setEnabled(false);
    return parking;
}

} // namespace

namespace ViewParking {

void park(QQuickItem *view)
{
    if (!view)
        return;
    view->setVisible(false);
    QQuickWindow *window = view->window();
    QQuickItem *parking = window ? parkingOf(window) : nullptr;
    // Within one window the item keeps what it draws with.
    view->setParentItem(parking);
}

void enter(QQuickItem *view, QQuickWindow *window)
{
    if (!view || !window)
        return;
    view->setVisible(false);
    view->setParentItem(parkingOf(window));
}

} // namespace ViewParking
