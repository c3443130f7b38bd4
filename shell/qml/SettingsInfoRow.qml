import Zelvane.Shell
import QtQuick

// A label with its value at the row's end.
Item {
    id: row
    property string label
    property string value
    width: parent ? parent.width : 0
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    AppText {
        id: labelText
        objectName: "infoLabel"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width / 2)
        text: row.label
        wrapMode: Text.Wrap
    }
    AppText {
        id: valueText
        objectName: "infoValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width - labelText.width - 16)
        horizontalAlignment: Text.AlignRight
        text: row.value
        color: Colors.muted
        wrapMode: Text.Wrap
    }
}
