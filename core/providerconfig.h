#pragma once

#include "failure.h"
#include "models.h"

#include <QString>

#include <QCoroTask>

// Client of the provider configuration service: a provider code in, the
// provider's branding and servers out. No state; call from the main thread.

// Trims the code; an empty one fails with needReseller without a request.
[[nodiscard]] QCoro::Task<Outcome<ResellerBranding>> lookUpProvider(QString code);
// One request to the service's base address (Endpoints::configServiceBase()),
// bounded as a whole by the HTTP client's lookup limit. Fails with
// invalidReseller (no address, "success" not "1"), loginConnect (the transfer
// failed or ran out of time, or an error status came with a body that is no
// JSON), serverNoJSON (not an object) or the parser's own failure.
[[nodiscard]] QCoro::Task<Outcome<ResellerBranding>> fetchBranding(QString code, QString platform);

// The reading of the answers is in providerreading.h.
