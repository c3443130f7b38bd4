#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of the account-expiry warning, chosen by the days left and looked up
// in the current language each time they are asked for.
class ExpiryWarnText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The badge, in upper case. QML passes Texts.tick as `tick` so that the
    // texts are looked up again when the language changes.
    Q_INVOKABLE [[nodiscard]] static QString badge(int days, int tick = 0);
    Q_INVOKABLE [[nodiscard]] static QString message(int days, int tick = 0);
    Q_INVOKABLE [[nodiscard]] static QString dateLine(const QString &dateLabel, int tick = 0);
};
