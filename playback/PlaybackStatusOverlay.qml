import Zelvane.Shell
import QtQuick
import QtQuick.Controls
import Zelvane.Playback

// The dimmed status card over the video (no connection, reconnecting,
// loading). Takes no input.
Item {
    id: root
    required property var engine

    enabled: false
    visible: status.statusKey !== ""

    PlaybackStatusOverlayModel {
        id: status
        failed: root.engine.failed
        offline: root.engine.offline
        reconnecting: root.engine.reconnecting
        reconnectAttempt: root.engine.reconnectAttempt
        buffering: root.engine.buffering
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.backdrop
        opacity: 0.48
    }

    Rectangle {
        anchors.centerIn: parent
        width: card.implicitWidth + 56
        height: card.implicitHeight + 40
        radius: Radius.xlarge
        color: Colors.card

        Column {
            id: card
            anchors.centerIn: parent
            spacing: 14

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: root.visible
                scale: 1.15
                palette.dark: Colors.text
            }
            AppText {
                objectName: "statusText"
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "subheadline"
                text: status.statusKey === "" ? "" : Texts.format(status.statusKey, status.statusValue, Texts.tick)
                horizontalAlignment: Text.AlignHCenter
                color: Colors.text
                font.weight: Font.DemiBold
            }
        }
    }
}
