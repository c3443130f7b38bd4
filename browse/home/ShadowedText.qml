pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick

// Right-aligned white text over a picture, lifted by a soft shadow: a black
// copy of the text, offset down and blurred across and then down by a
// gaussian of sigma radius / 2. (The software renderer draws no shader: the
// text keeps no shadow there.)
Item {
    id: shadowed
    property string text
    property real pixelSize: Typography.size("body")
    property int weight: Font.Normal
    property color textColor: Colors.text
    property int maximumLineCount: 1
    property real minimumPixelSize: pixelSize
    property real shadowOffset: 2
    property real shadowRadius: 6
    property real shadowOpacity: 0.75

    implicitWidth: front.implicitWidth
    implicitHeight: front.implicitHeight

    component Blur: ShaderEffect {
        property variant source
        property vector2d texelStep
        property real sigma: Math.max(shadowed.shadowRadius / 2, 0.5)
        fragmentShader: "qrc:/zelvane/shaders/gaussianblur.frag.qsb"
    }
    component Copy: AppText {
        width: shadowed.width
        font.pixelSize: shadowed.pixelSize
        font.weight: shadowed.weight
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: shadowed.maximumLineCount
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: shadowed.minimumPixelSize
        elide: Text.ElideRight
    }

    Item {
        id: shadow
        objectName: "shadow"
        // Room for the blur to spread beyond the glyphs.
        readonly property real margin: Math.ceil(1.5 * shadowed.shadowRadius) + 1
        x: -margin
        y: shadowed.shadowOffset - margin
        width: shadowed.width + 2 * margin
        height: front.height + 2 * margin
        opacity: shadowed.shadowOpacity

        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: Blur { texelStep: Qt.vector2d(0, 1 / shadow.height) }
            Item {
                anchors.fill: parent
                layer.enabled: true
                layer.effect: Blur { texelStep: Qt.vector2d(1 / shadow.width, 0) }
                Copy {
                    x: shadow.margin
                    y: shadow.margin
                    text: front.text
                    color: Colors.backdrop
                }
            }
        }
    }
    Copy {
        id: front
        text: shadowed.text
        color: shadowed.textColor
    }
}
