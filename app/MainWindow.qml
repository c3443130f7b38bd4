import Zelvane.Shell

// The app's window with the signed-in app as the screen of the home route.
AppWindow {
    rootView.homeScreenFile: Qt.resolvedUrl("HomeStack.qml")
}
