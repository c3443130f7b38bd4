/*
 * Runs the two pure string functions of XtreamAPI, normalizeServer and schemeTwin, against tables
 * of typed addresses. Each slot ending in _data fills the rows, and Qt Test then calls the slot of
 * the same name once per row. No server is started, so a failure here points at the text handling
 * alone.
 */
#include "xtreamapi.h"

#include <QTest>

// Server addresses: the canonical base address and its scheme twin.
class TestXtreamAddress : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Outer blanks go first, then everything from "/get.php" on. Port 8080 is not 80, so the
        // missing scheme becomes https.
        QTest::newRow("playlist link with blanks") << " host:8080/get.php?username=u&password=p&type=m3u \n"
                                                   << "https://host:8080";
        QTest::newRow("port 80") << "host:80" << "http://host:80";
        QTest::newRow("port 8443 and slash") << "host:8443/" << "https://host:8443";
        QTest::newRow("port 443") << "host:443" << "https://host:443";
        QTest::newRow("bare host") << "host" << "https://host";
        QTest::newRow("port 8080 is not 80") << "host:8080" << "https://host:8080";
        QTest::newRow("port 8000 is not 80") << "host:8000" << "https://host:8000";
        QTest::newRow("scheme case kept, api path cut") << "HTTP://host/Player_API.php" << "HTTP://host";
        QTest::newRow("sub-folder stays") << "http://host/sub/panel_api.php?x=1" << "http://host/sub";
        QTest::newRow("inner space removed") << "ho st:80" << "http://host:80";
        QTest::newRow("trailing slashes") << "https://host///" << "https://host";
        // The port that picks the scheme comes from the text before the first slash: 80 gives
        // http, and the later ":443" is mere path.
        QTest::newRow("port read from first piece") << "host:80/x:443" << "http://host:80/x:443";
        QTest::newRow("leading slashes skipped") << "//host:80" << "http:////host:80";
        QTest::newRow("inner tab stays") << "ho\tst" << "https://ho\tst";
        QTest::newRow("query without path") << "host?u=1" << "https://host";
        QTest::newRow("first api marker wins") << "h/player_api.php/panel_api.php" << "https://h";
        QTest::newRow("empty") << "" << "https:";
    }
    void normalize()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString once = XtreamAPI::normalizeServer(input);
        QCOMPARE(once, expected);
        // The empty row yields "https:", which holds no "//", so it skips the second pass.
        if (once.contains(u"//"))
            QCOMPARE(XtreamAPI::normalizeServer(once), once); // stable for addresses that name a host
    }

    void twin_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // "-" for none
        QTest::newRow("https upper case") << "HTTPS://host" << "http://host";
        QTest::newRow("http keeps port") << "http://host:80" << "https://host:80";
        QTest::newRow("https with path") << "https://host/sub" << "http://host/sub";
        QTest::newRow("other scheme") << "ftp://host" << "-";
        QTest::newRow("no scheme") << "host" << "-";
    }
    void twin()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // An absent twin becomes "-", so one text column covers both cases.
        QCOMPARE(XtreamAPI::schemeTwin(input).value_or(QStringLiteral("-")), expected);
    }
};

QTEST_GUILESS_MAIN(TestXtreamAddress)
#include "tst_xtreamaddress.moc"
