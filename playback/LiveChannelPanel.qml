// No ComponentBehavior: Bound here: Qt 6.4 then fails to make the panel's
// delegates. Lines reaching outer ids carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvane.Playback

// The live channel panel over the whole screen: tabs and search, the channel
// list of the selected tab, and the now-playing column with the short guide.
// It reads the screen's state and calls the screen's operations.
Item {
    id: panel
    required property LivePlayerScreenModel screen
    readonly property real bottomReserve: screen.hud ? screen.hudReserve : 12
    readonly property bool compact: metrics.compact

    LivePanelMetrics {
        id: metrics
        width: panel.width
    }

    // Clicks never reach the video below.
    MouseArea {
        anchors.fill: parent
    }

    Row {
        anchors.fill: parent
        spacing: 0

        // ---- first column: back, search, tabs
        Rectangle {
            objectName: "categoryColumn"
            width: metrics.firstWidth
            height: panel.height
            color: Colors.scrim(0.62)

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: metrics.padding
                anchors.rightMargin: metrics.padding
                anchors.topMargin: metrics.padding
                anchors.bottomMargin: metrics.padding
                spacing: metrics.spacing

                LiveListButton {
                    objectName: "panelBackButton"
                    Layout.leftMargin: Spacing.small
                    Layout.topMargin: 6
                    Accessible.name: Texts.get("back", Texts.tick)
                    onClicked: panel.screen.leave()
                    contentItem: Item {
                        implicitWidth: panel.compact ? 32 : 34
                        implicitHeight: implicitWidth
                        Symbol {
                            anchors.centerIn: parent
                            name: "chevron.left"
                            size: panel.compact ? 15 : 16
                            color: Colors.veil(0.9)
                        }
                    }
                }
                AppText {
                    text: Texts.get("search", Texts.tick).toUpperCase()
                    textStyle: "caption2"
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    opacity: 0.55
                }
                TextField {
                    id: search
                    objectName: "searchField"
                    Layout.fillWidth: true
                    text: panel.screen.query
                    onTextEdited: panel.screen.query = text
                    placeholderText: Texts.get("search", Texts.tick)
                    placeholderTextColor: Colors.muted
                    color: Colors.text
                    font.family: Typography.family
                    font.pixelSize: Typography.size("body")
                    padding: panel.compact ? 7 : 9
                    selectByMouse: true
                    background: Rectangle {
                        radius: Radius.small
                        color: Colors.surface
                    }
                }
                ListView {
                    id: tabs
                    objectName: "tabList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: Spacing.xsmall
                    bottomMargin: panel.bottomReserve
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    model: AppModel.catalogService.liveCats
                    header: Column {
                        width: tabs.width // qmllint disable unqualified
                        spacing: Spacing.xsmall
                        bottomPadding: Spacing.xsmall
                        LiveTabButton { tabId: "all"; title: Texts.get("all", Texts.tick); screen: panel.screen; width: parent.width } // qmllint disable unqualified
                        LiveTabButton { tabId: "fav"; title: Texts.get("favorites", Texts.tick); screen: panel.screen; width: parent.width } // qmllint disable unqualified
                        LiveTabButton { tabId: "radio"; title: Texts.get("radio", Texts.tick); screen: panel.screen; width: parent.width } // qmllint disable unqualified
                    }
                    delegate: LiveTabButton {
                        required property string categoryId
                        required property string categoryName
                        width: tabs.width // qmllint disable unqualified
                        tabId: categoryId
                        title: categoryName
                        screen: panel.screen // qmllint disable unqualified
                    }
                }
            }
        }

        // ---- second column: the channels of the tab
        Rectangle {
            objectName: "channelColumn"
            width: metrics.secondWidth
            height: panel.height
            color: Colors.scrim(0.72)

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: metrics.padding
                anchors.rightMargin: metrics.padding
                anchors.topMargin: metrics.padding
                anchors.bottomMargin: metrics.padding
                spacing: metrics.spacing

                RowLayout {
                    objectName: "channelCountHeader"
                    Layout.fillWidth: true
                    AppText {
                        text: Texts.get("channels", Texts.tick).toUpperCase()
                        textStyle: panel.compact ? "caption" : "subheadline"
                        font.weight: Font.Bold
                    }
                    Item { Layout.fillWidth: true }
                    AppText {
                        objectName: "channelCount"
                        // No count while the rows wait for the list's index.
                        text: panel.screen.channels.loading ? "" : String(panel.screen.channels.count)
                        textStyle: "caption"
                        font.weight: Font.DemiBold
                        color: Colors.muted
                    }
                }
                ListView {
                    id: list
                    objectName: "channelList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: Spacing.xsmall
                    bottomMargin: panel.bottomReserve
                    boundsBehavior: Flickable.StopAtBounds
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar {}
                    model: panel.screen.channels
                    delegate: LiveChannelRow {
                        width: list.width // qmllint disable unqualified
                        logoSize: metrics.rowLogo // qmllint disable unqualified
                        compact: panel.compact // qmllint disable unqualified
                        onClicked: panel.screen.tuneRow(index) // qmllint disable unqualified
                    }

                    function reveal() {
                        if (panel.screen.currentRow >= 0)
                            positionViewAtIndex(panel.screen.currentRow, ListView.Center);
                    }
                    Component.onCompleted: panel.screen.revealCurrentChannel()
                    Connections {
                        target: panel.screen
                        // After the current update, so the list has its new rows.
                        // 6.4's qmllint takes Qt.callLater for a property, not a method.
                        function onRevealRequested() { Qt.callLater(list.reveal) } // qmllint disable type
                    }
                }
            }
        }

        // ---- third column: now playing; a tap closes the panel
        Rectangle {
            objectName: "nowPlayingColumn"
            width: metrics.thirdWidth
            height: panel.height
            color: Colors.scrim(0.58)

            TapHandler {
                onTapped: panel.screen.closePanel()
            }

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: metrics.thirdPadding
                anchors.rightMargin: metrics.thirdPadding
                anchors.bottomMargin: metrics.thirdPadding + panel.bottomReserve
                spacing: metrics.thirdSpacing

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    LiveLogo {
                        objectName: "nowPlayingLogo"
                        Layout.preferredWidth: metrics.nowPlayingLogo
                        Layout.preferredHeight: metrics.nowPlayingLogo
                        // The channel is a map: 6.4's qmllint cannot know its keys.
                        url: panel.screen.hasChannel ? panel.screen.channel.streamIcon : undefined // qmllint disable type
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Spacing.xsmall
                        AppText {
                            text: Texts.get("now_playing", Texts.tick).toUpperCase()
                            textStyle: "caption2"
                            font.weight: Font.DemiBold
                            opacity: 0.55
                        }
                        AppText {
                            objectName: "nowPlayingName"
                            Layout.fillWidth: true
                            // The channel is a map: 6.4's qmllint cannot know its keys.
                            text: panel.screen.hasChannel ? panel.screen.channel.name : "—" // qmllint disable type
                            textStyle: panel.compact ? "subheadline" : "title3"
                            font.weight: Font.Bold
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2
                    color: Colors.accent
                }
                AppText {
                    objectName: "epgTitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: panel.screen.epgTitle
                    textStyle: "subheadline"
                    font.weight: Font.DemiBold
                    maximumLineCount: 3
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "epgTime"
                    visible: text !== ""
                    text: panel.screen.epgTime
                    textStyle: "caption"
                    color: Colors.muted
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(description.implicitHeight, panel.compact ? 110 : 160)
                    contentWidth: availableWidth
                    clip: true
                    AppText {
                        id: description
                        objectName: "epgDescription"
                        width: parent.width
                        text: panel.screen.epgDescription !== "" ? panel.screen.epgDescription
                                                                 : Texts.get("no_epg", Texts.tick)
                        textStyle: panel.compact ? "caption" : "body"
                        color: Colors.muted
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
