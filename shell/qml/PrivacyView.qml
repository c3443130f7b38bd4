pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The privacy text: a header with the back button and the title, and a scrolling
// column of paragraphs and bullet points at most 820 wide, centred.
Item {
    id: view
    signal close()

    readonly property var bullets: ["privacy_li1", "privacy_li2", "privacy_li3", "privacy_li4", "privacy_li5"]

    Item {
        id: header
        x: 20
        y: 20
        width: view.width - 40
        height: Math.max(back.height, title.height)

        T.AbstractButton {
            id: back
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Spacing.large
            rightPadding: Spacing.large
            topPadding: 10
            bottomPadding: 10
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: Texts.get("back", Texts.tick)
            onClicked: view.close()
            background: Rectangle {
                radius: Radius.medium
                color: Colors.surface
            }
            contentItem: AppText {
                text: back.text
            }
        }
        AppText {
            id: title
            objectName: "privacyTitle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.get("privacy", Texts.tick)
            textStyle: "title2"
            font.weight: Font.Bold
        }
    }

    Flickable {
        id: scroll
        objectName: "privacyScroll"
        x: 20
        y: header.y + header.height + 16
        width: view.width - 40
        height: view.height - y - 20
        contentWidth: width
        contentHeight: textColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: textColumn
            objectName: "privacyColumn"
            width: Math.min(820, scroll.width)
            x: (scroll.width - width) / 2
            spacing: 14

            AppText {
                width: parent.width
                text: Texts.get("privacy_updated", Texts.tick)
                textStyle: "subheadline"
                color: Colors.muted
                wrapMode: Text.Wrap
            }
            AppText {
                width: parent.width
                text: Texts.get("privacy_p1", Texts.tick)
                wrapMode: Text.Wrap
            }
            AppText {
                width: parent.width
                text: Texts.get("privacy_p2", Texts.tick)
                wrapMode: Text.Wrap
            }
            Repeater {
                model: view.bullets
                Row {
                    id: bulletRow
                    required property string modelData
                    objectName: "bulletRow"
                    width: textColumn.width
                    spacing: 10
                    AppText {
                        id: bullet
                        objectName: "bullet"
                        text: "\u2022"
                        color: Colors.gold
                    }
                    AppText {
                        objectName: "bulletText"
                        width: bulletRow.width - bullet.width - bulletRow.spacing
                        text: Texts.get(bulletRow.modelData, Texts.tick)
                        wrapMode: Text.Wrap
                    }
                }
            }
            Item {
                objectName: "lastParagraph"
                width: parent.width
                height: lastText.height + 6
                AppText {
                    id: lastText
                    y: 6
                    width: parent.width
                    text: Texts.get("privacy_p3", Texts.tick)
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
