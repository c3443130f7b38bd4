#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Translated interface texts for QML: every user-visible word goes through here.
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static QString get(const QString &key);
};
