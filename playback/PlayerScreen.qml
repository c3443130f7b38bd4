import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Zelvane.Playback

// Plays one movie or episode over the whole area: the video (or the error panel
// once playback gave up), the status card and the HUD. Playback starts when the
// screen is made and stops when it goes away.
FocusScope {
    id: root
    // A QVariant holding the PlayRequest to play; set at creation.
    property var request
    // Run by the close button; without it the screen pops itself off `navigation`.
    property var closeAction: null
    property NavigationModel navigation: null
    readonly property PlayerScreenModel model: screenModel
    readonly property PlayerEngine engine: screenModel.engine
    readonly property bool errorShown: !videoShown && engine.failed
    readonly property bool videoShown: engine.showsVideo || engine.reconnecting || engine.buffering

    objectName: "PlayerScreen"
    focus: true

    PlayerScreenModel {
        id: screenModel
        request: root.request
        onCloseRequested: {
            if (root.closeAction)
                // A function held in a var property: 6.4 has no function-typed property.
                root.closeAction(); // qmllint disable type
            else if (root.navigation)
                root.navigation.pop();
        }
    }
    WindowController {
        id: windowControl
    }

    // While it shows, the window carries the title of what plays.
    property var titledWindow: null
    property string windowTitleBefore

    Component.onCompleted: {
        windowControl.requestFullScreen(root.Window.window);
        titledWindow = root.Window.window;
        if (titledWindow) {
            windowTitleBefore = titledWindow.title;
            titledWindow.title = Qt.binding(() => screenModel.title);
        }
        screenModel.begin();
    }
    Component.onDestruction: {
        if (titledWindow)
            titledWindow.title = windowTitleBefore;
        screenModel.end();
    }

    Keys.onPressed: (event) => { event.accepted = screenModel.pressKey(event.key); }

    component CircleButton: T.AbstractButton {
        id: circle
        property string symbol
        width: 44
        height: 44
        implicitWidth: 44
        implicitHeight: 44
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: 22
            color: Colors.veil(circle.down ? 0.24 : (circle.hovered ? 0.18 : 0.12))
        }
        contentItem: Item {
            Symbol {
                anchors.centerIn: parent
                name: circle.symbol
                size: 19
            }
        }
    }
    component Clock: TabularDigits {
        textStyle: "caption"
    }
    component TrackMenu: Menu {
        id: menu
        property var tracks: []
        property string current
        signal chosen(string id)
        Repeater {
            model: menu.tracks
            PlainMenuItem {
                id: trackItem
                required property var modelData
                objectName: "trackItem"
                text: modelData.name
                indicatorAtEnd: true
                checkable: false
                checked: modelData.id === menu.current
                indicator: Symbol {
                    x: parent.width - width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: trackItem.checked
                    name: "checkmark"
                    size: 14
                    color: "black"
                }
                onTriggered: menu.chosen(modelData.id)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.backdrop
    }

    EngineVideoView {
        id: video
        objectName: "playerVideo"
        anchors.fill: parent
        engine: root.engine
        visible: root.videoShown
    }
    VideoTapLayer {
        objectName: "videoTapLayer"
        anchors.fill: parent
        visible: root.videoShown
        displayShown: screenModel.hud
        onTapped: screenModel.toggleHUD()
        onKept: screenModel.showHUD()
    }

    Item {
        objectName: "errorPanel"
        anchors.fill: parent
        visible: root.errorShown

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 14
            AppText {
                objectName: "errorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.get("login_connect_fail", Texts.tick)
            }
            ZLVButton {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(260, parent.width)
                filled: true
                focusPolicy: Qt.NoFocus
                title: Texts.get("retry", Texts.tick)
                onClicked: screenModel.retry()
            }
        }
        // The way out of a stream that gave up (Escape does the same).
        CircleButton {
            objectName: "errorCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Spacing.xlarge
            symbol: "xmark"
            onClicked: screenModel.close()
        }
    }

    PlaybackStatusOverlay {
        anchors.fill: parent
        engine: root.engine
    }

    Item {
        id: hud
        objectName: "playerHud"
        anchors.fill: parent
        readonly property bool wanted: screenModel.hud && root.engine.showsVideo
        opacity: wanted ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: screenModel.hudAnimationMs > 0
            NumberAnimation { duration: screenModel.hudAnimationMs; easing.type: Easing.InOutQuad }
        }

        Rectangle {
            id: topBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: topRow.implicitHeight + 32
            gradient: Gradient {
                GradientStop { position: 0; color: Colors.scrim(0.7) }
                GradientStop { position: 1; color: "transparent" }
            }
            Row {
                id: topRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: Spacing.xlarge
                anchors.rightMargin: Spacing.xlarge
                anchors.topMargin: Spacing.large
                spacing: Spacing.small

                Column {
                    width: topRow.width - (totalTop.visible ? totalTop.width + topRow.spacing : 0)
                           - closeButton.width - topRow.spacing
                    spacing: Spacing.xsmall
                    AppText {
                        objectName: "playerTitle"
                        width: parent.width
                        text: screenModel.title
                        textStyle: "title3"
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText {
                        objectName: "playerMeta"
                        width: parent.width
                        visible: text !== ""
                        text: screenModel.meta
                        textStyle: "caption"
                        opacity: 0.75
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                }
                Clock {
                    id: totalTop
                    objectName: "topTotal"
                    visible: root.engine.duration > 0
                    opacity: 0.8
                    text: screenModel.formatClock(root.engine.duration)
                }
                CircleButton {
                    id: closeButton
                    objectName: "closeButton"
                    symbol: "xmark"
                    onClicked: screenModel.close()
                }
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: bottomColumn.implicitHeight + 32
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Colors.scrim(0.78) }
            }
            Column {
                id: bottomColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: Spacing.xlarge
                anchors.rightMargin: Spacing.xlarge
                anchors.bottomMargin: Spacing.large
                spacing: 10

                Slider {
                    id: slider
                    objectName: "positionSlider"
                    width: parent.width
                    visible: root.engine.duration > 1
                    focusPolicy: Qt.NoFocus
                    from: 0
                    to: Math.max(root.engine.duration, 1)
                    value: root.engine.position
                    onMoved: root.engine.seek(value)
                    background: Rectangle {
                        x: slider.leftPadding
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        width: slider.availableWidth
                        height: 4
                        radius: Radius.tiny
                        color: Colors.veil(0.25)
                        Rectangle {
                            width: slider.visualPosition * parent.width
                            height: parent.height
                            radius: Radius.tiny
                            color: Colors.accent
                        }
                    }
                    handle: Rectangle {
                        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        width: 16
                        height: 16
                        radius: Radius.small
                        color: "white"
                    }
                }

                // The play controls sit halfway between the elapsed time and the
                // right-hand group: two flexible spaces share what is left.
                RowLayout {
                    objectName: "controlRow"
                    width: parent.width
                    spacing: Spacing.small
                    Clock {
                        objectName: "elapsedClock"
                        text: screenModel.formatClock(root.engine.position)
                    }
                    Item { objectName: "leadingSpace"; Layout.fillWidth: true }
                    CircleButton {
                        objectName: "skipBackButton"
                        symbol: "gobackward.10"
                        onClicked: screenModel.skip(-10)
                    }
                    CircleButton {
                        objectName: "playPauseButton"
                        symbol: root.engine.playing ? "pause.fill" : "play.fill"
                        onClicked: screenModel.togglePause()
                    }
                    CircleButton {
                        objectName: "skipForwardButton"
                        symbol: "goforward.10"
                        onClicked: screenModel.skip(10)
                    }
                    Item { objectName: "trailingSpace"; Layout.fillWidth: true }
                    CircleButton {
                        objectName: "audioMenuButton"
                        visible: root.engine.audioTracks.length > 0
                        symbol: "waveform"
                        onClicked: audioMenu.popup(this, 0, -audioMenu.implicitHeight - 8)
                        TrackMenu {
                            id: audioMenu
                            objectName: "audioMenu"
                            tracks: root.engine.audioTracks
                            current: root.engine.currentAudio
                            onChosen: (id) => screenModel.selectAudio(id)
                        }
                    }
                    CircleButton {
                        objectName: "subtitleMenuButton"
                        // 6.4's qmllint knows no array methods on a variant list.
                        visible: root.engine.textTracks.some((t) => t.id !== "off") // qmllint disable type
                        symbol: "captions.bubble"
                        onClicked: textMenu.popup(this, 0, -textMenu.implicitHeight - 8)
                        TrackMenu {
                            id: textMenu
                            objectName: "subtitleMenu"
                            tracks: root.engine.textTracks
                            current: root.engine.currentText
                            onChosen: (id) => screenModel.selectText(id)
                        }
                    }
                    CircleButton {
                        objectName: "muteButton"
                        symbol: root.engine.muted ? "speaker.slash.fill" : "speaker.wave.2.fill"
                        onClicked: screenModel.toggleMute()
                    }
                    CircleButton {
                        objectName: "aspectButton"
                        symbol: "aspectratio"
                        onClicked: screenModel.cycleAspect()
                    }
                    Clock {
                        objectName: "totalClock"
                        text: screenModel.formatClock(root.engine.duration)
                    }
                }
            }
        }
    }
}
