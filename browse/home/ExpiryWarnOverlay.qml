import Zelvane.Shell
import QtQuick

// The warning that the account expires in a few days. A click on the dimmed area
// acknowledges it like its button does; clicks on the card do nothing.
Item {
    id: overlay
    property int days: 0
    property string dateLabel
    property string whatsapp
    property string telegram
    signal dismissRequested()
    signal whatsAppRequested()
    signal telegramRequested()

    anchors.fill: parent
    z: 100

    Rectangle {
        objectName: "dimArea"
        anchors.fill: parent
        color: Colors.scrim(0.55)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onClicked: overlay.dismissRequested()
            onWheel: (wheel) => wheel.accepted = true
        }
    }
    Rectangle {
        id: card
        objectName: "expiryCard"
        anchors.centerIn: parent
        width: Math.min(420, overlay.width)
        height: column.implicitHeight + 48
        radius: Radius.xxlarge
        color: Colors.card

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
        Column {
            id: column
            x: 24
            y: 24
            width: card.width - 48
            spacing: 14

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: badge.implicitWidth + 28
                height: badge.implicitHeight + 12
                radius: height / 2
                color: Colors.accent
                AppText {
                    id: badge
                    objectName: "badge"
                    anchors.centerIn: parent
                    text: ExpiryWarnText.badge(overlay.days, Texts.tick)
                    font.pixelSize: Typography.size("caption")
                    font.weight: Font.Bold
                }
            }
            AppText {
                objectName: "title"
                width: parent.width
                text: Texts.get("expiry_warn_title", Texts.tick)
                textStyle: "title3"
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "message"
                width: parent.width
                text: ExpiryWarnText.message(overlay.days, Texts.tick)
                textStyle: "subheadline"
                color: Colors.muted
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "dateLine"
                width: parent.width
                text: ExpiryWarnText.dateLine(overlay.dateLabel, Texts.tick)
                textStyle: "subheadline"
                font.weight: Font.Bold
                color: Qt.rgba(1, 0.835, 0.31, 1)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Column {
                width: parent.width
                spacing: 10

                Row {
                    id: contacts
                    objectName: "contactRow"
                    readonly property int buttons: (overlay.whatsapp !== "" ? 1 : 0) + (overlay.telegram !== "" ? 1 : 0)
                    visible: buttons > 0
                    width: parent.width
                    spacing: 10
                    ZLVButton {
                        objectName: "whatsAppButton"
                        visible: overlay.whatsapp !== ""
                        width: (contacts.width - contacts.spacing * (contacts.buttons - 1)) / Math.max(1, contacts.buttons)
                        title: Texts.get("contact_whatsapp", Texts.tick)
                        filled: true
                        onClicked: overlay.whatsAppRequested()
                    }
                    ZLVButton {
                        objectName: "telegramButton"
                        visible: overlay.telegram !== ""
                        width: (contacts.width - contacts.spacing * (contacts.buttons - 1)) / Math.max(1, contacts.buttons)
                        title: Texts.get("contact_telegram", Texts.tick)
                        filled: false
                        onClicked: overlay.telegramRequested()
                    }
                }
                ZLVButton {
                    objectName: "okButton"
                    width: parent.width
                    title: Texts.get("expiry_warn_ok", Texts.tick)
                    filled: false
                    onClicked: overlay.dismissRequested()
                }
            }
        }
    }
}
