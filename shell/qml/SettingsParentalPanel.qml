import Zelvane.Shell
import QtQuick

// Parental lock: on with the PIN twice; open for 30 minutes or off with the PIN.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "parentalPanel"
    spacing: 14
    AppText {
        objectName: "parentalStatus"
        width: parent.width
        text: Texts.get(panel.viewModel.parentalOn ? "parental_status_on" : "parental_status_off", Texts.tick)
        color: Colors.muted
        wrapMode: Text.Wrap
    }
    ZLVField {
        id: pinField
        objectName: "pinField"
        width: Math.min(parent.width, 360)
        title: Texts.get("pin", Texts.tick)
        secret: true
        kind: FieldRules.Code
        text: panel.viewModel.pin
        onTextChanged: panel.viewModel.pin = text
    }
    ZLVField {
        id: pin2Field
        objectName: "pin2Field"
        visible: !panel.viewModel.parentalOn
        width: Math.min(parent.width, 360)
        title: Texts.get("pin_confirm", Texts.tick)
        secret: true
        kind: FieldRules.Code
        text: panel.viewModel.pin2
        onTextChanged: panel.viewModel.pin2 = text
    }
    SettingsActionRow {
        objectName: "parentalOnButton"
        visible: !panel.viewModel.parentalOn
        text: Texts.get("parental_on", Texts.tick)
        onClicked: panel.viewModel.enableParentalTapped()
    }
    SettingsActionRow {
        objectName: "parentalUnlockButton"
        visible: panel.viewModel.parentalOn
        text: Texts.get("parental_unlock", Texts.tick)
        onClicked: panel.viewModel.unlockParentalTapped()
    }
    SettingsActionRow {
        objectName: "parentalOffButton"
        visible: panel.viewModel.parentalOn
        text: Texts.get("parental_off", Texts.tick)
        onClicked: panel.viewModel.disableParentalTapped()
    }
    AppText {
        objectName: "pinMessage"
        visible: panel.viewModel.pinMessageKey !== ""
        width: parent.width
        text: panel.viewModel.pinMessageKey === "" ? "" : Texts.get(panel.viewModel.pinMessageKey, Texts.tick)
        color: Colors.accent
        wrapMode: Text.Wrap
    }
}
