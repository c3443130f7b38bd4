#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Size rules of the picture blocks and navigation items. Lengths are in pixels;
// an optional width is passed as a negative number when absent.
class BlockMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // HomeTile: compact below 220 wide or 140 high.
    Q_INVOKABLE [[nodiscard]] static bool tileCompact(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal tileTitleSize(qreal width, qreal height);

    // PortalPoster: the poster box (its picture frame is 8 smaller each way).
    Q_INVOKABLE [[nodiscard]] static qreal portalPosterHeight(qreal rowHeight, qreal itemWidth = -1);
    Q_INVOKABLE [[nodiscard]] static qreal portalPosterWidth(qreal rowHeight, qreal itemWidth = -1);
    // The picture frame edge, never negative (a box under 8 wide has no picture).
    Q_INVOKABLE [[nodiscard]] static qreal portalPictureSide(qreal boxSide);

    // PortalNav: symbol and title sizes from the symbol box.
    Q_INVOKABLE [[nodiscard]] static qreal portalNavSymbolSize(qreal icon);
    Q_INVOKABLE [[nodiscard]] static qreal portalNavTitleSize(qreal icon);

    // GlassIcon: the body style from 40 up, else the footnote style.
    Q_INVOKABLE [[nodiscard]] static QString glassIconStyle(qreal size);

    // PosterCard: the height of the 2:3 poster box (padding included) for a card width.
    Q_INVOKABLE [[nodiscard]] static qreal posterBoxHeight(qreal cardWidth);
};
