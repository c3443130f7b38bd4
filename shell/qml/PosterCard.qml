import Zelvane.Shell
import QtQuick

// A 2:3 poster with its title and an optional subtitle; the item of catalogue grids.
Column {
    id: card
    property string title
    property string image
    // An asset shown instead of the poster when `image` is empty; none when empty.
    property string assetFallback
    property string subtitle
    // The card's width; negative leaves the width to the parent.
    property real fixedWidth: -1

    width: fixedWidth >= 0 ? fixedWidth : 160
    spacing: Spacing.small

    Rectangle {
        objectName: "posterBox"
        width: card.width
        height: BlockMetrics.posterBoxHeight(card.width)
        radius: Radius.medium
        color: Colors.surface

        Rectangle {
            x: 10
            y: 12
            width: parent.width - 20
            height: parent.height - 24
            color: Qt.rgba(0.07, 0.09, 0.14, 1)

            Image {
                objectName: "assetPoster"
                anchors.fill: parent
                visible: card.assetFallback !== "" && card.image === ""
                source: visible ? Assets.url(card.assetFallback) : ""
                fillMode: Image.PreserveAspectFit
                // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
                sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
            }
            RemoteImage {
                objectName: "remotePoster"
                anchors.fill: parent
                visible: !(card.assetFallback !== "" && card.image === "")
                url: card.image
                fallback: "Logo"
                fill: false
            }
        }
    }
    AppText {
        objectName: "posterTitle"
        width: card.width
        text: card.title
        textStyle: "subheadline"
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    AppText {
        objectName: "posterSubtitle"
        visible: card.subtitle !== ""
        width: card.width
        text: card.subtitle
        textStyle: "caption"
        color: Colors.muted
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
