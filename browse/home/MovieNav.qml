import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// A text button that fills its cell; the rounded rectangle is its clickable shape.
T.AbstractButton {
    id: control
    property string title

    text: title
    implicitWidth: 200
    implicitHeight: 64
    containmentMask: ShapeMask { width: control.width; height: control.height; radius: Radius.large }

    background: Rectangle {
        radius: Radius.large
        color: Colors.card
        border.width: 0.5
        border.color: Colors.veil(0.14)
    }
    contentItem: AppText {
        text: control.title
        textStyle: "headline"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(Typography.size("headline") * 0.65)
        elide: Text.ElideRight
    }
}
