import Zelvane.Shell
import QtQuick

DestinationPlaceholder {
    screenName: "SportsHubView"
}
