import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A round icon button of a given size; only the circle is clickable.
T.AbstractButton {
    id: control
    property string system
    property real size: 44

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    containmentMask: ShapeMask { width: control.width; height: control.height; radius: control.size / 2 }

    background: Rectangle {
        radius: control.size / 2
        color: Colors.card
    }
    contentItem: Item {
        Symbol {
            objectName: "glassSymbol"
            anchors.centerIn: parent
            name: control.system
            size: Typography.size(BlockMetrics.glassIconStyle(control.size))
        }
    }
}
