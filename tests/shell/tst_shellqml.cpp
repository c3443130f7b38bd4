#include "preferences.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

// Shared set-up of the QML tests: the app's engine set-up, and a picture server
// on 127.0.0.1 whose address the tests read as `imageServer`.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Preferences and image cache of its own, not the ones of tests beside it.
        StorageSandbox::enter();
        // English: the tests compare with the texts users see.
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
        Shell::setUpApplication();
        m_serverUp = m_server.start(QStringLiteral("image_server.py"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        Shell::setUpEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("imageServer"),
                                                  m_serverUp ? m_server.baseUrl() : QString());
    }
    void cleanupTestCase() { m_server.stop(); }

private:
    ServerProcess m_server;
    bool m_serverUp = false;
};

QUICK_TEST_MAIN_WITH_SETUP(shell, Setup)

#include "tst_shellqml.moc"
