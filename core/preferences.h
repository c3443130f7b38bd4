#pragma once

#include <QSettings>

// The one preferences store of the process ("Zelvane"/"Zelvane" in the user's
// XDG config folder). The file is JSON in which every value carries its kind
// (data, text, flag, integer, real, list, dictionary), so a value reads back as
// the kind it was written with after a restart. Main thread only.
namespace Preferences {
[[nodiscard]] QSettings &store();
// Writes pending changes to disk now (QSettings otherwise defers it).
void sync();
// The registered file format (for a second QSettings over the same file).
[[nodiscard]] QSettings::Format format();
// Stores the value under the key. `lossy`: the value it replaces did not read
// in full (a value of another kind, or items left out); the file as it is on
// disk is then kept aside first, the way a file that did not read in full is
// kept, so what did not read is not lost for good.
void replaceValue(const QString &key, const QVariant &value, bool lossy);
}
