import Zelvane.Shell
import QtQuick
import QtTest

// QtQuick has a type named Palette too; with Zelvane.Shell imported first, the
// app's palette is the one that QML files see.
TestCase {
    name: "Palette"

    function test_colours() {
        compare(Palette.bg.r.toFixed(3), "0.020")
        compare(Palette.card.a.toFixed(2), "0.88")
        verify(Qt.colorEqual(Palette.text, "white"))
        verify(Qt.colorEqual(Palette.gold, Qt.rgba(1, 0.69, 0.125, 1)))
    }

    function test_stateObjectIsTheSingleton() {
        compare(AppModel.route, AppModel.Splash)
        verify(AppModel.catalogService.liveCats !== null)
    }
}
