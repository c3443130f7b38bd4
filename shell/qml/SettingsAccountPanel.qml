import Zelvane.Shell
import QtQuick

// Account: the signed-in account, the provider and the app's version.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "accountPanel"
    spacing: 14
    SettingsInfoRow {
        objectName: "usernameRow"
        label: Texts.get("username", Texts.tick)
        value: panel.viewModel.username
    }
    SettingsInfoRow {
        objectName: "statusRow"
        label: Texts.get("status", Texts.tick)
        value: panel.viewModel.status
    }
    SettingsInfoRow {
        objectName: "expiresRow"
        label: Texts.get("expires", Texts.tick)
        value: panel.viewModel.expiresText
    }
    SettingsInfoRow {
        objectName: "connectionsRow"
        label: Texts.get("connections", Texts.tick)
        value: panel.viewModel.connectionsText
    }
    SettingsInfoRow {
        objectName: "providerRow"
        visible: panel.viewModel.providerName !== ""
        label: Texts.get("app_name", Texts.tick)
        value: panel.viewModel.providerName
    }
    SettingsInfoRow {
        objectName: "versionRow"
        label: Texts.get("version", Texts.tick)
        value: AppInfo.version
    }
}
