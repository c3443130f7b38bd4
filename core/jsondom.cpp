/*
 * Turns the bytes of a server answer into a tree of values and reads fields from it leniently,
 * accepting one fact in several JSON types. JsonDocument::parse runs simdjson once; only when that
 * stops at a number does it quote the numbers out of range and parse again. The field readers look
 * a key up through one helper, then go by the type found, so a missing key or unfit type gives an
 * empty text, an empty list, none or false instead of an error. Objects and elements handed out
 * point into the parser, so their document must outlive them.
 */
#include "jsondom.h"
#include "texthelpers.h"

#include <cmath>
#include <vector>

// Code that reserves the padding through this constant need not include simdjson; if the two
// differed, a body could be given too little room to be parsed in place.
static_assert(kJsonPadding == qsizetype(simdjson::SIMDJSON_PADDING));

namespace {

// A key whose value is null is still found: the result is then a null element, not none, and the
// callers' type checks deal with it.
std::optional<JsonValue> member(JsonObject object, std::string_view key)
{
    JsonValue value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the parser takes this well-formed number: it refuses integers beyond
// 64 bits and numbers beyond the range of a double.
bool parserTakes(std::string_view number, simdjson::dom::parser &probe)
{
    // 18 digits stay below 2^63, which has 19. An exponent needs the real check however short the
    // number is: 1e999 has five characters and exceeds a double.
    if (number.size() <= 18 && number.find_first_of("eE") == std::string_view::npos)
        return true; // too few digits to leave either range
    simdjson::dom::element element;
    // The token lies inside a longer text, so the probe parses its default padded copy and sees
    // nothing of what follows the token.
    return probe.parse(number.data(), number.size()).get(element) == simdjson::SUCCESS;
}

// The answer with every well-formed number that the parser refuses written as a
// text instead, or none when there is no such number. One record's odd id must
// not make a list of thousands unreadable.
std::optional<QByteArray> quoteRefusedNumbers(std::string_view json)
{
    // One pass copies the stretches between refused numbers. For {"id":1e999} it appends {"id":
    // and then "1e999" in quotes, sets copied to the closing brace, and the final append adds that
    // brace.
    simdjson::dom::parser probe;
    QByteArray out;
    size_t copied = 0;
    std::vector<char> open; // the enclosing '[' and '{'
    char last = 0;          // the last character outside texts and blanks
    size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                // Skips the escaped character, so that \" does not end the text and digits after
                // it are not taken for a number.
                if (json[i] == '\\')
                    ++i;
            }
            ++i;
            last = c;
            continue;
        }
        // Only a value, never an object's key, may be turned into a text.
        const bool inArray = !open.empty() && open.back() == '[';
        // Nothing before it means a bare number at the top level. After a comma the enclosing
        // bracket decides: in an array a value follows, in an object a key.
        const bool valuePlace = last == 0 || last == '[' || last == ':' || (last == ',' && inArray);
        if ((c == '-' || isDigit(c)) && valuePlace) {
            size_t end = i;
            while (end < json.size() && (isDigit(json[end]) || json[end] == '-' || json[end] == '+'
                                         || json[end] == '.' || json[end] == 'e' || json[end] == 'E'))
                ++end;
            const std::string_view token = json.substr(i, end - i);
            // The whole run must be one well-formed number; otherwise it is copied unchanged and
            // the second parse still reports it.
            if (jsonNumberLength(token) == token.size() && !parserTakes(token, probe)) {
                if (out.isEmpty())
                    out.reserve(qsizetype(json.size() + 64 + simdjson::SIMDJSON_PADDING));
                out.append(json.data() + copied, qsizetype(i - copied));
                out.append('"');
                out.append(token.data(), qsizetype(token.size()));
                out.append('"');
                copied = end;
            }
            // Stands for any number just read, so that what follows directly is not at a value
            // place.
            last = '0';
            i = end;
            continue;
        }
        // Brackets inside texts never get here, as texts are skipped whole above. Mismatched pairs
        // are not checked; the parser judges those.
        if (c == '[' || c == '{')
            open.push_back(c);
        else if ((c == ']' || c == '}') && !open.empty())
            open.pop_back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            last = c;
        ++i;
    }
    // A rewritten number ends at offset 1 or later, so 0 can only mean that nothing was rewritten.
    if (copied == 0)
        return std::nullopt;
    out.append(json.data() + copied, qsizetype(json.size() - copied));
    return out;
}

} // namespace

