import Zelvane.Shell
import QtQuick

// Text in the app's font and a named style; plain text always, so texts from a
// provider can never carry markup.
Text {
    property string textStyle: "body"
    color: Colors.text
    textFormat: Text.PlainText
    font.family: Typography.family
    font.pixelSize: Typography.size(textStyle)
    font.weight: Typography.isBold(textStyle) ? Font.Bold : Font.Normal
}
