#pragma once

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Which addresses a remote image may load: http and https only; anything else
// shows the fallback picture without a request.
class RemoteImageSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The address to load, or an empty URL when the text is absent, empty, does
    // not parse, or is not an http/https address with a host.
    Q_INVOKABLE [[nodiscard]] static QUrl source(const QString &text);
};

// Network access for the QML engine's image loading: one manager per loader
// thread, sharing a size-bounded disk cache under the user's cache folder.
class RemoteImageNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit RemoteImageNetworkFactory(QString cacheDir);
    QNetworkAccessManager *create(QObject *parent) override;

private:
    QString m_cacheDir;
};
