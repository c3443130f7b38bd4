#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// A rounded-rectangle hit shape for Item.containmentMask, so clicks in the cut-off
// corners of a rounded tile or outside a circular button do not count.
class ShapeMask : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width MEMBER m_width NOTIFY shapeChanged)
    Q_PROPERTY(qreal height MEMBER m_height NOTIFY shapeChanged)
    // Corner radius; half the shorter side (or more) makes a circle or capsule.
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY shapeChanged)

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] bool contains(const QPointF &point) const;

signals:
    void shapeChanged();

private:
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_radius = 0;
};
