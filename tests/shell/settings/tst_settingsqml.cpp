#include "quicktestsetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

// The settings screen in a window, in English, with preferences of its own.
QUICK_TEST_MAIN_WITH_SETUP(settings, QuickTestSetup)
