import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A button of the live heads-up display: its symbol on a light tile over a
// one-line caption.
T.AbstractButton {
    id: control
    property string symbol
    property string caption

    focusPolicy: Qt.NoFocus
    implicitWidth: Math.max(40, column.implicitWidth)
    implicitHeight: column.implicitHeight
    opacity: pressed ? 0.6 : 1

    // A Templates control has no style item to defer; the ids inside only lay it out.
    contentItem: Item { // qmllint disable deferred-property-id
        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                radius: Radius.small
                color: Colors.veil(0.12)
                Symbol {
                    objectName: "hudSymbol"
                    anchors.centerIn: parent
                    name: control.symbol
                    size: 18
                    color: Colors.text
                }
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.caption
                textStyle: "caption2"
                opacity: 0.85
                maximumLineCount: 1
            }
        }
    }
}
