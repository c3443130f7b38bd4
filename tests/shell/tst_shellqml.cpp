/*
 * Runs the QML tests as the suite "shell", with a PictureServerSetup object.
 */
#include "pictureserversetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

QUICK_TEST_MAIN_WITH_SETUP(shell, PictureServerSetup)
