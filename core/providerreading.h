#pragma once

#include "failure.h"
#include "models.h"

#include <QByteArray>
#include <QString>

// Reading of the configuration service's answers: pure, for worker threads (and
// the fuzz target). `serverName` names servers that come without a name (the
// translation of "server" at the time of the lookup).

// A whole answer: invalidReseller when "success" is not "1", serverNoJSON when it
// is no object, the parser's failure when it is no JSON.
[[nodiscard]] Outcome<ResellerBranding> readBrandingAnswer(const QByteArray &bytes, const QString &code,
                                                           const QString &serverName);
// The fields of an answer object, without the "success" check; never fails (the
// empty branding when the text is no JSON object).
[[nodiscard]] ResellerBranding parseBranding(const QByteArray &json, const QString &code, const QString &serverName);
