#pragma once

#include "kitserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// A provider configuration service and one Xtream server, both local, with a
// few providers whose servers are folders of that one Xtream server (so the
// request log tells which server a sign-in chose):
//   codeTwoServers   "Acme TV", servers "Main" (/a) and "Backup" (/b), an info text
//   codeNoServers    a provider without servers
//   codeMultiProfile "Family", one server "Home" (/m), several profiles allowed
// Accounts: alice/secret and bob/hunter2. The demo code is not known to the
// service unless a test adds it. Sets the endpoint settings to these servers.
class ProviderFixture
{
public:
    static inline const QString codeTwoServers = QStringLiteral("7001");
    static inline const QString codeNoServers = QStringLiteral("7002");
    static inline const QString codeMultiProfile = QStringLiteral("7003");

    [[nodiscard]] bool start();
    // Back to the providers above, empty logs, no rules.
    [[nodiscard]] bool reset();

    // The address of a server folder of the Xtream server ("a", "b", "m").
    [[nodiscard]] QString serverAddress(const QString &folder) const;
    // The folder ("a", "b", "m") of every API request the Xtream server got.
    [[nodiscard]] QStringList xtreamFolders();
    // How many provider lookups the service answered.
    [[nodiscard]] int lookups();

    // A branding answer of the service (with "success": 1).
    [[nodiscard]] static QJsonObject brandingAnswer(const QString &name, const QJsonArray &hosts,
                                                    bool multiProfile = false, const QString &info = {});

    KitServer config;
    KitServer xtream;

private:
    [[nodiscard]] QJsonObject providers() const;
};
