import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A bare 54 x 54 icon button of the portal sidebar.
T.AbstractButton {
    id: control
    property string system

    implicitWidth: 54
    implicitHeight: 54
    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: control.system
            size: 24
        }
    }
}
