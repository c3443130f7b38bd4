// Feeds arbitrary bytes to both readers of the sports service: the TV-listings page
// and the events-of-the-day answer. Every input must end in a list (or, for events,
// a failure), never in a crash or a hang; on small pages the listings reader must
// find exactly what the card and channel patterns find when applied the plain way.
#include "listingsreader.h"
#include "sportsdata.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(21, 0), Qt::UTC);
constexpr auto kInsensitive = QRegularExpression::CaseInsensitiveOption;

// The listings of a page read with the whole card and channel patterns, as one
// expression each (quadratic on hostile pages, so only run on small ones).
QList<SportMatch> plainListings(const QString &page, const QString &sport)
{
    static const QRegularExpression cardPattern(
        QStringLiteral(R"(<td\s+class=['"]tv-event-card['"][^>]*>([\s\S]*?)</td>)"), kInsensitive);
    static const QRegularExpression channelPattern(
        QStringLiteral(R"(/channel/\d+-[^'"]+['"]\s*/?>([^<]+)</a>)"), kInsensitive);
    static const QRegularExpression bodyTag(QStringLiteral(R"(<body(?:[\s/>]|\z))"), kInsensitive);
    static const QRegularExpression tableTag(QStringLiteral(R"(<table(?:[\s/>]|\z)|</table>)"), kInsensitive);
    // The heading counts in the body only: behind <body>, else behind </head>.
    qsizetype body = 0;
    if (const auto tag = bodyTag.match(page); tag.hasMatch())
        body = tag.capturedStart();
    else if (const qsizetype headEnd = page.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive); headEnd >= 0)
        body = headEnd + 7;
    QString text = page;
    if (const qsizetype heading = text.indexOf(QStringLiteral("Sports On TV today"), body, Qt::CaseInsensitive);
        heading >= 0)
        text = text.mid(heading);
    // The section ends with the table it lies in or opens first, not with one nested in it.
    int open = 0;
    for (auto it = tableTag.globalMatch(text); it.hasNext();) {
        const auto tag = it.next();
        if (tag.captured().startsWith(QStringLiteral("</"))) {
            if (open <= 1) {
                text = text.left(tag.capturedEnd());
                break;
            }
            --open;
        } else {
            ++open;
        }
    }
    QList<SportMatch> matches;
    for (auto it = cardPattern.globalMatch(text); it.hasNext();) {
        const QString card = it.next().captured(1);
        if (auto match = Sports::parseCard(card, sport, kNow)) {
            const auto channel = channelPattern.match(card);
            if (match->broadcaster != (channel.hasMatch() ? channel.captured(1).trimmed() : QString()))
                __builtin_trap();
            matches.append(*match);
        }
    }
    return matches;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    for (const QString sport : {QStringLiteral("Soccer"), QStringLiteral("tennis")}) {
        const QList<SportMatch> listed = Sports::readListings(bytes, sport, kNow);
        for (const SportMatch &match : listed) {
            if (match.home.isEmpty() || match.away.isEmpty() || match.sport != sport || !match.league.isEmpty())
                __builtin_trap();
        }
        if (size <= 4096) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString page = utf8.decode(bytes);
            if (!utf8.hasError() && plainListings(page, sport) != listed)
                __builtin_trap();
        }
    }

    const auto events = Sports::readEvents(bytes, QStringLiteral("Ice Hockey"), kNow);
    if (events.ok()) {
        for (const SportMatch &match : events.value()) {
            if ((match.home.isEmpty() && match.away.isEmpty()) || match.sport != QStringLiteral("Ice Hockey"))
                __builtin_trap();
        }
    }
    return 0;
}
