/*
 * Turns expiry texts into moments, whole days left and displayed dates, and compares them with
 * known results. Rows in the _data slots feed the slots of the same name. parseExpiryDate() gives
 * an optional moment, daysUntilExpiry() an optional count, and expiryDateText() a dash where the
 * others give nothing. The zone is passed to each call, as is the current time for day counts, so
 * results do not depend on the zone of the machine.
 */
#include "expiry.h"

#include <QTest>

namespace {
const QTimeZone madrid("Europe/Madrid");
const QTimeZone tokyo("Asia/Tokyo");

// A text that names only a date is expected to mean this second, so the whole day still counts.
QDateTime endOfDay(int y, int m, int d, const QTimeZone &zone = madrid)
{
    return QDateTime(QDate(y, m, d), QTime(23, 59, 59), zone);
}

QDateTime at(int y, int m, int d, int h, int min, int s, const QTimeZone &zone = madrid)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), zone);
}
}

class TestExpiry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A zone missing from the system would give invalid date-times, and rows would fail for a
        // reason unrelated to the parser.
        QVERIFY2(madrid.isValid() && tokyo.isValid(), "time zone data missing");
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none

        QTest::newRow("unix seconds") << "1700000000" << QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        // A bare number counts as Unix seconds only above 100000: 100001 is a moment, while 100000
        // and 5 give no date.
        QTest::newRow("just above the threshold") << "100001" << QDateTime::fromSecsSinceEpoch(100001, Qt::UTC);
        QTest::newRow("plus-signed seconds") << "+1700000000" << QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        QTest::newRow("threshold itself") << "100000" << QDateTime();
        QTest::newRow("small number") << "5" << QDateTime();
        QTest::newRow("zero") << "0" << QDateTime();
        QTest::newRow("padded zero") << " 0 " << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("only blanks") << " \t\n" << QDateTime();
        QTest::newRow("fractional seconds") << "1700000000.5" << QDateTime();
        QTest::newRow("negative seconds") << "-1700000000" << QDateTime();
        QTest::newRow("too large for a moment") << "9223372036854775807" << QDateTime();

        QTest::newRow("date") << "2025-03-14" << endOfDay(2025, 3, 14);
        // The time after the date is ignored, so the result is 23:59:59 and not 08:00:00.
        QTest::newRow("date and time") << "2025-03-14 08:00:00" << endOfDay(2025, 3, 14);
        QTest::newRow("unicode blanks around") << "\u00A02025-03-14\u3000" << endOfDay(2025, 3, 14);
        // Pieces are what lies between hyphens, with empty ones dropped: 2025--3-14 leaves 2025, 3
        // and 14.
        QTest::newRow("empty piece dropped") << "2025--3-14" << endOfDay(2025, 3, 14);
        QTest::newRow("plus-signed pieces") << "+202-+3-+4" << endOfDay(202, 3, 4);
        QTest::newRow("slashes") << "2025/03/14" << QDateTime();
        QTest::newRow("day first") << "14-03-2025" << QDateTime();
        // Ten characters are needed, so 2025-03-1 gives no date, whereas 2025-3-004 in
        // dateText_data() does.
        QTest::newRow("nine characters") << "2025-03-1" << QDateTime();
        QTest::newRow("letters in the day") << "2025-3-4xyz" << QDateTime();
        QTest::newRow("two pieces") << "2025-0314xx" << QDateTime();
        QTest::newRow("four pieces") << "2025-1-1-1" << QDateTime();
        QTest::newRow("devanagari digits") << "\u0968\u0966\u0968\u096B-\u0966\u0969-\u0967\u096A" << QDateTime();
        // Characters are user-perceived: a combining mark joins the digit before it.
        QTest::newRow("combining mark on a digit") << "2025-0\u03013-14" << QDateTime();
        // The mark and the 2 before it count as one character, which leaves nine although the text
        // holds ten UTF-16 units.
        QTest::newRow("combining mark shifts nothing") << "2\u030125-03-14" << QDateTime();

        // Months and days out of range roll over instead of being refused: month 13 of 2025 is
        // January 2026.
        QTest::newRow("month 13 is next January") << "2025-13-01" << endOfDay(2026, 1, 1);
        QTest::newRow("month 0 is last December") << "2025-00-10" << endOfDay(2024, 12, 10);
        QTest::newRow("day 32 is next month") << "2025-01-32" << endOfDay(2025, 2, 1);
        QTest::newRow("day 0 is last day before") << "2025-03-00" << endOfDay(2025, 2, 28);
        QTest::newRow("29 February of a common year") << "2025-02-29" << endOfDay(2025, 3, 1);
        QTest::newRow("29 February of a leap year") << "2024-02-29" << endOfDay(2024, 2, 29);
        QTest::newRow("month 25") << "2025-25-01" << endOfDay(2027, 1, 1);
        // QDate has no year 0 and writes 1 BC as -1, so year 0 in the text has to become -1.
        QTest::newRow("year zero is 1 BC") << "0000-01-01" << endOfDay(-1, 1, 1);
        QTest::newRow("month 0 of year 1") << "0001-00-31" << endOfDay(-1, 12, 31);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseExpiryDate(text, madrid);
        // An invalid expected moment means that the parser must return nothing, so presence is
        // compared before the value is read.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(parsed->toUTC(), expected.toUTC());
    }

    void endOfDayInTheGivenZone()
    {
        const auto inTokyo = parseExpiryDate(QStringLiteral("2025-03-14"), tokyo);
        QVERIFY(inTokyo);
        QCOMPARE(inTokyo->toUTC(), QDateTime(QDate(2025, 3, 14), QTime(14, 59, 59), Qt::UTC));
    }

    void daysLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("days");

        const QDateTime noon = at(2025, 3, 13, 12, 0, 0);
        QTest::newRow("today") << "2025-03-13" << noon << qint64(0);
        QTest::newRow("tomorrow") << "2025-03-14" << noon << qint64(1);
        QTest::newRow("yesterday") << "2025-03-12" << noon << qint64(-1);
        // Half past midnight is only 12.5 hours after noon, and 23:59:59 almost 36, yet both count
        // as one day: calendar dates are subtracted, not hours.
        QTest::newRow("tomorrow 00:30") << QString::number(at(2025, 3, 14, 0, 30, 0).toSecsSinceEpoch()) << noon
                                        << qint64(1);
        QTest::newRow("tomorrow 23:59:59") << QString::number(endOfDay(2025, 3, 14).toSecsSinceEpoch()) << noon
                                           << qint64(1);
        // Madrid changes its clocks on 30 March and 26 October 2025, giving days of 23 and 25
        // hours; both counts must still be 2.
        QTest::newRow("over the spring clock change") << "2025-03-31" << at(2025, 3, 29, 12, 0, 0) << qint64(2);
        QTest::newRow("over the autumn clock change") << "2025-10-27" << at(2025, 10, 25, 23, 30, 0) << qint64(2);
        QTest::newRow("just before new year") << "2026-01-01" << at(2025, 12, 31, 23, 59, 59) << qint64(1);
        // 23:30 UTC on the 13th is already the 14th in Madrid.
        QTest::newRow("today by the local clock") << "2025-03-14"
                                                  << QDateTime(QDate(2025, 3, 13), QTime(23, 30), Qt::UTC)
                                                  << qint64(0);
        // 100001 seconds fall on 2 January 1970, day 1 after the epoch; 13 March 2025 is day
        // 20160, and 1 - 20160 = -20159.
        QTest::newRow("seconds just above the threshold") << "100001" << noon << qint64(-20159);
    }
    void daysLeft()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, now);
        QFETCH(qint64, days);
        QCOMPARE(daysUntilExpiry(text, now, madrid), days);
    }

    void noDaysWithoutDate()
    {
        // No date must stay distinct from zero days, which would mean that the expiry is today.
        QCOMPARE(daysUntilExpiry(QStringLiteral("0"), QDateTime::currentDateTimeUtc(), madrid), std::nullopt);
        QCOMPARE(daysUntilExpiry(QString(), QDateTime::currentDateTimeUtc(), madrid), std::nullopt);
    }

    void farFutureMoments()
    {
        // Year 10000 still counts; a moment the zone cannot place reads as no date.
        const auto days = daysUntilExpiry(QStringLiteral("253402300799"), at(2025, 3, 13, 12, 0, 0), madrid);
        QVERIFY(days);
        QVERIFY(*days > 2'900'000);
        // In milliseconds this is 9223372036854775000, only 807 below the signed 64-bit limit, so
        // Madrid's offset of an hour no longer fits.
        QCOMPARE(daysUntilExpiry(QStringLiteral("9223372036854775"), at(2025, 3, 13, 12, 0, 0), madrid),
                 std::nullopt);
        QCOMPARE(expiryDateText(QStringLiteral("9223372036854775"), madrid, QLocale::c()), QStringLiteral("\u2014"));
        // The last second of year 9999 in UTC is already 00:59:59 on 1 January in Madrid.
        QCOMPARE(expiryDateText(QStringLiteral("253402300799"), madrid, QLocale::c()), QStringLiteral("01/01/10000"));
    }

    void dateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2025-03-14" << QByteArray("Europe/Madrid") << "14/03/2025";
        QTest::newRow("short pieces padded") << "2025-3-004" << QByteArray("Europe/Madrid") << "04/03/2025";
        // 1700000000 is 22:13:20 UTC on 14 November 2023: still the 14th in Madrid, but 07:13:20
        // on the 15th in Tokyo.
        QTest::newRow("seconds in Madrid") << "1700000000" << QByteArray("Europe/Madrid") << "14/11/2023";
        QTest::newRow("same seconds in Tokyo") << "1700000000" << QByteArray("Asia/Tokyo") << "15/11/2023";
        QTest::newRow("no date") << "0" << QByteArray("Europe/Madrid") << "\u2014";
        QTest::newRow("no account") << "" << QByteArray("Europe/Madrid") << "\u2014";
    }
    void dateText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        QCOMPARE(expiryDateText(text, QTimeZone(zone), QLocale::c()), shown);
    }
};

QTEST_GUILESS_MAIN(TestExpiry)
#include "tst_expiry.moc"
