import Zelvane.Shell
import QtQuick

// The app's one window: dark, at least 1100 x 700, full screen once shortly after
// it first appears; Ctrl+Meta+F and F11 toggle full screen.
Window {
    id: window
    property alias rootView: rootView

    width: 1600
    height: 900
    minimumWidth: 1100
    minimumHeight: 700
    visible: true
    title: "Zelvane"
    color: Palette.bg

    WindowController {
        id: controller
        window: window
    }
    Shortcut {
        sequences: ["Ctrl+Meta+F", "F11"]
        context: Qt.ApplicationShortcut
        onActivated: controller.toggleKeyWindowFullScreen()
    }
    RootView {
        id: rootView
        anchors.fill: parent
        route: AppModel.route
        brandName: AppModel.branding ? AppModel.branding.name : ""
        brandLogo: AppModel.branding ? AppModel.branding.logo : ""
        brandSplashLogo: AppModel.branding ? AppModel.branding.splashLogo : ""
        onRouteChanged: controller.update()
        onBootRequested: AppModel.boot()
    }
}
