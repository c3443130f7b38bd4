#include "jsonlist.h"

#include "jsondom.h"
#include "texthelpers.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

namespace od = simdjson::ondemand;

// Deeper answers are refused, as the tree parser refuses them.
constexpr int kMaxDepth = int(simdjson::DEFAULT_MAX_DEPTH);

std::string_view withoutTrailingBlanks(std::string_view token)
{
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// A text's characters, straight from the answer when it has no escapes: the
// parser would otherwise copy every text it is asked for into its own buffer.
simdjson::error_code textOf(od::value &value, std::string_view &out)
{
    const std::string_view token = withoutTrailingBlanks(value.raw_json_token());
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"'
        && token.find('\\') == std::string_view::npos) {
        out = token.substr(1, token.size() - 2);
        return simdjson::SUCCESS;
    }
    return value.get_string().get(out);
}

// A number's standard text; one the parser cannot hold as written, a malformed
// one fails the answer.
simdjson::error_code numberText(od::value &value, CompactText *out)
{
    od::number number;
    const auto error = value.get_number().get(number);
    if (error == simdjson::NUMBER_ERROR) {
        const std::string_view token = withoutTrailingBlanks(value.raw_json_token());
        if (token.empty() || jsonNumberLength(token) != token.size())
            return error;
        if (out)
            *out = CompactText::fromUtf8(token);
        return simdjson::SUCCESS;
    }
    if (error || !out)
        return error;
    char buffer[32];
    std::to_chars_result written{};
    switch (number.get_number_type()) {
    case od::number_type::signed_integer:
        written = std::to_chars(buffer, buffer + sizeof buffer, number.get_int64());
        break;
    case od::number_type::unsigned_integer:
        written = std::to_chars(buffer, buffer + sizeof buffer, number.get_uint64());
        break;
    default: {
        // This parser's number reading gives 0 for some long decimals (more than
        // 19 digits before the point); the token itself reads right.
        const std::string_view token = withoutTrailingBlanks(value.raw_json_token());
        double parsed = 0;
        const auto read = std::from_chars(token.data(), token.data() + token.size(), parsed);
        const bool whole = read.ec == std::errc() && read.ptr == token.data() + token.size();
        *out = doubleText(whole ? parsed : number.get_double());
        return simdjson::SUCCESS;
    }
    }
    *out = CompactText::fromUtf8(std::string_view(buffer, size_t(written.ptr - buffer)));
    return simdjson::SUCCESS;
}

// A key as written, or unescaped when it has escapes.
simdjson::error_code keyOf(od::field &field, std::string_view &out)
{
    const char *start = field.key().raw();
    const char *end = start;
    while (*end != '"' && *end != '\\')
        ++end;
    if (*end == '"') {
        out = std::string_view(start, size_t(end - start));
        return simdjson::SUCCESS;
    }
    return field.unescaped_key().get(out);
}

