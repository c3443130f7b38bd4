#include "screendriver.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *hit = findIn(child, name))
            return hit;
    }
    return nullptr;
}

} // namespace

QQuickItem *ScreenDriver::find(const QString &name, QQuickItem *under) const
{
    if (under)
        return findIn(under, name);
    // Popups live under the window's overlay, which is a child of the content item.
    return findIn(m_window->contentItem(), name);
}

QQuickItem *ScreenDriver::waitVisible(const QString &name, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QQuickItem *item = find(name);
        if (item && shown(item))
            return item;
        QTest::qWait(20);
    }
    return nullptr;
}

bool ScreenDriver::shown(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (!p->isVisible())
            return false;
    }
    return item != nullptr;
}

bool ScreenDriver::click(QQuickItem *item) const
{
    if (!item || !shown(item))
        return false;
    // Positioners place their items at the next polish: click where the item will be.
    if (!QQuickTest::qWaitForPolish(m_window, 5000))
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool ScreenDriver::replaceText(QQuickItem *field, const QString &text) const
{
    QQuickItem *entry = field ? find(QStringLiteral("entry"), field) : nullptr;
    if (!click(entry))
        return false;
    if (!entry->hasActiveFocus())
        return false;
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    for (const QChar c : text) {
        const char latin = c.toLatin1();
        if (c.unicode() < 0x80 && c.isPrint())
            QTest::keyClick(m_window, latin);
        else
            QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
}

QString ScreenDriver::fieldText(const QQuickItem *field)
{
    return field ? field->property("text").toString() : QString();
}
