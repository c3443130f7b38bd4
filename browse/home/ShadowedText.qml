import Zelvane.Shell
import Zelvane.Browse
import QtQuick

// Right-aligned white text over a picture, lifted by a soft dark copy below it.
Item {
    id: shadowed
    property string text
    property real pixelSize: Typography.size("body")
    property int weight: Font.Normal
    property color textColor: "white"
    property int maximumLineCount: 1
    property real minimumPixelSize: pixelSize
    property real shadowOffset: 2

    implicitWidth: front.implicitWidth
    implicitHeight: front.implicitHeight

    Repeater {
        // Two blurred-looking layers: a wider faint one and a close darker one.
        model: [{ "dx": 0, "dy": shadowed.shadowOffset + 1, "alpha": 0.35 },
                { "dx": 0, "dy": shadowed.shadowOffset, "alpha": 0.75 }]
        AppText {
            required property var modelData
            x: modelData.dx
            y: modelData.dy
            width: shadowed.width
            text: front.text
            color: Qt.rgba(0, 0, 0, modelData.alpha)
            font.pixelSize: shadowed.pixelSize
            font.weight: shadowed.weight
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: shadowed.maximumLineCount
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: shadowed.minimumPixelSize
            elide: Text.ElideRight
        }
    }
    AppText {
        id: front
        width: shadowed.width
        text: shadowed.text
        color: shadowed.textColor
        font.pixelSize: shadowed.pixelSize
        font.weight: shadowed.weight
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: shadowed.maximumLineCount
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: shadowed.minimumPixelSize
        elide: Text.ElideRight
    }
}
