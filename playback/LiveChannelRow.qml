import Zelvane.Shell
import QtQuick
import QtQuick.Layouts
import Zelvane.Playback

// One channel of the live panel's list: the current-channel bar, number, logo,
// name, the favourite star and the playing mark.
LiveListButton {
    id: row
    required property int index
    required property string streamId
    required property string name
    required property string num
    required property string streamIcon
    required property bool favorite
    required property bool current
    property real logoSize: 68
    property bool compact: false

    objectName: "channelRow_" + streamId
    selected: current
    horizontalPadding: compact ? 6 : 8
    verticalPadding: compact ? 6 : 8

    // A Templates control has no style item to defer; the ids inside only lay it out.
    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: row.compact ? 10 : 12

        Rectangle {
            Layout.preferredWidth: 3
            Layout.preferredHeight: Math.max(0.85 * row.logoSize, 22)
            radius: 1
            color: row.current ? Colors.accent : "transparent"
        }
        Item {
            visible: row.num !== ""
            Layout.preferredWidth: 36
            Layout.preferredHeight: number.implicitHeight
            TabularDigits {
                id: number
                objectName: "channelNumber"
                text: row.num
                textStyle: "caption"
                color: Colors.muted
            }
        }
        LiveLogo {
            Layout.preferredWidth: row.logoSize
            Layout.preferredHeight: row.logoSize
            url: row.streamIcon
        }
        AppText {
            Layout.fillWidth: true
            text: row.name
            textStyle: row.compact ? "caption" : "body"
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Symbol {
            objectName: "favoriteStar"
            visible: row.favorite
            name: "star.fill"
            size: Typography.size("body")
            color: Qt.rgba(1, 0.23, 0.19, 1)
        }
        Symbol {
            objectName: "playingMark"
            visible: row.current
            name: "play.fill"
            size: Typography.size("body")
            color: Colors.text
        }
    }
}
