import Zelvane.Shell
import QtQuick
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
