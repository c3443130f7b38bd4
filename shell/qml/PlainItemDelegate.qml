import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// A list entry (a ComboBox's choices) whose text is shown exactly as given,
// for the reason PlainMenuItem gives: the standard delegate guesses rich text.
ItemDelegate {
    id: entry
    contentItem: AppText {
        objectName: "plainText"
        text: entry.text
        color: entry.highlighted ? entry.palette.highlightedText : entry.palette.text
        font.weight: entry.font.weight
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }
}
