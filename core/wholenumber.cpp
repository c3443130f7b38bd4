#include "wholenumber.h"

#include <limits>

namespace {

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}

template <typename Text>
std::optional<qint64> wholeNumber(Text text)
{
    qsizetype i = 0;
    bool negative = false;
    const qsizetype size = qsizetype(text.size());
    if (size > 0 && (unit(text[0]) == u'+' || unit(text[0]) == u'-')) {
        negative = unit(text[0]) == u'-';
        ++i;
    }
    if (i == size)
        return std::nullopt;

    // Accumulate downwards so that the minimum value, which has no positive twin, fits.
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < size; ++i) {
        const char16_t c = unit(text[i]);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < (minimum + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == minimum)
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

std::optional<qint64> readWholeNumber(QStringView text)
{
    return wholeNumber(text);
}

std::optional<qint64> readWholeNumber(std::string_view utf8)
{
    // Any byte of a multi-byte character is 0x80 or above: never a digit.
    return wholeNumber(utf8);
}
