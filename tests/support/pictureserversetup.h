#pragma once

#include "quicktestsetup.h"
#include "serverprocess.h"

#include <QQmlContext>
#include <QQmlEngine>

// The QML tests' shared set-up with a picture server on 127.0.0.1, whose
// address the cases read as `imageServer` (empty when it did not start).
class PictureServerSetup : public QuickTestSetup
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
