import Zelvane.Shell
import QtQuick

// The app's window with the signed-in app as the screen of the home route.
AppWindow {
    rootView.homeScreen: Component {
        HomeStack {}
    }
}
