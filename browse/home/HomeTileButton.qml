import QtQuick
import QtQuick.Templates as T

// A classic home tile as a button; the whole rectangle is clickable.
T.AbstractButton {
    id: control
    property string title
    property string count
    property color tileColor
    property string asset

    padding: 0
    focusPolicy: Qt.NoFocus
    text: title
    contentItem: HomeTile {
        title: control.title
        count: control.count
        color: control.tileColor
        asset: control.asset
    }
}
