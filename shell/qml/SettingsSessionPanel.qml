import Zelvane.Shell
import QtQuick

// Session: clear history or positions, sign out, forget the provider.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "sessionPanel"
    spacing: 14
    SettingsActionRow {
        objectName: "clearRecentButton"
        text: Texts.get("clear_recent", Texts.tick)
        onClicked: panel.viewModel.clearRecent()
    }
    SettingsActionRow {
        objectName: "clearProgressButton"
        text: Texts.get("clear_progress", Texts.tick)
        onClicked: panel.viewModel.clearProgress()
    }
    SettingsActionRow {
        objectName: "logoutButton"
        text: Texts.get("logout", Texts.tick)
        textColor: Colors.destructive
        onClicked: panel.viewModel.logOut()
    }
    SettingsActionRow {
        objectName: "clearSessionButton"
        text: Texts.get("clear_session", Texts.tick)
        textColor: Colors.destructive
        onClicked: panel.viewModel.resetProvider()
    }
}
