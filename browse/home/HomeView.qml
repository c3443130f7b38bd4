// No ComponentBehavior: Bound here: Qt 6.4 then refuses to make this file's
// components ("outside its creation context"). Lines reaching outer ids carry a disable.
import Zelvane.Shell
import Zelvane.Browse
import QtQuick
import QtQuick.Controls

// The root of the signed-in app's navigation stack: the provider's layout under
// a top inset, the busy overlay and the account-expiry warning. The overlays and
// reactions belong to the root only: screens pushed over it cover them.
Item {
    id: home
    // The stack this screen is the root of.
    property NavigationModel navigation
    readonly property alias viewModel: vm

    objectName: "HomeView"

    HomeViewModel {
        id: vm
        appModel: AppModel
        navigation: home.navigation
        // The poster rotation runs while the movie layout is on screen.
        postersShown: theme === HomeViewModel.Theme.Movie && home.visible
    }

    Item {
        objectName: "homeArea"
        anchors.fill: parent
        anchors.topMargin: HomeLayout.topInset()

        Loader {
            objectName: "layoutLoader"
            anchors.fill: parent
            sourceComponent: vm.theme === HomeViewModel.Theme.Movie ? movieLayout
                           : vm.theme === HomeViewModel.Theme.Portal ? portalLayout : classicLayout
        }
    }

    BusyOverlay {
        objectName: "homeBusy"
        anchors.fill: parent
        visible: vm.busy
        text: Texts.get("loading", Texts.tick)
    }
    ExpiryWarnOverlay {
        objectName: "expiryWarning"
        visible: vm.expiryWarnVisible
        days: vm.expiryDays
        dateLabel: vm.expiryDateLabel
        whatsapp: vm.whatsapp
        telegram: vm.telegram
        onDismissRequested: vm.dismissExpiryWarning()
        onWhatsAppRequested: vm.openWhatsApp()
        onTelegramRequested: vm.openTelegram()
    }

    StackView.onActivated: vm.rootShown()
    // Once the stack is set up, so a screen opened for the screenshot launch
    // lands on top of it.
    // 6.4's qmllint takes Qt.callLater for a property, not a method.
    Component.onCompleted: Qt.callLater(vm.rootShown) // qmllint disable type

    Component {
        id: classicLayout
        ClassicHomeLayout { vm: home.viewModel } // qmllint disable unqualified
    }
    Component {
        id: movieLayout
        MovieHomeLayout { vm: home.viewModel } // qmllint disable unqualified
    }
    Component {
        id: portalLayout
        PortalHomeLayout { vm: home.viewModel } // qmllint disable unqualified
    }
}
