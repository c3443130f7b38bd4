import QtQuick
import QtQuick.Controls
import QtTest
import Zelvane.Shell
import Zelvane.Playback
import LiveTest

Item {
    id: host
    width: 1000
    height: 700

    Component {
        id: screenComponent
        LivePlayerScreen {
            width: host.width
            height: host.height
        }
    }

    TestCase {
        id: tc
        name: "LiveScreen"
        when: windowShown
        visible: true

        function find(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children;
            for (let i = 0; i < children.length; ++i) {
                const hit = find(children[i], name);
                if (hit)
                    return hit;
            }
            if (item.contentItem && item.contentItem !== item) {
                const hit = find(item.contentItem, name);
                if (hit)
                    return hit;
            }
            return null;
        }

        function open(destination) {
            const s = createTemporaryObject(screenComponent, host, { destination: destination, width: host.width, height: host.height });
            verify(s);
            s.forceActiveFocus();
            LiveTest.advance(1); // the guard counts from any earlier screen's zap
            return s;
        }

        function init() {
            LiveTest.useSmallCatalogue();
        }

        // The mouse moved as a hand moves it: more than one pointer event (the
        // first can be the one that only tells the layer under it the pointer came in).
        function stroke(item, x, y) {
            mouseMove(item, x - 6, y - 4);
            mouseMove(item, x, y);
        }

        function cleanup() {
            LiveTest.releaseIndexBuilds();
        }

        function test_startsWithPanelOnFirstChannel() {
            const s = open(undefined);
            const panel = find(s, "channelPanel");
            verify(panel);
            compare(s.screen.channel.streamId, "a");
            tryCompare(find(panel, "channelCount"), "text", "4");
            compare(find(panel, "nowPlayingName").text, "Alpha One");
            // No guide: the "no programme" text under the name.
            compare(find(panel, "epgDescription").text, "No EPG.");
            verify(find(panel, "channelRow_a").current);
            verify(!find(s, "hud").visible);
        }

        function test_searchThenRowTap() {
            const s = open(undefined);
            const panel = find(s, "channelPanel");
            const field = find(panel, "searchField");
            mouseClick(field);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_R);
            tryCompare(find(panel, "channelCount"), "text", "1");
            // Typing left/right in the field moves its cursor; it does not zap.
            keyClick(Qt.Key_Left);
            compare(s.screen.channel.streamId, "a");
            const row = find(panel, "channelRow_c");
            verify(row);
            mouseClick(row);
            compare(s.screen.channel.streamId, "c");
            // A new channel while the panel is open: search cleared, whole list back.
            compare(field.text, "");
            tryCompare(find(panel, "channelCount"), "text", "4");
            verify(find(panel, "channelRow_c").current);
            verify(s.screen.panel);
        }

        // A reload that brings other channels in the same number of rows (a
        // provider that renamed or reordered them): each row shows, marks and
        // tunes the channel now at its place.
        function test_replacedListShowsItsOwnRows() {
            const s = open(undefined);
            const panel = find(s, "channelPanel");
            const list = find(panel, "channelList");
            tryCompare(find(panel, "channelCount"), "text", "4");
            compare(s.screen.channel.streamId, "a");
            LiveTest.setChannels([["x", "X-ray Four"], ["y", "Yankee Five"], ["a", "Alpha One"], ["z", "Zulu Six"]]);
            const shown = () => [0, 1, 2, 3].map((i) => list.itemAtIndex(i)).filter((r) => r !== null);
            tryVerify(() => shown().length === 4);
            compare(shown().map((r) => r.name).join(", "), "X-ray Four, Yankee Five, Alpha One, Zulu Six");
            compare(shown().map((r) => r.current).join(", "), "false, false, true, false");
            compare(shown().filter((r) => find(r, "playingMark").visible).length, 1);
            mouseClick(list.itemAtIndex(0));
            compare(s.screen.channel.streamId, "x");
            compare(find(panel, "nowPlayingName").text, "X-ray Four");
        }

        // The first two columns are padded on every edge, the bottom too: the
        // tab and channel lists end that far above the window's bottom edge.
        function test_panelColumnsPaddedAtTheBottom_data() {
            return [
                { tag: "regular", width: 1000, padding: 12 },
                { tag: "compact", width: 600, padding: 8 },
            ];
        }
        function test_panelColumnsPaddedAtTheBottom(data) {
            const s = open(undefined);
            s.width = data.width;
            const panel = find(s, "channelPanel");
            tryCompare(panel, "width", data.width);
            for (const name of ["tabList", "channelList"]) {
                const list = find(panel, name);
                const bottom = () => list.mapToItem(panel, 0, list.height).y;
                tryVerify(() => bottom() === panel.height - data.padding, 3000,
                          name + " ends at " + bottom() + " of " + panel.height);
                compare(list.mapToItem(panel, 0, 0).x - find(panel, name === "tabList" ? "categoryColumn" : "channelColumn").x,
                        data.padding, name + " left padding");
            }
        }

        // Channel numbers in equal digits, so they line up down the list.
        function test_channelNumbersInEqualDigits() {
            LiveTest.setChannels([["111", "One"], ["808", "Two"]]);
            const s = open(undefined);
            const list = find(find(s, "channelPanel"), "channelList");
            tryVerify(() => list.itemAtIndex(1) !== null);
            const one = find(list.itemAtIndex(0), "channelNumber");
            const two = find(list.itemAtIndex(1), "channelNumber");
            compare(one.text + " " + two.text, "111 808");
            compare(one.implicitWidth, two.implicitWidth);
        }

        function test_tabs() {
            const s = open(undefined);
            const panel = find(s, "channelPanel");
            const music = find(panel, "tab_music");
            verify(music);
            mouseClick(music);
            compare(s.screen.catId, "music");
            tryCompare(find(panel, "channelCount"), "text", "1");
            mouseClick(find(panel, "tab_radio"));
            tryCompare(find(panel, "channelCount"), "text", "1");
            mouseClick(find(panel, "tab_fav"));
            tryCompare(find(panel, "channelCount"), "text", "0");
            mouseClick(find(panel, "tab_all"));
            tryCompare(find(panel, "channelCount"), "text", "4");
        }

        function test_keysZapWithGuard() {
            const s = open(undefined);
            keyClick(Qt.Key_Right);
            compare(s.screen.channel.streamId, "b");
            keyClick(Qt.Key_Right); // inside 0.35 s: ignored
            compare(s.screen.channel.streamId, "b");
            LiveTest.advance(0.4);
            keyClick(Qt.Key_Left);
            compare(s.screen.channel.streamId, "a");
            LiveTest.advance(0.4);
            keyClick(Qt.Key_Left); // wraps to the last
            compare(s.screen.channel.streamId, "e");
            // The panel stayed open and shows the new channel.
            compare(find(find(s, "channelPanel"), "nowPlayingName").text, "Echo FM");
        }

        function test_escapeThenDisplay() {
            const s = open(undefined);
            const dismissed = createTemporaryObject(signalSpyComponent, tc, { target: s.screen, signalName: "dismissRequested" });
            keyClick(Qt.Key_Down); // display requested, panel still up
            verify(s.screen.hud);
            verify(!find(s, "hud").visible);
            keyClick(Qt.Key_Escape);
            verify(!s.screen.hud);
            verify(s.screen.panel);
            keyClick(Qt.Key_Escape);
            verify(!s.screen.panel);
            tryVerify(() => find(s, "channelPanel") === null);
            compare(dismissed.count, 0);

            // Panel closed: down shows the display with its buttons.
            keyClick(Qt.Key_Down);
            const hud = find(s, "hud");
            tryCompare(hud, "opacity", 1);
            compare(find(hud, "hudName").text, "Alpha One");
            compare(find(hud, "hudNum").text, "a");
            compare(find(hud, "liveBadgeText").font.weight, Font.ExtraBold);
            verify(!find(hud, "hudAudioMenu").visible); // no tracks yet
            // It hides 4 s after it was shown.
            LiveTest.advance(4.1);
            verify(!s.screen.hud);
            keyClick(Qt.Key_Escape);
            compare(dismissed.count, 1);
        }

        // A desktop has no touch: moving the mouse over the video shows the
        // display as a tap does, and each move keeps it 4 s more.
        function test_mouseMoveShowsAndKeepsTheDisplay() {
            const s = open(undefined);
            const hud = find(s, "hud");
            mouseMove(s, 40, 40); // over the panel: not over the video yet
            keyClick(Qt.Key_Escape);
            verify(!s.screen.panel);
            verify(!s.screen.hud);

            stroke(s, 300, 200);
            tryVerify(() => s.screen.hud, 1000, "a move over the video shows the display");
            tryCompare(hud, "opacity", 1);
            compare(find(hud, "hudName").text, "Alpha One");
            LiveTest.advance(3);
            stroke(s, 340, 220);
            LiveTest.advance(3.9);
            verify(s.screen.hud, "each move keeps it 4 s more");
            LiveTest.advance(0.2);
            verify(!s.screen.hud);
            tryVerify(() => !hud.visible);

            // Hidden by a tap where the pointer stands, the next move brings it back.
            stroke(s, 360, 240);
            tryVerify(() => s.screen.hud, 1000);
            mouseClick(s, 360, 240);
            verify(!s.screen.hud);
            stroke(s, 380, 250);
            tryVerify(() => s.screen.hud, 1000, "a move after a tap shows it again");
        }

        // Only a move over the video counts: a pointer that rests there while
        // the panel closes, and moves over the open panel, bring no display.
        function test_noDisplayWithoutAMoveOverTheVideo_data() {
            return [
                { tag: "pointer resting when the panel closes", overPanel: false },
                { tag: "pointer moving over the open panel", overPanel: true },
            ];
        }
        function test_noDisplayWithoutAMoveOverTheVideo(data) {
            const s = open(undefined);
            mouseMove(s, 420, 260);
            if (data.overPanel) {
                mouseMove(s, 460, 300);
                mouseMove(s, 120, 500);
                verify(s.screen.panel);
                verify(!s.screen.hud);
                keyClick(Qt.Key_Escape);
            } else {
                keyClick(Qt.Key_Escape);
                tryVerify(() => !find(s, "panelLayer").visible);
                // The frame that draws the video uncovered hands the resting
                // pointer to the layers under it.
                verify(waitForRendering(s));
            }
            verify(!s.screen.panel);
            verify(!s.screen.hud, "shown without a move");
            // The video does take the pointer: the first move shows the display.
            stroke(s, 430, 270);
            tryVerify(() => s.screen.hud, 1000);
        }

        function test_displayButtons() {
            const s = open(undefined);
            mouseClick(find(find(s, "channelPanel"), "nowPlayingColumn"));
            verify(!s.screen.panel);
            keyClick(Qt.Key_Down);
            const hud = find(s, "hud");
            tryCompare(hud, "opacity", 1);

            const fav = find(hud, "hudFavorite");
            compare(fav.symbol, "star");
            mouseClick(fav);
            compare(fav.symbol, "star.fill");
            verify(AppModel.catalogService.favorites.indexOf("a") >= 0);

            const mute = find(hud, "hudMute");
            compare(mute.symbol, "speaker.wave.2.fill");
            mouseClick(mute);
            compare(mute.symbol, "speaker.slash.fill");
            verify(s.engine.muted);

            mouseClick(find(hud, "hudNext"));
            compare(s.screen.channel.streamId, "b");
            compare(fav.symbol, "star");

            // "channels" hides the display and opens the panel on a matching tab.
            s.screen.catId = "fav";
            mouseClick(find(hud, "hudChannels"));
            verify(s.screen.panel);
            verify(!s.screen.hud);
            compare(s.screen.catId, "all");
            tryVerify(() => find(s, "channelPanel") !== null);
        }

        // A radio launch tunes the first radio and stays on the radio tab, also
        // when the list is too large to be indexed at once and the launch comes
        // before its index.
        function test_radioLaunch_data() {
            return [
                { tag: "100 channels", n: 100 },
                { tag: "4096 channels, indexed at once", n: 4096 },
                { tag: "4097 channels, indexed on a worker", n: 4097 },
                { tag: "60000 channels", n: 60000 },
            ];
        }
        function test_radioLaunch(data) {
            LiveTest.holdIndexBuilds();
            LiveTest.useManyChannels(data.n, data.n - 20);
            const s = open(LiveTest.launch("", true));
            const panel = find(s, "channelPanel");
            waitForRendering(s);
            // Before the index: no TV channel tuned, the radio tab kept.
            verify(!s.screen.hasChannel || s.screen.channel.streamId === "jazz",
                   s.screen.hasChannel ? s.screen.channel.name : "");
            verify(find(panel, "tab_radio").selected);

            LiveTest.releaseIndexBuilds();
            tryCompare(find(panel, "channelCount"), "text", "1");
            tryCompare(s.screen, "hasChannel", true);
            compare(s.screen.channel.streamId, "jazz");
            compare(find(panel, "nowPlayingName").text, "Jazz FM");
            verify(find(panel, "tab_radio").selected);
            tryVerify(() => find(panel, "channelRow_jazz") && find(panel, "channelRow_jazz").current);
            verify(String(s.engine.playURL).indexOf("/live/u/p/jazz") >= 0, String(s.engine.playURL));
        }

        // A list too large to be indexed at once (more than 4096 channels):
        // until its index comes, a tab or a search that needs it shows no
        // count, never "0" for a list that has channels; the count comes with
        // the index. What needs no index (all, favourites) counts at once, and
        // a tab really empty reads 0 once that is known.
        function test_countWhileTheIndexIsBuilt_data() {
            return [
                { tag: "4096 channels: category with channels", n: 4096, tab: "big", search: "", before: "4096", after: "4096" },
                { tag: "4096 channels: radio", n: 4096, tab: "radio", search: "", before: "1", after: "1" },
                { tag: "4096 channels: category without channels", n: 4096, tab: "news", search: "", before: "0", after: "0" },
                { tag: "4096 channels: search", n: 4096, tab: "all", search: "channel 409", before: "7", after: "7" },
                { tag: "4097 channels: all", n: 4097, tab: "all", search: "", before: "4097", after: "4097" },
                { tag: "4097 channels: favourites", n: 4097, tab: "fav", search: "", favorites: ["c5", "c4000"], before: "2", after: "2" },
                { tag: "4097 channels: no favourites", n: 4097, tab: "fav", search: "", before: "0", after: "0" },
                { tag: "4097 channels: category with channels", n: 4097, tab: "big", search: "", before: "", after: "4097" },
                { tag: "4097 channels: radio", n: 4097, tab: "radio", search: "", before: "", after: "1" },
                { tag: "4097 channels: category without channels", n: 4097, tab: "news", search: "", before: "", after: "0" },
                { tag: "4097 channels: search", n: 4097, tab: "all", search: "channel 409", before: "", after: "8" },
                { tag: "4097 channels: category and search", n: 4097, tab: "big", search: "jazz", before: "", after: "1" },
                { tag: "4097 channels: search without a match", n: 4097, tab: "all", search: "nothing", before: "", after: "0" },
            ];
        }
        function test_countWhileTheIndexIsBuilt(data) {
            LiveTest.holdIndexBuilds();
            LiveTest.useManyChannels(data.n, data.n - 20);
            LiveTest.setCategories([["big", "Big"], ["news", "News"]]);
            if (data.favorites)
                AppModel.catalogService.favorites = data.favorites;
            const s = open(undefined);
            const panel = find(s, "channelPanel");
            const count = find(panel, "channelCount");
            tryCompare(count, "text", String(data.n));

            const tab = find(panel, "tab_" + data.tab);
            verify(tab, data.tab);
            mouseClick(tab);
            verify(tab.selected);
            if (data.search !== "") {
                mouseClick(find(panel, "searchField"));
                for (const key of data.search)
                    keyClick(key);
                compare(s.screen.query, data.search);
            }
            verify(waitForRendering(s));
            compare(count.text, data.before, "before the index");

            LiveTest.releaseIndexBuilds();
            tryCompare(count, "text", data.after, 5000, "once the index is there");
            verify(tab.selected);
        }

        function test_bigListRevealsTunedChannel() {
            LiveTest.useManyChannels(50000);
            const s = open(LiveTest.launch("c40000", false));
            compare(s.screen.channel.streamId, "c40000");
            const panel = find(s, "channelPanel");
            const list = find(panel, "channelList");
            tryCompare(find(panel, "channelCount"), "text", "50000");
            tryVerify(() => list.indexAt(list.width / 2, list.contentY + list.height / 2) === 40000, 5000);

            // Search narrows at once; tapping a result scrolls the full list to it.
            s.screen.query = "Channel 4999";
            tryCompare(find(panel, "channelCount"), "text", "11");
            s.screen.tuneRow(0);
            compare(s.screen.channel.streamId, "c4999");
            tryCompare(find(panel, "channelCount"), "text", "50000");
            tryVerify(() => list.indexAt(list.width / 2, list.contentY + list.height / 2) === 4999, 5000);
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

        // (how the display or panel last changed, what the user does) -> how
        // it comes or goes on screen: 0.18 s ease-in-out for a show and the
        // panel, the platform's default (0.35 s) for the automatic hiding, a
        // tap and the channels button, at once for escape.
        function test_transitions_data() {
            const escape = (s) => keyClick(Qt.Key_Escape);
            const down = (s) => keyClick(Qt.Key_Down);
            const tap = (s) => mouseClick(s, s.width / 2, s.height / 2);
            const autoHide = (s) => LiveTest.advance(4.1);
            const channels = (s) => mouseClick(find(s, "hudChannels"));
            const move = (s) => stroke(s, s.width / 2 + 40, s.height / 2 + 30);
            const nowPlaying = (s) => mouseClick(find(find(s, "channelPanel"), "nowPlayingColumn"));
            return [
                { tag: "first show by down arrow slides in", before: [escape], action: down, layer: "hud", shown: true, ms: 180 },
                { tag: "escape hides a slid-in display at once", before: [escape, down], action: escape, layer: "hud", shown: false, ms: 0 },
                { tag: "show after escape slides in", before: [escape, down, escape], action: down, layer: "hud", shown: true, ms: 180 },
                { tag: "automatic hiding after a show", before: [escape, down], action: autoHide, layer: "hud", shown: false, ms: 350 },
                { tag: "tap on the video after a show", before: [escape, down], action: tap, layer: "hud", shown: false, ms: 350 },
                { tag: "tap on the video after escape", before: [escape, down, escape], action: tap, layer: "hud", shown: true, ms: 180 },
                { tag: "mouse move after escape slides in", before: [escape, down, escape], action: move, layer: "hud", shown: true, ms: 180 },
                { tag: "automatic hiding after a mouse move", before: [escape, move], action: autoHide, layer: "hud", shown: false, ms: 350 },
                { tag: "channels button hides the display", before: [escape, down], action: channels, layer: "hud", shown: false, ms: 350 },
                { tag: "channels button after escape opens the panel", before: [escape, down], action: channels, layer: "panelLayer", shown: true, ms: 180 },
                { tag: "tap on now playing closes the panel", before: [], action: nowPlaying, layer: "panelLayer", shown: false, ms: 180 },
                { tag: "escape closes the panel at once", before: [escape, down, channels], action: escape, layer: "panelLayer", shown: false, ms: 0 },
            ];
        }
        function test_transitions(data) {
            const s = open(undefined);
            // Clicks land where the pointer already is (put there while the
            // panel covers the video): no move comes with them.
            mouseMove(s, s.width / 2, s.height / 2);
            const hud = find(s, "hud");
            const panel = find(s, "panelLayer");
            // Every animation of the steps before has ended.
            const still = () => hud.opacity === (s.screen.hud && !s.screen.panel ? 1 : 0)
                                && panel.opacity === (s.screen.panel ? 1 : 0);
            for (const step of data.before) {
                step(s);
                tryVerify(still, 5000);
            }
            const item = data.layer === "hud" ? hud : panel;
            compare(item.opacity, data.shown ? 0 : 1, "starts from the other end");
            const hudDown = s.height;
            const hudUp = s.height - hud.height;
            let slide = null;
            const owner = data.layer === "hud" ? hud : s.screen;
            const flag = data.layer === "hud" ? "shown" : "panel";
            const fade = sample(item, "opacity", owner, flag, () => {
                slide = data.layer === "hud" ? sample(hud, "y", hud, "shown", () => data.action(s)) : null;
                if (!slide)
                    data.action(s);
            });
            checkTransition(data.tag, fade, data.shown ? 1 : 0, data.ms);
            if (slide)
                checkTransition(data.tag, slide, data.shown ? hudUp : hudDown, data.ms);
        }

        // Each showing takes the window into full screen, also after the user
        // left it while another screen lay over this one.
        function test_fullScreenOnEachShowing() {
            const w = host.Window.window;
            w.showNormal();
            verify(w.visibility !== Window.FullScreen);
            const stack = createTemporaryObject(stackComponent, host);
            verify(stack);
            stack.push(screenComponent, { destination: undefined });
            tryVerify(() => !stack.busy && stack.currentItem.screen.hasChannel);
            tryCompare(w, "visibility", Window.FullScreen);

            stack.push(coverComponent);
            tryVerify(() => !stack.busy);
            w.showNormal();
            verify(w.visibility !== Window.FullScreen);
            stack.pop();
            tryVerify(() => !stack.busy);
            tryCompare(w, "visibility", Window.FullScreen);
        }
    }

    Component {
        id: stackComponent
        StackView {
            width: host.width
            height: host.height
        }
    }
    Component {
        id: coverComponent
        Rectangle {
            color: "grey"
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
