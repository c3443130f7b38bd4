/*
 * Starts a Python test server through ServerProcess and talks to it over HTTP. Commands go to
 * /_control and the log comes from /_log, both through exchange(), which blocks its caller in a
 * local event loop for at most 10 s. makeTlsDir() stands apart and runs openssl to make a key and
 * a certificate.
 */
#include "kitserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

namespace {

// One bounded exchange with the server's control endpoints.
QByteArray exchange(const QString &base, const QString &path, const QByteArray *payload, bool *ok)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = payload ? manager.post(request, *payload) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer ends the same loop, so a server that does not answer leaves the reply unfinished
    // and *ok false.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (reply->isRunning())
        loop.exec();
    *ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    // After a time-out the request is still running; it is ended here, and the reply is deleted
    // while its manager still exists.
    reply->abort();
    delete reply;
    return body;
}

} // namespace

bool KitServer::start(const QString &script, const QStringList &args)
{
    return m_process.start(script, args);
}

bool KitServer::startXtream(const QJsonObject &catalog, const QString &folder)
{
    QFile out(QDir(folder).filePath(QStringLiteral("catalog.json")));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(catalog).toJson()) < 0)
        return false;
    // Closing flushes the buffered text, so the server finds the whole catalogue when it opens the
    // file.
    out.close();
    return start(QStringLiteral("xtream_server.py"), {QStringLiteral("--catalog"), out.fileName()});
}

QString KitServer::hostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

bool KitServer::control(const QJsonObject &command)
{
    bool ok = false;
    const QByteArray payload = QJsonDocument(command).toJson(QJsonDocument::Compact);
    exchange(url(), QStringLiteral("/_control"), &payload, &ok);
    return ok;
}

QJsonArray KitServer::requestLog()
{
    bool ok = false;
    const QByteArray body = exchange(url(), QStringLiteral("/_log"), nullptr, &ok);
    // A failed exchange gives an empty array, which a caller cannot tell from a log without
    // entries.
    return ok ? QJsonDocument::fromJson(body).array() : QJsonArray();
}

QStringList KitServer::attempts()
{
    QStringList out;
    for (const QJsonValue entry : requestLog())
        out.append(entry[QStringLiteral("scheme")].toString() + u' ' + entry[QStringLiteral("path")].toString());
    return out;
}

QString makeTlsDir(const QString &parent, const QString &subjectAltName)
{
    // The hash keeps certificates for different names under one parent in folders of their own.
    const QString dir = QDir(parent).filePath(QStringLiteral("tls-") + QString::number(qHash(subjectAltName)));
    QDir().mkpath(dir);
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dir + QStringLiteral("/key.pem"), QStringLiteral("-out"),
                   dir + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=zelvane-test"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + subjectAltName});
    // The wait also fails when openssl could not be started, so a machine without it gets the
    // empty text too.
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        return {};
    return dir;
}
