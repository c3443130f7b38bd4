/*
 * Tests the filter that keeps addresses, ports and other technical strings out of what the user
 * reads. looksTechnical decides whether a text is technical, userFacingText trims a text or swaps
 * it for a fallback, and userFacingMessage does the like for application errors. The error tests
 * go through the stored language preference, which they set before reading a message and remove
 * afterwards. initTestCase must therefore redirect the configuration directory before the first
 * access to the store.
 */
#include "localization.h"
#include "preferences.h"
#include "userfacingtext.h"

#include <QTemporaryDir>
#include <QTest>

// The temporary directory is a member so that it lasts through all the slots; it is deleted
// together with the test object.
class TestUserFacingText : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // The language is a stored preference: keep this test's choice away from others.
        QVERIFY(m_config.isValid());
        // This has to come before any use of Preferences::store(), which is why it sits in
        // initTestCase and not in the slots that change the language.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void looksTechnical_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("technical");

        QTest::newRow("plain name") << "Sport Live HD" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only blanks") << " \t\n" << false;
        QTest::newRow("null") << QString() << false;

        QTest::newRow("http link") << "http://x" << true;
        QTest::newRow("capital HTTPS") << "HTTPS://Panel" << true;
        QTest::newRow("other scheme") << "rtmp://cdn" << true;
        QTest::newRow("player_api") << "Error at PLAYER_API" << true;
        QTest::newRow("credentials parameter") << "get?Username=bob" << true;
        QTest::newRow("playlist address") << "list.M3U8?token" << true;
        // The ending needs its dot, and case and outer blanks do not matter. The next row shows
        // that the letters ts inside a word are not enough.
        QTest::newRow("bare .TS ending") << " .TS " << true;
        QTest::newRow("ts inside a word") << "Tsunami tsar" << false;

        QTest::newRow("ipv4") << "Server 10.0.0.1" << true;
        QTest::newRow("last four groups of a longer dotted run") << "v1.2.3.4.5" << true;
        QTest::newRow("ipv4 followed by dot") << "at 1.2.3.4.5" << true;
        QTest::newRow("three groups") << "1.2.3" << false;
        QTest::newRow("four-digit group") << "1234.1.1.1" << false;
        QTest::newRow("glued to letters before") << "a1.2.3.4" << false;
        QTest::newRow("glued to letters after") << "1.2.3.4a" << false;
        QTest::newRow("arabic-indic digits") << "\u0661\u0669\u0662.\u0661\u0666\u0668.\u0661.\u0661" << true;
        QTest::newRow("devanagari digits") << "\u0967.\u0968.\u0969.\u096A" << true;
        QTest::newRow("fullwidth digits") << "\uFF11.\uFF12.\uFF13.\uFF14" << true;
        QTest::newRow("superscript after is not a word character") << "1.2.3.4\u00B2" << true;
        // A combining mark belongs to the character before it, so the last group does not end at a
        // word boundary. The superscript two in the row above is no word character and leaves the
        // boundary in place.
        QTest::newRow("combining mark after extends the word") << "1.2.3.4\u0301" << false;
        QTest::newRow("format character at start is looked through") << "\u200B1.2.3.4" << true;
        // The invisible character is skipped when looking for the neighbour, so the 1 counts as
        // glued to the x and only three groups remain.
        QTest::newRow("format character after a letter is looked through") << "x\u200B1.2.3.4" << false;
        QTest::newRow("non-breaking space before") << "ip\u00A01.2.3.4" << true;

        // A colon followed by two digits reads as a port, so a name holding a clock time counts as
        // technical. One digit, six digits or letters straight after the digits do not match.
        QTest::newRow("clock time counts as port") << "Sala 10:30" << true;
        QTest::newRow("port") << "panel:8080" << true;
        QTest::newRow("one digit after colon") << "ratio 1:2" << false;
        QTest::newRow("six digits after colon") << "code:123456" << false;
        QTest::newRow("digits glued to letters") << "10:30am" << false;
        QTest::newRow("arabic-indic port") << "x:\u0668\u0660" << true;
        QTest::newRow("ideographic space after port") << "x:80\u3000y" << true;

        // A dot with a word of several letters directly behind it reads as a host name, and
        // Dr.House is caught by that as well. A blank, a single letter or a digit after the dot
        // does not match.
        QTest::newRow("dot between words") << "Dr.House" << true;
        QTest::newRow("dot then space") << "Sport. Live" << false;
        QTest::newRow("single letter after dot") << "A.B" << false;
        QTest::newRow("digits after dot") << "Vol.2" << false;
        QTest::newRow("host name") << "tv.example.com" << true;
        QTest::newRow("accented label") << "\u00C9xito.tv" << true;
    }
    void looksTechnical()
    {
        QFETCH(QString, text);
        QFETCH(bool, technical);
        QCOMPARE(::looksTechnical(text), technical);
    }

    void userFacingText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trimmed") << "  Mega TV \n" << "Zelvane" << "Mega TV";
        QTest::newRow("unicode blanks trimmed") << "\u00A0\u2003Canal Uno\u3000\u2028" << "Zelvane" << "Canal Uno";
        QTest::newRow("only spaces") << "   " << "Zelvane" << "Zelvane";
        QTest::newRow("null text") << QString() << "Zelvane" << "Zelvane";
        QTest::newRow("technical") << "http://1.2.3.4" << "Server" << "Server";
        // The fallback is neither trimmed nor tested, so the caller is responsible for passing a
        // presentable text.
        QTest::newRow("fallback kept as passed") << "panel:8080" << " raw fallback " << " raw fallback ";
        QTest::newRow("empty fallback, technical") << "Dr.House" << "" << "";
        QTest::newRow("empty fallback, empty text") << "" << "" << "";
    }
    void userFacingText()
    {
        QFETCH(QString, text);
        QFETCH(QString, fallback);
        QFETCH(QString, shown);
        // The leading :: is needed because the slot has the same name as the function under test
        // and would hide it inside the class.
        QCOMPARE(::userFacingText(text, fallback), shown);
    }

    void userFacingMessage()
    {
        const QString fallback = QStringLiteral("fallback");
        // The expected sentences below are English, so the language is fixed first and does not
        // depend on the system.
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("en"));
        QCOMPARE(::userFacingMessage(AppError::loginIncorrect(), fallback),
                 QStringLiteral("Incorrect username or password."));
        // A technical text inside an application error is replaced by a general connection
        // message, not by the fallback that was passed.
        QCOMPARE(::userFacingMessage(AppError::custom("http://10.0.0.1:80/player_api.php"), fallback),
                 QStringLiteral("Could not connect. Check the server."));
        QCOMPARE(::userFacingMessage(AppError::serverNoJSON(), fallback),
                 QStringLiteral("The server did not respond correctly."));
        Preferences::store().remove(QStringLiteral("zlv.lang"));
        // A failure of another kind (time-out, cancellation) never shows its own text.
        QCOMPARE(::userFacingMessage(std::nullopt, fallback), fallback);
    }

    // Every error message in every language reaches the user unchanged.
    void errorMessagesAreNeverTechnical_data()
    {
        QTest::addColumn<QString>("language");
        // The rows come from the list of supported languages, so a newly added language is tested
        // without a change here.
        for (const QString &language : Localization::supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void errorMessagesAreNeverTechnical()
    {
        QFETCH(QString, language);
        Preferences::store().setValue(QStringLiteral("zlv.lang"), language);
        // This list is kept by hand: a new kind of error is covered only once it is added here.
        // The custom text x is short and not technical, so it must pass through as it is.
        const AppError errors[] = {AppError::custom("x"),       AppError::needReseller(),  AppError::invalidReseller(),
                                   AppError::needHosts(),       AppError::loginIncorrect(), AppError::loginConnect(),
                                   AppError::serverNoJSON()};
        for (const AppError &error : errors) {
            const QString message = error.errorDescription();
            // A message equal to its key is rejected too, so an untranslated entry cannot pass as
            // a text for the user.
            QVERIFY2(!message.isEmpty() && message != error.messageKey(), qPrintable(error.messageKey()));
            // If a translation looked technical, another text would come back and the comparison
            // would fail. Leaving out the blank after a full stop is enough for that, since two
            // joined words read as a host name. The expected text is trimmed because outer blanks
            // are removed on the way.
            QCOMPARE(::userFacingMessage(error, QStringLiteral("fallback")), message.trimmed());
        }
        Preferences::store().remove(QStringLiteral("zlv.lang"));
    }
};

QTEST_GUILESS_MAIN(TestUserFacingText)
#include "tst_userfacingtext.moc"
