#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's colours (sRGB). Constants, readable from any thread.
class Colors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor bg READ bg CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    // Thin borders and dividers over the dark surfaces.
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    // Actions that delete or sign out.
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor link READ link CONSTANT)
    // Behind video and pictures, and the shadow of text laid over them.
    Q_PROPERTY(QColor backdrop READ backdrop CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QColor bg() { return QColor::fromRgbF(0.02f, 0.027f, 0.059f); }
    [[nodiscard]] static QColor card() { return QColor::fromRgbF(0.063f, 0.086f, 0.149f, 0.88f); }
    [[nodiscard]] static QColor surface() { return QColor::fromRgbF(0.086f, 0.118f, 0.188f); }
    [[nodiscard]] static QColor accent() { return QColor::fromRgbF(0.902f, 0.18f, 0.184f); }
    [[nodiscard]] static QColor gold() { return QColor::fromRgbF(1.0f, 0.69f, 0.125f); }
    [[nodiscard]] static QColor text() { return QColor(Qt::white); }
    [[nodiscard]] static QColor muted() { return QColor::fromRgbF(0.604f, 0.643f, 0.698f); }
    [[nodiscard]] static QColor green() { return QColor::fromRgbF(0.212f, 0.824f, 0.608f); }
    [[nodiscard]] static QColor orange() { return QColor::fromRgbF(0.965f, 0.616f, 0.247f); }
    [[nodiscard]] static QColor purple() { return QColor::fromRgbF(0.612f, 0.235f, 0.702f); }
    [[nodiscard]] static QColor hairline() { return veil(0.12); }
    [[nodiscard]] static QColor destructive() { return QColor(0xff, 0x45, 0x3a); }
    [[nodiscard]] static QColor link() { return QColor(0x5e, 0xa9, 0xff); }
    [[nodiscard]] static QColor backdrop() { return QColor(Qt::black); }

    // A scrim: black at the given opacity, laid over content to dim it.
    Q_INVOKABLE [[nodiscard]] static QColor scrim(qreal opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }
    // White at the given opacity: hover and selection fills, borders.
    Q_INVOKABLE [[nodiscard]] static QColor veil(qreal opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
};
