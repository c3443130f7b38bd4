#include "enginedefaults.h"
#include "shell.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

int main(int argc, char *argv[])
{
    // Engine defaults (and the graphics set-up both engines need) come before
    // the application object, the state object and any window.
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zelvane"));
    Shell::setUpApplication();

    QQmlApplicationEngine engine;
    Shell::setUpEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Zelvane/App/Main.qml")));
    return app.exec();
}
