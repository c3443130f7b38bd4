#pragma once

#include <QObject>

class QQmlEngine;

// The set-up the QML tests of the screens share, for QUICK_TEST_MAIN_WITH_SETUP:
// preferences and caches of the test's own (not those of tests running beside
// it), English texts (the cases compare with what users read), and the app's own
// application and engine set-up. A test adds its steps in the hooks.
class QuickTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

protected:
    // After the shared application set-up, before any engine exists.
    virtual void prepareApplication() {}
    // After the app's engine set-up, before the first case is loaded.
    virtual void prepareEngine(QQmlEngine &engine) { Q_UNUSED(engine) }
    // Once every case has run.
    virtual void finish() {}
};
