/*
 * Enters the sandbox before the first write to the preferences, stores the language before the
 * app's own set-up, and runs the set-up hooks after the shared steps.
 */
#include "quicktestsetup.h"

#include "preferences.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlEngine>

void QuickTestSetup::applicationAvailable()
{
    StorageSandbox::enter();
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    Shell::setUpApplication();
    prepareApplication();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    Shell::setUpEngine(*engine);
    prepareEngine(*engine);
}

void QuickTestSetup::cleanupTestCase()
{
    finish();
}
