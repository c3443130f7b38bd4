import Zelvane.Shell
import QtQuick

// The themed background under every screen: base colour, the dimmed picture
// filling the area, and a gradient darker at the bottom.
Item {
    id: background
    // False leaves the picture out for now.
    property bool pictureShown: true
    anchors.fill: parent

    Rectangle {
        objectName: "backgroundBase"
        anchors.fill: parent
        color: Colors.bg
    }
    Image {
        anchors.fill: parent
        source: background.pictureShown ? Assets.url("PortalBg") : ""
        fillMode: Image.PreserveAspectCrop
        // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        asynchronous: true
        clip: true
        opacity: 0.28
    }
    Rectangle {
        objectName: "backgroundShade"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Colors.bg.r, Colors.bg.g, Colors.bg.b, 0.25) }
            GradientStop { position: 1; color: Qt.rgba(Colors.bg.r, Colors.bg.g, Colors.bg.b, 0.92) }
        }
    }
}
