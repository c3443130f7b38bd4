import Zelvane.Shell
import Zelvane.Browse
import QtQuick

// Three large tiles under the header: live TV on the left, movies and series
// stacked on the right, each with its count.
Item {
    id: layout
    required property HomeViewModel vm
    readonly property var tiles: HomeLayout.classicTiles(HomeLayout.classicTileAreaWidth(width),
                                                         HomeLayout.classicTileAreaHeight(height))

    objectName: "classicLayout"

    Column {
        x: 20
        y: 20
        width: layout.width - 40
        spacing: Spacing.large

        HomeHeader {
            width: parent.width
            height: 56
            vm: layout.vm
        }
        Row {
            objectName: "tileArea"
            spacing: layout.tiles.spacing

            HomeTileButton {
                objectName: "liveTile"
                width: layout.tiles.liveWidth
                height: layout.tiles.liveHeight
                title: Texts.get("live_tv", Texts.tick)
                count: layout.vm.liveCount + " " + Texts.get("channels", Texts.tick)
                tileColor: Colors.green
                asset: "PosterLive"
                onClicked: layout.vm.openLive(false)
            }
            Column {
                spacing: layout.tiles.spacing

                HomeTileButton {
                    objectName: "moviesTile"
                    width: layout.tiles.sideWidth
                    height: layout.tiles.sideHeight
                    title: Texts.get("movies", Texts.tick)
                    count: layout.vm.movieCount + " " + Texts.get("items", Texts.tick)
                    tileColor: Colors.orange
                    asset: "PosterMovies"
                    onClicked: layout.vm.openCatalog("movies")
                }
                HomeTileButton {
                    objectName: "seriesTile"
                    width: layout.tiles.sideWidth
                    height: layout.tiles.sideHeight
                    title: Texts.get("series", Texts.tick)
                    count: layout.vm.seriesCount + " " + Texts.get("items", Texts.tick)
                    tileColor: Colors.purple
                    asset: "PosterSeries"
                    onClicked: layout.vm.openCatalog("series")
                }
            }
        }
    }
}
