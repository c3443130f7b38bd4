#pragma once

#include <QString>

// Small text rules shared by readers of server answers and by screens.

// The text without spaces of any kind and tabs at both ends; line breaks stay.
[[nodiscard]] QString trimBlanks(const QString &text);
