#pragma once

#include <QString>

// Gives a test process its own HOME (with its XDG folders) and its own keyring
// item names, so tests running in parallel never share preferences or
// passwords. Call before the first use of Preferences or CredentialStore.
// Child processes started later inherit the same sandbox.
namespace StorageSandbox {
void enter();
[[nodiscard]] QString home();
[[nodiscard]] QString configFile(); // the preferences file of the sandbox
// Replaces the preferences file by `content`, as another program or a damaged
// write would leave it, and has the store read it again. Copies kept aside by
// earlier cases are removed first. False when the file could not be written.
[[nodiscard]] bool replaceConfigFile(const QByteArray &content);
}
