#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Rules of ZLVField: which fields mask their text and offer the reveal button.
class FieldRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The field kinds; only Pass changes the field (it masks like a secret field).
    enum Kind { Plain, Code, User, Pass };
    Q_ENUM(Kind)

    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static bool hasRevealButton(bool secret, int kind);
    Q_INVOKABLE [[nodiscard]] static bool masks(bool secret, int kind, bool revealed);
    // The reveal button's symbol and accessible name for a reveal state.
    Q_INVOKABLE [[nodiscard]] static QString revealSymbol(bool revealed);
    Q_INVOKABLE [[nodiscard]] static QString revealLabel(bool revealed);
};
