import Zelvane.Shell
import QtQuick

// The app's one window: dark, at least 1100 x 700, full screen once shortly after
// it first appears; Ctrl+Meta+F and F11 toggle full screen. The start-up flow
// begins once the first frame, the splash, is on screen, so the sign-in or home
// screen it may put up at once never delays that frame.
Window {
    id: window
    property alias rootView: rootView
    property bool bootRequested: false
    readonly property bool bootDue: bootRequested && controller.firstFrameDone

    width: 1600
    height: 900
    minimumWidth: 1100
    minimumHeight: 700
    visible: true
    title: "Zelvane"
    color: Colors.bg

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
        firstFrameDone: controller.firstFrameDone
        onRouteChanged: controller.update()
        onBootRequested: window.bootRequested = true
    }
    onBootDueChanged: if (bootDue) AppModel.boot()
}
