/*
 * Computes the sign-in sizes in one pass; the order matters, as later values build on the flags,
 * padding, left width and logo height set before them.
 */
#include "loginlayout.h"

#include <algorithm>

LoginLayout LoginLayout::forArea(qreal width, qreal height)
{
    LoginLayout l;
    l.compact = height < 520;
    l.narrow = width < 760;
    l.spacing = (l.compact || l.narrow) ? 16 : 36;
    l.padding = l.compact ? 20 : 32;
    l.leftWidth = width * (l.narrow ? 0.36 : 0.40);
    l.columnHeight = height - 2 * l.padding;
    // The smallest of three limits wins: at 1000 by 600, leftWidth is 400 and columnHeight 536, so
    // 150.08 beats 160 and 168.
    l.logoHeight = std::min({qreal(160), l.columnHeight * (l.compact ? 0.34 : 0.28), 0.42 * l.leftWidth});
    l.logoWidth = std::min(2.1 * l.logoHeight, 0.86 * l.leftWidth);
    l.titleSize = std::min(qreal(l.compact ? 22 : 32), std::max(qreal(18), 0.085 * l.leftWidth));
    l.titleMaxWidth = l.leftWidth - 8;
    // The card takes what the row has left: at 1000 by 600, 1000 - 400 - 36 - 64 gives 500, within
    // 260 to 560.
    l.formWidth = std::min(qreal(560), std::max(qreal(260), width - l.leftWidth - l.spacing - 2 * l.padding));
    l.leftSpacing = l.compact ? 8 : 16;
    l.headingStyle = l.compact ? QStringLiteral("title3") : QStringLiteral("title2");
    l.headingBottom = l.compact ? 10 : 16;
    l.formSpacing = l.compact ? 10 : 14;
    l.cardPadding = l.compact ? 16 : 28;
    return l;
}