Outcome<JsonDocument> JsonDocument::parse(const QByteArray &bytes)
{
    JsonDocument doc;
    doc.m_parser = std::make_shared<simdjson::dom::parser>();
    const bool padded = hasJsonPadding(bytes);
    // A UTF-8 byte-order mark, which some PHP panels send, is read past as the
    // platform's JSON reader does.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::string_view json(bytes.constData() + skip, size_t(bytes.size() - skip));
    auto error = doc.m_parser->parse(json.data(), json.size(), !padded).get(doc.m_root);
    // Sound answers never pay for the extra scan. If it finds nothing to quote, the first error
    // stands.
    if (error == simdjson::NUMBER_ERROR) {
        // Texts are views into the parser's own buffers, so the rewritten copy
        // need not outlive this call.
        if (const auto rewritten = quoteRefusedNumbers(json))
            error = doc.m_parser->parse(rewritten->constData(), size_t(rewritten->size()), !hasJsonPadding(*rewritten))
                        .get(doc.m_root);
    }
    if (error != simdjson::SUCCESS)
        return Failure::parser(QString::fromLatin1(simdjson::error_message(error)));
    return doc;
}

// A default-constructed document has no parser and its root refers to nothing, so the parser is
// checked before the root is touched.
std::optional<JsonObject> JsonDocument::object() const
{
    JsonObject object;
    if (!m_parser || m_root.get(object) != simdjson::SUCCESS)
        return std::nullopt;
    return object;
}

bool hasJsonPadding(const QByteArray &bytes)
{
    // data_ptr() is only offered non-const; reading the free space does not detach.
    return const_cast<QByteArray &>(bytes).data_ptr().freeSpaceAtEnd() >= qsizetype(simdjson::SIMDJSON_PADDING);
}

// May reallocate, so pointers into the bytes taken earlier no longer hold; the size and content
// stay the same.
void reserveJsonPadding(QByteArray &bytes)
{
    if (bytes.data_ptr().freeSpaceAtEnd() < qsizetype(simdjson::SIMDJSON_PADDING))
        bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
}

