#include "quicktestsetup.h"
#include "serverprocess.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

// The shared set-up, and a picture server on 127.0.0.1 whose address the tests
// read as `imageServer`.
class Setup : public QuickTestSetup
{
protected:
    void prepareApplication() override { m_serverUp = m_server.start(QStringLiteral("image_server.py")); }
    void prepareEngine(QQmlEngine &engine) override
    {
        engine.rootContext()->setContextProperty(QStringLiteral("imageServer"),
                                                 m_serverUp ? m_server.baseUrl() : QString());
    }
    void finish() override { m_server.stop(); }

private:
    ServerProcess m_server;
    bool m_serverUp = false;
};

QUICK_TEST_MAIN_WITH_SETUP(shell, Setup)
