import Zelvane.Shell
import QtQuick
import QtTest

// Picture blocks: remote images (with a real picture server), posters, and the
// root view's screen per route.
TestCase {
    id: testCase
    name: "Blocks"
    width: 900
    height: 700
    visible: true
    when: windowShown

    Component { id: remoteComponent; RemoteImage { width: 120; height: 180 } }
    Component { id: posterComponent; PosterCard { fixedWidth: 160 } }
    Component { id: rootComponent; RootView { anchors.fill: parent } }
    Component { id: spyComponent; SignalSpy {} }

    function test_remoteImageFallbacks_data() {
        return [
            { tag: "absent", url: undefined },
            { tag: "empty", url: "" },
            { tag: "not an address", url: "no address here" },
            { tag: "local file", url: "file:///etc/hostname" },
            { tag: "resource", url: "qrc:/zelvane/images/Logo.svg" },
        ]
    }

    function test_remoteImageFallbacks(data) {
        const image = createTemporaryObject(remoteComponent, testCase, { url: data.url })
        verify(!image.loaded)
        compare(image.source.toString(), "")
        verify(findChild(image, "fallbackView").visible)
        verify(Qt.colorEqual(findChild(image, "fallbackView").color, Colors.surface))
    }

    function test_remoteImageLoadsAtShownSize() {
        if (imageServer === "")
            skip("picture server did not start")
        const image = createTemporaryObject(remoteComponent, testCase, { url: imageServer + "/poster.png" })
        tryVerify(() => image.loaded, 5000)
        verify(!findChild(image, "fallbackView").visible)
        // A 600 x 900 picture decoded for a 120 x 180 frame.
        const picture = image.children[1]
        verify(picture.implicitWidth <= 120 * Screen.devicePixelRatio + 1)
        verify(picture.implicitHeight <= 180 * Screen.devicePixelRatio + 1)
    }

    function test_remoteImageFailuresShowFallback_data() {
        return [ { tag: "404", path: "/missing.png" }, { tag: "not a picture", path: "/text.png" } ]
    }

    function test_remoteImageFailuresShowFallback(data) {
        if (imageServer === "")
            skip("picture server did not start")
        const image = createTemporaryObject(remoteComponent, testCase, { url: imageServer + data.path })
        const picture = image.children[1]
        tryVerify(() => picture.status === Image.Error, 5000)
        verify(!image.loaded)
        verify(findChild(image, "fallbackView").visible)
    }

    function test_posterCard() {
        const plain = createTemporaryObject(posterComponent, testCase, { title: "T", image: "" })
        verify(!findChild(plain, "posterSubtitle").visible)
        verify(findChild(plain, "remotePoster").visible)
        verify(!findChild(plain, "assetPoster").visible)
        compare(plain.width, 160)
        compare(findChild(plain, "posterBox").height, 234)

        const asset = createTemporaryObject(posterComponent, testCase,
                                            { title: "T", image: "", assetFallback: "PosterMovies", subtitle: "2024" })
        verify(findChild(asset, "assetPoster").visible)
        verify(!findChild(asset, "remotePoster").visible)
        verify(findChild(asset, "posterSubtitle").visible)

        const remote = createTemporaryObject(posterComponent, testCase,
                                             { title: "T", image: "https://img.invalid/p.jpg", assetFallback: "PosterMovies" })
        verify(findChild(remote, "remotePoster").visible)
        verify(!findChild(remote, "assetPoster").visible)

        const longTitle = createTemporaryObject(posterComponent, testCase,
            { title: "A very long title that cannot possibly fit on two lines of a narrow poster card at all" })
        const title = findChild(longTitle, "posterTitle")
        verify(title.lineCount <= 2)
        verify(title.truncated)
        compare(title.textFormat, Text.PlainText)
    }

    function test_rootViewMakesScreensAnew() {
        const root = createTemporaryObject(rootComponent, testCase)
        const boot = createTemporaryObject(spyComponent, testCase, { target: root, signalName: "bootRequested" })
        verify(root.screen !== null)
        verify(findChild(root.screen, "splashName") !== null)
        compare(findChild(root.screen, "splashName").text, "Zelvane")

        root.route = AppModel.Login
        const login = root.screen
        verify(login !== null)
        root.route = AppModel.Profiles
        verify(root.screen !== login)     // same placeholder component, a new screen
        root.route = AppModel.Home
        const home = root.screen
        root.route = AppModel.Login
        root.route = AppModel.Home
        verify(root.screen !== home)      // entering a route again makes its screen anew
        compare(boot.count, 0)            // booted once, at creation
    }

    function test_splashChoices() {
        const root = createTemporaryObject(rootComponent, testCase,
                                           { brandName: "", brandLogo: "https://cdn.invalid/logo.png" })
        verify(findChild(root.screen, "splashRemoteLogo").visible)
        verify(!findChild(root.screen, "splashAssetLogo").visible)
        compare(findChild(root.screen, "splashName").text, "Zelvane")

        const spaced = createTemporaryObject(rootComponent, testCase,
                                             { brandName: "Acme", brandLogo: "a logo with spaces" })
        verify(!findChild(spaced.screen, "splashRemoteLogo").visible)
        verify(findChild(spaced.screen, "splashAssetLogo").visible)
        compare(findChild(spaced.screen, "splashName").text, "Acme")
    }
}
