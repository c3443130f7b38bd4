import Zelvane.Shell
import QtQuick

// A large picture tile with a colour bar, title and count; fills the size it is given.
Item {
    id: tile
    property string title
    property string count
    property color color: Colors.green
    property string asset
    readonly property bool compact: BlockMetrics.tileCompact(width, height)
    readonly property real titleSize: BlockMetrics.tileTitleSize(width, height)
    readonly property real padding: compact ? 10 : 16

    implicitWidth: 300
    implicitHeight: 200
    clip: true
    containmentMask: ShapeMask { width: tile.width; height: tile.height; radius: Radius.large }
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: RoundedClip { radius: Radius.large }

    Image {
        anchors.fill: parent
        source: Assets.url(tile.asset)
        fillMode: Image.PreserveAspectCrop
        // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        color: tile.color
        opacity: 0.22
    }
    Rectangle {
        objectName: "captionBlock"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: caption.implicitHeight + 2 * tile.padding
        color: Colors.scrim(0.6)

        Column {
            id: caption
            x: tile.padding
            y: tile.padding
            width: parent.width - 2 * tile.padding
            spacing: tile.compact ? 4 : 6

            Rectangle {
                objectName: "colourBar"
                width: tile.compact ? 32 : 44
                height: 4
                radius: Radius.tiny
                color: tile.color
            }
            AppText {
                objectName: "tileTitle"
                width: parent.width
                text: tile.title
                font.capitalization: Font.AllUppercase
                font.pixelSize: Math.round(tile.titleSize)
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.6
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(tile.titleSize * 0.7)
                elide: Text.ElideRight
            }
            AppText {
                objectName: "tileCount"
                visible: tile.count !== ""
                width: parent.width
                text: tile.count
                textStyle: tile.compact ? "caption2" : "footnote"
                color: Colors.veil(0.88)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
