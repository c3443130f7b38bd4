pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A text entry with an optional title above it. Secret fields, and fields of
// kind Pass, mask their text and offer a button that reveals it.
FocusScope {
    id: field
    property string title
    property alias text: input.text
    property bool secret: false
    property int kind: FieldRules.Plain
    // Kept with the field, never shown.
    property string placeholder
    property bool revealed: false
    readonly property bool hasRevealButton: FieldRules.hasRevealButton(secret, kind)
    readonly property bool masked: FieldRules.masks(secret, kind, revealed)

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 6

        AppText {
            objectName: "fieldTitle"
            visible: field.title !== ""
            width: parent.width
            text: field.title
            textStyle: "caption"
            font.weight: Font.DemiBold
            color: Colors.muted
            elide: Text.ElideRight
        }
        Rectangle {
            id: box
            objectName: "entryBox"
            width: parent.width
            height: Math.max(input.implicitHeight, field.hasRevealButton ? 28 : 0) + 24
            radius: Radius.medium
            color: Colors.surface

            TextInput {
                id: input
                objectName: "entry"
                focus: true
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: box.width - x - (field.hasRevealButton ? 6 + 28 + 8 : 12)
                clip: true
                echoMode: field.masked ? TextInput.Password : TextInput.Normal
                color: Colors.text
                selectionColor: Colors.gold
                selectedTextColor: Colors.bg
                font.family: Typography.family
                font.pixelSize: Typography.size("body")
                cursorDelegate: Rectangle {
                    width: 2
                    color: Colors.gold
                    visible: input.cursorVisible
                }
            }
            T.AbstractButton {
                id: reveal
                objectName: "revealButton"
                visible: field.hasRevealButton
                width: 28
                height: 28
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                // Reachable with Tab; a click leaves the focus in the entry.
                focusPolicy: Qt.TabFocus
                Accessible.name: FieldRules.revealLabel(field.revealed)
                onClicked: field.revealed = !field.revealed
                contentItem: Item {
                    Symbol {
                        objectName: "revealSymbol"
                        anchors.centerIn: parent
                        name: FieldRules.revealSymbol(field.revealed)
                        size: 17
                        color: Colors.muted
                    }
                }
            }
        }
    }
}
