// Feeds arbitrary bytes to both readers of the sports service: the TV-listings page
// and the events-of-the-day answer. Every input must end in a list (or, for events,
// a failure), never in a crash or a hang; on small pages the listings reader must
// find exactly what a plain reading finds: the charset, the section, the cards and
// the channel pattern each found by plain scans, the way the rules are written.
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

// Card cells and the tags that open and end cells and tables, one expression each.
const QRegularExpression &cardOpening()
{
    static const QRegularExpression pattern(QStringLiteral(R"(<td\s+class=['"]tv-event-card['"][^>]*>)"),
                                            kInsensitive);
    return pattern;
}
const QRegularExpression &cellOrTableTag()
{
    static const QRegularExpression pattern(QStringLiteral(R"(</td>|<table(?=[\s/>]|\z)|</table>)"), kInsensitive);
    return pattern;
}

// A card cell opened at `content`: where its markup stops, and whether that is the
// end of its own cell (the first "</td>" with every table opened behind `content`
// closed again) rather than the end of the table it lies in.
struct CellStop
{
    qsizetype at = -1;
    bool ended = false;
};
CellStop plainCellStop(const QString &text, qsizetype content)
{
    int open = 0;
    for (auto it = cellOrTableTag().globalMatch(text, content); it.hasNext();) {
        const auto tag = it.next();
        const QString name = tag.captured().toLower();
        if (name == QLatin1String("</td>") && open == 0)
            return {tag.capturedStart(), true};
        if (name == QLatin1String("</table>")) {
            if (open == 0)
                return {tag.capturedStart(), false};
            --open;
        } else if (name != QLatin1String("</td>")) {
            ++open;
        }
    }
    return {};
}

// One past the "</table>" that ends the section the text starts with: the first
// one that closes the table the text lies in, or the last open one of the tables
// opened outside card cells; the whole text without one.
qsizetype plainSectionEnd(const QString &text)
{
    QList<std::pair<qsizetype, CellStop>> cells;
    for (auto it = cardOpening().globalMatch(text); it.hasNext();) {
        const qsizetype content = it.next().capturedEnd();
        cells.append({content, plainCellStop(text, content)});
    }
    const auto inCard = [&](qsizetype at) {
        for (const auto &[content, stop] : std::as_const(cells)) {
            if (content <= at && (stop.at < 0 || at < stop.at))
                return true;
        }
        return false;
    };
    QList<bool> open; // per table opened behind the start: whether it lies in a card
    for (auto it = cellOrTableTag().globalMatch(text); it.hasNext();) {
        const auto tag = it.next();
        const QString name = tag.captured().toLower();
        if (name == QLatin1String("</td>"))
            continue;
        if (name != QLatin1String("</table>")) {
            open.append(inCard(tag.capturedStart()));
        } else if (open.isEmpty() || (!open.last() && open.count(false) == 1)) {
            return tag.capturedEnd();
        } else {
            open.removeLast();
        }
    }
    return text.size();
}

// The cards of a section: the first card cell that ends, then the first one that
// opens behind it and ends, and so on.
QStringList plainCards(const QString &section)
{
    QStringList cards;
    qsizetype from = 0;
    for (auto it = cardOpening().globalMatch(section); it.hasNext();) {
        const auto opening = it.next();
        if (opening.capturedStart() < from)
            continue;
        const CellStop stop = plainCellStop(section, opening.capturedEnd());
        if (!stop.ended)
            continue;
        cards.append(section.mid(opening.capturedEnd(), stop.at - opening.capturedEnd()));
        from = stop.at + 5;
    }
    return cards;
}

// The text markup shows: each comment or tag a space, a closed tag's alt and title
// values behind it, each followed by a space.
QString plainShownText(const QString &markup)
{
    // Comments, then other "<!" and "<?" declarations, then tags, whose quoted
    // attribute values may hold ">"; unclosed, each runs to the end.
    static const QRegularExpression markupPattern(QStringLiteral(
        R"(<!--[\s\S]*?(?:-->|\z)|<[!?][^>]*(?:>|\z))"
        R"(|(?<tag></?[A-Za-z](?:[^>"'=]|["']|=\s*(?:"[^"]*(?:"|\z)|'[^']*(?:'|\z)|(?=[^\s"'])|\z))*)(?:(?<close>>)|\z))"));
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([^\s"'<>=/]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'<>=]*)))re"));
    QString shown;
    qsizetype from = 0;
    for (auto it = markupPattern.globalMatch(markup); it.hasNext();) {
        const auto found = it.next();
        shown += markup.mid(from, found.capturedStart() - from) + u' ';
        from = found.capturedEnd();
        if (found.captured(u"tag").isEmpty() || found.captured(u"close").isEmpty())
            continue;
        for (auto at = attribute.globalMatch(found.captured(u"tag"), 1); at.hasNext();) {
            const auto pair = at.next();
            const QString name = pair.captured(1).toLower();
            if (name == QLatin1String("alt") || name == QLatin1String("title"))
                shown += pair.captured(2) + pair.captured(3) + pair.captured(4) + u' ';
        }
    }
    return shown + markup.mid(from);
}

// The listings of a page read with the whole channel pattern and the plain scans
// above (quadratic on hostile pages, so only run on small ones).
QList<SportMatch> plainListings(const QString &page, const QString &sport)
{
    // A channel link whose address may be followed by other attributes of its tag.
    static const QRegularExpression channelPattern(
        QStringLiteral(R"(/channel/\d+-[^'"]+['"])"
                       R"((?:\s+[^\s"'<>/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'<>=]+))?)*+\s*/?>([^<]+)</a>)"),
        kInsensitive);
    static const QRegularExpression bodyTag(QStringLiteral(R"(<body(?:[\s/>]|\z))"), kInsensitive);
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
    text = text.left(plainSectionEnd(text));
    QList<SportMatch> matches;
    for (const QString &card : plainCards(text)) {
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
        const QString shown = plainShownText(card);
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
