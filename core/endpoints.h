#pragma once

#include <QString>

// Every address the app contacts on its own, and the demo settings. Each value is
// the environment variable of the same name when set (tests point them at
// 127.0.0.1), else the build-time default.
namespace Endpoints {
[[nodiscard]] QString configServiceBase();   // ZLV_CONFIG_BASE
[[nodiscard]] QString demoServer();          // ZLV_DEMO_SERVER
[[nodiscard]] QString hlsSample();           // ZLV_HLS_SAMPLE
[[nodiscard]] QString demoCode();            // ZLV_DEMO_CODE
[[nodiscard]] QString demoCredential();      // ZLV_DEMO_USER
[[nodiscard]] QString whatsAppBase();        // ZLV_WHATSAPP_BASE
[[nodiscard]] QString telegramBase();        // ZLV_TELEGRAM_BASE
[[nodiscard]] QString sportsServiceBase();   // ZLV_SPORTS_BASE
[[nodiscard]] QString sportsServiceKey();    // ZLV_SPORTS_KEY
[[nodiscard]] QString contactAddress();      // ZLV_CONTACT_ADDRESS

// Whether a typed provider code is the demo provider's: spaces and tabs around
// it do not count, line breaks do.
[[nodiscard]] bool isDemoCode(const QString &code);
}
