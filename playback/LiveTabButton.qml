import Zelvane.Shell
import QtQuick
import Zelvane.Playback

// One tab of the live panel's first column; selecting it changes the tab only.
LiveListButton {
    id: tab
    required property LivePlayerScreenModel screen
    property string tabId
    property string title

    objectName: "tab_" + tabId
    selected: screen.catId === tabId
    onClicked: screen.selectTab(tabId)

    // A Templates control has no style item to defer; the ids inside only lay it out.
    contentItem: Rectangle { // qmllint disable deferred-property-id
        implicitHeight: label.implicitHeight + 24
        radius: Radius.medium
        color: tab.selected ? Colors.accent : "transparent"
        AppText {
            id: label
            anchors.fill: parent
            anchors.margins: Spacing.medium
            text: tab.title
            textStyle: "title3"
            font.weight: tab.selected ? Font.Bold : Font.DemiBold
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.round(Typography.size("title3") * 0.7)
            verticalAlignment: Text.AlignVCenter
        }
    }
}
