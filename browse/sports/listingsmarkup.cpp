#include "listingsmarkup.h"

#include <QStringDecoder>

#include <cstring>

namespace {

bool isMarkupSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 9 && u <= 13);
}

// A bare attribute value's characters; names take no "/" besides.
bool isBareValueChar(QChar c)
{
    return !isMarkupSpace(c) && c != u'"' && c != u'\'' && c != u'<' && c != u'>' && c != u'=';
}

bool isAttributeNameChar(QChar c)
{
    return isBareValueChar(c) && c != u'/';
}

// Whether a tag named `name` opens at `at`: "<name" followed by a blank, "/" or ">"
// (so "<tablex" or "<bodyguard" are other tags).
bool opensTag(QStringView text, qsizetype at, QStringView name)
{
    const qsizetype after = at + 1 + name.size();
    if (after > text.size() || !text.mid(at + 1, name.size()).startsWith(name, Qt::CaseInsensitive))
        return false;
    if (after == text.size())
        return true;
    const QChar next = text.at(after);
    return isMarkupSpace(next) || next == u'/' || next == u'>';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// One past the end of the comment or tag that starts with the "<" at `at`; `at`
// itself when that "<" starts neither, -1 when it is not closed.
qsizetype markupEnd(QStringView text, qsizetype at)
{
    const QStringView rest = text.mid(at);
    if (rest.startsWith(u"<!--")) {
        const qsizetype close = text.indexOf(u"-->", at + 4);
        return close < 0 ? -1 : close + 3;
    }
    if (rest.size() >= 2 && (rest.at(1) == u'!' || rest.at(1) == u'?')) {
        const qsizetype close = text.indexOf(u'>', at + 2);
        return close < 0 ? -1 : close + 1;
    }
    const qsizetype name = rest.size() >= 2 && rest.at(1) == u'/' ? 2 : 1;
    if (rest.size() <= name || !isAsciiLetter(rest.at(name)))
        return at;
    // A quote opens an attribute value only right after "=" and blanks; a ">"
    // inside a value does not end the tag.
    for (qsizetype i = at + name + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'>')
            return i + 1;
        if (c != u'=')
            continue;
        qsizetype value = i + 1;
        while (value < text.size() && isMarkupSpace(text.at(value)))
            ++value;
        if (value < text.size() && (text.at(value) == u'"' || text.at(value) == u'\'')) {
            const qsizetype close = text.indexOf(text.at(value), value + 1);
            if (close < 0)
                return -1;
            i = close;
        } else {
            i = value - 1;
        }
    }
    return -1;
}

// Appends the values of a closed tag's alt and title attributes, each followed by
// a space: the words an icon shows in place of a picture, or on hovering. Values
// are found as markupEnd() finds them: a quote opens one only right after "=".
void appendTagWords(QStringView tag, QString &text)
{
    // The attribute name just read: a run of name characters, blanks behind it.
    qsizetype nameStart = -1;
    qsizetype nameEnd = -1;
    for (qsizetype i = 1; i < tag.size(); ++i) {
        const QChar c = tag.at(i);
        if (c != u'=') {
            if (isAttributeNameChar(c)) {
                if (nameEnd != i)
                    nameStart = i;
                nameEnd = i + 1;
            } else if (!isMarkupSpace(c)) {
                nameStart = -1;
            }
            continue;
        }
        const QStringView name = nameStart < 0 ? QStringView() : tag.mid(nameStart, nameEnd - nameStart);
        nameStart = -1;
        qsizetype value = i + 1;
        while (value < tag.size() && isMarkupSpace(tag.at(value)))
            ++value;
        qsizetype valueEnd = value;
        if (value < tag.size() && (tag.at(value) == u'"' || tag.at(value) == u'\'')) {
            const QChar quote = tag.at(value);
            ++value;
            valueEnd = tag.indexOf(quote, value);
            if (valueEnd < 0)
                return;
            i = valueEnd;
        } else {
            while (valueEnd < tag.size() && isBareValueChar(tag.at(valueEnd)))
                ++valueEnd;
            i = valueEnd - 1;
        }
        if (name.compare(u"alt", Qt::CaseInsensitive) == 0 || name.compare(u"title", Qt::CaseInsensitive) == 0) {
            text.append(tag.mid(value, valueEnd - value));
            text.append(u' ');
        }
    }
}

bool isByteSpace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// `word` in lower case.
bool bytesStartWith(QByteArrayView text, qsizetype at, QByteArrayView word)
{
    if (at < 0 || at + word.size() > text.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (asciiLower(text.at(at + i)) != word.at(i))
            return false;
    }
    return true;
}

bool opensTagBytes(QByteArrayView text, qsizetype at, QByteArrayView name)
{
    const qsizetype after = at + 1 + name.size();
    if (!bytesStartWith(text, at + 1, name))
        return false;
    return after == text.size() || isByteSpace(text.at(after)) || text.at(after) == '/' || text.at(after) == '>';
}

