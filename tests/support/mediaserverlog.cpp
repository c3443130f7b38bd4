/*
 * Fetches the media server's /log as JSON, blocking in a local event loop for at most 5 s, and can
 * reduce it to the paths.
 */
#include "mediaserverlog.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

QJsonArray fetchRequestLog(const QString &baseUrl)
{
    QNetworkAccessManager net;
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(baseUrl + QStringLiteral("/log"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // Errors are not looked at: a body that does not parse as a JSON array gives an empty one.
    const QJsonArray log = QJsonDocument::fromJson(reply->readAll()).array();
    reply->deleteLater();
    return log;
}

QStringList requestedPaths(const QString &baseUrl)
{
    QStringList paths;
    for (const QJsonValue &entry : fetchRequestLog(baseUrl))
        paths << entry[QStringLiteral("path")].toString();
    return paths;
}
