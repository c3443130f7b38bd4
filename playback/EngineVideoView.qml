import QtQuick
import Zelvane.Playback

// The video of a PlayerEngine, or black while nothing is loaded. Takes no
// input: taps reach the screen's own layers.
Item {
    id: root
    required property var engine

    enabled: false

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // Rebuilt when the engine clears its URL for a reload.
    Loader {
        anchors.fill: parent
        active: root.engine !== null && root.engine.playURL.toString() !== ""
        sourceComponent: EngineHostView {
            coordinator: root.engine.coordinator
            url: root.engine.playURL
            options: root.engine.options
            onUpdated: root.engine.applyAspect()
        }
    }
}
