// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
import Zelvane.Playback
import Zelvane.Browse
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// One movie: backdrop, poster, title, facts, plot and the play buttons; the
// player lies over the screen while a request is open.
FocusScope {
    id: screen
    // The stack this screen was pushed on, and the movie it shows.
    property NavigationModel navigation
    property var destination
    readonly property MovieDetailViewModel model: vm

    objectName: "MovieDetailView"

    MovieDetailViewModel {
        id: vm
        appModel: AppModel
        destination: screen.destination
    }

    // Appearance: on the stack when it becomes the top screen, elsewhere once made.
    StackView.onActivated: vm.appeared()
    StackView.onDeactivated: vm.disappeared()
    Component.onCompleted: if (!StackView.view) vm.appeared()
    // Escape is the back button's key. The player over the screen holds the
    // keyboard and leaves first; the screen takes it back when the player closes.
    Keys.onEscapePressed: if (screen.navigation) screen.navigation.pop()

    component Capsule: T.AbstractButton {
        id: capsule
        property bool filled
        focusPolicy: Qt.StrongFocus
        implicitWidth: capsule.implicitContentWidth + 44
        implicitHeight: capsule.implicitContentHeight + 24
        background: Rectangle {
            radius: height / 2
            color: capsule.filled ? Colors.accent : Colors.surface
            border.width: capsule.visualFocus ? 3 : 0
            border.color: Colors.gold
            opacity: capsule.down ? 0.8 : 1
        }
        contentItem: AppText {
            text: capsule.text
            textStyle: "headline"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    RemoteImage {
        objectName: "backdropImage"
        anchors.fill: parent
        url: vm.backdropURL
        fallback: "Logo"
        fill: true
        clip: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Colors.scrim(0.35) }
            GradientStop { position: 1; color: Colors.scrim(0.82) }
        }
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Spacing.xlarge
        spacing: Spacing.xlarge

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 210
            height: 305
            radius: Radius.large
            color: Colors.surface
            RemoteImage {
                objectName: "posterImage"
                anchors.fill: parent
                anchors.margins: 10
                url: vm.posterURL
                fallback: "Logo"
                fill: false
            }
        }

        Column {
            id: info
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 210 - content.spacing
            spacing: 14

            AppText {
                id: titleText
                objectName: "titleText"
                width: parent.width
                text: vm.title
                font.pixelSize: 32
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            DetailFactsLine {
                id: factsLine
                objectName: "factsLine"
                width: parent.width
                facts: vm.facts
            }
            Row {
                id: buttonRow
                objectName: "buttonRow"
                spacing: Spacing.large
                // Rebuilt whenever the saved position changes.
                Repeater {
                    model: vm.buttonRowKey !== "" ? [vm.buttonRowKey] : []
                    Row {
                        spacing: Spacing.large
                        Capsule {
                            objectName: "resumeButton"
                            visible: vm.offer === MovieDetailViewModel.Offer.Resume // qmllint disable unqualified
                            filled: true
                            text: Texts.get("resume_continue", Texts.tick) + "  " + vm.savedAtText // qmllint disable unqualified
                            onClicked: vm.play() // qmllint disable unqualified
                        }
                        Capsule {
                            objectName: "startOverButton"
                            visible: vm.offer === MovieDetailViewModel.Offer.Resume && vm.canStartOver // qmllint disable unqualified
                            filled: false
                            text: Texts.get("resume_start", Texts.tick)
                            onClicked: vm.playFromStart() // qmllint disable unqualified
                        }
                        Capsule {
                            objectName: "playButton"
                            visible: vm.offer === MovieDetailViewModel.Offer.Play // qmllint disable unqualified
                            filled: true
                            text: Texts.get("play", Texts.tick)
                            onClicked: vm.play() // qmllint disable unqualified
                        }
                    }
                }
            }
            ScrollView {
                objectName: "plotArea"
                visible: vm.plotText !== ""
                width: parent.width
                // What the column has left below the title, facts and buttons.
                height: Math.max(60, Math.min(plot.implicitHeight, screen.height - 48 - 3 * info.spacing
                                              - titleText.height - factsLine.height - buttonRow.height))
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                AppText {
                    id: plot
                    objectName: "plotText"
                    width: info.width - 16
                    text: vm.plotText
                    color: Colors.muted
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    BusyOverlay {
        objectName: "detailBusy"
        visible: vm.loading
        text: Texts.get("loading", Texts.tick)
    }
    MacNavBack {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        z: 200
        onDismiss: if (screen.navigation) screen.navigation.pop()
    }

    Loader {
        id: player
        anchors.fill: parent
        z: 300
        active: vm.playerOpen
        sourceComponent: PlayerScreen {
            request: vm.playRequest // qmllint disable unqualified
            closeAction: () => vm.closePlayer()
        }
        onLoaded: (item as Item).forceActiveFocus()
        onActiveChanged: if (!active) screen.forceActiveFocus()
    }
}
