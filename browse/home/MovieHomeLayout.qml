import Zelvane.Shell
import Zelvane.Browse
import QtQuick

// The provider's promotional poster over the whole area, its caption at the
// right, the header on top and four navigation buttons at the bottom. The poster
// changes every 20 seconds while this layout is on screen.
Item {
    id: layout
    required property HomeViewModel vm
    readonly property real navHeight: 120
    readonly property real inset: 20

    objectName: "movieLayout"

    // Background: the poster, or the built-in picture, under a veil.
    Item {
        objectName: "movieBackground"
        anchors.fill: parent
        clip: true
        enabled: false

        Rectangle {
            anchors.fill: parent
            color: Colors.bg
        }
        RemoteImage {
            objectName: "posterImage"
            anchors.fill: parent
            visible: layout.vm.hasPoster
            url: visible ? layout.vm.posterImage : ""
            fallback: "Logo"
            fill: true
        }
        Image {
            objectName: "portalBackground"
            anchors.fill: parent
            visible: !layout.vm.hasPoster
            source: Assets.url("PortalBg")
            fillMode: Image.PreserveAspectCrop
            // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
            asynchronous: true
            opacity: 0.45
        }
        Rectangle {
            anchors.fill: parent
            color: Colors.backdrop
            opacity: 0.32
        }
    }

    // The poster's title and rating, at the right of the area above the buttons.
    Item {
        objectName: "posterCaption"
        anchors.fill: parent
        anchors.bottomMargin: layout.navHeight + layout.inset
        visible: layout.vm.hasPoster && layout.vm.posterTitle !== ""
        enabled: false

        Column {
            anchors.right: parent.right
            anchors.rightMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.6)
            spacing: 6

            ShadowedText {
                objectName: "posterTitle"
                anchors.right: parent.right
                width: Math.min(implicitWidth, layout.width * 0.6)
                text: layout.vm.posterTitle
                pixelSize: Typography.size("title")
                weight: Font.Bold
                maximumLineCount: 2
                minimumPixelSize: Math.ceil(Typography.size("title") * 0.7)
                shadowOffset: 2
                shadowRadius: 6
            }
            ShadowedText {
                objectName: "posterRating"
                anchors.right: parent.right
                visible: layout.vm.posterRating !== ""
                text: "★ " + layout.vm.posterRating
                pixelSize: Typography.size("title3")
                weight: Font.DemiBold
                textColor: Colors.gold
                shadowOffset: 1
                shadowRadius: 4
            }
        }
    }

    // Header on top, buttons at the bottom.
    HomeHeader {
        x: layout.inset
        y: layout.inset
        width: layout.width - 2 * layout.inset
        height: 56
        vm: layout.vm
    }
    Row {
        objectName: "movieNavRow"
        readonly property real buttonWidth: (width - 3 * spacing) / 4
        x: layout.inset
        y: layout.height - layout.inset - height
        width: layout.width - 2 * layout.inset
        height: layout.navHeight
        spacing: 10

        MovieNav {
            objectName: "navLive"
            width: parent.buttonWidth
            height: parent.height
            title: Texts.get("live_tv", Texts.tick)
            onClicked: layout.vm.openLive(false)
        }
        MovieNav {
            objectName: "navMovies"
            width: parent.buttonWidth
            height: parent.height
            title: Texts.get("movies", Texts.tick)
            onClicked: layout.vm.openCatalog("movies")
        }
        MovieNav {
            objectName: "navSeries"
            width: parent.buttonWidth
            height: parent.height
            title: Texts.get("series", Texts.tick)
            onClicked: layout.vm.openCatalog("series")
        }
        MovieNav {
            objectName: "navSports"
            width: parent.buttonWidth
            height: parent.height
            title: Texts.get("sports", Texts.tick)
            onClicked: layout.vm.openPage("sports")
        }
    }
}
