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
    // The software renderer has no shaders: there the corners stay square.
    readonly property real cornerRadius: GraphicsInfo.api !== GraphicsInfo.Software ? radius : 0

    // Each part rounds its own corners: an offscreen layer per logo would make
    // a channel list's first frame render one more pass for every row.
    Rectangle {
        anchors.fill: parent
        color: "white"
        opacity: logo.cardOpacity
        radius: logo.cornerRadius
    }
    RemoteImage {
        id: remote
        anchors.fill: parent
        anchors.margins: logo.inset
        url: logo.url
        fallback: "Logo"
        fill: logo.fill
        fallbackRadius: Math.max(0, logo.cornerRadius - logo.inset)
        drawsPicture: logo.cornerRadius <= 0
    }
    // The picture, once decoded, through a rounded clip of its own.
    Repeater {
        model: !remote.drawsPicture && remote.loaded ? 1 : 0
        delegate: ShaderEffect {
            width: logo.width
            height: logo.height
            readonly property Image picture: remote.picture
            property variant source: picture
            property real radius: logo.cornerRadius
            readonly property size boxSize: Qt.size(width, height)
            readonly property rect frame: Qt.rect(logo.inset, logo.inset, remote.width, remote.height)
            // Fitted or cropped, the picture is centred in its frame.
            readonly property rect painted: Qt.rect(logo.inset + (remote.width - picture.paintedWidth) / 2,
                                                    logo.inset + (remote.height - picture.paintedHeight) / 2,
                                                    picture.paintedWidth, picture.paintedHeight)
            fragmentShader: "qrc:/zelvane/shaders/roundedclip.frag.qsb"
        }
    }
}
