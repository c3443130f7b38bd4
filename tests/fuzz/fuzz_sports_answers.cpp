// Feeds arbitrary bytes to both readers of the sports service: the TV-listings page
// and the events-of-the-day answer. Every input must end in a list (or, for events,
// a failure), never in a crash or a hang; on small pages the listings reader must
// find exactly what a plain reading finds: the charset, the section, the card and
// channel patterns each found by one expression, the way the rules are written.
#include "listingsreader.h"
#include "sportsdata.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(21, 0), Qt::UTC);
constexpr auto kInsensitive = QRegularExpression::CaseInsensitiveOption;

// The listings of a page read with the whole card and channel patterns, as one
// expression each (quadratic on hostile pages, so only run on small ones).
QList<SportMatch> plainListings(const QString &page, const QString &sport)
{
    static const QRegularExpression cardPattern(
        QStringLiteral(R"(<td\s+class=['"]tv-event-card['"][^>]*>([\s\S]*?)</td>)"), kInsensitive);
    // A channel link whose address may be followed by other attributes of its tag.
    static const QRegularExpression channelPattern(
        QStringLiteral(R"(/channel/\d+-[^'"]+['"])"
                       R"((?:\s+[^\s"'<>/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'<>=]+))?)*+\s*/?>([^<]+)</a>)"),
        kInsensitive);
    // Comments, then other "<!" and "<?" declarations, then tags, whose quoted
    // attribute values may hold ">"; unclosed, each runs to the end.
    static const QRegularExpression markup(QStringLiteral(
        R"(<!--[\s\S]*?(?:-->|\z)|<[!?][^>]*(?:>|\z))"
        R"(|</?[A-Za-z](?:[^>"'=]|["']|=\s*(?:"[^"]*(?:"|\z)|'[^']*(?:'|\z)|(?=[^\s"'])|\z))*(?:>|\z))"));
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
        // The card as read for the one sport it is kept for, if any; then that sport
        // guessed again from the plain channel and the plainly stripped markup.
        std::optional<SportMatch> read;
        for (const char *id : {"Soccer", "Basketball", "Tennis", "Ice Hockey", "Motorsport", "Fighting"}) {
            if ((read = Sports::parseCard(card, QString::fromLatin1(id), kNow)))
                break;
        }
        if (!read)
            continue;
        const auto channel = channelPattern.match(card);
        if (read->broadcaster != (channel.hasMatch() ? channel.captured(1).trimmed() : QString()))
            __builtin_trap();
        const QString shown = QString(card).replace(markup, QStringLiteral(" "));
        const QString guessed = Sports::guessSport(read->home + u' ' + read->away + u' ' + read->broadcaster + u' ' + shown);
        if (guessed != read->sport)
            __builtin_trap();
        if (guessed.compare(sport, Qt::CaseInsensitive) == 0) {
            read->sport = sport;
            matches.append(*read);
        }
    }
    return matches;
}

// The page decoded the plain way: the charset of the header, else of the first
// <meta> before the body, found by one pattern each.
std::optional<QString> plainDecoded(const QByteArray &bytes, const QByteArray &contentType)
{
    static const QRegularExpression headerCharset(
        QStringLiteral(R"(;[\s\S]*?charset\s*=\s*["']?([^\s"';/>]+))"), kInsensitive);
    static const QRegularExpression bodyTag(QStringLiteral(R"(<body(?:[\s/>]|\z))"), kInsensitive);
    static const QRegularExpression metaCharset(
        QStringLiteral(R"(<meta(?=[\s/>]|\z)[^>]*?charset\s*=\s*["']?([^\s"';/>]+)(?=[^>]*>))"), kInsensitive);
    QString name = headerCharset.match(QString::fromLatin1(contentType)).captured(1);
    const bool fromMeta = name.isEmpty();
    if (fromMeta) {
        QString head = QString::fromLatin1(bytes);
        if (const auto body = bodyTag.match(head); body.hasMatch())
            head.truncate(body.capturedStart());
        name = metaCharset.match(head).captured(1);
    }
    constexpr auto kFlags = QStringDecoder::Flag::Stateless;
    QStringDecoder decoder(name.isEmpty() ? "UTF-8" : name.toLatin1().constData(), kFlags);
    const QString resolved = QString::fromLatin1(decoder.isValid() ? decoder.name() : "");
    if (!decoder.isValid() || (fromMeta && (resolved.startsWith("UTF-16") || resolved.startsWith("UTF-32"))))
        decoder = QStringDecoder(QStringDecoder::Utf8, kFlags);
    else if (resolved == QStringLiteral("ISO-8859-1") || resolved == QStringLiteral("US-ASCII"))
        decoder = QStringDecoder("windows-1252", kFlags);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    for (const QByteArray contentType : {QByteArray(), QByteArrayLiteral("text/html; charset=ISO-8859-1")}) {
        for (const QString sport : {QStringLiteral("Soccer"), QStringLiteral("tennis")}) {
            const QList<SportMatch> listed = Sports::readListings(bytes, sport, kNow, contentType);
            for (const SportMatch &match : listed) {
                if (match.home.isEmpty() || match.away.isEmpty() || match.sport != sport || !match.league.isEmpty())
                    __builtin_trap();
            }
            if (size <= 4096) {
                const std::optional<QString> page = plainDecoded(bytes, contentType);
                if ((page ? plainListings(*page, sport) : QList<SportMatch>{}) != listed)
                    __builtin_trap();
            }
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
