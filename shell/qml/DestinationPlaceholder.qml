import Zelvane.Shell
import QtQuick

// Stands in for a screen of the navigation stack that is not part of the app
// yet: its name and the way back.
Item {
    id: screen
    // The stack this screen was pushed on, and the value it shows.
    property NavigationModel navigation
    property var destination
    // The name of the screen it stands for.
    property string screenName

    objectName: screenName

    MacNavBack {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        onDismiss: if (screen.navigation) screen.navigation.pop()
    }
    AppText {
        anchors.centerIn: parent
        text: screen.screenName
        textStyle: "title2"
        color: Palette.muted
    }
}
