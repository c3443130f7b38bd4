import QtQuick
import QtTest
import Zelvane.Shell

// QtQuick is imported first on purpose: the colours must not depend on import order.
TestCase {
    name: "Colors"

    function test_colours() {
        compare(Colors.bg.r.toFixed(3), "0.020")
        compare(Colors.card.a.toFixed(2), "0.88")
        verify(Qt.colorEqual(Colors.text, "white"))
        verify(Qt.colorEqual(Colors.gold, Qt.rgba(1, 0.69, 0.125, 1)))
    }

    function test_stateObjectIsTheSingleton() {
        compare(AppModel.route, AppModel.Splash)
        verify(AppModel.catalogService.liveCats !== null)
    }
}
