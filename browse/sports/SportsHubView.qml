pragma ComponentBehavior: Bound
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// The sports hub: country chips over a column of sport chips and the grid of the
// day's matches; a tap on a card opens the live channel that carries it.
Item {
    id: screen
    // The stack this screen was pushed on, and the value it shows ("sports").
    property NavigationModel navigation
    property var destination
    // Behaviour and state of the screen.
    readonly property SportsHubViewModel hub: vm

    objectName: "SportsHubView"

    SportsHubViewModel {
        id: vm
        appModel: AppModel
        navigation: screen.navigation
    }

    // A reload per appearance, also on the way back from the live-TV screen.
    StackView.onActivated: vm.appeared()
    StackView.onDeactivated: vm.disappeared()
    // Escape is the back button's key.
    Keys.onEscapePressed: if (screen.navigation) screen.navigation.pop()

    // A chip of the sport or country rows.
    component Chip: T.AbstractButton {
        id: chip
        property bool selected: false
        readonly property color selectedColor: Qt.rgba(1, 0.624, 0, 1)

        focusPolicy: Qt.NoFocus
        leftPadding: Spacing.medium
        rightPadding: Spacing.medium
        topPadding: Spacing.small
        bottomPadding: Spacing.small
        implicitWidth: chip.implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 15 * 1.3 + topPadding + bottomPadding

        contentItem: Text {
            text: chip.text
            textFormat: Text.PlainText
            font.family: Typography.family
            font.pixelSize: Typography.size("body")
            font.weight: Font.Bold
            color: chip.selected ? chip.selectedColor : Colors.text
            elide: Text.ElideNone
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(15 * 0.7)
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Radius.medium
            color: Colors.surface
            border.width: chip.selected ? 2 : 1
            border.color: chip.selected ? chip.selectedColor : Colors.hairline
        }
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: Spacing.xxlarge
        spacing: 10

        // Title row, with the way back at its leading edge.
        Row {
            width: parent.width
            spacing: Spacing.large
            MacNavBack {
                objectName: "backButton"
                anchors.verticalCenter: parent.verticalCenter
                onDismiss: if (screen.navigation) screen.navigation.pop()
            }
            AppText {
                objectName: "sportsTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.get("sports", Texts.tick)
                textStyle: "title2"
                font.weight: Font.Bold
            }
        }

        // Country row: scrolls sideways, without indicators.
        ListView {
            objectName: "countryChips"
            width: parent.width
            height: 36
            orientation: ListView.Horizontal
            spacing: Spacing.small
            boundsBehavior: Flickable.StopAtBounds
            model: vm.countries
            delegate: Chip {
                required property var modelData
                objectName: "countryChip_" + modelData.id
                text: modelData.label
                selected: vm.country === modelData.id
                onClicked: vm.country = modelData.id
            }
        }

        // Main row: the sport column and the results.
        Row {
            id: mainRow
            width: parent.width
            height: content.height - y - (toastText.visible ? toastText.height + content.spacing : 0)
            spacing: Spacing.medium

            Column {
                objectName: "sportChips"
                width: 176
                spacing: Spacing.small
                Repeater {
                    model: vm.sports
                    delegate: Chip {
                        required property var modelData
                        objectName: "sportChip_" + modelData.id
                        width: 176
                        text: modelData.label
                        selected: vm.sport === modelData.id
                        onClicked: vm.sport = modelData.id
                    }
                }
            }

            Item {
                id: results
                width: mainRow.width - 176 - mainRow.spacing
                height: mainRow.height

                AppText {
                    id: statusLine
                    objectName: "sportsStatus"
                    width: parent.width
                    text: vm.status
                    textStyle: "caption"
                    font.weight: Font.DemiBold
                    color: Colors.muted
                }

                Item {
                    id: resultArea
                    anchors.top: statusLine.bottom
                    anchors.topMargin: Spacing.small
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom

                    BusyIndicator {
                        objectName: "sportsSpinner"
                        anchors.centerIn: parent
                        visible: vm.loading
                        running: vm.loading
                    }

                    GridView {
                        id: grid
                        objectName: "sportsGrid"
                        anchors.fill: parent
                        visible: !vm.loading && count > 0
                        clip: true
                        model: vm.matches
                        cellWidth: Math.max(20, (width + 10) / 4)
                        cellHeight: 200 + 10
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        delegate: MatchCard {
                            onClicked: vm.openMatch(index)
                        }
                    }

                    // Nothing found, or the service could not be read: then a retry.
                    Column {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: Spacing.large
                        visible: !vm.loading && grid.count === 0

                        AppText {
                            objectName: "sportsEmpty"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: vm.message
                            color: Colors.muted
                        }
                        ZLVButton {
                            objectName: "sportsRetry"
                            visible: vm.failed
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(260, parent.width)
                            filled: true
                            focusPolicy: Qt.NoFocus
                            title: Texts.get("retry", Texts.tick)
                            onClicked: vm.retry()
                        }
                    }
                }
            }
        }

        AppText {
            id: toastText
            objectName: "sportsToast"
            visible: vm.toast !== ""
            text: vm.toast
            textStyle: "caption"
            font.weight: Font.DemiBold
            color: Colors.accent
        }
    }

    // The card of one match: the whole rectangle is the tap area.
    component MatchCard: T.AbstractButton {
        id: card
        required property int index
        required property string matchId
        required property string home
        required property string away
        required property string league
        required property string time
        required property string broadcaster
        required property bool live

        objectName: "matchCard_" + index
        focusPolicy: Qt.NoFocus
        width: GridView.view ? (GridView.view as GridView).cellWidth - 10 : 0
        height: GridView.view ? (GridView.view as GridView).cellHeight - 10 : 0
        padding: Spacing.medium

        background: Rectangle {
            radius: Radius.large
            color: Colors.surface
        }

        // A Templates control has no style item to defer; the ids inside only lay it out.
        contentItem: Item { // qmllint disable deferred-property-id
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 6

                Item {
                    width: parent.width
                    height: Math.max(badge.height, timeText.height)
                    Rectangle {
                        id: badge
                        objectName: "liveBadge"
                        visible: card.live
                        width: badgeText.implicitWidth + 16
                        height: badgeText.implicitHeight + 6
                        radius: height / 2
                        color: Colors.accent
                        AppText {
                            id: badgeText
                            anchors.centerIn: parent
                            text: Texts.get("sport_live_badge", Texts.tick)
                            textStyle: "caption2"
                            font.weight: Font.Bold
                        }
                    }
                    AppText {
                        id: timeText
                        objectName: "matchTime"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.time
                        textStyle: "caption"
                        font.weight: Font.DemiBold
                    }
                }
                AppText {
                    objectName: "matchHome"
                    width: parent.width
                    text: card.home === "" ? "?" : card.home
                    textStyle: "headline"
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(Typography.size("headline") * 0.75)
                }
                AppText {
                    objectName: "matchVersus"
                    visible: card.away !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "VS"
                    textStyle: "caption"
                    font.weight: Font.Bold
                    color: Colors.muted
                }
                AppText {
                    objectName: "matchAway"
                    visible: card.away !== ""
                    width: parent.width
                    text: card.away
                    textStyle: "headline"
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(Typography.size("headline") * 0.75)
                }
                AppText {
                    objectName: "matchLeague"
                    visible: card.league !== ""
                    width: parent.width
                    text: card.league
                    textStyle: "caption"
                    color: Colors.muted
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "matchBroadcaster"
                    visible: card.broadcaster !== ""
                    width: parent.width
                    text: "📺 " + card.broadcaster
                    textStyle: "caption"
                    font.weight: Font.DemiBold
                    color: Qt.rgba(0.45, 0.85, 0.95, 1)
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }
}
