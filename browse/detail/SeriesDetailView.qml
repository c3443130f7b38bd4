import Zelvane.Shell
import QtQuick

DestinationPlaceholder {
    screenName: "SeriesDetailView"
}
