/*
 * Checks how loosely typed contact text becomes a link. Each table row goes through whatsAppURL or
 * telegramURL, and the encoded address is compared with the expected string. Both functions take
 * their base address from environment variables, which are set before the first test, so the
 * expected links start with the test hosts. An empty expected link stands for an empty optional.
 * The last test breaks one base for a moment and puts it back.
 */
#include "contactlinks.h"

#include <QTest>

class TestContactLinks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("ZLV_WHATSAPP_BASE", "https://wa.example/");
        qputenv("ZLV_TELEGRAM_BASE", "https://tg.example/");
    }

    void whatsApp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link"); // empty: none
        QTest::newRow("punctuated number") << "+1 (2) 3-4 5" << "https://wa.example/12345";
        QTest::newRow("letters dropped") << "tel: 40 700 ext" << "https://wa.example/40700";
        QTest::newRow("no digits") << "call us" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only blanks and signs") << " + - " << "";
        // These characters are decimal digits too, so only the hyphen goes. Each takes two UTF-8
        // bytes: U+0664 becomes %D9%A4.
        QTest::newRow("digits of another script kept")
            << "\u0664\u0660-\u0667" << "https://wa.example/%D9%A4%D9%A0%D9%A7";
        // A fraction sign is a number character but no decimal digit, so the filter must be wider
        // than decimal digits.
        QTest::newRow("fraction kept") << "1\u00BD" << "https://wa.example/1%C2%BD";
    }
    void whatsApp()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        const auto url = whatsAppURL(text);
        QCOMPARE(url.has_value(), !link.isEmpty());
        if (url)
            QCOMPARE(QString::fromUtf8(url->toEncoded()), link);
    }

    void telegram_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link"); // empty: none
        QTest::newRow("at handle") << "@my_channel" << "https://tg.example/my_channel";
        QTest::newRow("bare handle") << "  my_channel\n" << "https://tg.example/my_channel";
        QTest::newRow("only the first at dropped") << "@@x" << "https://tg.example/@x";
        // The plus stays, while blanks and the hyphen go.
        QTest::newRow("phone number") << "+1 23 45-6" << "https://tg.example/+123456";
        QTest::newRow("phone with non-breaking space") << "+40\u00A0700" << "https://tg.example/+40700";
        // Scheme and host come back in the canonical lower case; the rest stays as typed.
        QTest::newRow("full link kept") << "HTTPS://T.me/Joinchat" << "https://t.me/Joinchat";
        QTest::newRow("full link after at") << "@http://x.example/a" << "http://x.example/a";
        QTest::newRow("arabic digits are a handle") << "\u0661\u0662" << "https://tg.example/%D9%A1%D9%A2";
        QTest::newRow("only blanks") << " \t " << "";
        QTest::newRow("empty") << "" << "";
    }
    void telegram()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        const auto url = telegramURL(text);
        QCOMPARE(url.has_value(), !link.isEmpty());
        if (url)
            QCOMPARE(QString::fromUtf8(url->toEncoded()), link);
    }

    void unusableBaseGivesNone()
    {
        // The base is read at each call, so the change works at once. It is put back so that other
        // tests do not depend on their order.
        qputenv("ZLV_WHATSAPP_BASE", "::not a link");
        QCOMPARE(whatsAppURL(QStringLiteral("123")), std::nullopt);
        qputenv("ZLV_WHATSAPP_BASE", "https://wa.example/");
    }
};

QTEST_GUILESS_MAIN(TestContactLinks)
#include "tst_contactlinks.moc"
