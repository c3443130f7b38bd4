pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// The saved profiles of the provider: one click switches to a profile, the
// button below the list leads to the sign-in screen for another account.
Item {
    id: screen
    readonly property alias viewModel: vm

    ProfilesViewModel {
        id: vm
        appModel: AppModel
    }

    Column {
        id: column
        objectName: "profilesColumn"
        width: Math.min(720, screen.width)
        x: (screen.width - width) / 2
        y: 32
        padding: Spacing.xxlarge
        spacing: Spacing.large

        AppText {
            objectName: "profilesTitle"
            text: Texts.get("profiles", Texts.tick)
            textStyle: "largeTitle"
            font.weight: Font.Bold
        }
        AppText {
            objectName: "noProfiles"
            visible: vm.empty
            text: Texts.get("no_items", Texts.tick)
            color: Colors.muted
        }
        Repeater {
            model: vm.profiles
            delegate: T.AbstractButton {
                id: rowButton
                required property int index
                required property string name
                required property string serverName
                objectName: "profileRow"
                width: column.width - 2 * column.padding
                implicitHeight: rowButton.implicitContentHeight + 32
                focusPolicy: Qt.StrongFocus
                onClicked: vm.useProfileTapped(index)

                background: Rectangle {
                    radius: 14
                    color: Colors.surface
                }
                // A Templates control has no style item to defer; the ids inside only lay it out.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitHeight: lines.implicitHeight
                    Column {
                        id: lines
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32 - chevron.width - 8
                        spacing: Spacing.xsmall
                        AppText {
                            objectName: "profileName"
                            width: parent.width
                            text: rowButton.name
                            textStyle: "headline"
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "profileServer"
                            width: parent.width
                            text: rowButton.serverName
                            textStyle: "subheadline"
                            color: Colors.muted
                            elide: Text.ElideRight
                        }
                    }
                    Symbol {
                        id: chevron
                        anchors.right: parent.right
                        anchors.rightMargin: Spacing.large
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.right"
                    }
                }
            }
        }
        ZLVButton {
            objectName: "addProfileButton"
            width: column.width - 2 * column.padding
            title: Texts.get("add_profile", Texts.tick)
            filled: false
            onClicked: vm.addProfileTapped()
        }
    }
}
