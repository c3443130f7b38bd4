import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic

// A menu entry whose text is shown exactly as given. The standard entry guesses
// rich text, so a provider's name with markup in it (a track title such as
// "<img src=…>") would be read as markup: shown bold, or crash the process.
// Every menu entry that can show a text from outside is one of these.
MenuItem {
    id: entry
    // Widest the entry grows for a long text; longer texts end in "…".
    property real maximumWidth: 440
    // The indicator is placed at the end of the entry instead of its start.
    property bool indicatorAtEnd: false

    implicitWidth: Math.min(maximumWidth,
                            Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                     implicitContentWidth + leftPadding + rightPadding))
    contentItem: AppText {
        objectName: "plainText"
        // Room for a shown indicator on the side it sits.
        readonly property real indicatorRoom: entry.indicator && entry.indicator.visible
                                              ? entry.indicator.width + entry.spacing : 0
        leftPadding: entry.indicatorAtEnd ? 0 : indicatorRoom
        rightPadding: entry.indicatorAtEnd ? indicatorRoom : 0
        text: entry.text
        color: entry.palette.windowText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }
}
