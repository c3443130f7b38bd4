#pragma once

#include <QString>

// Keeps the display from sleeping while something plays: one process-wide
// inhibition through the freedesktop ScreenSaver service on the session bus.
// Without a session bus or without that service nothing happens.
namespace DisplayAwake {
// Begins the inhibition unless one is already held or being asked for.
void begin(const QString &reason);
// Ends the inhibition; one still being asked for is released when it arrives.
void end();
[[nodiscard]] bool held();
}
