#pragma once

#include "compacttext.h"
#include "failure.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

// The reading of long list answers (a catalogue of thousands of records): one
// object at a time, without the tree jsondom.h builds, and without the parser's
// header, so any source may include it.

// One wanted member of an object of a list answer: its text as jsonString reads
// it (null when not usable), and whether the object holds it with a value other
// than null.
struct ListMember
{
    CompactText text;
    bool present = false;
};

// Reads a list answer object by object without building a tree of it, and frees
// the bytes when done. `onObject` gets, for each object element in order, the
// first occurrence of each of `keys`. Accepts and refuses exactly what
// jsonObjects does, with the same failures.
[[nodiscard]] std::optional<Failure> readListObjects(QByteArray bytes, std::span<const std::string_view> keys,
                                                     const std::function<void(std::span<ListMember>)> &onObject);
