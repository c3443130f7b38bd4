import Zelvane.Shell
import QtQuick

// Playlist: theme, counts after the parental filter, refresh.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "playlistPanel"
    spacing: 14
    SettingsInfoRow {
        objectName: "themeRow"
        label: Texts.get("theme", Texts.tick)
        value: Texts.get(panel.viewModel.themeKey, Texts.tick)
    }
    SettingsInfoRow {
        objectName: "liveRow"
        label: Texts.get("live_tv", Texts.tick)
        value: panel.viewModel.liveCount + " " + Texts.get("channels", Texts.tick)
    }
    SettingsInfoRow {
        objectName: "moviesRow"
        label: Texts.get("movies", Texts.tick)
        value: panel.viewModel.movieCount + " " + Texts.get("items", Texts.tick)
    }
    SettingsInfoRow {
        objectName: "seriesRow"
        label: Texts.get("series", Texts.tick)
        value: panel.viewModel.seriesCount + " " + Texts.get("items", Texts.tick)
    }
    Item {
        width: parent.width
        height: refresh.height
        SettingsActionRow {
            id: refresh
            objectName: "refreshButton"
            text: Texts.get("refresh", Texts.tick)
            onClicked: panel.viewModel.refreshCatalog()
        }
        // The load runs: its status text next to the button.
        AppText {
            objectName: "refreshStatus"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: AppModel.busy
            text: AppModel.statusText
            textStyle: "subheadline"
            color: Colors.gold
        }
    }
}
