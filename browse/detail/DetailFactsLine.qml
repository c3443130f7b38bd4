pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick

// The facts under a detail screen's title, on one line as wide as the line is
// given: facts narrower than an even share of the room keep their whole text,
// the wider ones share what is left and are cut with an ellipsis.
Row {
    id: line
    // The texts, left to right (provider texts: shown plain).
    property var facts: []
    // Their AppText style.
    property string textStyle: "subheadline"

    visible: shown.count > 0
    spacing: Spacing.medium
    readonly property var factWidths: {
        const natural = [];
        for (let i = 0; i < shown.count; ++i) {
            const fact = shown.itemAt(i);
            natural.push(fact ? fact.implicitWidth : 0);
        }
        const whole = natural.map(() => false);
        let open = natural.length;
        let room = width - Math.max(0, open - 1) * spacing;
        // Giving a fact its whole width never lowers the share of the
        // rest: done once a pass gives none.
        let found = true;
        while (found && open > 0) {
            found = false;
            for (let i = 0; i < natural.length; ++i) {
                if (!whole[i] && natural[i] <= room / open) {
                    whole[i] = true;
                    room -= natural[i];
                    open -= 1;
                    found = true;
                }
            }
        }
        return natural.map((w, i) => whole[i] ? w : Math.max(0, room / open));
    }

    Repeater {
        id: shown
        model: line.facts
        AppText {
            required property string modelData
            required property int index
            // Never 0: a Text 0 wide reports no implicit width, and the shares
            // are made from that.
            width: index < line.factWidths.length ? Math.max(1, line.factWidths[index]) : implicitWidth
            text: modelData
            textStyle: line.textStyle
            color: Colors.muted
            elide: Text.ElideRight
        }
    }
}
