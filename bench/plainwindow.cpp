// The anchor of the start-up benchmark: a plain Qt Quick window with a line of
// text, made the usual way, nothing else.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    width: 1600
    height: 900
    visible: true
    color: "#101418"
    Text { anchors.centerIn: parent; text: "Plain Qt Quick window"; color: "white"; font.pixelSize: 32 }
}
)");
    return app.exec();
}
