pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick

// A channel logo on a light card with rounded corners (the fallback logo when
// the channel has none or it does not load).
Item {
    id: logo
    property var url
    property bool fill: false
    property real radius: Radius.small
    property real inset: 0
    property real cardOpacity: 0.92

    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: RoundedClip { radius: logo.radius }

    Rectangle {
        anchors.fill: parent
        color: "white"
        opacity: logo.cardOpacity
    }
    RemoteImage {
        anchors.fill: parent
        anchors.margins: logo.inset
        url: logo.url
        fallback: "Logo"
        fill: logo.fill
    }
}
