import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// The live panel's list button: tabs, channel rows and the back button. Its
// look depends only on `selected` and the pressed state; it never takes focus.
T.AbstractButton {
    id: control
    property bool selected: false

    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: Radius.small
        color: Colors.accent
        opacity: control.pressed ? 0.28 : (control.selected ? 0.2 : 0)
    }
}
