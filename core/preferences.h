#pragma once

#include <QSettings>

// The one preferences store of the process ("Zelvane"/"Zelvane" in the standard
// user location). Main thread only.
namespace Preferences {
[[nodiscard]] QSettings &store();
}
