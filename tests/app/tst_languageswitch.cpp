/*
 * Creates one QML item per data row and checks that a text in it changes from English to German to
 * French while the item stays alive. Every row makes its own engine and item, reads the text in
 * English, then for each further language stores it and raises the model's language tick. The
 * reads follow at once, with no wait, so a text has to be up to date by the time setLangTick()
 * returns.
 */
#include "appmodel.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

namespace
{
QObject *findNamed(QObject *root, const QString &name)
{
    // findChild() looks only below root and never returns root itself, so an empty name has to be
    // answered here. An unknown name gives null, which the caller checks.
    if (name.isEmpty())
        return root;
    return root->findChild<QObject *>(name);
}
} // namespace

// A language change shows at once in texts already on screen, on every screen.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        Shell::setUpApplication();
    }

    void openTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("item");      // object name inside; "" for the item itself
        QTest::addColumn<QString>("property");  // where the text shows
        QTest::addColumn<QStringList>("shown"); // in English, German, French

        QTest::newRow("back button") << "MacNavBack"
                                     << ""
                                     << "text" << QStringList{"Back", "Zurück", "Retour"};
        QTest::newRow("sign-in heading") << "LoginView"
                                         << "loginHeading"
                                         << "text" << QStringList{"Sign in", "Anmelden", "Connexion"};
        QTest::newRow("saved profiles title") << "ProfilesView"
                                              << "profilesTitle"
                                              << "text" << QStringList{"Profiles", "Profile", "Profils"};
        QTest::newRow("expiry warning badge")
            << "ExpiryWarnOverlay"
            << "badge"
            << "text" << QStringList{"EXPIRES TODAY", "LÄUFT HEUTE AB", "EXPIRE AUJOURD'HUI"};
    }

    void openTextsFollowTheLanguage()
    {
        QFETCH(QString, type);
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(QStringList, shown);

        // Goes back to English for each row, because the row before it ended in French.
        SessionStore::setLanguage(QStringLiteral("en"));
        AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
        // Declared before the component and the screen so that it is destroyed after them: QML
        // objects must not outlive their engine.
        QQmlEngine engine;
        Shell::setUpEngine(engine);
        QQmlComponent component(&engine);
        const QString source = QStringLiteral("import Zelvane.Shell\nimport Zelvane.Browse\nimport QtQuick\n%1 {}");
        component.setData(source.arg(type).toUtf8(), QUrl());
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QObject *target = findNamed(screen.get(), item);
        QVERIFY(target);
        QCOMPARE(target->property(qPrintable(property)).toString(), shown.at(0));

        const QStringList languages{QStringLiteral("de"), QStringLiteral("fr")};
        for (int i = 0; i < languages.size(); ++i) {
            SessionStore::setLanguage(languages.at(i));
            AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
            // The column starts with English, checked above, hence the offset: i = 0 switches to
            // "de" and compares with shown.at(1), which is "Zurück" for the back button.
            QCOMPARE(target->property(qPrintable(property)).toString(), shown.at(i + 1));
        }
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
