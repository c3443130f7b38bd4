#pragma once

#include <QString>

// The text of a translation key in the current language, with the Spanish text
// and then the key itself as fallbacks.
[[nodiscard]] QString localized(const QString &key);
