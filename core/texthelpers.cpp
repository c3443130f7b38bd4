#include "texthelpers.h"

#include <cctype>
#include <charconv>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Blanks only: spaces of every kind and tabs, never line breaks.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString fromUtf8View(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// At most 16 significant digits, no trailing zeros, independent of the C locale:
// the shortest text that reads back as the same double, as "%.16g" would lay it
// out. Rounding the binary value to 16 digits instead would show a rating of 8.2
// as "8.199999999999999".
QString doubleText(double value)
{
    char buffer[64];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, size_t(shortest.ptr - buffer));
    const size_t e = scientific.find('e');
    int digits = 0;
    for (size_t i = 0; i < e; ++i)
        digits += isdigit(static_cast<unsigned char>(scientific[i])) ? 1 : 0;
    if (e == std::string_view::npos || digits > 16) {
        // Not finite, or 17 digits are needed to read back: rounded to 16.
        const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16);
        return QString::fromLatin1(buffer, rounded.ptr - buffer);
    }
    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);
    if (exponent < -4 || exponent >= 16)
        return QString::fromLatin1(scientific.data(), qsizetype(scientific.size()));
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, fixed.ptr - buffer);
}

size_t jsonNumberLength(std::string_view text)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (!digits())
        return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return 0;
    }
    return i;
}
