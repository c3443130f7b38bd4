import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// The first screen of every launch: the provider's logo and name over a spinner.
Item {
    id: splash
    // The branding's name, logo and splash logo; empty without a branding.
    property string name
    property string logo
    property string splashLogo
    readonly property url logoUrl: SplashChoice.logoUrl(logo, splashLogo)
    readonly property bool remoteLogo: logoUrl.toString() !== ""

    Column {
        anchors.centerIn: parent
        spacing: 8

        Item {
            width: 220
            height: 120
            anchors.horizontalCenter: parent.horizontalCenter
            RemoteImage {
                objectName: "splashRemoteLogo"
                anchors.fill: parent
                visible: splash.remoteLogo
                url: splash.remoteLogo ? splash.logoUrl.toString() : ""
                fallback: "Logo"
                fill: true
            }
            Image {
                objectName: "splashAssetLogo"
                anchors.fill: parent
                visible: !splash.remoteLogo
                source: Assets.url("Logo")
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(220, 120)
            }
        }
        AppText {
            objectName: "splashName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: SplashChoice.displayName(splash.name)
            font.pixelSize: 32
            font.weight: Font.Bold
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            palette.dark: Palette.gold
            running: splash.visible
        }
    }
}
