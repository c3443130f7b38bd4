// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
import QtQuick

// The window's content: the themed background with the screen of the current
// route over it. Each entry into a route makes its screen anew.
Item {
    id: root
    // The screen to show: AppModel.Splash, Login, Profiles or Home.
    property int route: AppModel.Splash
    // The branding shown by the splash.
    property string brandName
    property string brandLogo
    property string brandSplashLogo
    // Files of the route screens, loaded when their route is first entered: the
    // window's first frame (the splash) waits for none of them, nor for the
    // controls they import. An empty one shows a placeholder.
    property url loginScreenFile: Qt.resolvedUrl("LoginView.qml")
    property url profilesScreenFile: Qt.resolvedUrl("ProfilesView.qml")
    property url homeScreenFile
    readonly property Item screen: loader.item as Item
    // Until the window's first frame is out, the background's picture and the
    // splash's logo and spinner are left out (the app window sets this).
    property bool firstFrameDone: true

    // Emitted once, when the view is first shown: the start-up flow begins here.
    signal bootRequested()

    function fileFor(value) {
        switch (value) {
        case AppModel.Login: return loginScreenFile;
        case AppModel.Profiles: return profilesScreenFile;
        case AppModel.Home: return homeScreenFile;
        }
        return "";
    }

    // Clearing first makes the screen anew even when two routes share one file.
    function show(value) {
        loader.source = "";
        loader.sourceComponent = undefined;
        const file = fileFor(value);
        if (value === AppModel.Splash)
            loader.sourceComponent = splash;
        else if (file.toString() !== "")
            loader.source = file;
        else
            loader.sourceComponent = placeholder;
    }

    ZLVBackground {
        pictureShown: root.firstFrameDone
    }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
    }

    onRouteChanged: show(route)
    Component.onCompleted: {
        show(route);
        bootRequested();
    }

    Component {
        id: splash
        SplashView {
            name: root.brandName // qmllint disable unqualified
            logo: root.brandLogo // qmllint disable unqualified
            splashLogo: root.brandSplashLogo // qmllint disable unqualified
            extrasShown: root.firstFrameDone // qmllint disable unqualified
        }
    }
    Component {
        id: placeholder
        RoutePlaceholder {
            route: ["splash", "login", "profiles", "home"][root.route] || "" // qmllint disable unqualified
        }
    }
}
