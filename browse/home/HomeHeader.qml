pragma ComponentBehavior: Bound
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Layouts

// The header row of the classic and movie layouts: logo, name, demo chip,
// clock, refresh and the icon buttons.
RowLayout {
    id: header
    required property HomeViewModel vm
    property real iconSize: 44

    objectName: "homeHeader"
    spacing: Spacing.tiny

    HomeLogo {
        objectName: "headerLogo"
        Layout.preferredWidth: 88
        Layout.preferredHeight: 52
        url: header.vm.logoUrl
    }
    AppText {
        id: name
        objectName: "brandName"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        text: header.vm.brandName
        textStyle: "title2"
        font.weight: Font.Bold
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.ceil(Typography.size("title2") * 0.35)
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "demoChip"
        visible: header.vm.isDemo
        implicitWidth: chip.implicitWidth + 12
        implicitHeight: chip.implicitHeight + 4
        radius: height / 2
        color: Colors.accent
        AppText {
            id: chip
            anchors.centerIn: parent
            text: Texts.get("demo_chip", Texts.tick)
            textStyle: "caption2"
            font.weight: Font.Bold
        }
    }
    Item {
        objectName: "headerSpacer"
        Layout.fillWidth: true
        Layout.minimumWidth: 6
    }
    AppText {
        objectName: "clock"
        text: header.vm.clockText
        textStyle: "title3"
        font.weight: Font.Medium
        color: Colors.muted
    }
    HomeRefreshButton {
        objectName: "refreshButton"
        size: header.iconSize
        busy: header.vm.busy
        onClicked: header.vm.startRefresh()
    }
    Repeater {
        model: header.vm.headerIcons
        GlassIcon {
            required property string modelData
            objectName: "headerIcon_" + modelData
            system: modelData
            size: header.iconSize
            focusPolicy: Qt.NoFocus
            onClicked: header.vm.activateIcon(modelData)
        }
    }
}
