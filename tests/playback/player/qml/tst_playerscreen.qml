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
            tryVerify(() => !find("playerHud").visible);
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

        // What the screen shows of a transition: `prop` of `item` when the
        // flag it follows (`flag` of `owner`) changes, just after `action`
        // ran, and every later value with the milliseconds since the action.
        // The value at the change is read in the flag's own signal: a busy
        // machine can run an animation frame inside the action already.
        function sample(item, prop, owner, flag, action) {
            const trace = [];
            const from = item[prop];
            const t0 = Date.now();
            const record = () => trace.push({ t: Date.now() - t0, v: item[prop] });
            let atChange;
            const changed = () => { if (atChange === undefined) atChange = item[prop]; };
            item[prop + "Changed"].connect(record);
            owner[flag + "Changed"].connect(changed);
            action();
            owner[flag + "Changed"].disconnect(changed);
            return { item: item, prop: prop, from: from, atChange: atChange, at0: item[prop], trace: trace,
                     stop: () => item[prop + "Changed"].disconnect(record) };
        }
        function valueAt(s, ms) {
            let v = s.at0;
            for (const x of s.trace) {
                if (x.t <= ms)
                    v = x.v;
            }
            return v;
        }
        // `ms` 0: the end value at once. Otherwise the start value when the
        // change is made, values in between on the way, and the end no sooner
        // than most of `ms` later (a loaded machine only makes it later).
        function checkTransition(tag, s, to, ms) {
            const what = tag + " " + s.prop;
            if (ms === 0) {
                compare(s.at0, to, what + ": at once");
            } else {
                compare(s.atChange, s.from, what + ": still where it was when the change is made");
                tryVerify(() => s.item[s.prop] === to, 5000 + ms, what + ": reaches its end");
                const end = s.trace.find((x) => x.v === to).t;
                const between = s.trace.filter((x) => x.v !== s.from && x.v !== to);
                verify(between.length > 0, what + ": no value between start and end");
                for (let i = 1; i < s.trace.length; ++i)
                    verify(Math.abs(to - s.trace[i].v) <= Math.abs(to - s.trace[i - 1].v), what + ": turns back");
                verify(end >= 0.8 * ms, what + ": ended after " + end + " ms");
            }
            s.stop();
            console.log(what, "0/40/100/500 ms:", [0, 40, 100, 500].map((t) => valueAt(s, t).toFixed(2)).join(" / "));
        }

        // (how the HUD last changed, what the user does) -> how it comes or
        // goes on screen: a key or button shows it at once, a click on the
        // video or a move of the mouse fades it in 0.2 s, a click fades it out
        // in 0.2 s, the automatic hiding takes the platform's default (0.35 s).
        function test_hudTransitions_data() {
            const autoHide = () => Rig.advance(5.1);
            const click = () => mouseClick(screen, screen.width / 2, screen.height / 2);
            const key = () => keyClick(Qt.Key_Left);
            const move = () => mouseMove(screen, screen.width / 2 + 40, screen.height / 2 + 30);
            return [
                { tag: "automatic hiding after opening", before: [], action: autoHide, shown: false, ms: 350 },
                { tag: "key after the automatic hiding", before: [autoHide], action: key, shown: true, ms: 0 },
                { tag: "click after the automatic hiding", before: [autoHide], action: click, shown: true, ms: 200 },
                { tag: "click on a HUD shown at opening", before: [], action: click, shown: false, ms: 200 },
                { tag: "automatic hiding after a click", before: [autoHide, click], action: autoHide, shown: false, ms: 350 },
                { tag: "mouse move after the automatic hiding", before: [autoHide], action: move, shown: true, ms: 200 },
                { tag: "key after a click hid it", before: [click], action: key, shown: true, ms: 0 },
            ];
        }
        function test_hudTransitions(data) {
            open();
            Rig.playAt(30, 600);
            // Clicks land where the pointer already is: no move comes with them.
            mouseMove(screen, screen.width / 2, screen.height / 2);
            const hud = find("playerHud");
            tryVerify(() => hud.opacity === 1, 5000);
            const still = () => hud.opacity === (screen.model.hud && screen.engine.showsVideo ? 1 : 0);
            for (const step of data.before) {
                step();
                tryVerify(still, 5000);
            }
            compare(hud.opacity, data.shown ? 0 : 1, "starts from the other end");
            checkTransition(data.tag, sample(hud, "opacity", hud, "wanted", data.action), data.shown ? 1 : 0, data.ms);
        }

        // Equal digits: a running clock keeps its width ("1:11" and "0:00"
        // differ by almost 6 px in proportional figures).
        function test_clockKeepsItsWidth() {
            open();
            Rig.playAt(71, 600);
            tryVerify(hudShown);
            const clock = find("elapsedClock");
            compare(clock.text, "1:11");
            const width = clock.implicitWidth;
            for (const [at, text] of [[0.5, "0:00"], [488, "8:08"], [599, "9:59"]]) {
                Rig.playAt(at, 600);
                compare(clock.text, text);
                compare(clock.implicitWidth, width, text);
            }
        }

        // The play controls sit halfway between the elapsed time and the
        // buttons on the right, however wide those are.
        function test_playControlsCentredBetweenTheSpaces() {
            open();
            Rig.playAt(30, 600);
            Rig.setTracks(2, 1);
            tryVerify(hudShown);
            const right = (name) => find(name).mapToItem(screen, find(name).width, 0).x;
            const left = (name) => find(name).mapToItem(screen, 0, 0).x;
            const before = () => left("skipBackButton") - right("elapsedClock");
            const after = () => left("audioMenuButton") - right("skipForwardButton");
            tryVerify(() => find("audioMenuButton").visible && Math.abs(before() - after()) <= 1, 3000,
                      before() + " before, " + after() + " after");
        }

        // While it shows, the window carries the title of what plays.
        function test_windowTitleIsTheRequestTitle() {
            const w = root.Window.window;
            const before = w.title;
            const s = open();
            compare(find("playerTitle").text, "A movie");
            compare(w.title, "A movie");
            s.destroy();
            tryVerify(() => w.title === before);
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
