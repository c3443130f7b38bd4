import Zelvane.Shell
import QtQuick
import QtTest

// PrivacyView: header ends, the centred 820-wide column, bullets, spacing, close.
TestCase {
    id: testCase
    name: "Privacy"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    Component {
        id: privacyComponent
        PrivacyView {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function rows(view) {
        const column = findChild(view, "privacyColumn")
        const found = []
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].objectName === "bulletRow")
                found.push(column.children[i])
        }
        return found
    }

    function test_columnGeometry_data() {
        return [
            { tag: "wide sheet keeps 820", width: 1200, column: 820 },
            { tag: "exactly 860 wide", width: 860, column: 820 },
            { tag: "narrow sheet takes what it has", width: 700, column: 660 },
        ]
    }

    function test_columnGeometry(data) {
        const view = createTemporaryObject(privacyComponent, testCase, { width: data.width, height: 700 })
        const scroll = findChild(view, "privacyScroll")
        const column = findChild(view, "privacyColumn")
        compare(scroll.x, 20)
        compare(scroll.width, data.width - 40)
        compare(column.width, data.column)
        compare(column.x, (scroll.width - data.column) / 2)
        const items = rows(view)
        compare(items.length, 5)
        for (const row of items) {
            compare(row.width, data.column)
            compare(findChild(row, "bullet").y, findChild(row, "bulletText").y)
            compare(findChild(row, "bullet").text, "\u2022")
        }
    }

    function test_headerEnds() {
        const view = createTemporaryObject(privacyComponent, testCase, { width: 1000, height: 600 })
        const back = findChild(view, "backButton")
        const title = findChild(view, "privacyTitle")
        const backPos = back.mapToItem(view, 0, 0)
        const titlePos = title.mapToItem(view, 0, 0)
        compare(backPos.x, 20)
        compare(backPos.y, 20)
        compare(titlePos.x + title.width, 1000 - 20)
        compare(title.text, "Privacy policy")
        compare(back.text, "Back")
    }

    function test_spacing() {
        const view = createTemporaryObject(privacyComponent, testCase, { width: 1000, height: 600 })
        const items = rows(view)
        compare(items[1].y - (items[0].y + items[0].height), 14)
        const last = items[items.length - 1]
        const paragraph = findChild(view, "lastParagraph")
        // 14 of spacing plus 6 of its own: the text starts 20 below the last bullet.
        compare(paragraph.y + paragraph.children[0].y - (last.y + last.height), 20)
    }

    function test_longBulletWraps() {
        const view = createTemporaryObject(privacyComponent, testCase, { width: 400, height: 600 })
        const text = findChild(rows(view)[0], "bulletText")
        text.text = "A long line of text that has to wrap over several lines in a narrow sheet of this kind."
        verify(text.lineCount > 1)
        compare(findChild(rows(view)[0], "bullet").y, text.y)
        waitForItemPolished(rows(view)[0])
        verify(rows(view)[0].height >= text.height)
    }

    function test_backCallsCloseOnce() {
        const view = createTemporaryObject(privacyComponent, testCase, { width: 1000, height: 600 })
        const spy = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "close" })
        mouseClick(findChild(view, "backButton"))
        compare(spy.count, 1)
        verify(view.visible)
    }
}
