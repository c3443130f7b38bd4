#include "preferences.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

// The settings screen in a window, in English, with preferences of its own.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        StorageSandbox::enter();
        Shell::setUpApplication();
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    }
    void qmlEngineAvailable(QQmlEngine *engine) { Shell::setUpEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(settings, Setup)

#include "tst_settingsqml.moc"
