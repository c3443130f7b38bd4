#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

// Drives real QML screens the way a user does: finds items by object name,
// clicks their centre, types into fields. Every wait is bounded.
class ScreenDriver
{
public:
    explicit ScreenDriver(QQuickWindow *window) : m_window(window) { }

    // The first item with that object name (depth first), visible or not.
    [[nodiscard]] QQuickItem *find(const QString &name, QQuickItem *under = nullptr) const;
    // Waits until an item of that name exists and is visible.
    [[nodiscard]] QQuickItem *waitVisible(const QString &name, int timeoutMs = 10000) const;

    // True when the item and all its ancestors are visible.
    [[nodiscard]] static bool shown(const QQuickItem *item);

    // A left click in the item's centre; false when it is not shown.
    bool click(QQuickItem *item) const;
    // Clicks into the entry of a ZLVField, selects what it holds and types the text.
    bool replaceText(QQuickItem *field, const QString &text) const;
    // Makes the window active, asking again while another window takes the
    // activation, and gives it a key press and release as typed (to its
    // focused item). False when the window never became active.
    bool press(Qt::Key key, const QString &typed = QString()) const;
    // The text of a ZLVField's entry.
    [[nodiscard]] static QString fieldText(const QQuickItem *field);

private:
    QQuickWindow *m_window;
};
