import Zelvane.Shell
import QtQuick
import QtQuick.Templates as T

// Playback: stream format, buffer, aspect and autoplay.
Column {
    id: panel
    required property SettingsViewModel viewModel

    objectName: "playbackPanel"
    spacing: 14
    SettingsSegmentedChoice {
        objectName: "formatChoice"
        title: Texts.get("stream_format", Texts.tick)
        segments: [
            { value: "auto", text: Texts.get("format_auto", Texts.tick) },
            { value: "ts", text: "TS" },
            { value: "hls", text: "HLS" }
        ]
        selected: panel.viewModel.format
        onChosen: value => panel.viewModel.format = value
    }
    SettingsSegmentedChoice {
        objectName: "bufferChoice"
        title: Texts.get("playback_buffer", Texts.tick)
        segments: [
            { value: "fast", text: Texts.get("buffer_fast", Texts.tick) },
            { value: "normal", text: Texts.get("buffer_normal", Texts.tick) },
            { value: "stable", text: Texts.get("buffer_stable", Texts.tick) }
        ]
        selected: panel.viewModel.buffer
        onChosen: value => panel.viewModel.buffer = value
    }
    SettingsSegmentedChoice {
        objectName: "aspectChoice"
        title: Texts.get("aspect", Texts.tick)
        segments: [
            { value: "fit", text: Texts.get("aspect_fit", Texts.tick) },
            { value: "fill", text: Texts.get("aspect_fill", Texts.tick) },
            { value: "stretch", text: Texts.get("aspect_stretch", Texts.tick) }
        ]
        selected: panel.viewModel.aspect
        onChosen: value => panel.viewModel.aspect = value
    }
    T.Switch {
        id: autoplaySwitch
        objectName: "autoplaySwitch"
        width: parent.width
        checked: panel.viewModel.autoplay
        onToggled: panel.viewModel.autoplay = checked
        text: Texts.get("autoplay_next", Texts.tick)
        focusPolicy: Qt.StrongFocus
        implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight)
        indicator: Rectangle {
            x: autoplaySwitch.width - width
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 46
            implicitHeight: 28
            radius: 14
            color: autoplaySwitch.checked ? Colors.green : Colors.surface
            border.width: autoplaySwitch.visualFocus ? 2 : 0
            border.color: Colors.gold
            Rectangle {
                x: autoplaySwitch.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: "white"
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
        contentItem: AppText {
            rightPadding: autoplaySwitch.indicator.width + 12
            text: autoplaySwitch.text
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }
    AppText {
        width: parent.width
        text: Texts.get("player_engine_hint", Texts.tick)
        textStyle: "footnote"
        color: Colors.muted
        wrapMode: Text.Wrap
    }
}
