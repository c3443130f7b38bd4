import Zelvane.Shell
import Zelvane.Browse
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
        visible: logo.url.toString() !== ""
        url: visible ? logo.url.toString() : ""
        fallback: "Logo"
        fill: false
        horizontalAlignment: Image.AlignRight
    }
    Image {
        objectName: "assetLogo"
        anchors.fill: parent
        visible: logo.url.toString() === ""
        source: Assets.url("Logo")
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignRight
        sourceSize: Qt.size(Math.max(1, width * 2), Math.max(1, height * 2))
    }
}
