import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// Dims the whole area and shows a spinner with a text. Everything under it is out
// of reach: it takes every click, wheel and hover, and holds the keyboard focus
// (giving it back when it goes away) so keys cannot press the controls below.
FocusScope {
    id: overlay
    property string text
    property Item previousFocus: null

    anchors.fill: parent
    z: 100

    function takeFocus() {
        const current = overlay.Window.activeFocusItem;
        if (current && current !== overlay && !overlay.isAncestorOf(current))
            previousFocus = current;
        forceActiveFocus();
    }
    function giveBackFocus() {
        if (previousFocus && previousFocus.visible && previousFocus.enabled)
            previousFocus.forceActiveFocus();
        previousFocus = null;
    }
    function isAncestorOf(item) {
        for (let p = item; p; p = p.parent) {
            if (p === overlay)
                return true;
        }
        return false;
    }

    Component.onCompleted: if (visible) takeFocus()
    Component.onDestruction: if (activeFocus) giveBackFocus()
    onVisibleChanged: visible ? takeFocus() : giveBackFocus()

    Keys.onPressed: (event) => event.accepted = true
    Keys.onReleased: (event) => event.accepted = true

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
    Rectangle {
        objectName: "busyDim"
        anchors.fill: parent
        color: Colors.scrim(0.45)
    }
    Rectangle {
        objectName: "busyCard"
        anchors.centerIn: parent
        width: content.implicitWidth + 48
        height: content.implicitHeight + 48
        radius: Radius.xlarge
        color: Colors.card

        Column {
            id: content
            anchors.centerIn: parent
            spacing: Spacing.medium
            BusyIndicator {
                objectName: "busySpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                running: overlay.visible
            }
            AppText {
                objectName: "busyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.text
                textStyle: "headline"
            }
        }
    }
}
