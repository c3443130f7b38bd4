pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick

// A short text (a clock, a channel number) whose digits each take the width of
// the widest digit, as tabular figures do: the app's font has proportional
// digits and Qt 6.4 cannot switch on its tabular ones, so a running clock
// would change width every second. Other characters keep their own width.
Row {
    id: tabular
    property string text
    property string textStyle: "body"
    property int weight: Typography.isBold(textStyle) ? Font.Bold : Font.Normal
    property color color: Colors.text

    FontMetrics {
        id: metrics
        font.family: Typography.family
        font.pixelSize: Typography.size(tabular.textStyle)
        font.weight: tabular.weight
    }
    readonly property real digitWidth: {
        let widest = 0;
        for (let d = 0; d <= 9; ++d)
            widest = Math.max(widest, metrics.advanceWidth(String(d)));
        return widest;
    }

    Repeater {
        model: tabular.text.split("")
        AppText {
            required property string modelData
            readonly property bool digit: modelData >= "0" && modelData <= "9"
            width: digit ? tabular.digitWidth : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            text: modelData
            textStyle: tabular.textStyle
            font.weight: tabular.weight
            color: tabular.color
        }
    }
}
