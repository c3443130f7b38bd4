import QtQuick
import QtTest
import Zelvane.Shell

// The design's colours, corners and gaps as the screens draw them. QtQuick is
// imported first on purpose: the colours must not depend on import order.
TestCase {
    id: testCase
    name: "DesignValues"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    Component {
        id: busyComponent
        Item {
            anchors.fill: parent
            BusyOverlay { objectName: "busyOverlay"; text: "Loading…" }
        }
    }
    Component {
        id: buttonComponent
        ZLVButton { title: "Sign in" }
    }
    Component {
        id: backComponent
        MacNavBack {}
    }
    Component {
        id: backgroundComponent
        Item {
            anchors.fill: parent
            ZLVBackground { pictureShown: false }
        }
    }
    Component {
        id: navComponent
        NavigationModel {}
    }
    Component {
        id: settingsComponent
        SettingsView {}
    }

    function make(component, properties) {
        const item = createTemporaryObject(component, testCase, properties || {})
        verify(item)
        return item
    }
    function busy() {
        return findChild(make(busyComponent), "busyOverlay")
    }
    function button(filled) {
        return make(buttonComponent, { filled: filled, x: 20, y: 20, width: 240 })
    }
    function background(name) {
        return findChild(make(backgroundComponent), name)
    }
    function settings(tile) {
        const nav = make(navComponent)
        nav.openPage("settings")
        const screen = make(settingsComponent, { navigation: nav, width: testCase.width, height: testCase.height })
        if (tile)
            mouseClick(findChild(screen, tile))
        return screen
    }
    function gradientStop(rectangle, index) {
        return rectangle.gradient.stops[index].color
    }

    // Components red, green, blue, opacity: what a designer states, each to
    // within a step of an 8-bit channel.
    function test_colours_data() {
        const card = [0.063, 0.086, 0.149, 0.88]
        return [
            { tag: "window base", colour: () => background("backgroundBase").color, rgba: [0.02, 0.027, 0.059, 1] },
            { tag: "background shade at the top", colour: () => gradientStop(background("backgroundShade"), 0),
              rgba: [0.02, 0.027, 0.059, 0.25] },
            { tag: "background shade at the bottom", colour: () => gradientStop(background("backgroundShade"), 1),
              rgba: [0.02, 0.027, 0.059, 0.92] },
            { tag: "busy overlay dims in black at 45 %", colour: () => findChild(busy(), "busyDim").color,
              rgba: [0, 0, 0, 0.45] },
            { tag: "busy card", colour: () => findChild(busy(), "busyCard").color, rgba: card },
            { tag: "settings panel", colour: () => findChild(settings("tile_session"), "panelFrame").color, rgba: card },
            { tag: "main button in accent red", colour: () => button(true).background.color, rgba: [0.902, 0.18, 0.184, 1] },
            { tag: "other button on surface", colour: () => button(false).background.color, rgba: [0.086, 0.118, 0.188, 1] },
            { tag: "back button on surface", colour: () => make(backComponent).background.color, rgba: [0.086, 0.118, 0.188, 1] },
            { tag: "focus ring in gold", colour: () => {
                const b = button(false)
                b.forceActiveFocus(Qt.TabFocusReason)
                return findChild(b, "focusRing").border.color
            }, rgba: [1, 0.69, 0.125, 1] },
            { tag: "focus ring clear without focus", colour: () => findChild(button(false), "focusRing").border.color,
              rgba: [0, 0, 0, 0] },
            { tag: "sign out in destructive red", colour: () => findChild(settings("tile_session"), "logoutButton").contentItem.color,
              rgba: [1, 0.271, 0.227, 1] },
            { tag: "other session actions in white", colour: () => findChild(settings("tile_session"), "clearRecentButton").contentItem.color,
              rgba: [1, 1, 1, 1] },
        ]
    }
    function test_colours(row) {
        const c = row.colour()
        const got = [c.r, c.g, c.b, c.a]
        for (let i = 0; i < 4; ++i)
            verify(Math.abs(got[i] - row.rgba[i]) <= 0.002,
                   "rgba(" + got.map((v) => v.toFixed(3)).join(", ") + ") is not rgba(" + row.rgba.join(", ") + ")")
    }

    // Corners, lines and gaps in pixels, measured on the screens.
    function test_measures_data() {
        return [
            { tag: "busy card corners", value: () => findChild(busy(), "busyCard").radius, px: 16 },
            { tag: "busy card padding", value: () => {
                const card = findChild(busy(), "busyCard")
                return (card.width - findChild(card, "busySpinner").parent.width) / 2
            }, px: 24 },
            { tag: "busy spinner to its text", value: () => {
                const card = findChild(busy(), "busyCard")
                const spinner = findChild(card, "busySpinner")
                return findChild(card, "busyText").y - (spinner.y + spinner.height)
            }, px: 12 },
            { tag: "button corners", value: () => button(true).background.radius, px: 12 },
            { tag: "focus ring line", value: () => findChild(button(false), "focusRing").border.width, px: 3 },
            { tag: "back button corners", value: () => make(backComponent).background.radius, px: 10 },
            { tag: "back button padding above its label", value: () => {
                const b = make(backComponent)
                return b.contentItem.y
            }, px: 8 },
            { tag: "settings back button corners", value: () => findChild(settings(), "backButton").background.radius, px: 10 },
            { tag: "settings panel corners", value: () => findChild(settings("tile_session"), "panelFrame").radius, px: 16 },
            { tag: "settings tiles side by side", value: () => {
                const s = settings()
                const first = findChild(s, "tile_playlist")
                return findChild(s, "tile_account").x - (first.x + first.width)
            }, px: 14 },
            { tag: "settings tile rows", value: () => {
                const s = settings()
                const first = findChild(s, "tile_playlist")
                return findChild(s, "tile_session").y - (first.y + first.height)
            }, px: 14 },
        ]
    }
    function test_measures(row) {
        fuzzyCompare(row.value(), row.px, 0.01)
    }

    function test_stateObjectIsTheSingleton() {
        compare(AppModel.route, AppModel.Splash)
        verify(AppModel.catalogService.liveCats !== null)
    }
}
