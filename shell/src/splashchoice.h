#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the splash shows for a branding: its logo address (or none, for the
// built-in logo) and its name.
class SplashChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The splash logo, else the logo, when that text reads as an address; an empty
    // URL means the built-in "Logo" asset.
    Q_INVOKABLE [[nodiscard]] static QUrl logoUrl(const QString &logo, const QString &splashLogo);
    // The provider name as stored, or the product name when it is empty.
    Q_INVOKABLE [[nodiscard]] static QString displayName(const QString &name);
};
