pragma ComponentBehavior: Bound
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Templates as T

// A titled row of posters scrolling sideways; a tap opens the item.
Column {
    id: row
    property string title
    property real posterHeight: 110
    property RecentRowsModel rows
    signal opened(int row)

    spacing: Spacing.xsmall

    AppText {
        width: row.width
        height: 22
        text: row.title
        font.pixelSize: 16
        font.weight: Font.Bold
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    ListView {
        objectName: "posterList"
        width: row.width
        height: row.posterHeight
        orientation: ListView.Horizontal
        spacing: 14
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.rows
        delegate: T.AbstractButton {
            id: cell
            required property int index
            required property string key
            required property string title
            required property string image
            objectName: "poster_" + key
            focusPolicy: Qt.NoFocus
            text: title
            padding: 0
            implicitWidth: cell.implicitContentWidth
            implicitHeight: row.posterHeight
            contentItem: PortalPoster {
                title: cell.title
                image: cell.image
                rowHeight: row.posterHeight
            }
            onClicked: row.opened(index)
        }
    }
}
