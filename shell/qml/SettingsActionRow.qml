import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A borderless full-width button with one text, clickable over its whole row.
T.AbstractButton {
    id: action
    property color textColor: Colors.text
    width: parent ? parent.width : 0
    topPadding: Spacing.medium
    bottomPadding: Spacing.medium
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    background: Rectangle {
        radius: Radius.small
        color: action.hovered || action.visualFocus ? Colors.veil(0.05) : "transparent"
    }
    contentItem: AppText {
        text: action.text
        color: action.textColor
        opacity: action.enabled ? 1 : 0.5
        elide: Text.ElideRight
    }
}
