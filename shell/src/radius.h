#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The corner radii of the interface, smallest to largest. Shapes whose corners
// follow their size (pills, circles) compute theirs.
class Radius : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tiny READ tiny CONSTANT)
    Q_PROPERTY(int small READ small CONSTANT)
    Q_PROPERTY(int medium READ medium CONSTANT)
    Q_PROPERTY(int large READ large CONSTANT)
    Q_PROPERTY(int xlarge READ xlarge CONSTANT)
    Q_PROPERTY(int xxlarge READ xxlarge CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int tiny() { return 2; }
    [[nodiscard]] static int small() { return 8; }
    [[nodiscard]] static int medium() { return 10; }
    [[nodiscard]] static int large() { return 12; }
    [[nodiscard]] static int xlarge() { return 16; }
    [[nodiscard]] static int xxlarge() { return 18; }
};