qsizetype nextByte(QByteArrayView text, char byte, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const void *found = std::memchr(text.data() + from, byte, size_t(text.size() - from));
    return found ? static_cast<const char *>(found) - text.data() : -1;
}

// The name behind a "charset" that ends at `at`: blanks, "=", blanks, an optional
// quote, then the name up to a blank, quote, ";", "/" or ">". Empty when there is none.
QByteArray charsetName(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isByteSpace(text.at(at)))
        ++at;
    if (at >= text.size() || text.at(at) != '=')
        return {};
    ++at;
    while (at < text.size() && isByteSpace(text.at(at)))
        ++at;
    if (at < text.size() && (text.at(at) == '"' || text.at(at) == '\''))
        ++at;
    const qsizetype start = at;
    while (at < text.size() && !isByteSpace(text.at(at)) && !QByteArrayView("\"';/>").contains(text.at(at)))
        ++at;
    return text.sliced(start, at - start).toByteArray();
}

// The first charset named in `text`, as in a header's parameters or a <meta> tag.
QByteArray charsetIn(QByteArrayView text)
{
    for (qsizetype at = 0; at + 7 <= text.size(); ++at) {
        if (bytesStartWith(text, at, "charset")) {
            if (QByteArray name = charsetName(text, at + 7); !name.isEmpty())
                return name;
        }
    }
    return {};
}

QByteArray headerCharset(QByteArrayView contentType)
{
    const qsizetype parameters = contentType.indexOf(';');
    return parameters < 0 ? QByteArray() : charsetIn(contentType.sliced(parameters));
}

QByteArray metaCharset(QByteArrayView page)
{
    qsizetype body = nextByte(page, '<', 0);
    while (body >= 0 && !opensTagBytes(page, body, "body"))
        body = nextByte(page, '<', body + 1);
    const QByteArrayView head = body < 0 ? page : page.first(body);
    for (qsizetype at = nextByte(head, '<', 0); at >= 0; at = nextByte(head, '<', at + 1)) {
        if (!opensTagBytes(head, at, "meta"))
            continue;
        const qsizetype end = nextByte(head, '>', at);
        if (end < 0)
            break;
        if (QByteArray name = charsetIn(head.sliced(at, end - at)); !name.isEmpty())
            return name;
        at = end;
    }
    return {};
}

// The charset to decode a page by, as a name the decoder knows. Only the name is
// passed on: a decoder that ICU backs (every charset Qt does not build in) stops
// counting invalid bytes once it is moved (Qt 6.4), so the one that decodes is
// made in place.
QByteArray decodingCharset(const QByteArray &charset, bool fromMeta)
{
    const QByteArray utf8("UTF-8");
    if (charset.isEmpty())
        return utf8;
    const QStringDecoder named(charset.constData());
    // Unknown names read as UTF-8, as undeclared pages do. A known charset may have
    // no standard name (windows-874 has none).
    if (!named.isValid())
        return utf8;
    const QByteArrayView name(named.name());
    // A <meta> that could be read byte by byte is not in UTF-16 or UTF-32, whatever
    // it says.
    if (fromMeta && (name.startsWith("UTF-16") || name.startsWith("UTF-32")))
        return utf8;
    // As browsers do, pages labelled Latin-1 or ASCII are read as windows-1252:
    // servers send its quotes and dashes under those labels.
    if (name == "ISO-8859-1" || name == "US-ASCII")
        return QStringDecoder("windows-1252").isValid() ? QByteArray("windows-1252") : QByteArray("ISO-8859-1");
    return charset;
}

} // namespace

namespace Sports {

qsizetype bodyStart(QStringView page)
{
    qsizetype headEnd = -1;
    for (qsizetype at = page.indexOf(u'<'); at >= 0; at = page.indexOf(u'<', at + 1)) {
        if (opensTag(page, at, u"body"))
            return at;
        if (headEnd < 0 && page.mid(at).startsWith(u"</head>", Qt::CaseInsensitive))
            headEnd = at + 7;
    }
    return qMax<qsizetype>(headEnd, 0);
}

std::vector<CardSpan> sectionCards(QStringView text, const NextCardOpening &nextOpening)
{
    // Every card cell opened so far, and where its cell ends (-1: not yet, or never).
    std::vector<CardOpening> openings;
    std::vector<qsizetype> ends;
    // Cards whose cell is open, the latest last, each with the number of tables open
    // where it starts: its cell ends at an end of cell with as many open.
    struct OpenCard
    {
        size_t index;
        size_t tables;
    };
    std::vector<OpenCard> openCards;
    // Tables opened behind the text's start, the innermost last, and whether each
    // was opened inside a card: only the others end the section.
    std::vector<bool> tables;
    size_t tablesOutsideCards = 0;

    std::optional<CardOpening> upcoming = nextOpening(0);
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        while (upcoming && upcoming->content <= at) {
            openCards.push_back({openings.size(), tables.size()});
            openings.push_back(*upcoming);
            ends.push_back(-1);
            upcoming = nextOpening(upcoming->content);
        }
        const QStringView rest = text.mid(at);
        if (rest.startsWith(u"</td>", Qt::CaseInsensitive)) {
            while (!openCards.empty() && openCards.back().tables == tables.size()) {
                ends[openCards.back().index] = at;
                openCards.pop_back();
            }
        } else if (rest.startsWith(u"</table>", Qt::CaseInsensitive)) {
            if (tables.empty() || (!tables.back() && tablesOutsideCards == 1))
                break;
            if (!tables.back())
                --tablesOutsideCards;
            tables.pop_back();
            // Cells of the table that just ended never get their own end.
            while (!openCards.empty() && openCards.back().tables > tables.size())
                openCards.pop_back();
        } else if (opensTag(text, at, u"table")) {
            const bool inCard = !openCards.empty();
            tables.push_back(inCard);
            if (!inCard)
                ++tablesOutsideCards;
        }
    }

