import Zelvane.Shell
import QtQuick

// The first screen of every launch: the provider's logo and name over a spinner.
Item {
    id: splash
    // The branding's name, logo and splash logo; empty without a branding.
    property string name
    property string logo
    property string splashLogo
    // The logo and the spinner; false leaves them out for now (the window's
    // first frame shows the name alone).
    property bool extrasShown: true
    readonly property url logoUrl: SplashChoice.logoUrl(logo, splashLogo)
    readonly property bool remoteLogo: String(logoUrl) !== ""

    Column {
        anchors.centerIn: parent
        spacing: Spacing.small

        Item {
            width: 220
            height: 120
            anchors.horizontalCenter: parent.horizontalCenter
            RemoteImage {
                objectName: "splashRemoteLogo"
                anchors.fill: parent
                visible: splash.remoteLogo
                url: splash.remoteLogo ? String(splash.logoUrl) : ""
                fallback: "Logo"
                fill: true
            }
            Image {
                objectName: "splashAssetLogo"
                anchors.fill: parent
                visible: !splash.remoteLogo
                source: splash.extrasShown ? Assets.url("Logo") : ""
                fillMode: Image.PreserveAspectFit
                // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
                sourceSize: Qt.size(220, 120) // qmllint disable type
                asynchronous: true
            }
        }
        AppText {
            objectName: "splashName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: SplashChoice.displayName(splash.name)
            font.pixelSize: 32
            font.weight: Font.Bold
        }
        // The spinner; its room (the style's spinner size) is kept while it is
        // left out, so nothing moves when it comes.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            asynchronous: true
            source: splash.extrasShown ? Qt.resolvedUrl("SplashSpinner.qml") : ""
        }
    }
}
