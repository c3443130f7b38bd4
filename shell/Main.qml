import Zelvane.Shell
import QtQuick

AppWindow {
}
