import QtQuick

// The layer over a player's video that takes the pointer. A desktop has no
// touch: moving the mouse counts as the tap that brings a hidden display, and
// keeps a shown one its full time, on every player screen alike.
MouseArea {
    // Whether the screen wants its display shown now (not how far it faded).
    required property bool displayShown
    // A click on the video, or a move while the display is hidden.
    signal tapped()
    // A move while the display shows: its hiding is due its full time later.
    signal kept()

    hoverEnabled: true
    onClicked: tapped()
    // MouseArea reports only a changed position here, so a layer that appears
    // under a resting pointer brings nothing.
    onPositionChanged: displayShown ? kept() : tapped()
}
