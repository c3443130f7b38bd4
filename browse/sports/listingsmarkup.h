#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// Plain scans over the listings page's markup that the reader needs besides its
// patterns. Each runs once over its text, whatever the text holds.
namespace Sports {

// Where the page's body begins: at its <body> tag, else behind </head>, else at 0.
// A heading in the page's <title> must not count as the listings' heading.
[[nodiscard]] qsizetype bodyStart(QStringView page);
// A card cell's opening tag: where it starts and where the card's markup begins.
struct CardOpening
{
    qsizetype start = 0;
    qsizetype content = 0;
};
// A card's markup, up to the "</td>" that closes its cell.
struct CardSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};
// The opening of a card cell that starts at or behind `from`, found one after the
// other as a pattern search does; none when no other follows.
using NextCardOpening = std::function<std::optional<CardOpening>(qsizetype from)>;

// The cards of the section the text starts with, in page order. The section ends
// at the "</table>" of the table the text lies in or opens first; a card at the
// "</td>" that closes its own cell. Tables nested in a card count for both: their
// ends of cell and of table end neither. A card without an end (a table of its own
// left open, or its table ending first) is left out; cards opened inside one that
// ends are part of it. One pass over the text, whatever it holds.
[[nodiscard]] std::vector<CardSpan> sectionCards(QStringView text, const NextCardOpening &nextOpening);

// The text a reader sees in markup: each comment replaced by a space, each tag by a
// space and the values of its alt and title attributes (each followed by a space);
// no other attribute counts. A tag or comment that is never closed hides the rest.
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
