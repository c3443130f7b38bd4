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
    // Screens of the routes; a placeholder stands in for those not given.
    property Component loginScreen: loginView
    property Component profilesScreen: profilesView
    property Component homeScreen: placeholder
    readonly property Item screen: loader.item

    // Emitted once, when the view is first shown: the start-up flow begins here.
    signal bootRequested()

    function screenFor(value) {
        switch (value) {
        case AppModel.Splash: return splash;
        case AppModel.Login: return loginScreen;
        case AppModel.Profiles: return profilesScreen;
        case AppModel.Home: return homeScreen;
        }
        return placeholder;
    }

    ZLVBackground {}

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
    }

    // Replacing the component (and clearing it first) makes the screen anew even
    // when two routes share one component.
    onRouteChanged: {
        loader.sourceComponent = undefined;
        loader.sourceComponent = screenFor(route);
    }
    Component.onCompleted: {
        loader.sourceComponent = screenFor(route);
        bootRequested();
    }

    Component {
        id: splash
        SplashView {
            name: root.brandName
            logo: root.brandLogo
            splashLogo: root.brandSplashLogo
        }
    }
    Component {
        id: loginView
        LoginView {}
    }
    Component {
        id: profilesView
        ProfilesView {}
    }
    Component {
        id: placeholder
        RoutePlaceholder {
            route: ["splash", "login", "profiles", "home"][root.route] || ""
        }
    }
}
