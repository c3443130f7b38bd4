// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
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
        color: Colors.backdrop
    }

    // Rebuilt when the engine clears its URL for a reload.
    Loader {
        anchors.fill: parent
        active: root.engine !== null && root.engine.playURL.toString() !== ""
        sourceComponent: EngineHostView {
            coordinator: root.engine.coordinator // qmllint disable unqualified
            url: root.engine.playURL // qmllint disable unqualified
            options: root.engine.options // qmllint disable unqualified
            onUpdated: root.engine.applyAspect() // qmllint disable unqualified
        }
    }
}
