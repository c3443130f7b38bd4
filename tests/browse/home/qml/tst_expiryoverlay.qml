import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtTest

// The expiry warning over the home screen: it keeps clicks away from what lies
// under it, shows the days left and offers the provider's contacts.
TestCase {
    id: testCase
    name: "ExpiryOverlay"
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
        id: expiryComponent
        ExpiryWarnOverlay {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_expiryDimAreaDismisses() {
        const screen = createTemporaryObject(screenComponent, testCase)
        const clicked = spy(screen.button, "clicked")
        const overlay = createTemporaryObject(expiryComponent, screen, { days: 3, dateLabel: "31/12/2026" })
        const dismissed = spy(overlay, "dismissRequested")
        const card = findChild(overlay, "expiryCard")

        mouseClick(screen.button)                 // on the dimmed area
        compare(dismissed.count, 1)
        compare(clicked.count, 0)

        mouseClick(card, 5, card.height / 2)      // the card's own background
        compare(dismissed.count, 1)

        mouseClick(findChild(overlay, "okButton"))
        compare(dismissed.count, 2)
    }

    function test_expiryTexts() {
        const overlay = createTemporaryObject(expiryComponent, testCase, { days: 0, dateLabel: "01/02/2027" })
        compare(findChild(overlay, "badge").text, "EXPIRES TODAY")
        compare(findChild(overlay, "badge").text, findChild(overlay, "badge").text.toUpperCase())
        compare(findChild(overlay, "message").text,
                "Your access expires today. Contact your provider to renew as soon as possible.")
        compare(findChild(overlay, "dateLine").text, "Expiry date: 01/02/2027")
        overlay.days = 4
        compare(findChild(overlay, "message").text,
                "Your access will expire in 4 days. Renew on time to avoid service interruption.")
    }

    function test_contactButtons_data() {
        return [
            { tag: "none", whatsapp: "", telegram: "", row: false },
            { tag: "telegram only", whatsapp: "", telegram: "@acme", row: true },
            { tag: "whatsapp only", whatsapp: "+40123", telegram: "", row: true },
            { tag: "both", whatsapp: "+40123", telegram: "@acme", row: true },
        ]
    }

    function test_contactButtons(data) {
        const overlay = createTemporaryObject(expiryComponent, testCase,
                                              { days: 2, whatsapp: data.whatsapp, telegram: data.telegram })
        const row = findChild(overlay, "contactRow")
        const wa = findChild(overlay, "whatsAppButton")
        const tg = findChild(overlay, "telegramButton")
        waitForItemPolished(row)
        compare(row.visible, data.row)
        compare(wa.visible, data.whatsapp !== "")
        compare(tg.visible, data.telegram !== "")
        verify(wa.filled)
        verify(!tg.filled)
        if (wa.visible && tg.visible) {
            compare(wa.width, tg.width)
            compare(wa.width + tg.width + 10, row.width)
        } else if (wa.visible) {
            compare(wa.width, row.width)
        } else if (tg.visible) {
            compare(tg.width, row.width)
        }
        if (wa.visible) {
            const s = spy(overlay, "whatsAppRequested")
            mouseClick(wa)
            compare(s.count, 1)
        }
        if (tg.visible) {
            const s = spy(overlay, "telegramRequested")
            mouseClick(tg)
            compare(s.count, 1)
        }
    }

    function test_cardWidthCappedAt420() {
        const wide = createTemporaryObject(expiryComponent, testCase, { days: 2 })
        compare(findChild(wide, "expiryCard").width, 420)
        const narrowBox = Qt.createQmlObject("import QtQuick; Item { width: 300; height: 500 }", testCase)
        const narrow = createTemporaryObject(expiryComponent, narrowBox, { days: 2 })
        compare(findChild(narrow, "expiryCard").width, 300)
        narrowBox.destroy()
    }
}
