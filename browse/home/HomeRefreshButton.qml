import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// The catalogue refresh: a round button that spins and stays disabled while a
// load runs; only the circle is clickable.
T.AbstractButton {
    id: control
    property bool busy: false
    property bool transparent: false
    property real size: 44

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    enabled: !busy
    focusPolicy: Qt.NoFocus
    Accessible.name: Texts.get("refresh", Texts.tick)
    containmentMask: ShapeMask { width: control.width; height: control.height; radius: control.size / 2 }

    background: Rectangle {
        radius: control.size / 2
        color: control.transparent ? "transparent" : Colors.card
    }
    // A Templates control has no style item to defer; the ids inside only lay it out.
    contentItem: Item { // qmllint disable deferred-property-id
        Symbol {
            id: symbol
            objectName: "refreshSymbol"
            anchors.centerIn: parent
            name: "arrow.clockwise"
            size: Typography.size("body") + 3
            color: Colors.text

            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 800
                loops: Animation.Infinite
                running: control.busy
                onRunningChanged: if (!running) settle.start()
            }
            // Back to upright once the load ends.
            NumberAnimation {
                id: settle
                target: symbol
                property: "rotation"
                to: 0
                duration: 250
                easing.type: Easing.InOutQuad
            }
        }
    }
}
