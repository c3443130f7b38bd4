#pragma once

#include <QUrl>

#include <functional>

class QObject;

// Whether the TLS server of an https address presents a certificate that fails
// verification (untrusted, expired, made for another name). Only the TLS
// handshake is made: no request goes out, so an address holding credentials
// reveals nothing. A handshake that fails without a word about the certificate
// (a plain-http port, a refused connection) or takes longer than the bound
// counts as not refused. `done` runs once, on `context`'s thread, unless
// `context` is destroyed first.
void checkCertificate(const QUrl &url, QObject *context, std::function<void(bool refused)> done);
