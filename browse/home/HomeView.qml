import Zelvane.Shell
import QtQuick
import QtQuick.Controls

// The root of the signed-in app's navigation stack. Its overlays and reactions
// belong to the root only: screens pushed over it cover them.
Item {
    id: home
    // The stack this screen is the root of.
    property NavigationModel navigation

    objectName: "HomeView"

    // Opens the screen the screenshot launch asked for, once; the target is
    // cleared before the screen opens.
    function pushScreenshotTarget() {
        const target = AppModel.shotPush;
        if (!target)
            return;
        AppModel.shotPush = "";
        navigation.pushScreenshotTarget(target);
    }

    AppText {
        objectName: "homePlaceholder"
        anchors.centerIn: parent
        text: "home"
        textStyle: "title2"
        color: Palette.muted
    }

    BusyOverlay {
        objectName: "homeBusy"
        anchors.fill: parent
        visible: AppModel.busy
        text: Texts.get("loading", Texts.tick)
    }

    Connections {
        target: AppModel
        function onShotPushChanged() { home.pushScreenshotTarget(); }
    }
    StackView.onActivated: pushScreenshotTarget()
    Component.onCompleted: Qt.callLater(pushScreenshotTarget)
}
