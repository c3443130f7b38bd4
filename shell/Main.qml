import QtQuick
import QtQuick.Window

Window {
    width: 1600
    height: 900
    minimumWidth: 1100
    minimumHeight: 700
    visible: true
    title: "Zelvane"
    color: Qt.rgba(0.02, 0.027, 0.059, 1)
}
