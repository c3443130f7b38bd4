import QtQuick
import QtTest
import Zelvane.Playback

// A channel logo as the window shows it, on a green backdrop: the card, the
// fallback and the picture keep rounded corners, and the fallback icon is faded
// into its dark backing. The picture server's /poster.png is 600 x 900, its top
// half (224, 32, 32), its bottom half (32, 64, 224).
Rectangle {
    id: host
    width: 300
    height: 300
    color: "#00ff00"

    Component {
        id: logoComponent
        LiveLogo {}
    }

    TestCase {
        name: "LiveLogo"
        when: windowShown

        readonly property var green: [0, 255, 0]
        // The white card at 92 % over the green backdrop.
        readonly property var card: [235, 255, 235]
        readonly property var red: [224, 32, 32]
        readonly property var blue: [32, 64, 224]
        // The fallback's backing, and the icon's white at 45 % over it.
        readonly property var backing: [22, 30, 48]
        readonly property var fadedWhite: [127, 131, 141]

        function test_look_data() {
            return [
                // 168 px of icon, the logo's white play mark just right of the centre.
                { tag: "fallback", path: "", size: 200, radius: 24, inset: 0, fill: false,
                  points: [[1, 1, green], [100, 3, backing], [3, 100, backing], [103, 100, fadedWhite]] },
                // Fitted: 80 x 120 in the middle, the card beside it.
                { tag: "picture fitted", path: "/poster.png", size: 120, radius: 24, inset: 0, fill: false,
                  points: [[1, 1, green], [118, 118, green], [10, 60, card], [60, 30, red], [60, 90, blue]] },
                // Cropped into a frame 4 px in: 112 x 168 centred, so the colours
                // meet at y 60; the frame's own corners lie outside the rounding.
                { tag: "picture cropped with an inset", path: "/poster.png", size: 120, radius: 30, inset: 4,
                  fill: true,
                  points: [[6, 6, green], [113, 113, green], [2, 60, card], [60, 6, red], [60, 112, blue],
                           [6, 50, red], [113, 70, blue]] },
            ]
        }

        function test_look(data) {
            verify(imageServer !== "", "the picture server did not start")
            const logo = createTemporaryObject(logoComponent, host, {
                x: 20, y: 20, width: data.size, height: data.size, radius: data.radius,
                inset: data.inset, fill: data.fill, url: data.path === "" ? "" : imageServer + data.path
            })
            if (data.path !== "")
                tryVerify(() => findChild(logo, "fallbackView") && !findChild(logo, "fallbackView").visible, 15000,
                          "the picture did not load")
            waitForRendering(logo)
            const shot = grabImage(logo)
            for (const [x, y, expected] of data.points) {
                const seen = [shot.red(x, y), shot.green(x, y), shot.blue(x, y)]
                const near = seen.every((v, i) => Math.abs(v - expected[i]) <= 3)
                verify(near, `at ${x},${y}: ${seen}, expected ${expected}`)
            }
        }
    }
}
