import Zelvane.Shell
import QtQuick
import QtQuick.Window
import QtTest

// The busy overlay keeps clicks and keys away from what lies under it.
TestCase {
    id: testCase
    name: "Overlays"
    width: 900
    height: 600
    visible: true
    when: windowShown

    Component {
        id: screenComponent
        Item {
            property alias button: button
            anchors.fill: parent
            ZLVButton { id: button; x: 10; y: 10; width: 200; title: "Under" }
        }
    }
    Component {
        id: busyComponent
        BusyOverlay { text: "Loading…" }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_busySwallowsClicksAndKeys() {
        const screen = createTemporaryObject(screenComponent, testCase)
        const clicked = spy(screen.button, "clicked")
        screen.button.forceActiveFocus(Qt.TabFocusReason)

        const busy = createTemporaryObject(busyComponent, screen)
        verify(!screen.button.activeFocus)
        compare(findChild(busy, "busyText").text, "Loading…")

        mouseClick(screen.button)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        mouseWheel(screen.button, 5, 5, 0, -120)
        compare(clicked.count, 0)
        verify(!screen.button.activeFocus)

        // Once it goes, the keyboard reaches the screen again.
        busy.destroy()
        tryVerify(() => screen.button.activeFocus)
        keyClick(Qt.Key_Space)
        compare(clicked.count, 1)
    }

    function test_hiddenBusyOverlayGivesFocusBack() {
        const screen = createTemporaryObject(screenComponent, testCase)
        screen.button.forceActiveFocus(Qt.TabFocusReason)
        const busy = createTemporaryObject(busyComponent, screen)
        verify(busy.activeFocus)
        busy.visible = false
        verify(screen.button.activeFocus)
        busy.visible = true
        verify(busy.activeFocus)
        verify(!screen.button.activeFocus)
    }

    Component {
        id: fieldScreenComponent
        Item {
            property alias field: field
            property alias otherField: otherField
            anchors.fill: parent
            ZLVField { id: field; x: 10; y: 10; width: 200 }
            ZLVField { id: otherField; x: 10; y: 100; width: 200 }
        }
    }
    Component {
        id: otherWindowComponent
        Window { width: 120; height: 80; visible: true }
    }

    function activate(w) {
        w.requestActivate()
        tryVerify(() => w.active, 5000, "the window did not become active")
    }

    // While another window is active no item has the keyboard: an overlay that
    // goes meanwhile hands it back for the moment the window is active again,
    // unless it went elsewhere in the screen meanwhile.
    function test_overlayGoneWhileAnotherWindowIsActive_data() {
        return [
            { tag: "hidden", destroyed: false, movedTo: "" },
            { tag: "destroyed", destroyed: true, movedTo: "" },
            { tag: "keyboard moved to another field meanwhile", destroyed: false, movedTo: "otherField" },
        ]
    }
    function test_overlayGoneWhileAnotherWindowIsActive(data) {
        const home = testCase.Window.window
        const screen = createTemporaryObject(fieldScreenComponent, testCase)
        activate(home)
        screen.field.forceActiveFocus(Qt.MouseFocusReason)
        verify(screen.field.activeFocus)
        const busy = createTemporaryObject(busyComponent, screen, { objectName: "goingOverlay" })
        verify(busy.activeFocus)

        // No parent: a window made inside the test's window would be its
        // transient child, which leaves the test's window active.
        const other = createTemporaryObject(otherWindowComponent, null)
        activate(other)
        verify(!home.active)
        if (data.movedTo !== "")
            screen[data.movedTo].forceActiveFocus()
        if (data.destroyed) {
            busy.destroy()
            tryVerify(() => findChild(screen, "goingOverlay") === null)
        } else {
            busy.visible = false
        }
        activate(home)

        const expected = data.movedTo !== "" ? screen[data.movedTo] : screen.field
        tryVerify(() => expected.activeFocus, 5000, "the keyboard is not back in the field")
        if (!data.destroyed)
            verify(!busy.activeFocus && !busy.focus, "the hidden overlay kept the focus")
        keyClick(Qt.Key_5)
        keyClick(Qt.Key_9)
        compare(expected.text, "59")
    }

    Component {
        id: focusScopeComponent
        // A screen as a stack shows it: takes Escape itself.
        FocusScope {
            property int escapes: 0
            anchors.fill: parent
            Keys.onEscapePressed: escapes += 1
        }
    }

    // A screen made with the overlay showing (pushed on a stack while its load
    // runs) takes the keyboard from another screen's control; once the overlay
    // goes, the keyboard is the screen's, whether that control still shows or not.
    function test_screenMadeUnderTheOverlayGetsTheKeyboard_data() {
        return [
            { tag: "the other screen hidden", otherShown: false },
            { tag: "the other screen still showing", otherShown: true },
        ]
    }
    function test_screenMadeUnderTheOverlayGetsTheKeyboard(data) {
        const other = createTemporaryObject(screenComponent, testCase)
        other.button.forceActiveFocus(Qt.TabFocusReason)
        const screen = createTemporaryObject(focusScopeComponent, testCase)
        const busy = createTemporaryObject(busyComponent, screen)
        screen.forceActiveFocus()
        verify(busy.activeFocus)
        other.visible = data.otherShown

        busy.visible = false
        verify(!busy.activeFocus, "the hidden overlay keeps the keyboard")
        verify(!other.button.activeFocus, "the other screen's control took the keyboard")
        verify(screen.activeFocus)
        keyClick(Qt.Key_Escape)
        compare(screen.escapes, 1)
    }

    function test_busyCardIsCentred() {
        const screen = createTemporaryObject(screenComponent, testCase)
        const busy = createTemporaryObject(busyComponent, screen)
        const card = findChild(busy, "busyCard")
        fuzzyCompare(card.x + card.width / 2, busy.width / 2, 1)
        fuzzyCompare(card.y + card.height / 2, busy.height / 2, 1)
        compare(busy.width, testCase.width)
    }
}
