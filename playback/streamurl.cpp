/*
 * Rebuilds a URL from its scheme, host and port alone, and does so for each match in a longer
 * text, copying what lies between matches unchanged.
 */
#include "streamurl.h"

#include <QRegularExpression>

QString redactedUrl(const QUrl &url)
{
    QString out = url.scheme() + QStringLiteral("://") + url.host();
    // port() is -1 when the URL names none, and then no colon is added.
    if (url.port() >= 0)
        out += QLatin1Char(':') + QString::number(url.port());
    return out + QStringLiteral("/…");
}

QString redactUrls(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s'"<>]+)"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += redactedUrl(QUrl(m.captured()));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}
