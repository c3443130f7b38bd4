// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Controls
import Zelvane.Playback

// The live-TV screen: the tuned channel's video, the channel panel over it
// when open, and the heads-up display at the bottom. Left and right zap, down
// shows the display, escape closes the display, then the panel, then the screen.
FocusScope {
    id: root
    // The stack this screen was pushed on, and its LiveLaunch.
    property NavigationModel navigation
    property var destination
    // A throwaway made ahead of the first opening (ScreenPrimer): drawn once
    // unseen, it neither tunes nor asks for full screen.
    property bool madeAhead: false
    readonly property LivePlayerScreenModel screen: vm
    readonly property PlayerEngine engine: vm.engine

    objectName: "LivePlayerScreen"
    focus: true

    LivePlayerScreenModel {
        id: vm
        appModel: AppModel
        destination: root.destination
        onDismissRequested: if (root.navigation) root.navigation.pop()
        // The search field may have held the focus: keys come back to the screen.
        onPanelChanged: if (!panel) root.forceActiveFocus()
    }

    WindowController {
        id: windowControl
    }

    // Each showing asks for full screen and runs the start-up check (after the
    // push, so only the first one boots); the end runs whenever it goes away.
    function shown() {
        windowControl.requestFullScreen(root.Window.window);
        vm.appeared();
    }
    StackView.onActivated: shown()
    StackView.onRemoved: vm.end()
    Component.onCompleted: if (!StackView.view && !madeAhead) shown()
    Component.onDestruction: vm.end()

    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Left: vm.zap(-1); break;
        case Qt.Key_Right: vm.zap(1); break;
        case Qt.Key_Down: vm.showHUD(); break;
        case Qt.Key_Escape: vm.handleEscape(); break;
        default: return;
        }
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.backdrop
    }

    EngineVideoView {
        objectName: "videoView"
        anchors.fill: parent
        engine: root.engine
        visible: root.engine.showsVideo || root.engine.reconnecting || root.engine.buffering
    }

    Column {
        objectName: "errorBox"
        anchors.centerIn: parent
        spacing: Spacing.medium
        visible: !(root.engine.showsVideo || root.engine.reconnecting || root.engine.buffering) && root.engine.failed
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.get("login_connect_fail", Texts.tick)
            horizontalAlignment: Text.AlignHCenter
        }
        ZLVButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(240, implicitWidth)
            title: Texts.get("retry", Texts.tick)
            filled: true
            onClicked: vm.retryChannel()
        }
    }

    PlaybackStatusOverlay {
        anchors.fill: parent
        engine: root.engine
    }

    // Taps and mouse moves on the video while the panel is closed.
    VideoTapLayer {
        objectName: "tapLayer"
        anchors.fill: parent
        visible: !vm.panel && root.engine.showsVideo
        displayShown: vm.hud
        onTapped: vm.tapVideo()
        onKept: vm.showHUD()
    }

    Item {
        id: panelLayer
        objectName: "panelLayer"
        anchors.fill: parent
        opacity: vm.panel ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: vm.panelAnimationMs > 0
            NumberAnimation { duration: vm.panelAnimationMs; easing.type: Easing.InOutQuad }
        }
        Loader {
            anchors.fill: parent
            active: panelLayer.visible
            sourceComponent: LiveChannelPanel {
                objectName: "channelPanel"
                screen: vm // qmllint disable unqualified
            }
        }
    }

    LiveHud {
        id: hud
        objectName: "hud"
        screen: vm
        readonly property bool shown: vm.hud && !vm.panel
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
        y: shown ? root.height - height : root.height
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on y {
            enabled: vm.hudAnimationMs > 0
            NumberAnimation { duration: vm.hudAnimationMs; easing.type: Easing.InOutQuad }
        }
        Behavior on opacity {
            enabled: vm.hudAnimationMs > 0
            NumberAnimation { duration: vm.hudAnimationMs; easing.type: Easing.InOutQuad }
        }
    }
}
