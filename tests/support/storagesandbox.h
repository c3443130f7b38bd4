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
}
