/*
 * Pins down the isometric arithmetic that drawing and picking depend on. It covers cell anchors
 * and their inverse pickCell, the outline offsets of one diamond, the shell order in which scene
 * cells are visited, the main map's sweep and centre cell, and the keys and stable sort that order
 * buildings.
 */
#include "core/maps/isogeometry.h"
#include "core/maps/mainmapview.h"

#include <gtest/gtest.h>
#include <set>

TEST(CellGeometry, AnchorsAndPickingFollowTheDiamondGrid)
{
    // Anchors move 18 pixels right per unit of column minus row and 9 down per unit of column plus
    // row. For cell (3, 1) that gives 18 x 2 = 36 and 9 x 4 = 36.
    const int cx = 1250, cy = 142;
    EXPECT_EQ(iso::cellAnchor(cx, cy, 0, 0), QPoint(1250, 142));
    EXPECT_EQ(iso::cellAnchor(cx, cy, 3, 1), QPoint(1250 + 36, 142 + 36));
    struct Case { int mx, my; QPoint cell; };
    const Case cases[] = {
        {cx, cy - 9, {0, 0}},
        {cx + 18, cy, {1, 0}},
        {cx - 18, cy, {0, 1}},
        // Exactly between two cells: halves go to the even coordinate.
        {cx + 18, cy - 9, {0, 0}},      // 0.5, -0.5
        {cx + 54, cy - 9, {2, -2}},     // 1.5, -1.5
        {cx, cy - 9 + 27, {2, 2}},      // 1.5, 1.5
        {cx, cy, {0, 0}},               // 0.5, 0.5
        {cx + 90, cy - 9, {2, -2}},     // 2.5, -2.5
    };
    for (const Case& c : cases)
        EXPECT_EQ(iso::pickCell(cx, cy, c.mx, c.my), c.cell) << c.mx << "," << c.my;
    // Every point inside a diamond picks its own cell.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            const QPoint a = iso::cellAnchor(cx, cy, c, r);
            // The anchor is the diamond's lowest point, as the outline offsets show, so 9 pixels
            // up is its middle. Ten pixels left of the middle is still inside, since the diamond
            // reaches 18 pixels to each side.
            EXPECT_EQ(iso::pickCell(cx, cy, a.x(), a.y() - 9), QPoint(c, r));
            EXPECT_EQ(iso::pickCell(cx, cy, a.x() - 10, a.y() - 9), QPoint(c, r));
        }
}

TEST(CellGeometry, OutlineIsTheTwoPixelDiamond)
{
    const auto& o = iso::outlineOffsets();
    std::set<std::pair<int, int>> pts;
    for (const QPoint& p : o)
        pts.insert({p.x(), p.y()});
    // Each row of the outline is two pixels wide, for example (-3, -1) and (-2, -1). The outline
    // spans from the anchor at (0, 0) up to row -17.
    for (auto p : {std::pair{-1, 0}, {0, 0}, {-3, -1}, {-2, -1}, {2, -1}, {3, -1}, {-18, -9}, {17, -9},
                   {-17, -10}, {-16, -10}, {15, -10}, {16, -10}, {-1, -17}, {0, -17}})
        EXPECT_TRUE(pts.count(p)) << p.first << "," << p.second;
    for (const QPoint& p : o) {
        EXPECT_GE(p.x(), -18);
        EXPECT_LE(p.x(), 17);
        EXPECT_GE(p.y(), -17);
        EXPECT_LE(p.y(), 0);
    }
}

TEST(VisitingOrder, ShellsCoverEachCellOnceRowThenColumn)
{
    const auto order = iso::shellOrder(3, 4);
    // Shell k first runs along row k from column k, then down column k from row k + 1. In a 3 x 4
    // grid that gives 3 + 3, then 2 + 2, then 0 + 2 cells.
    const std::vector<QPoint> expected = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {0, 3},
                                          {1, 1}, {2, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}};
    EXPECT_EQ(order, expected);
    const auto big = iso::shellOrder(64, 64);
    EXPECT_EQ(big.size(), 4096u);
    std::set<std::pair<int, int>> distinct;
    for (const QPoint& p : big)
        distinct.insert({p.x(), p.y()});
    EXPECT_EQ(distinct.size(), 4096u);
    // Every cell is painted after the cells above it on screen (left and up neighbours).
    std::vector<int> rank(64 * 64);
    for (size_t i = 0; i < big.size(); ++i)
        rank[size_t(big[i].y() * 64 + big[i].x())] = int(i);
    // The rank checks compare each cell with the cell one row up and the cell one column left.
    // Both must come earlier, so a later cell never gets painted over by one that should sit
    // behind it.
    for (int r = 1; r < 64; ++r)
        for (int c = 1; c < 64; ++c) {
            EXPECT_LT(rank[size_t((r - 1) * 64 + c)], rank[size_t(r * 64 + c)]);
            EXPECT_LT(rank[size_t(r * 64 + c - 1)], rank[size_t(r * 64 + c)]);
        }
}

TEST(MainMapSweep, RowsOfAnchorsTopToBottomAndCentreCell)
{
    MainMapWindow w;
    w.bitmap = QSize(2320, 1280);
    EXPECT_EQ(w.centreCell(), QPoint(238, 240));  // 239 + 239 - 240, 239 + 240 - 239
    const auto sweep = mainMapSweep(w.bitmap);
    // 4 sweeps per i: n - 1, n + 2, n - 1, n + 2 cells.
    const int n = 2320 / 72, rows = 1280 / 36;
    // Here n = 32 and rows = 35, so 71 values of i times 2 x (31 + 34) cells give 9230 offsets.
    EXPECT_EQ(sweep.size(), size_t((2 * rows + 1) * 2 * ((n - 1) + (n + 2))));
    int lastY = -1000000;
    for (const QPoint& o : sweep) {
        const int y = w.anchor(o.x(), o.y()).y();
        EXPECT_GE(y, lastY);  // screen rows never go back up
        lastY = std::max(lastY, y);
    }
    // centredOn must give back the cell it was given, so it inverts centreCell.
    const MainMapWindow c = MainMapWindow::centredOn(QPoint(100, 300), w.bitmap);
    EXPECT_EQ(c.centreCell(), QPoint(100, 300));
}

TEST(BuildingSort, KeysAndStableOrder)
{
    // Both keys here are twice the coordinate minus 2: 6 - 2 = 4 and 8 - 2 = 6.
    const SortedBuilding b = makeSortedBuilding(3, 4, 9, QSize(100, 80));
    EXPECT_EQ(b.ka, 4);
    EXPECT_EQ(b.kb, 6);
    const SortedBuilding missing = makeSortedBuilding(3, 4, 9, QSize());
    // With an empty size nothing is subtracted: 2 x 3 + 1 = 7 and 2 x 4 + 1 = 9.
    EXPECT_EQ(missing.ka, 7);
    EXPECT_EQ(missing.kb, 9);

    std::vector<SortedBuilding> list;
    const int sums[] = {5, 3, 5, 1, 3, 5};
    for (int i = 0; i < 6; ++i) {
        SortedBuilding s;
        s.picture = i;
        s.ka = sums[i];
        list.push_back(s);
    }
    sortBuildings(list);
    std::vector<int> order;
    for (const auto& s : list)
        order.push_back(s.picture);
    // Sorting is by ka ascending, and ties keep their insertion order. Sum 1 gives picture 3, sum
    // 3 gives pictures 1 and 4, and sum 5 gives pictures 0, 2 and 5.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2, 5}));
}
