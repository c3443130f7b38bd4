#pragma once

#include "serverprocess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A kit test server (tests/servers/serverkit.py) with its control interface:
// rules that choose faults per request and the log of the requests it received.
// Every call is bounded in time; a failed control call returns false.
class KitServer
{
public:
    // script: "xtream_server.py" or "config_server.py"; args: its command line.
    [[nodiscard]] bool start(const QString &script, const QStringList &args = {});
    // An Xtream server answering from `catalog`, kept as a file in `folder`.
    [[nodiscard]] bool startXtream(const QJsonObject &catalog, const QString &folder);
    void stop() { m_process.stop(); }

    [[nodiscard]] int port() const { return m_process.port(); }
    // "127.0.0.1:<port>", as a user would type it.
    [[nodiscard]] QString hostPort() const;
    [[nodiscard]] QString url(const QString &scheme = QStringLiteral("http")) const
    {
        return m_process.baseUrl(scheme);
    }

    // POST /_control with the given command (see serverkit.py).
    bool control(const QJsonObject &command);
    bool addRule(const QJsonObject &rule) { return control({{QStringLiteral("rules"), QJsonArray{rule}}}); }
    bool reset() { return control({{QStringLiteral("reset"), true}}); }
    bool set(const QJsonObject &settings) { return control({{QStringLiteral("set"), settings}}); }
    // Lets the requests held by rules with "hold": name go on.
    bool release(const QString &name) { return control({{QStringLiteral("release"), name}}); }
    // GET /_log: the requests received so far, oldest first.
    [[nodiscard]] QJsonArray requestLog();
    // "<scheme> <path>" of every logged request, for asserting the order of attempts.
    [[nodiscard]] QStringList attempts();
    [[nodiscard]] QString stderrText() { return m_process.log(); }

private:
    ServerProcess m_process;
};

// A self-signed certificate made with the openssl CLI for a kit server's --tls-dir.
// Returns the folder, or an empty text on failure.
[[nodiscard]] QString makeTlsDir(const QString &parent, const QString &subjectAltName = QStringLiteral("IP:127.0.0.1"));
