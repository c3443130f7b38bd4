#pragma once

#include "apperror.h"

#include <QString>

#include <optional>

// Keeps addresses, hosts, ports and credential parameters out of what the user reads.

// True when the text (trimmed, lower-cased) looks like a URL, an IPv4 address, a port,
// a domain name or a request with credentials. A null text counts as empty.
[[nodiscard]] bool looksTechnical(const QString &text);

// The trimmed text when it is not empty and not technical, else the fallback untouched.
[[nodiscard]] QString userFacingText(const QString &text, const QString &fallback);

// The sanitised message of an AppError; any other failure (pass std::nullopt) gives
// the fallback.
[[nodiscard]] QString userFacingMessage(const std::optional<AppError> &failure, const QString &fallback);
