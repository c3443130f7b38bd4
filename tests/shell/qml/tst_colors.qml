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

    // The screens took these in place of literals: each must keep the old value.
    function test_designValues_data() {
        return [
            { tag: "scrim", value: Colors.scrim(0.55), expected: Qt.rgba(0, 0, 0, 0.55) },
            { tag: "veil", value: Colors.veil(0.05), expected: Qt.rgba(1, 1, 1, 0.05) },
            { tag: "hairline", value: Colors.hairline, expected: Qt.rgba(1, 1, 1, 0.12) },
            { tag: "destructive", value: Colors.destructive, expected: "#ff453a" },
            { tag: "link", value: Colors.link, expected: "#5ea9ff" },
            { tag: "backdrop", value: Colors.backdrop, expected: "black" },
        ]
    }
    function test_designValues(row) {
        verify(Qt.colorEqual(row.value, row.expected), row.value + " is not " + row.expected)
    }

    function test_scales() {
        compare([Radius.tiny, Radius.small, Radius.medium, Radius.large, Radius.xlarge, Radius.xxlarge],
                [2, 8, 10, 12, 16, 18])
        compare([Spacing.tiny, Spacing.xsmall, Spacing.small, Spacing.medium, Spacing.large, Spacing.xlarge,
                 Spacing.xxlarge], [2, 4, 8, 12, 16, 24, 32])
    }

    function test_stateObjectIsTheSingleton() {
        compare(AppModel.route, AppModel.Splash)
        verify(AppModel.catalogService.liveCats !== null)
    }
}
