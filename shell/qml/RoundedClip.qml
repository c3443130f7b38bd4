import QtQuick

// Layer effect that clips an item to a rounded rectangle (the software renderer
// has no shaders: items there keep square corners).
ShaderEffect {
    property real radius: 0
    property variant source
    readonly property size boxSize: Qt.size(width, height)
    readonly property rect frame: Qt.rect(0, 0, width, height)
    readonly property rect painted: frame
    fragmentShader: "qrc:/zelvane/shaders/roundedclip.frag.qsb"
}
