pragma ComponentBehavior: Bound
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Layouts

// A sidebar with the brand, four navigation items, the icon buttons and the
// version, beside two scrolling rows of the newest movies and series.
Item {
    id: layout
    required property HomeViewModel vm
    readonly property var geo: HomeLayout.portal(width, height)

    objectName: "portalLayout"

    ColumnLayout {
        objectName: "portalSidebar"
        x: 16
        y: 16
        width: layout.geo.sideWidth - 12
        height: layout.geo.height
        spacing: Spacing.medium

        RowLayout {
            objectName: "portalBrand"
            Layout.fillWidth: true
            spacing: Spacing.tiny
            HomeLogo {
                Layout.preferredWidth: 96
                Layout.preferredHeight: 72
                url: layout.vm.logoUrl
            }
            AppText {
                objectName: "brandName"
                Layout.fillWidth: true
                text: layout.vm.brandName
                font.pixelSize: 22
                font.weight: Font.Bold
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.ceil(22 * 0.35)
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            objectName: "portalNavGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            Repeater {
                model: [[{ "key": "live_tv", "symbol": "list.bullet.rectangle", "name": "navLive" },
                         { "key": "movies", "symbol": "film", "name": "navMovies" }],
                        [{ "key": "series", "symbol": "square.grid.2x2", "name": "navSeries" },
                         { "key": "sports", "symbol": "sportscourt", "name": "navSports" }]]
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: Spacing.small
                    Repeater {
                        model: parent.modelData
                        PortalNav {
                            required property var modelData
                            objectName: modelData.name
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1
                            title: Texts.get(modelData.key, Texts.tick)
                            system: modelData.symbol
                            icon: 80
                            onClicked: {
                                switch (modelData.key) {
                                case "live_tv": layout.vm.openLive(false); break;
                                case "movies": layout.vm.openCatalog("movies"); break;
                                case "series": layout.vm.openCatalog("series"); break;
                                case "sports": layout.vm.openPage("sports"); break;
                                }
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "portalIconRow"
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            HomeRefreshButton {
                objectName: "refreshButton"
                size: 54
                transparent: true
                busy: layout.vm.busy
                onClicked: layout.vm.startRefresh()
            }
            Repeater {
                model: layout.vm.portalIcons
                PortalIconBtn {
                    required property string modelData
                    objectName: "portalIcon_" + modelData
                    system: modelData
                    focusPolicy: Qt.NoFocus
                    onClicked: layout.vm.activateIcon(modelData)
                }
            }
        }
        AppText {
            objectName: "versionLine"
            Layout.fillWidth: true
            text: AppInfo.version
            font.pixelSize: Typography.size("caption2")
            color: Colors.muted
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Column {
        objectName: "portalRows"
        x: 16 + layout.geo.sideWidth + 8
        y: 16
        width: layout.geo.rowWidth - 8
        height: layout.geo.height
        spacing: Spacing.small

        PortalRow {
            objectName: "recentMoviesRow"
            width: parent.width
            height: layout.geo.rowHeight
            posterHeight: layout.geo.posterHeight
            title: Texts.get("portal_recent_movies", Texts.tick)
            rows: layout.vm.recentMovies
            onOpened: (row) => layout.vm.openRecentMovie(row)
        }
        PortalRow {
            objectName: "recentSeriesRow"
            width: parent.width
            height: layout.geo.rowHeight
            posterHeight: layout.geo.posterHeight
            title: Texts.get("portal_recent_series", Texts.tick)
            rows: layout.vm.recentSeries
            onOpened: (row) => layout.vm.openRecentSeries(row)
        }
    }
}
