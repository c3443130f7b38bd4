#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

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

// The page as text in the charset it declares: the charset parameter of its
// Content-Type header, else that of the first <meta> before its body that names
// one; UTF-8 when neither does or the name is unknown. None when the bytes are not
// valid in that charset.
[[nodiscard]] std::optional<QString> decodedPage(const QByteArray &page, const QByteArray &contentType);

} // namespace Sports
