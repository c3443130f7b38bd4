import Zelvane.Shell
import QtQuick
import QtTest

// SettingsView in a window: the tile grid, a panel opened in place, back
// twice (panel, then the screen), the privacy sheet and the language choice.
TestCase {
    id: testCase
    name: "SettingsView"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    Component {
        id: navComponent
        NavigationModel {}
    }
    Component {
        id: screenComponent
        SettingsView {}
    }

    function makeScreen() {
        const nav = createTemporaryObject(navComponent, testCase)
        nav.openPage("settings")
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { navigation: nav, width: testCase.width, height: testCase.height })
        verify(screen)
        return screen
    }

    function title(screen) {
        return findChild(screen, "settingsTitle").text
    }

    function test_gridOfTiles() {
        const screen = makeScreen()
        const grid = findChild(screen, "tileGrid")
        compare(title(screen), "Settings")
        compare(grid.width, 720)
        compare(grid.columns, 5)
        const playlist = findChild(screen, "tile_playlist")
        const session = findChild(screen, "tile_session")
        const privacy = findChild(screen, "tile_privacy")
        compare(playlist.title, "Playlist")
        fuzzyCompare(playlist.width, (720 - 4 * 14) / 5, 0.01)
        // Five in the first row, the sixth and seventh below.
        compare(playlist.y, 0)
        compare(session.x, 0)
        verify(session.y > playlist.y + playlist.height)
        compare(privacy.y, session.y)
        compare(findChild(screen, "tile_contact"), null)
        // Centred in the scroll area.
        const scroll = findChild(screen, "settingsScroll")
        compare(grid.x, (scroll.width - 720) / 2)
    }

    function test_panelThenBackTwice() {
        const screen = makeScreen()
        const nav = screen.navigation
        mouseClick(findChild(screen, "tile_parental"))
        compare(title(screen), "Parental control")
        const panel = findChild(screen, "parentalPanel")
        verify(panel.visible)
        verify(!findChild(screen, "tileGrid").visible)
        compare(findChild(screen, "parentalStatus").text, "Parental is off.")
        compare(findChild(screen, "panelFrame").width, 820)

        // A wrong entry shows its message in the panel.
        const pin = findChild(screen, "pinField")
        mouseClick(pin)
        keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3)
        mouseClick(findChild(screen, "parentalOnButton"))
        tryCompare(findChild(screen, "pinMessage"), "text", "PIN must be 4 digits.")
        verify(findChild(screen, "pinMessage").visible)

        const back = findChild(screen, "backButton")
        mouseClick(back)
        compare(title(screen), "Settings")
        verify(findChild(screen, "tileGrid").visible)
        verify(!panel.visible)
        compare(nav.depth, 1)
        // The PIN typed stays while the screen is open.
        compare(screen.viewModel.pin, "123")

        mouseClick(back)
        compare(nav.depth, 0)
    }

    // Escape goes back as the back button does: an open panel closes first,
    // from one of its fields too, and the tiles leave the screen. Over the
    // privacy sheet it only closes the sheet.
    function test_escapeGoesBack_data() {
        return [
            { tag: "tiles: leaves", tile: "", field: "", after: [{ depth: 0 }] },
            { tag: "panel: tiles, then leaves", tile: "tile_playback", field: "",
              after: [{ depth: 1, title: "Settings" }, { depth: 0 }] },
            { tag: "field of a panel: tiles, then leaves", tile: "tile_parental", field: "pinField",
              after: [{ depth: 1, title: "Settings" }, { depth: 0 }] },
            { tag: "privacy sheet: closes, then leaves", tile: "tile_privacy", field: "",
              after: [{ depth: 1, title: "Settings" }, { depth: 0 }] },
        ]
    }
    function test_escapeGoesBack(data) {
        const screen = makeScreen()
        const nav = screen.navigation
        // As the navigation stack does with the screen it shows.
        screen.forceActiveFocus()
        if (data.tile !== "")
            mouseClick(findChild(screen, data.tile))
        const sheet = findChild(screen, "privacySheet")
        if (data.tile === "tile_privacy")
            tryCompare(sheet, "opened", true)
        else if (data.tile !== "")
            verify(title(screen) !== "Settings")
        if (data.field !== "") {
            const field = findChild(screen, data.field)
            mouseClick(field)
            tryVerify(() => findChild(field, "entry").activeFocus)
        }
        for (let i = 0; i < data.after.length; ++i) {
            const expected = data.after[i]
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
            compare(nav.depth, expected.depth, "depth after escape " + (i + 1))
            if (expected.title !== undefined) {
                compare(title(screen), expected.title)
                verify(findChild(screen, "tileGrid").visible)
            }
        }
    }

    function test_privacySheetKeepsThePanel() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "tile_privacy"))
        const sheet = findChild(screen, "privacySheet")
        tryCompare(sheet, "opened", true)
        compare(screen.viewModel.section, SettingsViewModel.Section.None)
        const view = findChild(screen, "privacyView")
        mouseClick(findChild(view, "backButton"))
        tryCompare(sheet, "visible", false)
        compare(screen.viewModel.showPrivacy, false)
        compare(title(screen), "Settings")
    }

    function test_languageRowsAndImmediateSwitch() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "tile_language"))
        compare(title(screen), "Language")
        const english = findChild(screen, "language_en")
        const hungarian = findChild(screen, "language_hu")
        compare(findChild(english, "checkmark").visible, true)
        compare(findChild(english, "languageName").font.bold, true)
        compare(findChild(hungarian, "checkmark").visible, false)

        mouseClick(hungarian)
        compare(title(screen), "Nyelv")
        compare(findChild(hungarian, "checkmark").visible, true)
        compare(findChild(hungarian, "languageName").font.bold, true)
        compare(findChild(english, "checkmark").visible, false)
        compare(findChild(english, "languageName").font.bold, false)

        // Back to English for the other cases, the way a user would.
        mouseClick(english)
        compare(title(screen), "Language")
    }

    function test_playbackSegmentsStoreTheChoice() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "tile_playback"))
        compare(title(screen), "Playback")
        const hls = findChild(findChild(screen, "formatChoice"), "segment_hls")
        mouseClick(hls)
        compare(screen.viewModel.format, "hls")
        const sw = findChild(screen, "autoplaySwitch")
        compare(sw.checked, true)
        mouseClick(sw)
        compare(screen.viewModel.autoplay, false)

        // Reopened, the screen shows the stored choices.
        const again = makeScreen()
        compare(again.viewModel.format, "hls")
        compare(again.viewModel.autoplay, false)
    }
}
