#pragma once

#include "failure.h"
#include "jsonreading.h"

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Lenient reading of server answers as a tree, over the parser's own types: include only
// from .cpp files (see jsonreading.h). Values are views into the parser that made
// them: keep the JsonDocument (or JsonObjectList) alive while reading them.
using JsonValue = simdjson::dom::element;
using JsonObject = simdjson::dom::object;

// A parsed answer that owns its parser. Copies share it; safe to move between
// threads, never to read from two threads at once.
class JsonDocument
{
public:
    // Any JSON text, a bare scalar at the top level included. Bytes that are not
    // JSON (invalid UTF-8 included) give the parser's own failure. Parses in place
    // when the buffer already carries simdjson's padding, else from a padded copy.
    [[nodiscard]] static Outcome<JsonDocument> parse(const QByteArray &bytes);

    [[nodiscard]] JsonValue root() const { return m_root; }
    [[nodiscard]] std::optional<JsonObject> object() const;

private:
    std::shared_ptr<simdjson::dom::parser> m_parser;
    JsonValue m_root;
};

// The object elements of a list answer, in the server's order.
struct JsonObjectList
{
    JsonDocument document;
    std::vector<JsonObject> objects;
};

// The first usable text among the aliases: texts trimmed (line breaks too); null,
// empty, "null" and "n/a" in any case are skipped; numbers as their standard text,
// true and false as "1" and "0"; arrays and objects are skipped. "" when none.
[[nodiscard]] QString jsonString(JsonObject object, std::initializer_list<std::string_view> keys);
// The elements of the array under the key, empty for anything else.
[[nodiscard]] std::vector<JsonValue> jsonArray(JsonObject object, std::string_view key);
[[nodiscard]] std::optional<JsonObject> jsonObject(JsonObject object, std::string_view key);
// true; a number whose integer part is not 0; a text that, trimmed of blanks but
// not of line breaks and lower-cased, is "1", "true", "yes" or "on".
[[nodiscard]] bool jsonFlag(std::optional<JsonObject> object, std::string_view key);
// The "auth" value of a sign-in answer's "user_info" object.
[[nodiscard]] bool isAuthorized(std::optional<JsonObject> userInfo);
// The object elements of a top-level array; other elements are dropped. Any other
// top level fails with serverNoJSON, bytes that are not JSON with the parser's failure.
[[nodiscard]] Outcome<JsonObjectList> jsonObjects(const QByteArray &bytes);

// A scalar's text form: a text as sent, numbers as their standard text, true and
// false as "1" and "0"; "" for null, arrays and objects.
[[nodiscard]] QString jsonScalarText(JsonValue value);
