// Delegates and inline components here reach outer ids, which 6.4's qmllint
// cannot follow without ComponentBehavior: Bound; those lines carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A title over a row of segments, one of them selected.
Column {
    id: choice
    property string title
    // [{ value, text }] in order.
    property var segments: []
    property string selected
    signal chosen(string value)
    width: parent ? parent.width : 0
    spacing: Spacing.small
    AppText {
        text: choice.title
    }
    Rectangle {
        width: Math.min(choice.width, 480)
        height: 34
        radius: 9
        color: Colors.surface
        Row {
            anchors.fill: parent
            anchors.margins: Spacing.tiny
            Repeater {
                model: choice.segments
                delegate: T.AbstractButton {
                    id: segment
                    required property var modelData
                    objectName: "segment_" + modelData.value
                    readonly property bool isSelected: choice.selected === modelData.value // qmllint disable unqualified
                    width: parent.width / choice.segments.length // qmllint disable unqualified
                    height: parent.height
                    focusPolicy: Qt.StrongFocus
                    onClicked: choice.chosen(modelData.value) // qmllint disable unqualified
                    background: Rectangle {
                        radius: 7
                        color: segment.isSelected ? Colors.veil(0.16)
                                                  : segment.hovered ? Colors.veil(0.05) : "transparent"
                        border.width: segment.visualFocus ? 2 : 0
                        border.color: Colors.gold
                    }
                    contentItem: AppText {
                        text: segment.modelData.text
                        textStyle: "subheadline"
                        font.weight: segment.isSelected ? Font.DemiBold : Font.Normal
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
