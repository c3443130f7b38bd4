#pragma once

#include <QByteArray>
#include <QString>

// What every part of the app may use of the JSON reading. The tree reader, with
// the parser's types, is in jsondom.h: include that only from the .cpp files that
// read answers, so the parser's large header stays out of everything else. The
// list reader (jsonlist.h) has no such types.

// Spare bytes the parser reads past the end of a buffer (its SIMDJSON_PADDING).
inline constexpr qsizetype kJsonPadding = 64;

// Whether the buffer already has the spare room that JsonDocument::parse reads in place.
[[nodiscard]] bool hasJsonPadding(const QByteArray &bytes);
// Grows the spare room at the end of a buffer so JsonDocument::parse can read it in place.
void reserveJsonPadding(QByteArray &bytes);
