#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Outgoing contact links built from the provider's ResellerLinks texts; the service
// base addresses come from Endpoints.

// The WhatsApp chat link of a phone number written in any form; none without digits.
[[nodiscard]] std::optional<QUrl> whatsAppURL(const QString &text);

// The Telegram link of a handle ("@name" or "name"), a phone number or a full link.
[[nodiscard]] std::optional<QUrl> telegramURL(const QString &text);
