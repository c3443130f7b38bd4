pragma ComponentBehavior: Bound
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// One kind of the catalogue as a grid of poster cards, with a sidebar holding the
// title, the search field and the filter entries.
FocusScope {
    id: screen
    // The stack this screen was pushed on, and its catalogue kind.
    property NavigationModel navigation
    property var destination
    readonly property alias viewModel: vm
    // The context menu of channel cards.
    readonly property alias contextMenu: favoriteMenu

    objectName: "CatalogView"

    CatalogViewModel {
        id: vm
        appModel: AppModel
        destination: screen.destination
        navigation: screen.navigation
    }

    // Back from a pushed screen: the watch history or favourites may have changed.
    StackView.onActivated: vm.refresh()
    Keys.onEscapePressed: if (screen.navigation) screen.navigation.pop()

    // Opaque: the screen below on the stack never shows through.
    ZLVBackground {}

    Rectangle {
        id: sidebar
        objectName: "sidebar"
        width: 240
        height: parent.height
        color: Colors.card

        Column {
            id: sideColumn
            anchors.fill: parent
            anchors.margins: Spacing.medium
            spacing: 10

            // Every kind has it: the stack draws no back button of its own.
            MacNavBack {
                objectName: "backButton"
                onDismiss: if (screen.navigation) screen.navigation.pop()
            }
            AppText {
                objectName: "catalogTitle"
                width: parent.width
                text: Texts.get(vm.titleKey, Texts.tick)
                textStyle: "title2"
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Rectangle {
                id: searchBox
                // The search text as shown.
                property alias text: searchInput.text
                objectName: "searchField"
                width: parent.width
                height: searchInput.implicitHeight + 20
                radius: Radius.medium
                color: Colors.surface

                TextInput {
                    id: searchInput
                    objectName: "entry"
                    x: 10
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    focus: true
                    clip: true
                    color: Colors.text
                    selectionColor: Colors.accent
                    font.family: Typography.family
                    font.pixelSize: Typography.size("body")
                    text: vm.query
                    onTextEdited: vm.query = text
                }
                AppText {
                    anchors.fill: searchInput
                    visible: searchInput.text === ""
                    text: Texts.get("search", Texts.tick)
                    color: Colors.muted
                    elide: Text.ElideRight
                }
            }
            ListView {
                id: entryList
                objectName: "filterList"
                width: parent.width
                height: sideColumn.height - y
                clip: true
                spacing: Spacing.xsmall
                boundsBehavior: Flickable.StopAtBounds
                model: vm.filters

                delegate: T.AbstractButton {
                    id: entry
                    required property string entryId
                    required property string titleKey
                    required property string title
                    readonly property bool selected: entryId === vm.catId

                    objectName: "filter_" + entryId
                    width: ListView.view.width
                    implicitHeight: entry.implicitContentHeight + 20
                    focusPolicy: Qt.NoFocus
                    onClicked: vm.catId = entryId

                    background: Rectangle {
                        radius: Radius.small
                        color: entry.selected ? Colors.accent : "transparent"
                    }
                    contentItem: AppText {
                        leftPadding: 10
                        rightPadding: 10
                        text: entry.titleKey !== "" ? Texts.get(entry.titleKey, Texts.tick) : entry.title
                        textStyle: "subheadline"
                        font.weight: entry.selected ? Font.Bold : Font.Normal
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Item {
        id: content
        objectName: "content"
        x: sidebar.width + 16
        y: 16
        width: parent.width - sidebar.width - 32
        height: parent.height - 32

        AppText {
            id: countText
            objectName: "countText"
            width: parent.width
            color: Colors.muted
            // The grid's own model: the count always equals the cards. No
            // count while the items wait for the list's index.
            text: vm.loading ? "" : grid.count + " " + Texts.get(vm.countWordKey, Texts.tick)
        }

        GridView {
            id: grid
            objectName: "catalogGrid"
            readonly property int columns: Math.max(1, Math.floor((width + 14) / (150 + 14)))
            readonly property real cardWidth: (width - 14 * (columns - 1)) / columns

            y: countText.height + 10
            width: parent.width
            height: parent.height - y
            visible: count > 0
            clip: true
            cellWidth: width / columns
            cellHeight: sizer.height + 16
            bottomMargin: 12
            boundsBehavior: Flickable.StopAtBounds
            model: vm.items
            ScrollBar.vertical: ScrollBar {}

            // The tallest card of this width (two title lines and a subtitle) sizes the rows.
            PosterCard {
                id: sizer
                visible: false
                fixedWidth: grid.cardWidth
                title: "A\nA"
                subtitle: "1"
            }

            delegate: T.AbstractButton {
                id: card
                required property int index
                required property string title
                required property string image
                required property string subtitle
                required property string itemId

                objectName: "card_" + itemId
                width: grid.cellWidth
                height: grid.cellHeight
                focusPolicy: Qt.NoFocus
                onClicked: vm.open(index)

                contentItem: Item {
                    PosterCard {
                        anchors.horizontalCenter: parent.horizontalCenter
                        fixedWidth: grid.cardWidth
                        title: card.title
                        image: card.image
                        subtitle: card.subtitle
                    }
                }
                TapHandler {
                    enabled: vm.kind === CatalogViewModel.Kind.Live
                    acceptedButtons: Qt.RightButton
                    onTapped: favoriteMenu.openFor(card.index)
                    onLongPressed: favoriteMenu.openFor(card.index)
                }
            }
        }

        AppText {
            objectName: "emptyText"
            visible: grid.count === 0
            y: countText.height + 10
            width: parent.width
            height: parent.height - y
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Colors.muted
            text: Texts.get(vm.loading ? "loading" : "no_items", Texts.tick)
        }
    }

    // The context menu of channel cards: one for the whole grid.
    Menu {
        id: favoriteMenu
        property int row: -1
        function openFor(row) {
            favoriteMenu.row = row;
            popup();
        }
        objectName: "favoriteMenu"
        PlainMenuItem {
            objectName: "favoriteToggle"
            text: Texts.get("favorites", Texts.tick)
            onTriggered: vm.toggleFavorite(favoriteMenu.row)
        }
    }
}
