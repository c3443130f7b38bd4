import Zelvane.Shell
import QtQuick
import QtTest

// ZLVField: masking by kind and secret flag, the reveal button, the title line.
TestCase {
    id: testCase
    name: "Field"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: fieldComponent
        ZLVField { width: 300 }
    }

    function entry(f) { return findChild(f, "entry") }
    function reveal(f) { return findChild(f, "revealButton") }
    function box(f) { return findChild(f, "entryBox") }

    function test_masking_data() {
        return [
            { tag: "pass kind, not secret", secret: false, kind: FieldRules.Pass, button: true },
            { tag: "secret code", secret: true, kind: FieldRules.Code, button: true },
            { tag: "plain user", secret: false, kind: FieldRules.User, button: false },
            { tag: "plain", secret: false, kind: FieldRules.Plain, button: false },
        ]
    }

    function test_masking(data) {
        const f = createTemporaryObject(fieldComponent, testCase, { secret: data.secret, kind: data.kind })
        compare(reveal(f).visible, data.button)
        compare(entry(f).echoMode, data.button ? TextInput.Password : TextInput.Normal)
        if (!data.button)   // 12 on both sides, no button
            compare(entry(f).width, box(f).width - 24)
        else
            verify(entry(f).x + entry(f).width <= reveal(f).x)
    }

    function test_revealButtonFlipsMaskAndKeepsText() {
        const f = createTemporaryObject(fieldComponent, testCase, { kind: FieldRules.Pass })
        f.text = "s3cret pass"
        const symbol = findChild(f, "revealSymbol")
        compare(symbol.name, "eye")
        compare(reveal(f).Accessible.name, "Show password")
        compare(reveal(f).width, 28)
        compare(reveal(f).height, 28)

        mouseClick(reveal(f))
        verify(f.revealed)
        compare(entry(f).echoMode, TextInput.Normal)
        compare(symbol.name, "eye.slash")
        compare(reveal(f).Accessible.name, "Hide password")
        compare(f.text, "s3cret pass")

        mouseClick(reveal(f), 1, 1)       // a corner of the 28 x 28 square counts too
        verify(!f.revealed)
        compare(entry(f).echoMode, TextInput.Password)
        compare(f.text, "s3cret pass")
    }

    function test_typingSurvivesReveal() {
        const f = createTemporaryObject(fieldComponent, testCase, { secret: true })
        mouseClick(entry(f))
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        mouseClick(reveal(f))
        verify(entry(f).activeFocus)      // the button does not take the focus away
        keyClick(Qt.Key_C)
        compare(f.text, "abc")
        compare(entry(f).echoMode, TextInput.Normal)
    }

    function test_titleLine() {
        const untitled = createTemporaryObject(fieldComponent, testCase, { title: "" })
        compare(box(untitled).y, 0)
        compare(untitled.height, box(untitled).height)
        const titled = createTemporaryObject(fieldComponent, testCase, { title: "User" })
        const title = findChild(titled, "fieldTitle")
        compare(box(titled).y, title.height + 6)
        compare(title.color.toString(), Colors.muted.toString())
    }

    function test_returnDoesNothing() {
        const f = createTemporaryObject(fieldComponent, testCase, { text: "abc" })
        mouseClick(entry(f))
        keyClick(Qt.Key_Return)
        compare(f.text, "abc")
    }
}
