/*
 * Resolves each setting afresh on every call, taking the environment first and the compiled-in
 * default otherwise, so a variable changed while running shows in the next call.
 */
#include "endpoints.h"

#include "texthelpers.h"

namespace {
QString setting(const char *name, const char *fallback)
{
    // An unset variable and one set to nothing both read as empty, so a setting can't be blanked
    // through the environment.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
}

namespace Endpoints {
QString configServiceBase() { return setting("ZLV_CONFIG_BASE", ZLV_DEFAULT_CONFIG_BASE); }
QString demoServer() { return setting("ZLV_DEMO_SERVER", ZLV_DEFAULT_DEMO_SERVER); }
QString hlsSample() { return setting("ZLV_HLS_SAMPLE", ZLV_DEFAULT_HLS_SAMPLE); }
QString demoCode() { return setting("ZLV_DEMO_CODE", ZLV_DEFAULT_DEMO_CODE); }
QString demoCredential() { return setting("ZLV_DEMO_USER", ZLV_DEFAULT_DEMO_USER); }
QString whatsAppBase() { return setting("ZLV_WHATSAPP_BASE", ZLV_DEFAULT_WHATSAPP_BASE); }
QString telegramBase() { return setting("ZLV_TELEGRAM_BASE", ZLV_DEFAULT_TELEGRAM_BASE); }
QString sportsServiceBase() { return setting("ZLV_SPORTS_BASE", ZLV_DEFAULT_SPORTS_BASE); }
QString sportsServiceKey() { return setting("ZLV_SPORTS_KEY", ZLV_DEFAULT_SPORTS_KEY); }
QString contactAddress() { return setting("ZLV_CONTACT_ADDRESS", ZLV_DEFAULT_CONTACT_ADDRESS); }

bool isDemoCode(const QString &code)
{
    // Only the typed code is trimmed; the configured one is compared as is, case included.
    return trimBlanks(code) == demoCode();
}
}
