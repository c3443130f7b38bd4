import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A tile of the settings grid: a symbol above a title, the whole rounded tile clickable.
T.AbstractButton {
    id: control
    property string title
    property string system

    text: title
    padding: Spacing.medium
    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    containmentMask: ShapeMask { width: control.width; height: control.height; radius: Radius.xxlarge }

    background: Rectangle {
        radius: Radius.xxlarge
        color: Colors.surface
    }
    contentItem: Column {
        spacing: Spacing.medium
        Item {
            width: 36
            height: 36
            anchors.horizontalCenter: parent.horizontalCenter
            Symbol {
                anchors.centerIn: parent
                name: control.system
                size: 28
            }
        }
        AppText {
            width: parent.width
            text: control.title
            textStyle: "subheadline"
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(Typography.size("subheadline") * 0.6)
        }
    }
}
