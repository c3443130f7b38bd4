#include "contactlinks.h"

#include "endpoints.h"

#include <QRegularExpression>

namespace {

// Every numeric character in order, in any script (fractions included); the rest goes.
QString numericCharacters(const QString &text)
{
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isNumber(c))
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

std::optional<QUrl> asLink(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QUrl> whatsAppURL(const QString &text)
{
    const QString number = numericCharacters(text);
    if (number.isEmpty())
        return std::nullopt;
    return asLink(Endpoints::whatsAppBase() + number);
}

std::optional<QUrl> telegramURL(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('@')))
        t.remove(0, 1);

    const QString lowered = t.toLower();
    if (lowered.startsWith(QLatin1String("http://")) || lowered.startsWith(QLatin1String("https://")))
        return asLink(t);

    // \s spelled out as ICU reads it: tab, line feed, form feed, return and separators.
    static const QRegularExpression phone(QStringLiteral("^[0-9+\\-\\t\\n\\f\\r\\p{Z}]+$"));
    if (phone.match(t).hasMatch())
        return asLink(Endpoints::telegramBase() + QLatin1Char('+') + numericCharacters(t));
    return asLink(Endpoints::telegramBase() + t);
}
