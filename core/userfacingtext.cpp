#include "userfacingtext.h"

#include <QRegularExpression>

namespace {

// The searches follow ICU semantics: \d is any decimal digit of any script, and a word
// boundary sits between ICU's word characters and the rest, looking through combining
// marks and format characters. PCRE's \b draws its word set differently, so the
// boundaries are spelled out instead.
constexpr auto wordSet = u"\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\x{200C}\\x{200D}";

QRegularExpression unicodeRegex(const QString &pattern)
{
    QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(re.isValid());
    return re;
}

// Boundary after a word character: the next character ends the word unless it is a
// word character, a combining mark or a format character (those never start a boundary).
QString boundaryAfterWord()
{
    return QStringLiteral("(?![%1\\p{Grapheme_Extend}\\p{Cf}])").arg(QString::fromUtf16(wordSet));
}

bool isWordChar(char32_t c)
{
    static const QRegularExpression re = unicodeRegex(QStringLiteral("^[%1]$").arg(QString::fromUtf16(wordSet)));
    return re.match(QString::fromUcs4(&c, 1)).hasMatch();
}

bool isTransparent(char32_t c)
{
    static const QRegularExpression re = unicodeRegex(QStringLiteral("^[\\p{Grapheme_Extend}\\p{Cf}]$"));
    return re.match(QString::fromUcs4(&c, 1)).hasMatch();
}

// The character before `pos`, skipping combining marks and format characters, is not a
// word character (or there is none). Only used in front of a digit.
bool nonWordBefore(const QString &text, qsizetype pos)
{
    while (pos > 0) {
        char32_t c = text.at(pos - 1).unicode();
        --pos;
        if (QChar::isLowSurrogate(c) && pos > 0 && text.at(pos - 1).isHighSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(pos - 1), text.at(pos));
            --pos;
        }
        if (!isTransparent(c))
            return !isWordChar(c);
    }
    return true;
}

bool hasIPv4Address(const QString &text)
{
    // The leading boundary is checked by hand at each start position.
    static const QRegularExpression tail = unicodeRegex(QStringLiteral("\\d{1,3}(\\.\\d{1,3}){3}") + boundaryAfterWord());
    static const QRegularExpression digit = unicodeRegex(QStringLiteral("\\d"));
    for (auto it = digit.globalMatch(text); it.hasNext();) {
        const qsizetype start = it.next().capturedStart();
        if (!nonWordBefore(text, start))
            continue;
        if (tail.match(text, start, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                .hasMatch())
            return true;
    }
    return false;
}

bool hasPort(const QString &text)
{
    static const QRegularExpression re = unicodeRegex(QStringLiteral(":\\d{2,5}") + boundaryAfterWord());
    return re.match(text).hasMatch();
}

bool hasDomainName(const QString &text)
{
    static const QRegularExpression re = unicodeRegex(QStringLiteral("[a-z0-9-]+(\\.[a-z0-9-]+)*\\.[a-z]{2,}"));
    return re.match(text).hasMatch();
}

} // namespace

bool looksTechnical(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return false;
    static const QLatin1String markers[] = {QLatin1String("http://"),    QLatin1String("https://"),
                                            QLatin1String("://"),        QLatin1String("player_api"),
                                            QLatin1String("username="), QLatin1String(".m3u8")};
    for (const QLatin1String &marker : markers) {
        if (t.contains(marker))
            return true;
    }
    return t.endsWith(QLatin1String(".ts")) || hasIPv4Address(t) || hasPort(t) || hasDomainName(t);
}

QString userFacingText(const QString &text, const QString &fallback)
{
    const QString t = text.trimmed();
    if (!t.isEmpty() && !looksTechnical(t))
        return t;
    return fallback;
}

QString userFacingMessage(const std::optional<AppError> &failure, const QString &fallback)
{
    if (!failure)
        return fallback;
    const QString message = failure->errorDescription();
    return message.isEmpty() ? fallback : userFacingText(message, fallback);
}
