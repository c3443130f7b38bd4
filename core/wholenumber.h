#pragma once

#include <QStringView>

#include <optional>
#include <string_view>

// A text reads as a whole number only when all of it is an optional "+" or "-"
// followed by ASCII digits and the value fits a signed 64-bit integer. Blanks, a
// decimal point, an empty text or a lone sign do not read.
[[nodiscard]] std::optional<qint64> readWholeNumber(QStringView text);
[[nodiscard]] std::optional<qint64> readWholeNumber(std::string_view utf8);
