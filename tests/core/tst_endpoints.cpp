/*
 * Checks that the configuration base address follows ZLV_CONFIG_BASE when that holds text, and
 * that an empty value gives the same https default as an unset one, captured first as fallback.
 */
#include "endpoints.h"

#include <QTest>

class TestEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void environmentOverridesDefault()
    {
        qunsetenv("ZLV_CONFIG_BASE");
        const QString fallback = Endpoints::configServiceBase();
        QVERIFY(fallback.startsWith(QLatin1String("https://")));
        qputenv("ZLV_CONFIG_BASE", "http://127.0.0.1:9");
        QCOMPARE(Endpoints::configServiceBase(), QStringLiteral("http://127.0.0.1:9"));
        qputenv("ZLV_CONFIG_BASE", "");
        QCOMPARE(Endpoints::configServiceBase(), fallback);
    }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
