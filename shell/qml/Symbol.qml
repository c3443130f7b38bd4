import Zelvane.Shell
import QtQuick

// A symbol of the app's icon set, drawn in one colour, `size` pixels square.
Image {
    id: symbol
    property string name
    property color color: Colors.text
    property real size: 17
    width: size
    height: size
    fillMode: Image.PreserveAspectFit
    source: name === "" ? "" : "image://symbol/" + name + "?color=" + color.toString().substring(1)
    // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
    sourceSize: Qt.size(Math.max(1, Math.ceil(size * Screen.devicePixelRatio)), // qmllint disable type
                        Math.max(1, Math.ceil(size * Screen.devicePixelRatio)))
}
