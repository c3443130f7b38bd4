// Delegates and inline components here reach outer ids, which 6.4's qmllint
// cannot follow without ComponentBehavior: Bound; those lines carry a disable.
import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// Language: the eight languages in their own names.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "languagePanel"
    spacing: 14
    Repeater {
        model: panel.viewModel.languages
        delegate: T.AbstractButton {
            id: languageRow
            required property string code
            required property string name
            required property bool selected
            objectName: "language_" + code
            width: parent.width
            topPadding: 10
            bottomPadding: 10
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            focusPolicy: Qt.StrongFocus
            onClicked: panel.viewModel.selectLanguage(code) // qmllint disable unqualified
            background: Rectangle {
                radius: Radius.small
                color: languageRow.hovered || languageRow.visualFocus ? Colors.veil(0.05)
                                                                     : "transparent"
            }
            // A Templates control has no style item to defer; the ids inside only lay it out.
            contentItem: Item { // qmllint disable deferred-property-id
                implicitHeight: Math.max(languageName.implicitHeight, 17)
                AppText {
                    id: languageName
                    objectName: "languageName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: languageRow.name
                    font.weight: languageRow.selected ? Font.Bold : Font.Normal
                }
                Symbol {
                    objectName: "checkmark"
                    visible: languageRow.selected
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark"
                    color: Colors.gold
                }
            }
        }
    }
}
