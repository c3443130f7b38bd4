#include "screendriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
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
    // Other tests' windows share the display and can hold the activation, and
    // only the active window's entry gets the keyboard: then the keys go to the
    // entry itself, as the window would have passed them on.
    QDeadlineTimer deadline(2000);
    while (!entry->hasActiveFocus() && !deadline.hasExpired()) {
        m_window->requestActivate();
        QTest::qWait(50);
        click(entry);
    }
    // Checked for every key: another window can take the activation mid-text.
    auto key = [&](int code, Qt::KeyboardModifiers modifiers, const QString &typed) {
        if (entry->hasActiveFocus()) {
            QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key(code), typed, modifiers);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, code, modifiers, typed);
        QCoreApplication::sendEvent(entry, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, typed);
        QCoreApplication::sendEvent(entry, &release);
    };
    key(Qt::Key_A, Qt::ControlModifier, QString());
    key(Qt::Key_Backspace, Qt::NoModifier, QString());
    for (const QChar c : text) {
        const bool plain = c.unicode() < 0x80 && c.isPrint();
        const int code = plain && c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                         : plain ? int(c.unicode()) : int(Qt::Key_unknown);
        key(code, Qt::NoModifier, QString(c));
    }
    return true;
}

bool ScreenDriver::press(Qt::Key key, const QString &typed) const
{
    // Other tests' windows share the display and can take the activation at
    // any time. The key is delivered at once, before this window can hear of
    // another activation.
    QDeadlineTimer deadline(20000);
    bool active = m_window->isActive();
    while (!active && !deadline.hasExpired()) {
        m_window->requestActivate();
        active = QTest::qWaitFor([this] { return m_window->isActive(); }, 1000);
    }
    if (active)
        QTest::sendKeyEvent(QTest::Click, m_window, key, typed, Qt::NoModifier);
    return active;
}

QString ScreenDriver::fieldText(const QQuickItem *field)
{
    return field ? field->property("text").toString() : QString();
}
