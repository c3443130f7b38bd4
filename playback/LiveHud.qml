pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvane.Playback

// The live heads-up display: the tuned channel, the live badge with the
// current programme, and the row of buttons. Keeps no state of its own.
Item {
    id: hud
    required property LivePlayerScreenModel screen
    readonly property PlayerEngine engine: screen.engine
    readonly property bool hasAudio: engine.audioTracks.length > 0

    implicitHeight: content.implicitHeight + 12 + 14

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Colors.scrim(0.82) }
            GradientStop { position: 1; color: Colors.scrim(0.92) }
        }
    }
    // Clicks on the band stay on the band.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: Spacing.medium
        spacing: Spacing.small

        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.medium

            LiveLogo {
                objectName: "hudLogo"
                Layout.alignment: Qt.AlignBottom
                Layout.preferredWidth: 62
                Layout.preferredHeight: 62
                // The channel is a map: 6.4's qmllint cannot know its keys.
                url: hud.screen.hasChannel ? hud.screen.channel.streamIcon : undefined // qmllint disable type
                fill: true
                inset: 3
                radius: 6
                cardOpacity: 0.88
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                Layout.fillWidth: true
                Layout.minimumWidth: 8
                spacing: Spacing.tiny
                AppText {
                    objectName: "hudNum"
                    // The channel is a map: 6.4's qmllint cannot know its keys.
                    visible: hud.screen.hasChannel && hud.screen.channel.num !== "" // qmllint disable type
                    // The channel is a map: 6.4's qmllint cannot know its keys.
                    text: hud.screen.hasChannel ? hud.screen.channel.num : "" // qmllint disable type
                    textStyle: "caption"
                    font.weight: Font.Bold
                }
                AppText {
                    objectName: "hudName"
                    Layout.fillWidth: true
                    // The channel is a map: 6.4's qmllint cannot know its keys.
                    text: hud.screen.hasChannel ? hud.screen.channel.name : Texts.get("live_tv", Texts.tick) // qmllint disable type
                    textStyle: "subheadline"
                    font.weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            RowLayout {
                objectName: "hudButtons"
                Layout.alignment: Qt.AlignBottom
                spacing: 10

                LiveHudButton {
                    objectName: "hudBack"
                    symbol: "chevron.left"
                    caption: Texts.get("back", Texts.tick)
                    onClicked: hud.screen.zap(-1)
                }
                LiveHudButton {
                    objectName: "hudChannels"
                    symbol: "list.bullet"
                    caption: Texts.get("channels", Texts.tick)
                    onClicked: hud.screen.openChannelPanel()
                }
                LiveHudButton {
                    objectName: "hudFavorite"
                    symbol: hud.screen.isFavorite ? "star.fill" : "star"
                    caption: Texts.get("fav_short", Texts.tick)
                    onClicked: hud.screen.toggleFavorite()
                }
                LiveHudButton {
                    id: audioButton
                    objectName: "hudAudioMenu"
                    visible: hud.hasAudio
                    symbol: "waveform"
                    caption: Texts.get("audio", Texts.tick)
                    onClicked: audioMenu.popup(audioButton, 0, -audioMenu.implicitHeight - 6)

                    Menu {
                        id: audioMenu
                        objectName: "hudAudioItems"
                        Instantiator {
                            model: hud.engine.audioTracks
                            delegate: PlainMenuItem {
                                required property var modelData
                                text: modelData.name
                                onTriggered: hud.screen.selectAudio(modelData.id)
                            }
                            onObjectAdded: (index, object) => audioMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => audioMenu.removeItem(object)
                        }
                    }
                }
                LiveHudButton {
                    objectName: "hudAspect"
                    symbol: "aspectratio"
                    caption: Texts.get("aspect", Texts.tick)
                    onClicked: hud.screen.cycleAspect()
                }
                LiveHudButton {
                    objectName: "hudMute"
                    symbol: hud.engine.muted ? "speaker.slash.fill" : "speaker.wave.2.fill"
                    caption: Texts.get("audio", Texts.tick)
                    onClicked: hud.screen.toggleMute()
                }
                LiveHudButton {
                    objectName: "hudRetry"
                    symbol: "arrow.clockwise"
                    caption: Texts.get("retry", Texts.tick)
                    onClicked: hud.screen.restartStream()
                }
                LiveHudButton {
                    objectName: "hudNext"
                    symbol: "chevron.right"
                    caption: Texts.get("play", Texts.tick)
                    onClicked: hud.screen.zap(1)
                }
                LiveHudButton {
                    objectName: "hudExit"
                    symbol: "xmark"
                    caption: Texts.get("exit", Texts.tick)
                    onClicked: hud.screen.leave()
                }
            }
        }

        RowLayout {
            objectName: "programmeRow"
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                objectName: "liveBadge"
                color: Colors.accent
                implicitWidth: badge.implicitWidth + 14
                implicitHeight: badge.implicitHeight + 6
                Row {
                    id: badge
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: Colors.text
                    }
                    AppText {
                        objectName: "liveBadgeText"
                        text: Texts.get("live_badge", Texts.tick)
                        textStyle: "caption"
                        font.weight: Font.ExtraBold
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Spacing.tiny
                AppText {
                    objectName: "hudEpgTitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: hud.screen.epgTitle
                    textStyle: "subheadline"
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "hudEpgTime"
                    visible: text !== ""
                    text: hud.screen.epgTime
                    textStyle: "caption"
                    opacity: 0.75
                }
            }
        }
    }
}
