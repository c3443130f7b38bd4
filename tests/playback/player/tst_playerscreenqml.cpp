// The player screen in a window over a scripted engine and a manual clock
// (QML cases in qml/): HUD timing, clicks, keys, controls and the error panel.
#include "playerscreenrig.h"

#include "preferences.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        StorageSandbox::enter();
        // English: the tests compare with the texts users see.
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
        Shell::setUpApplication();
        m_rig = new PlayerScreenRig;
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        Shell::setUpEngine(*engine);
        qmlRegisterSingletonInstance("ZelvaneTest", 1, 0, "Rig", m_rig);
    }
    void cleanupTestCase() { delete m_rig; }

private:
    PlayerScreenRig *m_rig = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(playerscreen, Setup)

#include "tst_playerscreenqml.moc"
