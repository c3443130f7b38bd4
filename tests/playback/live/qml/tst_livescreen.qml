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
            verify(!find(hud, "hudAudioMenu").visible); // no tracks yet
            // It hides 4 s after it was shown.
            LiveTest.advance(4.1);
            verify(!s.screen.hud);
            keyClick(Qt.Key_Escape);
            compare(dismissed.count, 1);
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
            verify(AppModel.favorites.indexOf("a") >= 0);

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
