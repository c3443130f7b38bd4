import Zelvane.Shell
import QtQuick

// A framed poster with its title, sized from the height of its row.
Item {
    id: poster
    property string title
    property string image
    property real rowHeight: 200
    // The poster's width; negative lets the row height decide.
    property real itemWidth: -1
    readonly property real posterWidth: BlockMetrics.portalPosterWidth(rowHeight, itemWidth)
    readonly property real posterHeight: BlockMetrics.portalPosterHeight(rowHeight, itemWidth)

    implicitWidth: posterWidth
    implicitHeight: rowHeight

    Column {
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            objectName: "posterFrame"
            width: poster.posterWidth
            height: poster.posterHeight
            radius: Radius.large
            color: Colors.surface
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: RoundedClip { radius: Radius.large }

            RemoteImage {
                objectName: "posterPicture"
                anchors.centerIn: parent
                width: BlockMetrics.portalPictureSide(poster.posterWidth)
                height: BlockMetrics.portalPictureSide(poster.posterHeight)
                url: poster.image
                fallback: "Logo"
                fill: false
            }
            Rectangle {
                anchors.fill: parent
                radius: Radius.large
                color: "transparent"
                border.width: 0.5
                border.color: Colors.veil(0.2)
            }
        }
        AppText {
            objectName: "posterTitle"
            width: poster.posterWidth
            height: 30
            text: poster.title
            font.pixelSize: Typography.size("footnote")
            font.weight: Font.DemiBold
            // Two lines fit the 30-high box.
            lineHeightMode: Text.FixedHeight
            lineHeight: 15
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
