#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// Account expiry as the provider sends it in XtreamSession::expDate: Unix seconds, or a
// "yyyy-mm-dd..." text meaning the end of that day in the local time zone. The zone,
// the clock and the locale are parameters so tests can pin them.

[[nodiscard]] std::optional<QDateTime> parseExpiryDate(const QString &text,
                                                       const QTimeZone &zone = QTimeZone::systemTimeZone());

// Calendar days from today to the expiry day in `zone`: 0 today, 1 tomorrow, negative
// once passed; none when the text holds no date.
[[nodiscard]] std::optional<qint64> daysUntilExpiry(const QString &text,
                                                    const QDateTime &now = QDateTime::currentDateTimeUtc(),
                                                    const QTimeZone &zone = QTimeZone::systemTimeZone());

// "dd/MM/yyyy", or an em dash when the text holds no date.
[[nodiscard]] QString expiryDateText(const QString &text, const QTimeZone &zone = QTimeZone::systemTimeZone(),
                                     const QLocale &locale = QLocale());
