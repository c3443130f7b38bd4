import Zelvane.Shell
import QtQuick

// The provider's logo fitted into its frame against the trailing edge; the
// built-in logo when the provider has none.
Item {
    id: logo
    // Empty for the built-in logo.
    property url url

    RemoteImage {
        objectName: "remoteLogo"
        anchors.fill: parent
        visible: String(logo.url) !== ""
        url: visible ? String(logo.url) : ""
        fallback: "Logo"
        fill: false
        horizontalAlignment: Image.AlignRight
    }
    Image {
        objectName: "assetLogo"
        anchors.fill: parent
        visible: String(logo.url) === ""
        source: Assets.url("Logo")
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignRight
        // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
        sourceSize: Qt.size(Math.max(1, width * 2), Math.max(1, height * 2)) // qmllint disable type
    }
}
