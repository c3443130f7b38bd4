#include "listingsmarkup.h"

namespace {

bool isMarkupSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 9 && u <= 13);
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

qsizetype ownTableEnd(QStringView text)
{
    // Tables opened behind the start; the first end of table that leaves none open
    // (or closes the one the start lies in) is the end.
    qsizetype open = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (text.mid(at).startsWith(u"</table>", Qt::CaseInsensitive)) {
            if (open <= 1)
                return at + 8;
            --open;
        } else if (opensTag(text, at, u"table")) {
            ++open;
        }
    }
    return -1;
}

} // namespace Sports
