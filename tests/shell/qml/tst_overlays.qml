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

    function test_busyCardIsCentred() {
        const screen = createTemporaryObject(screenComponent, testCase)
        const busy = createTemporaryObject(busyComponent, screen)
        const card = findChild(busy, "busyCard")
        fuzzyCompare(card.x + card.width / 2, busy.width / 2, 1)
        fuzzyCompare(card.y + card.height / 2, busy.height / 2, 1)
        compare(busy.width, testCase.width)
    }
}
