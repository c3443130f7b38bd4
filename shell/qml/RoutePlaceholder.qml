import Zelvane.Shell
import QtQuick

// Stands in for a screen that is not part of the app yet.
Item {
    property string route

    AppText {
        anchors.centerIn: parent
        text: parent.route
        textStyle: "title2"
        color: Colors.muted
    }
}
