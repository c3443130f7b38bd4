#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Facts about the application build that screens show.
class AppInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The version users see, as set once for the project ("1.0.0").
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QString version();
};
