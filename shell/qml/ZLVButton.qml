import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// The standard button: stretches over the width it gets; accent-filled for a
// form's main action. Keyboard focus shows a gold ring and a 2 % larger button.
T.AbstractButton {
    id: control
    property string title
    property bool filled: false
    readonly property bool focused: visualFocus

    text: title
    focusPolicy: Qt.StrongFocus
    implicitWidth: control.implicitContentWidth + 28
    implicitHeight: control.implicitContentHeight + 28
    scale: focused ? 1.02 : 1

    background: Rectangle {
        radius: Radius.large
        color: control.filled ? Colors.accent : Colors.surface
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: Radius.large
            color: "transparent"
            border.width: 3
            border.color: control.focused ? Colors.gold : "transparent"
        }
    }
    contentItem: AppText {
        text: control.title
        font.pixelSize: 17
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
