#pragma once

#include <QString>

// The name of a track's language (a two- or three-letter code, as containers
// write them: "es", "spa", "ger") in the interface language (the default
// QLocale). Empty when there is no usable code.
[[nodiscard]] QString trackLanguageName(const QString &code);
