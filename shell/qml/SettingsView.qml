// Delegates and inline components here reach outer ids, which 6.4's qmllint
// cannot follow without ComponentBehavior: Bound; those lines carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The settings screen: a grid of section tiles; a tile opens its panel in
// place, and the back button closes the panel before it leaves the screen.
FocusScope {
    id: screen
    // The stack this screen was pushed on, and the value it shows.
    property NavigationModel navigation
    property var destination
    readonly property alias viewModel: vm

    objectName: "SettingsView"

    SettingsViewModel {
        id: vm
        appModel: AppModel
        navigation: screen.navigation
    }

    // Escape is the back button's key: from a panel (or a field in it) to
    // the tiles, from the tiles off the screen.
    Keys.onEscapePressed: vm.goBack()

    // ---- header ----

    Item {
        id: header
        objectName: "settingsHeader"
        x: 20
        y: 20
        width: screen.width - 40
        height: Math.max(back.height, title.height)

        T.AbstractButton {
            id: back
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Spacing.large
            rightPadding: Spacing.large
            topPadding: 10
            bottomPadding: 10
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: Texts.get("back", Texts.tick)
            onClicked: vm.goBack()
            background: Rectangle {
                radius: Radius.medium
                color: Colors.surface
            }
            contentItem: AppText {
                text: back.text
            }
        }
        AppText {
            id: title
            objectName: "settingsTitle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.get(vm.titleKey, Texts.tick)
            textStyle: "title2"
            font.weight: Font.Bold
        }
    }

    // ---- content ----

    Flickable {
        id: scroll
        objectName: "settingsScroll"
        x: 20
        y: header.y + header.height + 16
        width: screen.width - 40
        height: screen.height - y - 20
        contentWidth: width
        contentHeight: vm.section === SettingsViewModel.Section.None ? grid.height : panelFrame.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // As many columns of at least 120 as fit in at most 720, 14 apart.
        Grid {
            id: grid
            objectName: "tileGrid"
            readonly property real gridWidth: Math.min(720, scroll.width)
            readonly property real tileWidth: (gridWidth - (columns - 1) * columnSpacing) / columns
            // Every tile as tall as the tallest, so a title on two lines keeps the rows even.
            readonly property real tileHeight: {
                let tallest = 0
                for (let i = 0; i < tileRepeater.count; ++i) {
                    const tile = tileRepeater.itemAt(i)
                    if (tile)
                        tallest = Math.max(tallest, tile.implicitHeight)
                }
                return tallest
            }
            visible: vm.section === SettingsViewModel.Section.None
            width: gridWidth
            x: (scroll.width - width) / 2
            columns: Math.max(1, Math.floor((gridWidth + columnSpacing) / (120 + columnSpacing)))
            columnSpacing: 14
            rowSpacing: 14

            Repeater {
                id: tileRepeater
                model: vm.tiles
                delegate: SettingsCat {
                    required property string section
                    required property string titleKey
                    required property string symbol
                    objectName: "tile_" + (section === "" ? "privacy" : section)
                    width: grid.tileWidth // qmllint disable unqualified
                    height: grid.tileHeight // qmllint disable unqualified
                    title: Texts.get(titleKey, Texts.tick)
                    system: symbol
                    onClicked: {
                        if (section === "")
                            vm.showPrivacy = true // qmllint disable unqualified
                        else
                            vm.openSection(section)
                    }
                }
            }
        }

        // The open panel, at most 820 wide, centred when there is more room.
        Rectangle {
            id: panelFrame
            objectName: "panelFrame"
            visible: vm.section !== SettingsViewModel.Section.None && (vm.section !== SettingsViewModel.Section.Contact || vm.contactShown)
            width: Math.min(820, scroll.width)
            x: Math.max(0, (scroll.width - width) / 2)
            height: visible ? panelColumn.height + 36 : 0
            radius: Radius.xlarge
            color: Colors.card

            Column {
                id: panelColumn
                x: 18
                y: 18
                width: panelFrame.width - 36
                spacing: 14

                // One panel per section; only the open one shows.
                SettingsPlaylistPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Playlist
                    width: parent.width
                }
                SettingsAccountPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Account
                    width: parent.width
                }
                SettingsPlaybackPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Playback
                    width: parent.width
                }
                SettingsParentalPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Parental
                    width: parent.width
                }
                SettingsLanguagePanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Language
                    width: parent.width
                }
                SettingsSessionPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Session
                    width: parent.width
                }
                SettingsContactPanel {
                    viewModel: vm
                    visible: vm.section === SettingsViewModel.Section.Contact && vm.contactShown
                    width: parent.width
                }
            }
        }
    }

    // The privacy text in a sheet over the screen; any closing clears the flag.
    Popup {
        id: privacySheet
        objectName: "privacySheet"
        parent: screen
        width: screen.width
        height: screen.height
        modal: true
        // Escape reaches the sheet only while it holds the focus.
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        // The sheet took the keyboard; the screen gets it back for Escape.
        onClosed: {
            vm.showPrivacy = false
            screen.forceActiveFocus()
        }
        background: Item {}
        contentItem: Item {
            ZLVBackground {}
            PrivacyView {
                objectName: "privacyView"
                anchors.fill: parent
                onClose: privacySheet.close()
            }
        }
    }
    Connections {
        target: vm
        function onShowPrivacyChanged() {
            if (vm.showPrivacy)
                privacySheet.open()
            else
                privacySheet.close()
        }
    }
}