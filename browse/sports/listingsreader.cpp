#include "listingsreader.h"

#include "listingsmarkup.h"
#include "sportsdata.h"
#include "wholenumber.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>

namespace {

// The page's patterns. QRegularExpression objects are built per thread: the
// reader runs on pool threads and shares nothing between calls.
struct Patterns
{
    static constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption;
    // The opening tag of a card cell; the cell's content runs to its own "</td>".
    const QRegularExpression cardOpening{QStringLiteral(R"(<td\s+class=['"]tv-event-card['"][^>]*>)"), kOptions};
    const QRegularExpression eventLink{QStringLiteral(R"(/event/\d+-([^/'"]+))"), kOptions};
    const QRegularExpression clock{QStringLiteral(R"((\d{1,2}:\d{2})\s*(?:UTC|CET|CEST|GMT)?)"), kOptions};
    // A channel link up to its address's closing quote; the rest is read by LinkTails.
    const QRegularExpression channelHead{QStringLiteral(R"(/channel/\d+-[^'"]+['"])"), kOptions};
    const QRegularExpression tag{QStringLiteral("<[^>]+>"), kOptions};
    const QRegularExpression spaces{QStringLiteral(R"(\s+)"), kOptions};
};

const Patterns &patterns()
{
    thread_local const Patterns instance;
    return instance;
}

struct SportGuess
{
    std::initializer_list<const char *> keywords;
    const char *sport;
};

// Tried in this order; the first list with a keyword anywhere in the text wins.
const std::array<SportGuess, 5> kSportGuesses{{
    {{"nba", "euroleague", "acb", "basketball", "baloncesto", "basket"}, "Basketball"},
    {{"atp", "wta", "tennis", "tenis", "roland garros", "wimbledon"}, "Tennis"},
    {{"nhl", "hockey", "khl"}, "Ice Hockey"},
    {{"formula 1", "f1", "motogp", "nascar", "rally", "motorsport"}, "Motorsport"},
    {{"ufc", "mma", "boxing", "boxeo", "wwe", "fight"}, "Fighting"},
}};

// Each match() call on its own checks the whole subject for valid UTF-16 first:
// called once per card or per link on one page, that alone is quadratic. The text
// is checked once instead (validText()) and the calls skip their own check.
constexpr auto kValidated = QRegularExpression::DontCheckSubjectStringMatchOption;

// The text itself when it is valid UTF-16, else a copy with each lone surrogate
// replaced by U+FFFD.
QStringView validText(QStringView text, QString &storage)
{
    if (text.isValidUtf16())
        return text;
    storage.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            storage.append(c);
            storage.append(text.at(++i));
        } else {
            storage.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
    }
    return storage;
}

std::optional<SportMatch> readCard(QStringView card, const QString &sport, const QDateTime &now);
QString readChannelName(QStringView card);

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

namespace Sports {

QList<SportMatch> parseListings(QStringView page, const QString &sport, const QDateTime &now)
{
    QString storage;
    QStringView text = validText(page, storage);
    // The heading is looked for in the body only: a page's <title> often repeats it.
    if (const qsizetype heading = text.indexOf(u"Sports On TV today", bodyStart(text), Qt::CaseInsensitive);
        heading >= 0)
        text = text.mid(heading);

    // Each opening is searched from behind the last one; only the part up to the
    // last ">" can hold one, so a run of openings without a ">" is not rescanned
    // from each of them.
    const Patterns &p = patterns();
    const QStringView openingsText = text.left(text.lastIndexOf(u'>') + 1);
    const auto nextOpening = [&](qsizetype from) -> std::optional<CardOpening> {
        if (from >= openingsText.size())
            return std::nullopt;
        const QRegularExpressionMatch opening =
            p.cardOpening.match(openingsText, from, QRegularExpression::NormalMatch, kValidated);
        if (!opening.hasMatch())
            return std::nullopt;
        return CardOpening{opening.capturedStart(), opening.capturedEnd()};
    };
    QList<SportMatch> matches;
    for (const CardSpan &card : sectionCards(text, nextOpening)) {
        if (auto match = readCard(text.mid(card.start, card.end - card.start), sport, now))
            matches.append(std::move(*match));
    }
    return matches;
}

std::optional<SportMatch> parseCard(QStringView card, const QString &sport, const QDateTime &now)
{
    QString storage;
    return readCard(validText(card, storage), sport, now);
}

QString channelName(QStringView card)
{
    QString storage;
    return readChannelName(validText(card, storage));
}

} // namespace Sports

namespace {

std::optional<SportMatch> readCard(QStringView card, const QString &sport, const QDateTime &now)
{
    using namespace Sports;
    const Patterns &p = patterns();
    const QRegularExpressionMatch link = p.eventLink.match(card, 0, QRegularExpression::NormalMatch, kValidated);
    if (!link.hasMatch())
        return std::nullopt;
    const QString found = link.captured(1);
    const QString slug = percentDecoded(found).value_or(found);

    const qsizetype versus = slug.indexOf(u"-vs-", 0, Qt::CaseInsensitive);
    if (versus < 0)
        return std::nullopt;
    SportMatch match;
    match.home = stripTags(slug.left(versus).replace(QLatin1Char('-'), QLatin1Char(' ')));
    match.away = stripTags(slug.mid(versus + 4).replace(QLatin1Char('-'), QLatin1Char(' ')));
    if (match.home.isEmpty() || match.away.isEmpty())
        return std::nullopt;

    const QRegularExpressionMatch clock = p.clock.match(card, 0, QRegularExpression::NormalMatch, kValidated);
    match.time = utcClockToLocal(clock.hasMatch() ? clock.captured(1) : QStringLiteral("00:00"), now);
    match.broadcaster = readChannelName(card);

    // Only what the card shows tells its sport, an icon's alt or title text
    // included: colours, class names and image names in its markup are full of
    // keywords such as "f1".
    QString guessText = match.home + QLatin1Char(' ') + match.away + QLatin1Char(' ') + match.broadcaster
        + QLatin1Char(' ');
    guessText.append(visibleText(card));
    const QString guessed = guessSport(guessText);
    if (guessed.compare(sport, Qt::CaseInsensitive) != 0)
        return std::nullopt;

    match.id = slug;
    match.sport = sport;
    match.live = isLiveNow(match.time, now);
    return match;
}

QString readChannelName(QStringView card)
{
    // Every start of a link head between two quotes reaches the same quote and so
    // the same tail: the tail is read once per quote, in page order.
    const Patterns &p = patterns();
    const qsizetype lastQuote = qMax(card.lastIndexOf(u'\''), card.lastIndexOf(u'"'));
    const QStringView heads = card.left(lastQuote + 1);
    Sports::LinkTails tails(card);
    qsizetype from = 0;
    while (from < heads.size()) {
        const QRegularExpressionMatch head =
            p.channelHead.match(heads, from, QRegularExpression::NormalMatch, kValidated);
        if (!head.hasMatch())
            break;
        if (std::optional<QString> name = tails.read(head.capturedEnd()))
            return *name;
        from = head.capturedEnd();
    }
    return {};
}

} // namespace

namespace Sports {

QString stripTags(const QString &text)
{
    const Patterns &p = patterns();
    // Only the part up to the last ">" can hold a tag; leaving the rest out keeps a
    // run of "<" without a ">" from being rescanned from each "<".
    const qsizetype tagged = text.lastIndexOf(QLatin1Char('>')) + 1;
    QString result = text.left(tagged);
    result.replace(p.tag, QStringLiteral(" "));
    result.append(QStringView(text).mid(tagged));
    result.replace(p.spaces, QStringLiteral(" "));
    return result.trimmed();
}

QString guessSport(const QString &text)
{
    const QString lower = text.toLower();
    for (const SportGuess &guess : kSportGuesses) {
        for (const char *keyword : guess.keywords) {
            if (lower.contains(QLatin1String(keyword)))
                return QString::fromLatin1(guess.sport);
        }
    }
    return QStringLiteral("Soccer");
}

bool isLiveNow(const QString &clock, const QDateTime &now)
{
    const QList<QStringView> pieces = QStringView(clock).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return false;
    const auto hour = readWholeNumber(pieces.at(0));
    const auto minute = readWholeNumber(pieces.at(1));
    if (!hour || !minute)
        return false;
    // Beyond these bounds the difference cannot fall into the window anyway.
    constexpr qint64 kLimit = qint64(1) << 40;
    if (*hour > kLimit || *hour < -kLimit || *minute > kLimit || *minute < -kLimit)
        return false;
    const QTime local = now.toLocalTime().time();
    const qint64 elapsed = (local.hour() * 60 + local.minute()) - (*hour * 60 + *minute);
    return elapsed >= 0 && elapsed <= 130;
}

std::optional<QString> percentDecoded(const QString &slug)
{
    if (!slug.contains(QLatin1Char('%')))
        return slug;
    const QByteArray bytes = slug.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '%') {
            decoded.append(bytes.at(i));
            continue;
        }
        if (i + 2 >= bytes.size())
            return std::nullopt;
        const int high = hexValue(bytes.at(i + 1));
        const int low = hexValue(bytes.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QList<SportMatch> readListings(const QByteArray &body, const QString &sport, const QDateTime &now,
                               const QByteArray &contentType)
{
    const std::optional<QString> page = decodedPage(body, contentType);
    return page ? parseListings(*page, sport, now) : QList<SportMatch>{};
}

} // namespace Sports
