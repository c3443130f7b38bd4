// Delegates and inline components here reach outer ids, which 6.4's qmllint
// cannot follow without ComponentBehavior: Bound; those lines carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// Contact: the provider's details in their fixed order, then privacy.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "contactPanel"
    spacing: 14
    Repeater {
        model: panel.viewModel.contacts
        delegate: Column {
            id: contactRow
            required property int kind
            required property string labelKey
            required property string value
            objectName: "contact_" + ["info", "link", "whatsapp", "telegram", "plain", "privacy"][kind]
            width: parent.width
            SettingsInfoRow {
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
                onClicked: panel.viewModel.openWebsite() // qmllint disable unqualified
                contentItem: AppText {
                    text: contactRow.value
                    color: Colors.link
                    font.underline: link.hovered
                    elide: Text.ElideRight
                }
            }
            SettingsActionRow {
                objectName: "whatsappButton"
                visible: contactRow.kind === SettingsRules.ContactKind.WhatsApp
                text: Texts.get("contact_whatsapp", Texts.tick)
                onClicked: panel.viewModel.openWhatsApp() // qmllint disable unqualified
            }
            SettingsActionRow {
                objectName: "telegramButton"
                visible: contactRow.kind === SettingsRules.ContactKind.Telegram
                text: Texts.get("contact_telegram", Texts.tick)
                onClicked: panel.viewModel.openTelegram() // qmllint disable unqualified
            }
            AppText {
                visible: contactRow.kind === SettingsRules.ContactKind.Plain
                width: parent.width
                text: contactRow.value
                wrapMode: Text.Wrap
            }
            SettingsActionRow {
                objectName: "privacyButton"
                visible: contactRow.kind === SettingsRules.ContactKind.Privacy
                text: Texts.get("privacy", Texts.tick)
                onClicked: panel.viewModel.showPrivacy = true // qmllint disable unqualified
            }
        }
    }
}
