#include "quicktestsetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

// The home screen's building blocks and its expiry warning in a window, in English.
QUICK_TEST_MAIN_WITH_SETUP(homeblocks, QuickTestSetup)
