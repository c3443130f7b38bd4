#include "expiry.h"

#include "wholenumber.h"

#include <QTextBoundaryFinder>

#include <limits>

namespace {

constexpr qint64 unixSecondsAbove = 100000;

// The first `count` user-perceived characters, or none when the text is shorter.
std::optional<QStringList> leadingCharacters(const QString &text, int count)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (characters.size() < count) {
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            return std::nullopt;
        characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Year, month and day as a lenient calendar reads them: a month or day outside its
// range carries over (month 13 is January of the next year, day 0 the last day of the
// month before). Years count astronomically (0 is 1 BC).
QDate lenientDate(qint64 year, qint64 month, qint64 day)
{
    year += floorDiv(month - 1, 12);
    month -= floorDiv(month - 1, 12) * 12;
    const qint64 qtYear = year <= 0 ? year - 1 : year; // QDate has no year 0
    if (qtYear < std::numeric_limits<int>::min() || qtYear > std::numeric_limits<int>::max())
        return {};
    const QDate first(int(qtYear), int(month), 1);
    return first.isValid() ? first.addDays(day - 1) : QDate();
}

std::optional<QDateTime> fromDateText(const QString &text, const QTimeZone &zone)
{
    const auto head = leadingCharacters(text, 10);
    if (!head || head->at(4) != QLatin1String("-"))
        return std::nullopt;

    QList<qint64> numbers;
    QString piece;
    const auto flush = [&]() {
        if (piece.isEmpty())
            return true;
        const auto number = readWholeNumber(piece);
        piece.clear();
        if (!number)
            return false;
        numbers.append(*number);
        return true;
    };
    for (const QString &character : *head) {
        if (character == QLatin1String("-")) {
            if (!flush())
                return std::nullopt;
        } else {
            piece += character;
        }
    }
    if (!flush() || numbers.size() != 3)
        return std::nullopt;

    const QDate day = lenientDate(numbers[0], numbers[1], numbers[2]);
    if (!day.isValid())
        return std::nullopt;
    const QDateTime moment(day, QTime(23, 59, 59), zone);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

} // namespace

std::optional<QDateTime> parseExpiryDate(const QString &text, const QTimeZone &zone)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return std::nullopt;
    if (const auto seconds = readWholeNumber(t); seconds && *seconds > unixSecondsAbove) {
        // Beyond what QDateTime holds in milliseconds there is no moment either.
        if (*seconds > std::numeric_limits<qint64>::max() / 1000)
            return std::nullopt;
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
        // A moment the zone cannot place on a day would show no day and no count.
        if (!moment.isValid() || !moment.toTimeZone(zone).date().isValid())
            return std::nullopt;
        return moment;
    }
    return fromDateText(t, zone);
}

std::optional<qint64> daysUntilExpiry(const QString &text, const QDateTime &now, const QTimeZone &zone)
{
    const auto expiry = parseExpiryDate(text, zone);
    if (!expiry)
        return std::nullopt;
    const QDate today = now.toTimeZone(zone).date();
    const QDate expiryDay = expiry->toTimeZone(zone).date();
    if (!today.isValid() || !expiryDay.isValid())
        return std::nullopt;
    return today.daysTo(expiryDay);
}

QString expiryDateText(const QString &text, const QTimeZone &zone, const QLocale &locale)
{
    const auto expiry = parseExpiryDate(text, zone);
    if (!expiry)
        return QStringLiteral("\u2014");
    return locale.toString(expiry->toTimeZone(zone).date(), QStringLiteral("dd/MM/yyyy"));
}
