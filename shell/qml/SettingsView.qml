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
        navigation: screen.navigation
    }

    // The platform's red of destructive actions.
    readonly property color destructive: "#ff453a"

    // ---- building blocks of the panels ----

    // A label with its value at the row's end.
    component InfoRow: Item {
        id: row
        property string label
        property string value
        width: parent ? parent.width : 0
        implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
        AppText {
            id: labelText
            objectName: "infoLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width / 2)
            text: row.label
            wrapMode: Text.Wrap
        }
        AppText {
            id: valueText
            objectName: "infoValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - labelText.width - 16)
            horizontalAlignment: Text.AlignRight
            text: row.value
            color: Palette.muted
            wrapMode: Text.Wrap
        }
    }

    // A borderless full-width button with one text, clickable over its whole row.
    component ActionRow: T.AbstractButton {
        id: action
        property color textColor: Palette.text
        width: parent ? parent.width : 0
        topPadding: 12
        bottomPadding: 12
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        focusPolicy: Qt.StrongFocus
        background: Rectangle {
            radius: 8
            color: action.hovered || action.visualFocus ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
        }
        contentItem: AppText {
            text: action.text
            color: action.textColor
            opacity: action.enabled ? 1 : 0.5
            elide: Text.ElideRight
        }
    }

    // A title over a row of segments, one of them selected.
    component SegmentedChoice: Column {
        id: choice
        property string title
        // [{ value, text }] in order.
        property var segments: []
        property string selected
        signal chosen(string value)
        width: parent ? parent.width : 0
        spacing: 8
        AppText {
            text: choice.title
        }
        Rectangle {
            width: Math.min(choice.width, 480)
            height: 34
            radius: 9
            color: Palette.surface
            Row {
                anchors.fill: parent
                anchors.margins: 2
                Repeater {
                    model: choice.segments
                    delegate: T.AbstractButton {
                        id: segment
                        required property var modelData
                        objectName: "segment_" + modelData.value
                        readonly property bool isSelected: choice.selected === modelData.value
                        width: parent.width / choice.segments.length
                        height: parent.height
                        focusPolicy: Qt.StrongFocus
                        onClicked: choice.chosen(modelData.value)
                        background: Rectangle {
                            radius: 7
                            color: segment.isSelected ? Qt.rgba(1, 1, 1, 0.16)
                                                      : segment.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                            border.width: segment.visualFocus ? 2 : 0
                            border.color: Palette.gold
                        }
                        contentItem: AppText {
                            text: segment.modelData.text
                            textStyle: "subheadline"
                            font.weight: segment.isSelected ? Font.DemiBold : Font.Normal
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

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
            leftPadding: 16
            rightPadding: 16
            topPadding: 10
            bottomPadding: 10
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: Texts.get("back", Texts.tick)
            onClicked: vm.goBack()
            background: Rectangle {
                radius: 10
                color: Palette.surface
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
                    width: grid.tileWidth
                    height: grid.tileHeight
                    title: Texts.get(titleKey, Texts.tick)
                    system: symbol
                    onClicked: {
                        if (section === "")
                            vm.showPrivacy = true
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
            radius: 16
            color: Palette.card

            Column {
                id: panelColumn
                x: 18
                y: 18
                width: panelFrame.width - 36
                spacing: 14

                // Playlist: theme, counts after the parental filter, refresh.
                Column {
                    objectName: "playlistPanel"
                    visible: vm.section === SettingsViewModel.Section.Playlist
                    width: parent.width
                    spacing: 14
                    InfoRow {
                        objectName: "themeRow"
                        label: Texts.get("theme", Texts.tick)
                        value: Texts.get(vm.themeKey, Texts.tick)
                    }
                    InfoRow {
                        objectName: "liveRow"
                        label: Texts.get("live_tv", Texts.tick)
                        value: vm.liveCount + " " + Texts.get("channels", Texts.tick)
                    }
                    InfoRow {
                        objectName: "moviesRow"
                        label: Texts.get("movies", Texts.tick)
                        value: vm.movieCount + " " + Texts.get("items", Texts.tick)
                    }
                    InfoRow {
                        objectName: "seriesRow"
                        label: Texts.get("series", Texts.tick)
                        value: vm.seriesCount + " " + Texts.get("items", Texts.tick)
                    }
                    Item {
                        width: parent.width
                        height: refresh.height
                        ActionRow {
                            id: refresh
                            objectName: "refreshButton"
                            text: Texts.get("refresh", Texts.tick)
                            onClicked: vm.refreshCatalog()
                        }
                        // The load runs: its status text next to the button.
                        AppText {
                            objectName: "refreshStatus"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: AppModel.busy
                            text: AppModel.statusText
                            textStyle: "subheadline"
                            color: Palette.gold
                        }
                    }
                }

                // Account: the signed-in account, the provider and the app's version.
                Column {
                    objectName: "accountPanel"
                    visible: vm.section === SettingsViewModel.Section.Account
                    width: parent.width
                    spacing: 14
                    InfoRow {
                        objectName: "usernameRow"
                        label: Texts.get("username", Texts.tick)
                        value: vm.username
                    }
                    InfoRow {
                        objectName: "statusRow"
                        label: Texts.get("status", Texts.tick)
                        value: vm.status
                    }
                    InfoRow {
                        objectName: "expiresRow"
                        label: Texts.get("expires", Texts.tick)
                        value: vm.expiresText
                    }
                    InfoRow {
                        objectName: "connectionsRow"
                        label: Texts.get("connections", Texts.tick)
                        value: vm.connectionsText
                    }
                    InfoRow {
                        objectName: "providerRow"
                        visible: vm.providerName !== ""
                        label: Texts.get("app_name", Texts.tick)
                        value: vm.providerName
                    }
                    InfoRow {
                        objectName: "versionRow"
                        label: Texts.get("version", Texts.tick)
                        value: AppInfo.version
                    }
                }

                // Playback: stream format, buffer, aspect and autoplay.
                Column {
                    objectName: "playbackPanel"
                    visible: vm.section === SettingsViewModel.Section.Playback
                    width: parent.width
                    spacing: 14
                    SegmentedChoice {
                        objectName: "formatChoice"
                        title: Texts.get("stream_format", Texts.tick)
                        segments: [
                            { value: "auto", text: Texts.get("format_auto", Texts.tick) },
                            { value: "ts", text: "TS" },
                            { value: "hls", text: "HLS" }
                        ]
                        selected: vm.format
                        onChosen: value => vm.format = value
                    }
                    SegmentedChoice {
                        objectName: "bufferChoice"
                        title: Texts.get("playback_buffer", Texts.tick)
                        segments: [
                            { value: "fast", text: Texts.get("buffer_fast", Texts.tick) },
                            { value: "normal", text: Texts.get("buffer_normal", Texts.tick) },
                            { value: "stable", text: Texts.get("buffer_stable", Texts.tick) }
                        ]
                        selected: vm.buffer
                        onChosen: value => vm.buffer = value
                    }
                    SegmentedChoice {
                        objectName: "aspectChoice"
                        title: Texts.get("aspect", Texts.tick)
                        segments: [
                            { value: "fit", text: Texts.get("aspect_fit", Texts.tick) },
                            { value: "fill", text: Texts.get("aspect_fill", Texts.tick) },
                            { value: "stretch", text: Texts.get("aspect_stretch", Texts.tick) }
                        ]
                        selected: vm.aspect
                        onChosen: value => vm.aspect = value
                    }
                    T.Switch {
                        id: autoplaySwitch
                        objectName: "autoplaySwitch"
                        width: parent.width
                        checked: vm.autoplay
                        onToggled: vm.autoplay = checked
                        text: Texts.get("autoplay_next", Texts.tick)
                        focusPolicy: Qt.StrongFocus
                        implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight)
                        indicator: Rectangle {
                            x: autoplaySwitch.width - width
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: 46
                            implicitHeight: 28
                            radius: 14
                            color: autoplaySwitch.checked ? Palette.green : Palette.surface
                            border.width: autoplaySwitch.visualFocus ? 2 : 0
                            border.color: Palette.gold
                            Rectangle {
                                x: autoplaySwitch.checked ? parent.width - width - 3 : 3
                                anchors.verticalCenter: parent.verticalCenter
                                width: 22
                                height: 22
                                radius: 11
                                color: "white"
                                Behavior on x { NumberAnimation { duration: 120 } }
                            }
                        }
                        contentItem: AppText {
                            rightPadding: autoplaySwitch.indicator.width + 12
                            text: autoplaySwitch.text
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                        }
                    }
                    AppText {
                        width: parent.width
                        text: Texts.get("player_engine_hint", Texts.tick)
                        textStyle: "footnote"
                        color: Palette.muted
                        wrapMode: Text.Wrap
                    }
                }

                // Parental lock: on with the PIN twice; open for 30 minutes or off with the PIN.
                Column {
                    objectName: "parentalPanel"
                    visible: vm.section === SettingsViewModel.Section.Parental
                    width: parent.width
                    spacing: 14
                    AppText {
                        objectName: "parentalStatus"
                        width: parent.width
                        text: Texts.get(vm.parentalOn ? "parental_status_on" : "parental_status_off", Texts.tick)
                        color: Palette.muted
                        wrapMode: Text.Wrap
                    }
                    ZLVField {
                        id: pinField
                        objectName: "pinField"
                        width: Math.min(parent.width, 360)
                        title: Texts.get("pin", Texts.tick)
                        secret: true
                        kind: FieldRules.Code
                        text: vm.pin
                        onTextChanged: vm.pin = text
                    }
                    ZLVField {
                        id: pin2Field
                        objectName: "pin2Field"
                        visible: !vm.parentalOn
                        width: Math.min(parent.width, 360)
                        title: Texts.get("pin_confirm", Texts.tick)
                        secret: true
                        kind: FieldRules.Code
                        text: vm.pin2
                        onTextChanged: vm.pin2 = text
                    }
                    ActionRow {
                        objectName: "parentalOnButton"
                        visible: !vm.parentalOn
                        text: Texts.get("parental_on", Texts.tick)
                        onClicked: vm.enableParentalTapped()
                    }
                    ActionRow {
                        objectName: "parentalUnlockButton"
                        visible: vm.parentalOn
                        text: Texts.get("parental_unlock", Texts.tick)
                        onClicked: vm.unlockParentalTapped()
                    }
                    ActionRow {
                        objectName: "parentalOffButton"
                        visible: vm.parentalOn
                        text: Texts.get("parental_off", Texts.tick)
                        onClicked: vm.disableParentalTapped()
                    }
                    AppText {
                        objectName: "pinMessage"
                        visible: vm.pinMessageKey !== ""
                        width: parent.width
                        text: vm.pinMessageKey === "" ? "" : Texts.get(vm.pinMessageKey, Texts.tick)
                        color: Palette.accent
                        wrapMode: Text.Wrap
                    }
                }

                // Language: the eight languages in their own names.
                Column {
                    objectName: "languagePanel"
                    visible: vm.section === SettingsViewModel.Section.Language
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: vm.languages
                        delegate: T.AbstractButton {
                            id: languageRow
                            required property string code
                            required property string name
                            required property bool selected
                            objectName: "language_" + code
                            width: parent.width
                            topPadding: 10
                            bottomPadding: 10
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            focusPolicy: Qt.StrongFocus
                            onClicked: vm.selectLanguage(code)
                            background: Rectangle {
                                radius: 8
                                color: languageRow.hovered || languageRow.visualFocus ? Qt.rgba(1, 1, 1, 0.05)
                                                                                     : "transparent"
                            }
                            contentItem: Item {
                                implicitHeight: Math.max(languageName.implicitHeight, 17)
                                AppText {
                                    id: languageName
                                    objectName: "languageName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: languageRow.name
                                    font.weight: languageRow.selected ? Font.Bold : Font.Normal
                                }
                                Symbol {
                                    objectName: "checkmark"
                                    visible: languageRow.selected
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "checkmark"
                                    color: Palette.gold
                                }
                            }
                        }
                    }
                }

                // Session: clear history or positions, sign out, forget the provider.
                Column {
                    objectName: "sessionPanel"
                    visible: vm.section === SettingsViewModel.Section.Session
                    width: parent.width
                    spacing: 14
                    ActionRow {
                        objectName: "clearRecentButton"
                        text: Texts.get("clear_recent", Texts.tick)
                        onClicked: vm.clearRecent()
                    }
                    ActionRow {
                        objectName: "clearProgressButton"
                        text: Texts.get("clear_progress", Texts.tick)
                        onClicked: vm.clearProgress()
                    }
                    ActionRow {
                        objectName: "logoutButton"
                        text: Texts.get("logout", Texts.tick)
                        textColor: screen.destructive
                        onClicked: vm.logOut()
                    }
                    ActionRow {
                        objectName: "clearSessionButton"
                        text: Texts.get("clear_session", Texts.tick)
                        textColor: screen.destructive
                        onClicked: vm.resetProvider()
                    }
                }

                // Contact: the provider's details in their fixed order, then privacy.
                Column {
                    objectName: "contactPanel"
                    visible: vm.section === SettingsViewModel.Section.Contact && vm.contactShown
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: vm.contacts
                        delegate: Column {
                            id: contactRow
                            required property int kind
                            required property string labelKey
                            required property string value
                            objectName: "contact_" + ["info", "link", "whatsapp", "telegram", "plain", "privacy"][kind]
                            width: parent.width
                            InfoRow {
                                visible: contactRow.kind === SettingsRules.ContactKind.Info
                                label: contactRow.labelKey === "" ? "" : Texts.get(contactRow.labelKey, Texts.tick)
                                value: contactRow.value
                            }
                            T.AbstractButton {
                                id: link
                                objectName: "websiteLink"
                                visible: contactRow.kind === SettingsRules.ContactKind.Link
                                width: Math.min(implicitWidth, parent.width)
                                implicitWidth: implicitContentWidth
                                implicitHeight: implicitContentHeight
                                onClicked: vm.openWebsite()
                                contentItem: AppText {
                                    text: contactRow.value
                                    color: "#5ea9ff"
                                    font.underline: link.hovered
                                    elide: Text.ElideRight
                                }
                            }
                            ActionRow {
                                objectName: "whatsappButton"
                                visible: contactRow.kind === SettingsRules.ContactKind.WhatsApp
                                text: Texts.get("contact_whatsapp", Texts.tick)
                                onClicked: vm.openWhatsApp()
                            }
                            ActionRow {
                                objectName: "telegramButton"
                                visible: contactRow.kind === SettingsRules.ContactKind.Telegram
                                text: Texts.get("contact_telegram", Texts.tick)
                                onClicked: vm.openTelegram()
                            }
                            AppText {
                                visible: contactRow.kind === SettingsRules.ContactKind.Plain
                                width: parent.width
                                text: contactRow.value
                                wrapMode: Text.Wrap
                            }
                            ActionRow {
                                objectName: "privacyButton"
                                visible: contactRow.kind === SettingsRules.ContactKind.Privacy
                                text: Texts.get("privacy", Texts.tick)
                                onClicked: vm.showPrivacy = true
                            }
                        }
                    }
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
        onClosed: vm.showPrivacy = false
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
