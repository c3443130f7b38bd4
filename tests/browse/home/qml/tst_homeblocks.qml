import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtTest

// The home screen's blocks: tiles, portal items and the round glass button.
TestCase {
    id: testCase
    name: "HomeBlocks"
    width: 900
    height: 700
    visible: true
    when: windowShown

    Component { id: tileComponent; HomeTile { title: "Live"; count: "12 channels"; asset: "PosterLive" } }
    Component { id: portalComponent; PortalPoster { title: "A title" } }
    Component { id: navComponent; PortalNav { title: "Movies"; system: "film" } }
    Component {
        id: glassComponent
        Row {
            property alias small: small
            property alias big: big
            property alias edge: edge
            GlassIcon { id: small; system: "xmark"; size: 36 }
            GlassIcon { id: big; system: "gearshape"; size: 44 }
            GlassIcon { id: edge; system: "person.2"; size: 40 }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    function test_homeTile_data() {
        return [
            { tag: "200x300 compact", w: 200, h: 300, bar: 32, size: 20, countStyle: "caption2" },
            { tag: "300x200", w: 300, h: 200, bar: 44, size: 26, countStyle: "footnote" },
            { tag: "400x300", w: 400, h: 300, bar: 44, size: 36, countStyle: "footnote" },
        ]
    }

    function test_homeTile(data) {
        const tile = createTemporaryObject(tileComponent, testCase, { width: data.w, height: data.h })
        compare(findChild(tile, "colourBar").width, data.bar)
        compare(findChild(tile, "tileTitle").font.pixelSize, data.size)
        compare(findChild(tile, "tileTitle").font.capitalization, Font.AllUppercase)
        compare(findChild(tile, "tileCount").font.pixelSize, Typography.size(data.countStyle))
        const block = findChild(tile, "captionBlock")
        compare(block.y + block.height, data.h)
    }

    function test_portalItems() {
        const poster = createTemporaryObject(portalComponent, testCase, { rowHeight: 200 })
        const frame = findChild(poster, "posterFrame")
        fuzzyCompare(frame.width, 109.33, 0.01)
        compare(frame.height, 164)
        fuzzyCompare(findChild(poster, "posterPicture").width, 101.33, 0.01)
        compare(findChild(poster, "posterPicture").height, 156)
        compare(findChild(poster, "posterTitle").height, 30)
        poster.title = "A title long enough to need two lines here"
        compare(findChild(poster, "posterTitle").lineCount, 2)
        compare(poster.height, 200)

        const nav = createTemporaryObject(navComponent, testCase, { icon: 80, width: 160, height: 160 })
        fuzzyCompare(findChild(nav, "navSymbol").size, 62.4, 0.001)
        compare(findChild(nav, "navTitle").font.pixelSize, 18)   // 17.6, rounded to whole pixels
    }

    function test_glassIconStyleAndCircle() {
        const c = createTemporaryObject(glassComponent, testCase)
        compare(findChild(c.small, "glassSymbol").size, Typography.size("footnote"))
        compare(findChild(c.big, "glassSymbol").size, Typography.size("body"))
        compare(findChild(c.edge, "glassSymbol").size, Typography.size("body"))

        const spy = createTemporaryObject(spyComponent, testCase, { target: c.big, signalName: "clicked" })
        mouseClick(c.big, 2, 2)          // the corner is outside the circle
        compare(spy.count, 0)
        mouseClick(c.big, 22, 22)
        compare(spy.count, 1)
    }
}
