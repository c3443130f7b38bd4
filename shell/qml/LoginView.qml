pragma ComponentBehavior: Bound
import Zelvane.Shell
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The sign-in screen: the provider's logo and name on the left, the form in a
// card on the right. Everything it does is LoginViewModel's.
Item {
    id: screen
    readonly property alias viewModel: vm
    readonly property var lay: vm.layout(area.width, area.height)
    // The field the keyboard went to when the screen showed.
    property Item keyboardStart: null

    LoginViewModel {
        id: vm
        appModel: AppModel
    }

    function fieldFor(which: int): Item {
        switch (which) {
        case LoginViewModel.Field.User: return userField;
        case LoginViewModel.Field.Pass: return passField;
        }
        return codeField;
    }
    // Typing lands in the view-model's start field without a click. Under the
    // busy overlay (a Load that started by itself) the field is where the
    // keyboard goes back once the overlay is gone.
    function giveKeyboardTo(field: Item) {
        keyboardStart = field;
        if (busyOverlay.visible)
            busyOverlay.previousFocus = field;
        else
            field.forceActiveFocus();
    }
    Component.onCompleted: giveKeyboardTo(fieldFor(vm.startField))
    Connections {
        target: vm
        // A stored password the keyring gave late: the keyboard moves on,
        // unless the user put it elsewhere meanwhile.
        function onStartFieldChanged() {
            if (screen.keyboardStart && screen.keyboardStart.focus)
                screen.giveKeyboardTo(screen.fieldFor(vm.startField));
        }
    }

    Item {
        id: area
        anchors.fill: parent
        anchors.topMargin: Spacing.xxlarge

        Row {
            id: row
            objectName: "loginRow"
            padding: screen.lay.padding
            spacing: screen.lay.spacing
            x: (area.width - width) / 2
            y: (area.height - height) / 2

            Item {
                id: leftColumn
                objectName: "leftColumn"
                width: screen.lay.leftWidth
                height: screen.lay.columnHeight

                Column {
                    anchors.centerIn: parent
                    spacing: screen.lay.leftSpacing

                    Item {
                        objectName: "logoFrame"
                        width: screen.lay.logoWidth
                        height: screen.lay.logoHeight
                        anchors.horizontalCenter: parent.horizontalCenter
                        RemoteImage {
                            objectName: "remoteLogo"
                            anchors.fill: parent
                            visible: String(vm.logoUrl) !== ""
                            url: visible ? String(vm.logoUrl) : ""
                            fallback: "Logo"
                            fill: false
                        }
                        Image {
                            objectName: "assetLogo"
                            anchors.fill: parent
                            visible: String(vm.logoUrl) === ""
                            source: Assets.url("Logo")
                            fillMode: Image.PreserveAspectFit
                            // Qt.size() gives a QSizeF, which the engine converts; 6.4's qmllint does not know that.
                            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
                        }
                    }
                    AppText {
                        objectName: "loginTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, screen.lay.titleMaxWidth)
                        text: vm.title
                        font.pixelSize: screen.lay.titleSize
                        font.weight: Font.Bold
                        horizontalAlignment: Text.AlignHCenter
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(screen.lay.titleSize / 2)
                        elide: Text.ElideRight
                    }
                }
            }

            Rectangle {
                id: card
                objectName: "loginCard"
                width: screen.lay.formWidth
                height: screen.lay.columnHeight
                color: Colors.card
                radius: Radius.xlarge
                border.color: Colors.veil(0.08)
                border.width: 1
                clip: true

                Column {
                    id: cardColumn
                    x: screen.lay.cardPadding
                    y: screen.lay.cardPadding
                    width: card.width - 2 * screen.lay.cardPadding
                    height: card.height - 2 * screen.lay.cardPadding

                    AppText {
                        id: heading
                        objectName: "loginHeading"
                        text: Texts.get("sign_in", Texts.tick)
                        textStyle: screen.lay.headingStyle
                        font.weight: Font.Bold
                        bottomPadding: screen.lay.headingBottom
                    }
                    Flickable {
                        id: scroll
                        objectName: "formScroll"
                        width: parent.width
                        height: parent.height - heading.height
                        contentWidth: width
                        contentHeight: form.height
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds

                        Column {
                            id: form
                            objectName: "form"
                            width: scroll.width
                            spacing: screen.lay.formSpacing

                            Item {
                                objectName: "providerRow"
                                width: parent.width
                                height: Math.max(codeField.height, loadButton.height)
                                ZLVField {
                                    id: codeField
                                    objectName: "codeField"
                                    anchors.bottom: parent.bottom
                                    width: parent.width - 8 - loadButton.width
                                    title: Texts.get("reseller_label", Texts.tick)
                                    kind: FieldRules.Code
                                    text: vm.code
                                    onTextChanged: vm.code = text
                                }
                                ZLVButton {
                                    id: loadButton
                                    objectName: "loadButton"
                                    anchors.bottom: parent.bottom
                                    anchors.right: parent.right
                                    width: 118
                                    title: Texts.get("load", Texts.tick)
                                    filled: true
                                    onClicked: vm.load()
                                }
                            }
                            AppText {
                                objectName: "providerInfo"
                                visible: vm.info !== ""
                                width: parent.width
                                text: vm.info
                                textStyle: "subheadline"
                                color: Colors.muted
                                wrapMode: Text.Wrap
                            }
                            Column {
                                objectName: "serverChoice"
                                visible: vm.hasServers
                                width: parent.width
                                spacing: 6
                                AppText {
                                    text: Texts.get("choose_server", Texts.tick)
                                    textStyle: "caption"
                                    font.weight: Font.DemiBold
                                    color: Colors.muted
                                }
                                ComboBox {
                                    id: picker
                                    objectName: "serverPicker"
                                    width: parent.width
                                    model: vm.servers
                                    textRole: "display"
                                    currentIndex: vm.hostIndex
                                    padding: 10
                                    font.family: Typography.family
                                    font.pixelSize: Typography.size("body")
                                    palette.buttonText: Colors.text
                                    palette.text: Colors.text
                                    palette.window: Colors.surface
                                    palette.base: Colors.surface
                                    palette.highlight: Colors.gold
                                    onActivated: (index) => vm.hostIndex = index
                                    background: Rectangle {
                                        radius: Radius.medium
                                        color: Colors.surface
                                    }
                                    delegate: PlainItemDelegate {
                                        required property var model
                                        required property int index
                                        width: ListView.view.width
                                        text: model.display
                                        palette.text: picker.palette.text
                                        palette.highlightedText: picker.palette.highlightedText
                                        font.weight: picker.currentIndex === index ? Font.DemiBold : Font.Normal
                                        highlighted: picker.highlightedIndex === index
                                    }
                                }
                            }
                            ZLVField {
                                id: userField
                                objectName: "userField"
                                visible: vm.hasServers
                                width: parent.width
                                title: Texts.get("username", Texts.tick)
                                kind: FieldRules.User
                                text: vm.user
                                onTextChanged: vm.user = text
                            }
                            ZLVField {
                                id: passField
                                objectName: "passField"
                                visible: vm.hasServers
                                width: parent.width
                                title: Texts.get("password", Texts.tick)
                                secret: true
                                kind: FieldRules.Pass
                                text: vm.pass
                                onTextChanged: vm.pass = text
                            }
                            ZLVButton {
                                objectName: "signInButton"
                                visible: vm.hasServers
                                width: parent.width
                                title: Texts.get("sign_in", Texts.tick)
                                filled: true
                                onClicked: vm.signIn()
                            }
                            AppText {
                                objectName: "loginHint"
                                visible: !vm.hasServers
                                width: parent.width
                                text: Texts.get("login_hint", Texts.tick)
                                textStyle: "subheadline"
                                color: Colors.muted
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                objectName: "errorText"
                                visible: vm.errorText !== ""
                                width: parent.width
                                text: vm.errorText
                                color: Colors.accent
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                objectName: "passwordNotice"
                                visible: vm.passwordNotice !== ""
                                width: parent.width
                                text: vm.passwordNotice
                                textStyle: "subheadline"
                                color: Colors.orange
                                wrapMode: Text.Wrap
                            }
                            T.AbstractButton {
                                id: privacyLink
                                objectName: "privacyLink"
                                width: parent.width
                                implicitHeight: privacyLink.implicitContentHeight
                                text: Texts.get("privacy", Texts.tick)
                                focusPolicy: Qt.StrongFocus
                                onClicked: vm.showPrivacy = true
                                contentItem: AppText {
                                    text: privacyLink.text
                                    textStyle: "footnote"
                                    color: Colors.gold
                                    horizontalAlignment: Text.AlignHCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The privacy text as a sheet over the screen.
    Popup {
        id: privacySheet
        objectName: "privacySheet"
        parent: screen
        visible: vm.showPrivacy
        modal: true
        // Only its back button (or Escape) closes it, not a click beside it.
        closePolicy: Popup.CloseOnEscape
        x: (screen.width - width) / 2
        y: (screen.height - height) / 2
        width: Math.min(screen.width - 80, 900)
        height: screen.height - 80
        padding: 0
        onClosed: vm.showPrivacy = false
        T.Overlay.modal: Rectangle {
            color: Colors.scrim(0.5)
        }
        background: Item {}
        contentItem: Item {
            clip: true
            ZLVBackground {}
            PrivacyView {
                objectName: "privacyView"
                anchors.fill: parent
                onClose: vm.showPrivacy = false
            }
        }
    }

    BusyOverlay {
        id: busyOverlay
        objectName: "busyOverlay"
        visible: vm.busy
        text: Texts.get("connecting", Texts.tick)
    }
}
