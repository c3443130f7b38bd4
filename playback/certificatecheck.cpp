/*
 * Makes one TLS handshake with the URL's host and passes on whether certificate errors came up,
 * whichever of success, socket error or timeout ends it.
 */
#include "certificatecheck.h"

#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace {

constexpr int kHandshakeBoundMs = 8000;

} // namespace

void checkCertificate(const QUrl &url, QObject *context, std::function<void(bool refused)> done)
{
    auto *socket = new QSslSocket(context);
    socket->setPeerVerifyName(url.host());
    struct State
    {
        bool refused = false;
        bool finished = false;
    };
    auto state = std::make_shared<State>();
    QPointer<QSslSocket> guard(socket);
    // Copied for each of its three triggers, hence the shared state.
    const auto finish = [state, guard, done = std::move(done)] {
        if (state->finished)
            return;
        state->finished = true;
        if (guard) {
            // Disconnected first so that abort() cannot signal back into this.
            guard->disconnect();
            guard->abort();
            guard->deleteLater();
        }
        done(state->refused);
    };
    // Only noted here: as nothing ignores the errors, the handshake then fails and errorOccurred
    // runs finish.
    QObject::connect(socket, &QSslSocket::sslErrors, socket, [state] { state->refused = true; });
    QObject::connect(socket, &QSslSocket::encrypted, socket, finish);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, finish);
    QTimer::singleShot(kHandshakeBoundMs, socket, finish);
    socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
}