QString jsonScalarText(JsonValue value)
{
    // The unchecked getters below are valid only because each follows the matching type case.
    switch (value.type()) {
    case simdjson::dom::element_type::STRING:
        return fromUtf8View(value.get_string().value_unsafe());
    case simdjson::dom::element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    // simdjson uses this type only for integers above the signed range, such as
    // 9223372036854775808.
    case simdjson::dom::element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return doubleText(value.get_double().value_unsafe());
    case simdjson::dom::element_type::BOOL:
        return value.get_bool().value_unsafe() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

// Each continue, also inside the switch, moves on to the next alias. With the keys a and b,
// {"a":"N/A","b":7} gives "7". A number or boolean ends the search even when it is 0 or false, so
// {"a":0,"b":"x"} gives "0".
QString jsonString(JsonObject object, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        const auto value = member(object, key);
        if (!value)
            continue;
        switch (value->type()) {
        case simdjson::dom::element_type::STRING: {
            const QString text = fromUtf8View(value->get_string().value_unsafe()).trimmed();
            if (text.isEmpty())
                continue;
            const QString lower = text.toLower();
            if (lower == u"null" || lower == u"n/a")
                continue;
            return text;
        }
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64:
        case simdjson::dom::element_type::DOUBLE:
        case simdjson::dom::element_type::BOOL:
            return jsonScalarText(*value);
        default:
            continue; // null, arrays and objects
        }
    }
    return {};
}

// The vector holds light handles, not copies of the data, so it too depends on the document
// staying alive.
std::vector<JsonValue> jsonArray(JsonObject object, std::string_view key)
{
    std::vector<JsonValue> elements;
    simdjson::dom::array array;
    const auto value = member(object, key);
    if (value && value->get(array) == simdjson::SUCCESS) {
        elements.reserve(array.size());
        for (JsonValue element : array)
            elements.push_back(element);
    }
    return elements;
}

std::optional<JsonObject> jsonObject(JsonObject object, std::string_view key)
{
    JsonObject result;
    const auto value = member(object, key);
    if (!value || value->get(result) != simdjson::SUCCESS)
        return std::nullopt;
    return result;
}

// Takes an optional so that the result of jsonObject can be passed on unchecked; a missing object
// reads as false.
bool jsonFlag(std::optional<JsonObject> object, std::string_view key)
{
    if (!object)
        return false;
    const auto value = member(*object, key);
    if (!value)
        return false;
    switch (value->type()) {
    case simdjson::dom::element_type::BOOL:
        return value->get_bool().value_unsafe();
    case simdjson::dom::element_type::INT64:
        return value->get_int64().value_unsafe() != 0;
    case simdjson::dom::element_type::UINT64:
        return value->get_uint64().value_unsafe() != 0;
    case simdjson::dom::element_type::DOUBLE:
        // 0.5 and -0.9 truncate to zero and read as false, 1.5 as true.
        return std::trunc(value->get_double().value_unsafe()) != 0.0;
    case simdjson::dom::element_type::STRING: {
        const QString text = trimBlanks(fromUtf8View(value->get_string().value_unsafe())).toLower();
        return text == u"1" || text == u"true" || text == u"yes" || text == u"on";
    }
    default:
        return false;
    }
}

// Stricter than jsonFlag: the number must be 1, so 2 is refused, and the texts "yes" and "on" do
// not count.
bool isAuthorized(std::optional<JsonObject> userInfo)
{
    if (!userInfo)
        return false;
    const auto value = member(*userInfo, "auth");
    if (!value)
        return false; // an absent key reads as the empty text
    switch (value->type()) {
    case simdjson::dom::element_type::BOOL:
        return value->get_bool().value_unsafe();
    case simdjson::dom::element_type::INT64:
        return value->get_int64().value_unsafe() == 1;
    case simdjson::dom::element_type::UINT64:
        return value->get_uint64().value_unsafe() == 1;
    case simdjson::dom::element_type::DOUBLE:
        // 1.9 truncates to 1 and authorises; 0.99 does not.
        return std::trunc(value->get_double().value_unsafe()) == 1.0;
    case simdjson::dom::element_type::STRING: {
        // Deliberately untrimmed: " 1" does not authorise.
        const QString text = fromUtf8View(value->get_string().value_unsafe()).toLower();
        return text == u"1" || text == u"true";
    }
    default:
        return false; // null, arrays and objects print as texts that never match
    }
}

Outcome<JsonObjectList> jsonObjects(const QByteArray &bytes)
{
    auto parsed = JsonDocument::parse(bytes);
    if (!parsed)
        return parsed.failure();
    // The document moves into the list before its root is read. The parser sits on the heap behind
    // a shared pointer, so the objects stay valid when the list itself is moved.
    JsonObjectList list{std::move(parsed).value(), {}};
    simdjson::dom::array array;
    if (list.document.root().get(array) != simdjson::SUCCESS)
        return AppError::serverNoJSON();
    list.objects.reserve(array.size());
    // [{"id":1},null,7] gives one object. An empty array is a success with no objects, not a
    // failure.
    for (JsonValue element : array) {
        JsonObject object;
        if (element.get(object) == simdjson::SUCCESS)
            list.objects.push_back(object);
    }
    return list;
}
