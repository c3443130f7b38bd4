// Geometry of the three home layouts for the sizes the home area can take.
#include "homelayout.h"

#include <QTest>

// Checks the arithmetic of HomeLayout as plain numbers, with no window or QML. Each data function
// fills a table of area sizes and expected results, and the test function of the same name runs
// once per row and calls HomeLayout with that area. Rows with ordinary sizes pin the proportions;
// the narrow, low and tiny rows pin the smallest sizes that tiles and rows keep.
class HomeLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void classicTileArea();
    void classicTiles_data();
    void classicTiles();
    void portal_data();
    void portal();
};

void HomeLayoutTest::classicTileArea()
{
    // A window of 1600 x 900 leaves 1600 x 868 under the top inset.
    QCOMPARE(HomeLayout::classicTileAreaWidth(1600), 1560.0);
    // The 112 taken off is 20 above the header, 56 of header, 16 of gap and 20 below the tiles.
    QCOMPARE(HomeLayout::classicTileAreaHeight(868), 756.0);
}

void HomeLayoutTest::classicTiles_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("liveWidth");
    QTest::addColumn<qreal>("sideWidth");
    QTest::addColumn<qreal>("sideHeight");

    // The live tile takes 1.35 / 2.35 of the width; the side tiles get 1000 - 574.47 - 16 =
    // 409.53, each (600 - 16) / 2 = 292 high.
    QTest::newRow("1000 x 600") << QSizeF(1000, 600) << 574.468085 << 409.531915 << 292.0;
    // 300 - 172.34 - 16 leaves 111.66, so the minimum of 120 wins and the tiles together are wider
    // than the area.
    QTest::newRow("narrow: side tiles keep 120") << QSizeF(300, 600) << 172.340426 << 120.0 << 292.0;
    QTest::newRow("low: side tiles keep 80") << QSizeF(1000, 150) << 574.468085 << 409.531915 << 80.0;
    QTest::newRow("1600 x 900 window") << QSizeF(1560, 756) << 896.170213 << 647.829787 << 370.0;
}

void HomeLayoutTest::classicTiles()
{
    QFETCH(QSizeF, area);
    QFETCH(qreal, liveWidth);
    QFETCH(qreal, sideWidth);
    QFETCH(qreal, sideHeight);

    const ClassicTiles t = HomeLayout::classicTiles(area.width(), area.height());
    // The table holds six decimals, too coarse for QCOMPARE's fuzzy match on doubles, hence the
    // explicit tolerance.
    QVERIFY2(qAbs(t.liveWidth - liveWidth) < 1e-5, qPrintable(QString::number(t.liveWidth, 'f', 6)));
    QCOMPARE(t.liveHeight, area.height());
    QVERIFY2(qAbs(t.sideWidth - sideWidth) < 1e-5, qPrintable(QString::number(t.sideWidth, 'f', 6)));
    QCOMPARE(t.sideHeight, sideHeight);
    QCOMPARE(t.spacing, 16.0);
}

void HomeLayoutTest::portal_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("sideWidth");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("rowHeight");
    QTest::addColumn<qreal>("rowWidth");
    QTest::addColumn<qreal>("posterHeight");

    // Side 1400 * 0.26 = 364, row width 1400 - 364 - 40 = 996, height 900 - 32 = 868, rows (868 -
    // 56) / 2 = 406, posters 406 - 22 = 384.
    QTest::newRow("1400 x 900") << QSizeF(1400, 900) << 364.0 << 868.0 << 406.0 << 996.0 << 384.0;
    QTest::newRow("low: rows keep 140") << QSizeF(1400, 300) << 364.0 << 268.0 << 140.0 << 996.0 << 118.0;
    QTest::newRow("narrow: rows keep 180") << QSizeF(200, 900) << 52.0 << 868.0 << 406.0 << 180.0 << 384.0;
    // Both minimums apply at once: two rows of 140 no longer fit into a height of 68.
    QTest::newRow("tiny: rows keep 140, posters follow") << QSizeF(200, 100) << 52.0 << 68.0 << 140.0 << 180.0 << 118.0;
    QTest::newRow("1920 x 1048") << QSizeF(1920, 1048) << 499.2 << 1016.0 << 480.0 << 1380.8 << 458.0;
}

void HomeLayoutTest::portal()
{
    QFETCH(QSizeF, area);
    QFETCH(qreal, sideWidth);
    QFETCH(qreal, height);
    QFETCH(qreal, rowHeight);
    QFETCH(qreal, rowWidth);
    QFETCH(qreal, posterHeight);

    const PortalGeometry g = HomeLayout::portal(area.width(), area.height());
    QCOMPARE(g.sideWidth, sideWidth);
    QCOMPARE(g.height, height);
    QCOMPARE(g.rowHeight, rowHeight);
    QCOMPARE(g.rowWidth, rowWidth);
    QCOMPARE(g.posterHeight, posterHeight);
}

QTEST_APPLESS_MAIN(HomeLayoutTest)
#include "tst_homelayout.moc"
