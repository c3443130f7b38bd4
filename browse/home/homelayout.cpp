/*
 * Computes the sizes of the classic and portal home layouts from the space given, in plain
 * arithmetic without any stored state. For the classic layout the two tile area functions take
 * padding and header off the home area, and their results are meant as input of classicTiles.
 */
#include "homelayout.h"

#include <QtGlobal>

namespace {
// The live tile takes 27 of 47 parts of the row.
constexpr qreal liveShare = 27.0 / 47.0;
constexpr qreal minSideWidth = 120;
constexpr qreal minSideHeight = 80;

constexpr qreal portalSideShare = 0.26;
constexpr qreal portalPadding = 16;
constexpr qreal portalRowsGap = 8;
// Two row titles of 22 and the gaps around them.
constexpr qreal portalRowChrome = 44 + 12;
constexpr qreal minRowHeight = 140;
constexpr qreal minRowWidth = 180;
constexpr qreal rowTitleHeight = 22;
constexpr qreal minPosterHeight = 110;
} // namespace

qreal HomeLayout::classicTileAreaWidth(qreal width)
{
    return width - 2 * classicPadding;
}

qreal HomeLayout::classicTileAreaHeight(qreal height)
{
    return height - 2 * classicPadding - classicHeaderHeight - classicSpacing;
}

ClassicTiles HomeLayout::classicTiles(qreal areaWidth, qreal areaHeight)
{
    ClassicTiles t;
    t.spacing = classicSpacing;
    t.liveWidth = areaWidth * liveShare;
    t.liveHeight = areaHeight;
    // An area of 940 by 516 gives a live tile of 540, sides of 940 - 540 - 16 = 384 wide and (516
    // - 16) / 2 = 250 high.
    t.sideWidth = qMax(minSideWidth, areaWidth - t.liveWidth - t.spacing);
    t.sideHeight = qMax(minSideHeight, (areaHeight - t.spacing) * 0.5);
    return t;
}

PortalGeometry HomeLayout::portal(qreal width, qreal height)
{
    PortalGeometry g;
    g.sideWidth = portalSideShare * width;
    g.height = height - 2 * portalPadding;
    // A height of 600 leaves 568, so each row gets (568 - 56) / 2 = 256 and its posters 234.
    g.rowHeight = qMax(minRowHeight, (g.height - portalRowChrome) * 0.5);
    g.rowWidth = qMax(minRowWidth, width - 2 * portalPadding - g.sideWidth - portalRowsGap);
    g.posterHeight = qMax(minPosterHeight, g.rowHeight - rowTitleHeight);
    return g;
}
