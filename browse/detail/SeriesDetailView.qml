// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
import Zelvane.Playback
import Zelvane.Browse
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// One series: cover, poster, title, rating and plot, the resume button, the
// season picker and the episodes of the chosen season; the player lies over the
// screen while a request is open.
FocusScope {
    id: screen
    // The stack this screen was pushed on, and the series it shows.
    property NavigationModel navigation
    property var destination
    readonly property SeriesDetailViewModel model: vm

    objectName: "SeriesDetailView"

    SeriesDetailViewModel {
        id: vm
        appModel: AppModel
        destination: screen.destination
    }

    StackView.onActivated: vm.appeared()
    StackView.onDeactivated: vm.disappeared()
    Component.onCompleted: if (!StackView.view) vm.appeared()
    // Escape is the back button's key. The player over the screen holds the
    // keyboard and leaves first; the screen takes it back when the player closes.
    Keys.onEscapePressed: if (screen.navigation) screen.navigation.pop()

    RemoteImage {
        objectName: "backdropImage"
        anchors.fill: parent
        url: vm.coverURL
        fallback: "Logo"
        fill: true
        clip: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Colors.scrim(0.4) }
            GradientStop { position: 1; color: Colors.scrim(0.88) }
        }
    }

    ScrollView {
        id: scroller
        objectName: "pageScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            id: page
            x: 28
            y: 28
            width: scroller.availableWidth - 56
            spacing: Spacing.large

            // Room for the back button above the header.
            Item { width: 1; height: 36 }

            Row {
                id: header
                width: parent.width
                spacing: 18
                Rectangle {
                    width: 170
                    height: 245
                    radius: Radius.large
                    color: Colors.surface
                    RemoteImage {
                        objectName: "posterImage"
                        anchors.fill: parent
                        anchors.margins: 10
                        url: vm.coverURL
                        fallback: "Logo"
                        fill: false
                    }
                }
                Column {
                    width: header.width - 170 - header.spacing
                    spacing: Spacing.small
                    AppText {
                        objectName: "titleText"
                        width: parent.width
                        text: vm.title
                        font.pixelSize: 26
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    DetailFactsLine {
                        objectName: "factsLine"
                        width: parent.width
                        facts: vm.facts
                        textStyle: "body"
                    }
                    AppText {
                        objectName: "plotText"
                        width: parent.width
                        visible: vm.plotText !== ""
                        text: vm.plotText
                        color: Colors.muted
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 6
                    }
                }
            }

            T.AbstractButton {
                id: resumeButton
                objectName: "resumeButton"
                visible: vm.hasResume
                focusPolicy: Qt.StrongFocus
                text: Texts.get("resume_continue", Texts.tick) + "  " + vm.resumeEpisodeText + "  " + vm.resumeTimeText
                implicitWidth: resumeButton.implicitContentWidth + 44
                implicitHeight: resumeButton.implicitContentHeight + 24
                onClicked: vm.playResume()
                background: Rectangle {
                    radius: height / 2
                    color: Colors.accent
                    border.width: resumeButton.visualFocus ? 3 : 0
                    border.color: Colors.gold
                    opacity: resumeButton.down ? 0.8 : 1
                }
                contentItem: AppText {
                    text: resumeButton.text
                    textStyle: "headline"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            Row {
                visible: vm.seasonKeys.length > 0
                spacing: Spacing.medium
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.get("seasons", Texts.tick)
                    textStyle: "headline"
                }
                ComboBox {
                    id: seasonPicker
                    objectName: "seasonPicker"
                    width: 200
                    model: vm.seasonKeys
                    // 6.4's qmllint knows no array methods on a string list.
                    currentIndex: vm.seasonKeys.indexOf(vm.season) // qmllint disable type
                    displayText: Texts.get("seasons", Texts.tick) + " " + vm.season
                    onActivated: (index) => { vm.season = vm.seasonKeys[index]; }
                    background: Rectangle {
                        radius: Radius.medium
                        color: Colors.surface
                        border.width: seasonPicker.visualFocus ? 3 : 0
                        border.color: Colors.gold
                    }
                    contentItem: AppText {
                        leftPadding: 14
                        rightPadding: seasonPicker.indicator.width + 8
                        verticalAlignment: Text.AlignVCenter
                        text: seasonPicker.displayText
                        elide: Text.ElideRight
                    }
                    indicator: Symbol {
                        x: seasonPicker.width - width - 12
                        y: (seasonPicker.height - height) / 2
                        name: "chevron.down"
                        size: 13
                    }
                    delegate: PlainItemDelegate {
                        required property string modelData
                        required property int index
                        width: seasonPicker.width // qmllint disable unqualified
                        text: Texts.get("seasons", Texts.tick) + " " + modelData
                        highlighted: seasonPicker.highlightedIndex === index // qmllint disable unqualified
                    }
                }
            }

            Column {
                objectName: "episodeList"
                visible: vm.seasonKeys.length > 0
                width: parent.width
                spacing: Spacing.medium
                Repeater {
                    model: vm.episodes
                    T.AbstractButton {
                        id: row
                        required property int index
                        required property string episodeId
                        required property string rowText
                        required property string savedText
                        objectName: "episodeRow"
                        width: parent.width
                        implicitHeight: rowLabel.implicitHeight + 24
                        focusPolicy: Qt.StrongFocus
                        text: rowText
                        onClicked: vm.playEpisode(index) // qmllint disable unqualified
                        background: Rectangle {
                            radius: Radius.medium
                            color: Colors.surface
                            border.width: row.visualFocus ? 3 : 0
                            border.color: Colors.gold
                            opacity: row.down ? 0.8 : 1
                        }
                        // A Templates control has no style item to defer; the ids inside only lay it out.
                        contentItem: Item { // qmllint disable deferred-property-id
                            AppText {
                                id: rowLabel
                                objectName: "episodeText"
                                anchors.left: parent.left
                                anchors.leftMargin: Spacing.medium
                                anchors.right: savedLabel.left
                                anchors.rightMargin: Spacing.medium
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.rowText
                                elide: Text.ElideRight
                            }
                            AppText {
                                id: savedLabel
                                objectName: "episodeSaved"
                                anchors.right: playSymbol.left
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                visible: row.savedText !== ""
                                text: row.savedText
                                textStyle: "caption"
                                font.weight: Font.DemiBold
                                color: Colors.gold
                            }
                            Symbol {
                                id: playSymbol
                                anchors.right: parent.right
                                anchors.rightMargin: Spacing.medium
                                anchors.verticalCenter: parent.verticalCenter
                                name: "play.fill"
                                size: 15
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 28 }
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
