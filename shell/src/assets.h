#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The image assets drawn for the app ("Logo", "PortalBg", "PosterLive",
// "PosterMovies", "PosterSeries"), addressed by name.
class Assets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The resource address of a named asset; an unknown name gives an empty URL.
    Q_INVOKABLE [[nodiscard]] static QUrl url(const QString &name);
};
