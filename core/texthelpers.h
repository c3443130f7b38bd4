#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// Small text rules shared by readers of server answers and by screens.

// The text without spaces of any kind and tabs at both ends; line breaks stay.
[[nodiscard]] QString trimBlanks(const QString &text);

// UTF-8 bytes, as the JSON parser hands texts out, as a QString.
[[nodiscard]] QString fromUtf8View(std::string_view text);

// A number as both JSON readers show it: at most 16 significant digits, no
// trailing zeros, whatever the C locale.
[[nodiscard]] QString doubleText(double value);

// Length of the JSON number at the start of `text`, 0 when it is not one.
[[nodiscard]] size_t jsonNumberLength(std::string_view text);
