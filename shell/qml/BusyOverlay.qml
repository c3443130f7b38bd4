import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// Dims the whole area and shows a spinner with a text. Everything under it is out
// of reach: it takes every click, wheel and hover, and holds the keyboard focus
// so keys cannot press the controls below. When it goes away it keeps none: the
// control it took the focus from gets it back when that lies in the area it
// covers; else the area's focus scope (the screen) takes it.
FocusScope {
    id: overlay
    property string text
    property Item previousFocus: null

    anchors.fill: parent
    z: 100

    function takeFocus() {
        const current = overlay.Window.activeFocusItem;
        if (current && !isInside(current, overlay))
            previousFocus = current;
        forceActiveFocus();
    }
    // While the window is inactive no item has the active focus: the scope's
    // focus then says whether the keyboard comes here once it is active again.
    function holdsKeyboard() {
        return overlay.Window.active ? activeFocus : focus;
    }
    function giveBackFocus() {
        const back = previousFocus;
        const held = holdsKeyboard();
        previousFocus = null;
        // An item keeps the focus while hidden: left with it, the overlay would
        // go on taking every key.
        focus = false;
        // Not to a control of another screen (the one below on a stack, when
        // the screen came with the overlay showing), nor away from where the
        // keyboard went meanwhile.
        if (held && back && back.visible && back.enabled && isInside(back, overlay.parent))
            back.forceActiveFocus();
    }
    function isInside(item, area) {
        for (let p = item; p; p = p.parent) {
            if (p === area)
                return true;
        }
        return false;
    }

    Component.onCompleted: if (visible) takeFocus()
    Component.onDestruction: if (holdsKeyboard()) giveBackFocus()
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