// Every value must be valid JSON even where nothing of it is used, so a broken
// answer fails as a whole as it does with the tree parser.
simdjson::error_code validate(od::value value, int depth)
{
    if (depth > kMaxDepth)
        return simdjson::DEPTH_ERROR;
    od::json_type type;
    if (const auto error = value.type().get(type))
        return error;
    switch (type) {
    case od::json_type::array: {
        od::array array;
        if (const auto error = value.get_array().get(array))
            return error;
        for (auto element : array) {
            od::value item;
            if (const auto error = element.get(item))
                return error;
            if (const auto error = validate(item, depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case od::json_type::object: {
        od::object object;
        if (const auto error = value.get_object().get(object))
            return error;
        for (auto member : object) {
            od::field field;
            if (const auto error = std::move(member).get(field))
                return error;
            std::string_view key;
            if (const auto error = keyOf(field, key))
                return error;
            if (const auto error = validate(field.value(), depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case od::json_type::string: {
        std::string_view text;
        return textOf(value, text);
    }
    case od::json_type::number:
        return numberText(value, nullptr);
    case od::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case od::json_type::null: {
        bool isNull = false;
        if (const auto error = value.is_null().get(isNull))
            return error;
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    }
    return simdjson::INCORRECT_TYPE;
}

// One member's value as jsonString reads it.
simdjson::error_code memberText(od::value value, int depth, ListMember &out)
{
    od::json_type type;
    if (const auto error = value.type().get(type))
        return error;
    out.present = type != od::json_type::null;
    switch (type) {
    case od::json_type::string: {
        std::string_view view;
        if (const auto error = textOf(value, view))
            return error;
        if (view.empty())
            return simdjson::SUCCESS;
        // Visible ASCII at both ends needs no trimming: kept as the answer's bytes.
        const auto visibleAscii = [](char c) { return c > ' ' && c < 0x7f; };
        if (visibleAscii(view.front()) && visibleAscii(view.back())) {
            const auto sameLetters = [view](std::string_view word) {
                return view.size() == word.size() && std::equal(view.begin(), view.end(), word.begin(), [](char a, char b) {
                           return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
                       });
            };
            if (!sameLetters("null") && !sameLetters("n/a"))
                out.text = CompactText::fromUtf8(view);
            return simdjson::SUCCESS;
        }
        QString text = fromUtf8View(view).trimmed();
        if (!text.isEmpty() && text.compare(u"null", Qt::CaseInsensitive) != 0
            && text.compare(u"n/a", Qt::CaseInsensitive) != 0)
            out.text = text;
        return simdjson::SUCCESS;
    }
    case od::json_type::number:
        return numberText(value, &out.text);
    case od::json_type::boolean: {
        bool flag = false;
        if (const auto error = value.get_bool().get(flag))
            return error;
        out.text = CompactText::fromUtf8(flag ? "1" : "0");
        return simdjson::SUCCESS;
    }
    default:
        return validate(value, depth);
    }
}

simdjson::error_code readMembers(od::object object, std::span<const std::string_view> keys,
                                 std::span<ListMember> members, std::vector<bool> &seen)
{
    std::fill(seen.begin(), seen.end(), false);
    for (auto member : object) {
        od::field field;
        if (const auto error = std::move(member).get(field))
            return error;
        std::string_view key;
        if (const auto error = keyOf(field, key))
            return error;
        // Only the first occurrence of a key counts, as with the tree's lookup.
        size_t slot = 0;
        while (slot < keys.size() && (seen[slot] || keys[slot] != key))
            ++slot;
        if (slot == keys.size()) {
            if (const auto error = validate(field.value(), 3))
                return error;
            continue;
        }
        seen[slot] = true;
        if (const auto error = memberText(field.value(), 3, members[slot]))
            return error;
    }
    return simdjson::SUCCESS;
}

// Whether the punctuation of a JSON text is sound: brackets matched, members as
// key, colon and value, commas between elements. The on-demand walk trusts it;
// the values themselves are checked as they are read. Each element of the
// outermost array is handed to `onElement` (its first and one-past-last byte) as
// soon as it ends; false from it stops the walk.
template <typename OnElement>
bool soundStructure(std::string_view json, OnElement onElement)
{
    enum class Want { value, valueOrClose, key, keyOrClose, colon, commaOrClose, end };
    std::vector<char> open;
    Want want = Want::value;
    size_t elementStart = 0;
    bool stopped = false;
    const auto afterValue = [&](size_t last) {
        want = open.empty() ? Want::end : Want::commaOrClose;
        if (open.size() == 1 && open.front() == '[' && !onElement(elementStart, last + 1))
            stopped = true;
    };
    const auto valueStarts = [&](size_t at) {
        if (open.size() == 1)
            elementStart = at;
    };
    for (size_t i = 0; i < json.size() && !stopped; ++i) {
        const char c = json[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        switch (c) {
        case '"': {
            if (want != Want::value && want != Want::valueOrClose && want != Want::key && want != Want::keyOrClose)
                return false;
            const bool isKey = want == Want::key || want == Want::keyOrClose;
            if (!isKey)
                valueStarts(i);
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            if (i >= json.size())
                return false;
            if (isKey)
                want = Want::colon;
            else
                afterValue(i);
            break;
        }
        case '[':
        case '{':
            if (want != Want::value && want != Want::valueOrClose)
                return false;
            valueStarts(i);
            open.push_back(c);
            want = c == '[' ? Want::valueOrClose : Want::keyOrClose;
            break;
        case ']':
        case '}':
            if (open.empty() || open.back() != (c == ']' ? '[' : '{'))
                return false;
            if (want != Want::commaOrClose && want != (c == ']' ? Want::valueOrClose : Want::keyOrClose))
                return false;
            open.pop_back();
            afterValue(i);
            break;
        case ':':
            if (want != Want::colon)
                return false;
            want = Want::value;
            break;
        case ',':
            if (want != Want::commaOrClose)
                return false;
            want = open.back() == '[' ? Want::value : Want::key;
            break;
        default: // an atom: a number, true, false or null, checked where it is read
            if (want != Want::value && want != Want::valueOrClose)
                return false;
            valueStarts(i);
            while (i + 1 < json.size() && std::string_view(" \t\n\r,:[]{}\"").find(json[i + 1]) == std::string_view::npos)
                ++i;
            afterValue(i);
            break;
        }
    }
    return !stopped && want == Want::end;
}

} // namespace

std::optional<Failure> readListObjects(QByteArray bytes, std::span<const std::string_view> keys,
                                       const std::function<void(std::span<ListMember>)> &onObject)
{
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype first = skip;
    while (first < bytes.size() && (bytes.at(first) == ' ' || bytes.at(first) == '\t' || bytes.at(first) == '\n'
                                    || bytes.at(first) == '\r'))
        ++first;
    if (first >= bytes.size() || bytes.at(first) != '[') {
        // Not a list: the tree parser tells a broken answer from one of another shape.
        auto list = jsonObjects(bytes);
        if (!list)
            return list.failure();
        return AppError::serverNoJSON(); // not reached: only arrays read as lists
    }

    const auto failed = [](simdjson::error_code error) {
        return Failure::parser(QString::fromLatin1(simdjson::error_message(error)));
    };
    const char *json = bytes.constData() + skip;
    const size_t length = size_t(bytes.size() - skip);
    if (!hasJsonPadding(bytes)) {
        reserveJsonPadding(bytes);
        json = bytes.constData() + skip;
    }
    // Each element is read on its own as soon as the walk has checked it: the
    // parser's index then covers one element, not the whole answer.
    od::parser parser;
    od::parser wrappedParser; // elements that are not records, each checked inside a list of its own
    std::string wrapped;
    std::vector<ListMember> members(keys.size());
    std::vector<bool> seen(keys.size());
    simdjson::error_code error = simdjson::SUCCESS;
    const auto readElement = [&](size_t begin, size_t end) {
        const char *start = json + begin;
        const size_t size = end - begin;
        if (*start != '{') {
            // Not a record: skipped, but it must still be valid JSON. Rare, so
            // checked inside a list of its own.
            wrapped.clear();
            wrapped.reserve(size + 2 + simdjson::SIMDJSON_PADDING);
            wrapped.append(1, '[').append(start, size).append(1, ']');
            const size_t wrappedSize = wrapped.size();
            wrapped.resize(wrappedSize + simdjson::SIMDJSON_PADDING);
            od::document document;
            od::array array;
            if ((error = wrappedParser.iterate(wrapped.data(), wrappedSize, wrapped.size()).get(document))
                || (error = document.get_array().get(array)))
                return false;
            for (auto element : array) {
                od::value value;
                if ((error = element.get(value)) || (error = validate(value, 2)))
                    return false;
            }
            return true;
        }
        od::document document;
        od::object object;
        // What follows the element in the buffer serves as the parser's padding.
        if ((error = parser.iterate(start, size, size_t(bytes.size() - skip) - begin + simdjson::SIMDJSON_PADDING)
                         .get(document))
            || (error = document.get_object().get(object)))
            return false;
        std::fill(members.begin(), members.end(), ListMember{});
        if ((error = readMembers(object, keys, members, seen)))
            return false;
        onObject(members);
        return true;
    };
    const bool sound = soundStructure(std::string_view(json, length), readElement);
    if (error)
        return failed(error);
    if (!sound)
        return failed(simdjson::TAPE_ERROR);
    return std::nullopt;
}
