import Zelvane.Shell
import Zelvane.Playback
import Zelvane.Browse
import QtQuick
import QtQuick.Controls

// The one navigation stack of the signed-in app: the home screen at its root,
// and over it the screens of the values NavigationModel holds. Made anew each
// time the home route is entered, so it starts at the root.
StackView {
    id: stack
    // The typed values behind the pushed screens.
    readonly property NavigationModel navigation: nav
    // True once home has no catalogue screen left to make ahead: one was made
    // ahead, or opened, in this run.
    readonly property bool cataloguePrimed: cataloguePrimer.done

    objectName: "homeStack"
    focus: true
    // The first engine's set-up runs off the main thread while home is shown,
    // so that the first tune finds it done.
    Component.onCompleted: MediaLayer.prepare()
    initialItem: HomeView {
        id: home
        navigation: nav
    }

    function componentFor(screen) {
        switch (screen) {
        case "catalog": return catalogView;
        case "live": return livePlayerScreen;
        case "movie": return movieDetailView;
        case "series": return seriesDetailView;
        case "settings": return settingsView;
        case "profiles": return profilesView;
        case "sports": return sportsHubView;
        }
        return emptyScreen;
    }

    NavigationModel {
        id: nav
    }
    Connections {
        target: nav
        function onPushed(screen, destination) {
            // The screen opened makes what its primer would; any other making
            // ahead gives way to the user.
            for (const primer of [cataloguePrimer, livePrimer]) {
                if (primer.screen === screen)
                    primer.opened();
                else
                    primer.stop();
            }
            const item = stack.push(stack.componentFor(screen), {
                navigation: nav,
                destination: destination
            });
            if (item)
                item.forceActiveFocus();
        }
        function onPopped(count) {
            const target = stack.get(Math.max(0, stack.depth - 1 - count));
            stack.pop(target);
            if (stack.currentItem)
                stack.currentItem.forceActiveFocus();
        }
    }

    // The first opening of a catalogue or of the live screen would also pay for
    // everything its screen is the first to need; a throwaway one made and
    // drawn while home stands idle with a list to show pays for it instead,
    // beneath the window's opaque background, unless a screen of that kind
    // was opened first in this run.
    ScreenPrimer {
        id: cataloguePrimer
        objectName: "cataloguePrimer"
        screen: "catalog"
        component: catalogView
        stage: stack.Window.contentItem
    }
    ScreenPrimer {
        id: livePrimer
        objectName: "livePrimer"
        screen: "live"
        component: livePlayerScreen
        stage: stack.Window.contentItem
    }
    Timer {
        // A catalogue home opens, once it has cards to lay out: their texts are
        // those its first opening shows.
        readonly property string kind: home.viewModel.movieCount > 0 ? "movies"
            : home.viewModel.seriesCount > 0 ? "series" : ""
        // One screen at a time, each once its list has rows: the catalogue,
        // then the live screen (its channel panel open, as a first opening shows).
        readonly property ScreenPrimer next: !cataloguePrimer.done && kind !== "" ? cataloguePrimer
            : !livePrimer.done && home.viewModel.liveCount > 0 ? livePrimer : null
        // Home's own frames come first.
        interval: 300
        running: next !== null && !cataloguePrimer.running && !livePrimer.running && nav.depth === 0
            && !stack.busy && !home.viewModel.busy
        onTriggered: {
            if (next === cataloguePrimer) {
                cataloguePrimer.start({
                    destination: nav.catalogDestination(kind),
                    width: stack.width,
                    height: stack.height
                });
            } else if (next === livePrimer) {
                livePrimer.start({
                    madeAhead: true,
                    width: stack.width,
                    height: stack.height
                });
            }
        }
    }

    Component { id: catalogView; CatalogView {} }
    Component { id: livePlayerScreen; LivePlayerScreen {} }
    Component { id: movieDetailView; MovieDetailView {} }
    Component { id: seriesDetailView; SeriesDetailView {} }
    Component { id: settingsView; SettingsView {} }
    Component { id: sportsHubView; SportsHubView {} }
    Component { id: emptyScreen; EmptyScreen {} }
    Component {
        id: profilesView
        // The saved-profiles screen, reached from home, with the way back.
        Item {
            id: profilesPage
            property NavigationModel navigation
            property var destination
            objectName: "ProfilesView"
            // Escape is the back button's key; the screen of the start-up
            // route has no way back and no such key.
            Keys.onEscapePressed: profilesPage.navigation.pop()
            ProfilesView {
                anchors.fill: parent
            }
            MacNavBack {
                objectName: "backButton"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 20
                onDismiss: profilesPage.navigation.pop()
            }
        }
    }
}
