#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Plain scans over the listings page's markup that the reader needs besides its
// patterns. Each runs once over its text, whatever the text holds.
namespace Sports {

// Where the page's body begins: at its <body> tag, else behind </head>, else at 0.
// A heading in the page's <title> must not count as the listings' heading.
[[nodiscard]] qsizetype bodyStart(QStringView page);
// One past the "</table>" that closes the table the text lies in or opens first;
// a table nested in it, such as one inside a card, does not end it. -1 without one.
[[nodiscard]] qsizetype ownTableEnd(QStringView text);

// The text a reader sees in markup: each tag (attribute values included) and each
// comment replaced by a space. A tag or comment that is never closed hides the rest.
[[nodiscard]] QString visibleText(QStringView markup);

// Reads what follows a channel link's address behind its closing quote: the rest of
// the tag (attributes, each after a blank: a name, then optionally "=" and a value,
// quoted or bare), an optional "/", the tag's ">", and the channel's name up to
// "</a>". As one pattern:
//   (?:\s+NAME(?:\s*=\s*(?:"[^"]*"|'[^']*'|BARE))?)*+\s*/?>([^<]+)</a>
class LinkTails
{
public:
    explicit LinkTails(QStringView card) : m_card(card) { }

    // The name, trimmed, when the tail from `from` (just behind the address's
    // quote) reads; none otherwise. Tails are read in page order.
    std::optional<QString> read(qsizetype from);

private:
    enum State : quint8 {
        AfterValue, AfterValueBlank, Name, AfterNameBlank, Equals, DoubleQuoted, SingleQuoted, Bare, Slash,
        TextStart, Text
    };
    static std::optional<State> next(State state, QChar c);

    QStringView m_card;
    // Per position, the states in which an earlier tail passed it. Tails are read in
    // page order until one reads, so each of those led to failure, and meeting one
    // again fails at once: every (position, state) is walked at most twice over
    // all the tails of a card, which keeps them linear together, whatever quotes
    // and tags the card strings along. Made when a second tail is read.
    std::vector<quint16> m_failed;
    int m_reads = 0;
};

// The page as text in the charset it declares: the charset parameter of its
// Content-Type header, else that of the first <meta> before its body that names
// one; UTF-8 when neither does or the name is unknown. None when the bytes are not
// valid in that charset.
[[nodiscard]] std::optional<QString> decodedPage(const QByteArray &page, const QByteArray &contentType);

} // namespace Sports
