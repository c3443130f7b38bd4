/*
 * Configures the media engines, builds the application object with its names and version, and lets
 * Shell prepare first the application and then the QML engine. It ends by loading the main window
 * and running the event loop.
 */
#include "enginedefaults.h"
#include "shell.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_AppPlugin)

int main(int argc, char *argv[])
{
    // Engine defaults (and the graphics set-up both engines need) come before
    // the application object, the state object and any window.
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zelvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zelvane"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZLV_APP_VERSION));
    Shell::setUpApplication();

    QQmlApplicationEngine engine;
    Shell::setUpEngine(engine);
    // Connected before load(), which can already report the failure. Queued, because exit() has no
    // effect until exec() has started the loop.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Zelvane/App/MainWindow.qml")));
    return app.exec();
}
