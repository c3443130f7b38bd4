#pragma once

#include <QJsonArray>
#include <QStringList>

// What the media test server (tests/servers/media_server.py) was asked for,
// from its /log; empty when it does not answer within 5 s.
[[nodiscard]] QJsonArray fetchRequestLog(const QString &baseUrl);
// The paths asked for, in order.
[[nodiscard]] QStringList requestedPaths(const QString &baseUrl);
