/*
 * Stateless size formulas, several of them a proportion of the box held within fixed limits.
 */
#include "blockmetrics.h"

#include <algorithm>

bool BlockMetrics::tileCompact(qreal width, qreal height)
{
    return width < 220 || height < 140;
}

qreal BlockMetrics::tileTitleSize(qreal width, qreal height)
{
    const bool compact = tileCompact(width, height);
    const qreal ceiling = compact ? 20 : 36;
    const qreal floor = compact ? 15 : 18;
    // 13% of the shorter side, clamped: 300 by 200 gives 26, while 200 by 100 is compact and its
    // 13 is raised to 15.
    return std::min(ceiling, std::max(floor, 0.13 * std::min(width, height)));
}

qreal BlockMetrics::portalPosterHeight(qreal rowHeight, qreal itemWidth)
{
    const qreal h0 = std::max(rowHeight - 36, qreal(90));
    if (itemWidth < 0)
        return h0;
    // Capped at the 2:3 shape: a row of 236 allows 200, but an item 100 wide gets 150.
    return std::min(h0, 1.5 * itemWidth);
}

qreal BlockMetrics::portalPosterWidth(qreal rowHeight, qreal itemWidth)
{
    if (itemWidth < 0)
        return portalPosterHeight(rowHeight) * 2 / 3;
    return itemWidth;
}

qreal BlockMetrics::portalPictureSide(qreal boxSide)
{
    return std::max(boxSide - 8, qreal(0));
}

qreal BlockMetrics::portalNavSymbolSize(qreal icon)
{
    return icon * 0.78;
}

qreal BlockMetrics::portalNavTitleSize(qreal icon)
{
    return std::max(qreal(12), icon * 0.22);
}

QString BlockMetrics::glassIconStyle(qreal size)
{
    return size < 40 ? QStringLiteral("footnote") : QStringLiteral("body");
}

qreal BlockMetrics::posterBoxHeight(qreal cardWidth)
{
    const qreal inner = std::max(cardWidth - 20, qreal(0));
    // A card 120 wide leaves 100 inside, so 150 of poster plus 24 makes 174.
    return inner * 1.5 + 24;
}
