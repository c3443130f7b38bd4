/*
 * Gives QML and C++ one fixed scale of seven distances, rising from 2 to 32. The getters are
 * static, so C++ can call them without an instance. The properties are CONSTANT, so bindings never
 * re-evaluate and the values must not change at run time.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The gaps, margins and paddings of the interface, smallest to largest.
class Spacing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tiny READ tiny CONSTANT)
    Q_PROPERTY(int xsmall READ xsmall CONSTANT)
    Q_PROPERTY(int small READ small CONSTANT)
    Q_PROPERTY(int medium READ medium CONSTANT)
    Q_PROPERTY(int large READ large CONSTANT)
    Q_PROPERTY(int xlarge READ xlarge CONSTANT)
    Q_PROPERTY(int xxlarge READ xxlarge CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int tiny() { return 2; }
    [[nodiscard]] static int xsmall() { return 4; }
    [[nodiscard]] static int small() { return 8; }
    [[nodiscard]] static int medium() { return 12; }
    [[nodiscard]] static int large() { return 16; }
    [[nodiscard]] static int xlarge() { return 24; }
    [[nodiscard]] static int xxlarge() { return 32; }
};
