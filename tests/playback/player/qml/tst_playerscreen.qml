import QtQuick
import QtTest
import Zelvane.Shell
import Zelvane.Playback
import ZelvaneTest

Item {
    id: root
    width: 1100
    height: 700

    Component {
        id: screenComponent
        PlayerScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "PlayerScreen"
        when: windowShown
        visible: true

        property var screen: null
        property int closes: 0

        function open(meta) {
            closes = 0;
            screen = createTemporaryObject(screenComponent, root, {
                request: Rig.movieRequest("A movie", meta === undefined ? "Its plot" : meta),
                closeAction: () => { closes += 1; }
            });
            verify(screen);
            screen.forceActiveFocus();
            return screen;
        }
        function find(name) {
            return findChild(screen, name);
        }
        function hudShown() {
            const hud = find("playerHud");
            return hud.visible && hud.opacity > 0.99;
        }

        function test_hudShowsAtStartAndHidesAfterFiveSeconds() {
            open();
            Rig.playAt(30, 600);
            tryVerify(hudShown);
            compare(find("playerTitle").text, "A movie");
            compare(find("playerMeta").text, "Its plot");
            compare(find("topTotal").text, "10:00");
            compare(find("elapsedClock").text, "0:30");
            Rig.advance(4.9);
            verify(screen.model.hud);
            Rig.advance(0.2);
            verify(!screen.model.hud);
            tryVerify(() => !find("playerHud").visible);
        }

        // A click toggles the HUD where the pointer stands; moving the pointer
        // brings it back, and keeps it while it moves.
        function test_clickOnVideoTogglesTheHud() {
            open();
            Rig.playAt(30, 600);
            mouseMove(screen, screen.width / 2, screen.height / 2);
            Rig.advance(6);
            tryVerify(() => !find("playerHud").visible);
            mouseClick(screen, screen.width / 2, screen.height / 2);
            tryVerify(hudShown);
            mouseClick(screen, screen.width / 2, screen.height / 2);
            tryVerify(() => !find("playerHud").visible);
            verify(!screen.model.hideScheduled);

            mouseMove(screen, screen.width / 3, screen.height / 3);
            tryVerify(hudShown);
            Rig.advance(4);
            mouseMove(screen, screen.width / 3 + 20, screen.height / 3);
            Rig.advance(4);
            verify(screen.model.hud);
            Rig.advance(1.1);
            verify(!screen.model.hud);
        }

        function test_escapeLeavesThePlayer() {
            open();
            Rig.playAt(30, 600);
            tryVerify(hudShown);
            keyClick(Qt.Key_Escape);
            compare(closes, 1);
        }

        function test_buttonKeepsTheHudFiveMoreSeconds() {
            open();
            Rig.playAt(30, 600);
            tryVerify(hudShown);
            Rig.advance(4);
            const mute = find("muteButton");
            compare(mute.symbol, "speaker.wave.2.fill");
            mouseClick(mute);
            compare(screen.engine.muted, true);
            compare(mute.symbol, "speaker.slash.fill");
            Rig.advance(4.9);
            verify(screen.model.hud);
            Rig.advance(0.2);
            verify(!screen.model.hud);
        }

        function test_keysControlPlayback() {
            open();
            Rig.playAt(4, 600);
            Rig.advance(6);
            verify(!screen.model.hud);
            compare(find("playPauseButton").symbol, "pause.fill");
            keyClick(Qt.Key_Left);
            verify(Rig.layerCalls().indexOf("seek 0") >= 0);
            verify(screen.model.hud);
            // From where the left arrow went.
            const target = screen.engine.position + 10;
            keyClick(Qt.Key_Right);
            verify(Rig.layerCalls().indexOf("seek " + target) >= 0, Rig.layerCalls().join(","));
            keyClick(Qt.Key_Space);
            tryCompare(screen.engine, "playing", false);
            compare(find("playPauseButton").symbol, "play.fill");
        }

        function test_sliderNeedsMoreThanOneSecond() {
            open("");
            Rig.playAt(0.2, 1);
            tryVerify(hudShown);
            verify(!find("positionSlider").visible);
            verify(find("topTotal").visible);
            verify(!find("playerMeta").visible);
            Rig.playAt(0.2, 600);
            verify(find("positionSlider").visible);
        }

        function test_trackMenus() {
            open();
            Rig.playAt(10, 600);
            verify(!find("audioMenuButton").visible);
            verify(!find("subtitleMenuButton").visible);
            Rig.setTracks(2, 0);
            verify(find("audioMenuButton").visible);
            // Only the "off" entry: no subtitle menu.
            verify(!find("subtitleMenuButton").visible);
            Rig.setTracks(1, 1);
            verify(find("subtitleMenuButton").visible);
            const menu = find("subtitleMenu");
            compare(menu.tracks.length, 2);
            compare(menu.tracks[0].id, "off");
            compare(menu.current, "off");
            if (Rig.shotDir !== "")
                grabImage(screen).save(Rig.shotDir + "/player-hud.png");
        }

        function test_errorPanelRetryAndWaysOut() {
            open();
            verify(Rig.failUntilGivenUp());
            tryVerify(() => find("errorPanel").visible);
            verify(!find("playerHud").visible);
            verify(!find("playerVideo").visible);
            compare(find("errorText").text, "Could not connect. Check the server.");
            compare(find("retryButton").title, "Retry");
            verify(find("retryButton").width <= 260);
            if (Rig.shotDir !== "")
                grabImage(screen).save(Rig.shotDir + "/player-error.png");

            keyClick(Qt.Key_Escape);
            compare(closes, 1);
            mouseClick(find("errorCloseButton"));
            compare(closes, 2);

            mouseClick(find("retryButton"));
            tryVerify(() => !find("errorPanel").visible);
            verify(!screen.engine.failed);
            // Escape leaves a playing stream too, as the close button does.
            keyClick(Qt.Key_Escape);
            compare(closes, 3);
        }

        function test_closeButtonRunsTheCloseAction() {
            open();
            Rig.playAt(10, 600);
            tryVerify(hudShown);
            mouseClick(find("closeButton"));
            compare(closes, 1);
        }
    }
}
