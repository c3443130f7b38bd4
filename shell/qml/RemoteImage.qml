import Zelvane.Shell
import QtQuick

// A picture from a web address (http/https only), decoded at the size shown. The
// fallback asset shows while it loads, when it fails and without a usable address.
Item {
    id: remote
    property var url
    property string fallback: "Logo"
    property bool fill: false
    // Where a fitted picture sits in a wider frame.
    property int horizontalAlignment: Image.AlignHCenter
    // Corner radius of the fallback's backing, for a frame with rounded corners.
    property real fallbackRadius: 0
    // False when the caller draws the decoded `picture` itself (as a texture).
    property bool drawsPicture: true
    readonly property alias picture: decoded
    readonly property url source: RemoteImageSource.source(url === undefined || url === null ? "" : String(url))
    readonly property bool loaded: decoded.status === Image.Ready

    Rectangle {
        objectName: "fallbackView"
        anchors.fill: parent
        visible: !remote.loaded
        color: Colors.surface
        radius: remote.fallbackRadius
        Image {
            id: fallbackIcon
            anchors.fill: parent
            anchors.margins: Spacing.large
            source: Assets.url(remote.fallback)
            fillMode: Image.PreserveAspectFit
            // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        }
        // Fades the icon into the opaque backing as 45 % opacity would, with
        // the plain material other icons use: a small icon with an opacity is
        // a shader variant nothing else on screen needs, which a software GL
        // driver builds in the first frame that shows one.
        Rectangle {
            anchors.fill: fallbackIcon
            color: Qt.rgba(Colors.surface.r, Colors.surface.g, Colors.surface.b, 0.55)
        }
    }
    Image {
        id: decoded
        anchors.fill: parent
        visible: remote.loaded && remote.drawsPicture
        asynchronous: true
        clip: true
        fillMode: remote.fill ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        horizontalAlignment: remote.horizontalAlignment
        // Nothing loads before the frame has a size, so it decodes once at that size.
        source: width > 0 && height > 0 ? remote.source : ""
        // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio)) // qmllint disable type
    }
}
