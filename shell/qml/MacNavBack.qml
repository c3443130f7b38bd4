import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// The back button of screens pushed on a navigation stack; the screen handles
// `dismiss` by closing itself. Keyboard focus never stops here.
T.AbstractButton {
    id: control
    signal dismiss()

    focusPolicy: Qt.NoFocus
    leftPadding: 14
    rightPadding: 14
    topPadding: Spacing.small
    bottomPadding: Spacing.small
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    text: Texts.get("back", Texts.tick)
    onClicked: dismiss()

    background: Rectangle {
        radius: Radius.medium
        color: Colors.surface
    }
    contentItem: Row {
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.left"
            size: 13
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font.weight: Font.DemiBold
        }
    }
}
