// The player screen in a window over a scripted engine and a manual clock
// (QML cases in qml/): HUD timing, clicks, keys, controls and the error panel.
#include "playerscreenrig.h"
#include "quicktestsetup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)

class Setup : public QuickTestSetup
{
protected:
    void prepareApplication() override { m_rig = new PlayerScreenRig; }
    void prepareEngine(QQmlEngine &) override { qmlRegisterSingletonInstance("ZelvaneTest", 1, 0, "Rig", m_rig); }
    void finish() override { delete m_rig; }

private:
    PlayerScreenRig *m_rig = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(playerscreen, Setup)
