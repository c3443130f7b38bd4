#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tile sizes of the classic home layout for a tile area of Wt by Ht.
struct ClassicTiles
{
    Q_GADGET
    QML_VALUE_TYPE(classicTiles)
    Q_PROPERTY(qreal spacing MEMBER spacing)
    Q_PROPERTY(qreal liveWidth MEMBER liveWidth)
    Q_PROPERTY(qreal liveHeight MEMBER liveHeight)
    Q_PROPERTY(qreal sideWidth MEMBER sideWidth)
    Q_PROPERTY(qreal sideHeight MEMBER sideHeight)

public:
    qreal spacing = 16;
    qreal liveWidth = 0;
    qreal liveHeight = 0;
    qreal sideWidth = 0;  // movies and series tiles
    qreal sideHeight = 0; // each of the two

    bool operator==(const ClassicTiles &) const = default;
};

// Frames of the portal home layout for a home area of W by H.
struct PortalGeometry
{
    Q_GADGET
    QML_VALUE_TYPE(portalGeometry)
    Q_PROPERTY(qreal sideWidth MEMBER sideWidth)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight)
    Q_PROPERTY(qreal rowWidth MEMBER rowWidth)
    Q_PROPERTY(qreal posterHeight MEMBER posterHeight)

public:
    qreal sideWidth = 0;    // the sidebar, its 12 of trailing padding included
    qreal height = 0;       // sidebar and rows column
    qreal rowHeight = 0;    // each recent row, title included
    qreal rowWidth = 0;     // the rows column, its 8 of leading padding included
    qreal posterHeight = 0; // the scrolling strip of a row

    bool operator==(const PortalGeometry &) const = default;
};

// The geometry of the home layouts. The rows and tiles keep a minimum size even
// when that overflows a tiny window: a tile below it is not usable.
class HomeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Outer padding and header of the classic layout: the tile area is W - 40 by H - 112.
    static constexpr qreal classicPadding = 20;
    static constexpr qreal classicHeaderHeight = 56;
    static constexpr qreal classicSpacing = 16;
    // The home area starts this far below the window's top.
    Q_INVOKABLE [[nodiscard]] static qreal topInset() { return 32; }

    Q_INVOKABLE [[nodiscard]] static qreal classicTileAreaWidth(qreal width);
    Q_INVOKABLE [[nodiscard]] static qreal classicTileAreaHeight(qreal height);
    Q_INVOKABLE [[nodiscard]] static ClassicTiles classicTiles(qreal areaWidth, qreal areaHeight);
    Q_INVOKABLE [[nodiscard]] static PortalGeometry portal(qreal width, qreal height);
};
