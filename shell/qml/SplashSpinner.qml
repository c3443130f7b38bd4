import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// The splash's spinner, in a file of its own: the controls it needs load with
// it, after the window's first frame.
BusyIndicator {
    palette.dark: Colors.gold
    running: visible
}
