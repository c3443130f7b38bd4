import Zelvane.Shell
import QtQuick

// The screen of a navigation value that names no page: nothing but the way back.
Item {
    id: screen
    property NavigationModel navigation
    property var destination

    objectName: "EmptyScreen"

    MacNavBack {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        onDismiss: if (screen.navigation) screen.navigation.pop()
    }
}
