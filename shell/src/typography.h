#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one interface font and the pixel sizes of the named text styles. Sizes are
// fixed so the interface and its screenshots look the same on every machine.
class Typography : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    using QObject::QObject;

    // Registers the bundled font files; returns false when one is missing or unreadable.
    static bool loadAppFont();

    [[nodiscard]] static QString family();

    // Pixel size of a named style ("caption", "caption2", "footnote", "subheadline",
    // "body", "headline", "title3", "title2", "title", "largeTitle"); unknown names read as body.
    Q_INVOKABLE [[nodiscard]] static int size(const QString &style);
    // Whether the style is drawn bold by default (only "headline").
    Q_INVOKABLE [[nodiscard]] static bool isBold(const QString &style);
};