    // As a pattern finds them: the first card with an end, then the first one with an
    // end that opens behind it.
    std::vector<CardSpan> cards;
    qsizetype from = 0;
    for (size_t i = 0; i < openings.size(); ++i) {
        if (ends[i] < 0 || openings[i].start < from)
            continue;
        cards.push_back({openings[i].content, ends[i]});
        from = ends[i] + 5;
    }
    return cards;
}

QString visibleText(QStringView markup)
{
    QString text;
    text.reserve(markup.size());
    qsizetype at = 0;
    while (at < markup.size()) {
        const qsizetype open = markup.indexOf(u'<', at);
        if (open < 0) {
            text.append(markup.mid(at));
            break;
        }
        text.append(markup.mid(at, open - at));
        const qsizetype end = markupEnd(markup, open);
        if (end == open) {
            text.append(u'<');
            at = open + 1;
            continue;
        }
        text.append(u' ');
        if (end < 0)
            break;
        if (isAsciiLetter(markup.at(open + 1)) || markup.at(open + 1) == u'/')
            appendTagWords(markup.mid(open, end - open), text);
        at = end;
    }
    return text;
}

std::optional<QString> decodedPage(const QByteArray &page, const QByteArray &contentType)
{
    QByteArray charset = headerCharset(contentType);
    const bool fromMeta = charset.isEmpty();
    if (fromMeta)
        charset = metaCharset(page);
    QStringDecoder decoder(decodingCharset(charset, fromMeta).constData(), QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(page);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> LinkTails::read(qsizetype from)
{
    if (++m_reads == 2)
        m_failed.assign(size_t(m_card.size()), 0);
    State state = AfterValue;
    qsizetype textStart = -1;
    for (qsizetype at = from; at < m_card.size(); ++at) {
        if (!m_failed.empty()) {
            quint16 &seen = m_failed[size_t(at)];
            if (seen & (1u << state))
                return std::nullopt;
            seen |= quint16(1u << state);
        }
        const QChar c = m_card.at(at);
        if (state == Text && c == u'<') {
            if (!m_card.mid(at).startsWith(u"</a>", Qt::CaseInsensitive))
                return std::nullopt;
            return m_card.mid(textStart, at - textStart).trimmed().toString();
        }
        const std::optional<State> after = next(state, c);
        if (!after)
            return std::nullopt;
        if (state == TextStart)
            textStart = at;
        state = *after;
    }
    return std::nullopt;
}

std::optional<LinkTails::State> LinkTails::next(State state, QChar c)
{
    const bool blank = isMarkupSpace(c);
    switch (state) {
    case AfterValue:
    case AfterValueBlank:
        if (blank)
            return AfterValueBlank;
        if (state == AfterValueBlank && isAttributeNameChar(c))
            return Name;
        break;
    case Name:
    case AfterNameBlank:
        if (blank)
            return AfterNameBlank;
        if (c == u'=')
            return Equals;
        if (isAttributeNameChar(c))
            return Name;
        break;
    case Equals:
        if (blank)
            return Equals;
        if (c == u'"')
            return DoubleQuoted;
        if (c == u'\'')
            return SingleQuoted;
        if (isBareValueChar(c))
            return Bare;
        return std::nullopt;
    case DoubleQuoted:
        return c == u'"' ? AfterValue : DoubleQuoted;
    case SingleQuoted:
        return c == u'\'' ? AfterValue : SingleQuoted;
    case Bare:
        if (isBareValueChar(c))
            return Bare;
        if (blank)
            return AfterValueBlank;
        if (c == u'>')
            return TextStart;
        return std::nullopt;
    case Slash:
        return c == u'>' ? std::optional(TextStart) : std::nullopt;
    case TextStart:
        return c == u'<' ? std::nullopt : std::optional(Text);
    case Text:
        return Text;
    }
    // Behind a value or a name, the tag may end.
    if (c == u'/')
        return Slash;
    if (c == u'>')
        return TextStart;
    return std::nullopt;
}

} // namespace Sports
