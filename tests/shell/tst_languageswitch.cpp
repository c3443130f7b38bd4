/*
 * Builds one item of the shell's QML module in an engine of its own and checks that its text
 * follows two language changes in a row. Each change takes two steps in a fixed order: the
 * language is stored first, then the application model's tick is raised. After that the text is
 * read from the same item, which is not made again.
 */
#include "appmodel.h"
#include "localization.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

// A language change shows at once in texts already on screen.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        Shell::setUpApplication();
    }

    void openTextsFollowTheLanguage()
    {
        QQmlEngine engine;
        Shell::setUpEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import Zelvane.Shell\nimport QtQuick\nMacNavBack {}", QUrl());
        std::unique_ptr<QObject> back(component.create());
        QVERIFY2(back, qPrintable(component.errorString()));

        SessionStore::setLanguage(QStringLiteral("es"));
        AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
        QCOMPARE(back->property("text").toString(), localized(QStringLiteral("back")));
        const QString spanish = back->property("text").toString();

        SessionStore::setLanguage(QStringLiteral("de"));
        AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
        const QString german = back->property("text").toString();
        QCOMPARE(german, localized(QStringLiteral("back")));
        // Without this the test would also pass if both languages gave the same text.
        QVERIFY(german != spanish);
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
