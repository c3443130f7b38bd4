import Zelvane.Shell
import QtQuick
import QtTest

// Buttons and small controls: keyboard focus rings and sizes.
TestCase {
    id: testCase
    name: "Controls"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: buttonsComponent
        Column {
            property alias first: first
            property alias second: second
            property alias back: back
            width: 300
            spacing: 10
            MacNavBack { id: back }
            ZLVButton { id: first; width: parent.width; title: "First"; filled: true }
            ZLVButton { id: second; width: 118; title: "Second" }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function ring(button) {
        return findChild(button, "focusRing")
    }

    function test_focusRingFollowsKeyboardFocus() {
        const c = createTemporaryObject(buttonsComponent, testCase)
        c.first.forceActiveFocus(Qt.TabFocusReason)
        verify(c.first.activeFocus)
        verify(c.first.focused)
        verify(Qt.colorEqual(ring(c.first).border.color, Colors.gold))
        compare(ring(c.first).border.width, 3)
        compare(c.first.scale, 1.02)
        verify(Qt.colorEqual(ring(c.second).border.color, "transparent"))
        compare(c.second.scale, 1)

        // Tab moves the ring; it never stops on the back button.
        keyClick(Qt.Key_Tab)
        verify(c.second.activeFocus)
        verify(Qt.colorEqual(ring(c.second).border.color, Colors.gold))
        verify(!c.first.focused)
        compare(c.first.scale, 1)
        keyClick(Qt.Key_Tab)
        verify(!c.back.activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(!c.back.activeFocus)
    }

    function test_mouseFocusShowsNoRing() {
        const c = createTemporaryObject(buttonsComponent, testCase)
        mouseClick(c.second)
        verify(!c.second.focused)
        verify(Qt.colorEqual(ring(c.second).border.color, "transparent"))
        compare(c.second.scale, 1)
    }

    function test_keyboardPressesFocusedButton() {
        const c = createTemporaryObject(buttonsComponent, testCase)
        const spy = createTemporaryObject(spyComponent, testCase, { target: c.first, signalName: "clicked" })
        c.first.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(spy.count, 1)
    }

    function test_buttonSizes() {
        const c = createTemporaryObject(buttonsComponent, testCase)
        compare(c.first.width, 300)
        compare(c.second.width, 118)
        compare(c.first.height, c.first.contentItem.implicitHeight + 28)
    }

    function test_backButtonDismissesWithoutFocus() {
        const c = createTemporaryObject(buttonsComponent, testCase)
        const spy = createTemporaryObject(spyComponent, testCase, { target: c.back, signalName: "dismiss" })
        mouseClick(c.back)
        compare(spy.count, 1)
        verify(!c.back.activeFocus)
    }
}
