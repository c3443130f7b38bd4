import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A navigation item of the portal sidebar: a symbol above a title, filling its
// cell; the whole rectangle is clickable.
Item {
    id: nav
    property string title
    property string system
    // The symbol's box.
    property real icon: 40
    signal clicked()

    implicitWidth: Math.max(icon, titleText.implicitWidth)
    implicitHeight: icon + 8 + titleText.implicitHeight

    T.AbstractButton {
        id: button
        anchors.fill: parent
        text: nav.title
        onClicked: nav.clicked()

        // A Templates control has no style item to defer; the ids inside only lay it out.
        contentItem: Item { // qmllint disable deferred-property-id
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: Spacing.small
                Item {
                    width: nav.icon
                    height: nav.icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    Symbol {
                        objectName: "navSymbol"
                        anchors.centerIn: parent
                        name: nav.system
                        size: BlockMetrics.portalNavSymbolSize(nav.icon)
                    }
                }
                AppText {
                    id: titleText
                    objectName: "navTitle"
                    width: parent.width
                    text: nav.title
                    font.pixelSize: Math.round(BlockMetrics.portalNavTitleSize(nav.icon))
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }
}
