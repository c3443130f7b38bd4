// The channel logo drawn in a window on the X display (the offscreen platform
// renders without shaders), with a picture server at `imageServer`.
#include "pictureserversetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)

QUICK_TEST_MAIN_WITH_SETUP(livelogo, PictureServerSetup)
