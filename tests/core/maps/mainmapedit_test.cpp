// The main map editor's rules without a window: placing with self
// references, the reference tool, block copies whose building references
// travel with them, pastes at the map edge, and picking cells in the window.
#include "core/maps/mainmapblocks.h"
#include "core/maps/mainmapeditmodel.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mapshapes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mapshape;

namespace {

using Op = MainMapEditModel;

// A model holding an empty 480 x 480 map.
struct Editor {
    MainMapEditModel m;
    Editor() { m.setMap(makeMap(MainLayers, MainSide, MainSide)); }
    Tmap& map() { return const_cast<Tmap&>(m.map()); }
    void set(int layer, QPoint c, int v) { map().maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())] = int16_t(v); }
    int at(int layer, QPoint c) const { return m.cell(layer, c); }
    QPoint ref(QPoint c) const { return m.referenceOf(c); }
    /// A building of picture 1 on `c` and cells referring to it.
    void building(QPoint c, std::initializer_list<QPoint> covered = {})
    {
        set(MainBuilding, c, 2);
        setRef(c, c);
        for (QPoint o : covered)
            setRef(o, c);
    }
    void setRef(QPoint c, QPoint r)
    {
        set(MainRefX, c, r.x());
        set(MainRefY, c, r.y());
    }
    void click(QPoint c, MapButton b)
    {
        m.mouseDown(c, b);
        m.mouseUp(c, b);
    }
    void drag(QPoint from, QPoint to)
    {
        m.mouseDown(from, MapButton::Left);
        m.mouseUp(to, MapButton::Left);
    }
    QPoint blockRef(int i, int j) const
    {
        return QPoint(m.block().maplayer[MainRefX].pic[size_t(j)][size_t(i)],
                      m.block().maplayer[MainRefY].pic[size_t(j)][size_t(i)]);
    }
};

} // namespace

TEST(MainMapPlacing, PicturesBuildingsAndTheirSelfReferences)
{
    Editor e;
    e.m.setOperatingLayer(Op::BuildingOp);
    e.m.setCurrentPicture(5);
    e.click(QPoint(100, 200), MapButton::Right);
    EXPECT_EQ(e.at(MainBuilding, QPoint(100, 200)), 10);
    EXPECT_EQ(e.ref(QPoint(100, 200)), QPoint(100, 200));
    e.m.setCurrentPicture(0);
    e.click(QPoint(100, 200), MapButton::Right);
    EXPECT_EQ(e.at(MainBuilding, QPoint(100, 200)), 0);
    EXPECT_EQ(e.ref(QPoint(100, 200)), QPoint(0, 0));

    e.m.setOperatingLayer(Op::SurfaceOp);
    e.m.setCurrentPicture(7);
    const MainMapEditModel::Effect fx = e.m.mouseDown(QPoint(3, 4), MapButton::Right);
    EXPECT_EQ(fx.changed, QRect(3, 4, 1, 1));
    EXPECT_TRUE(fx.panel);
    EXPECT_EQ(e.at(MainSurface, QPoint(3, 4)), 14);
    EXPECT_EQ(e.ref(QPoint(3, 4)), QPoint(0, 0));  // only buildings refer to themselves
    EXPECT_TRUE(e.m.mouseDown(QPoint(480, 4), MapButton::Right).changed.isEmpty());
    EXPECT_TRUE(e.m.mouseDown(QPoint(-1, 4), MapButton::Right).changed.isEmpty());
    e.m.setOperatingLayer(Op::NoLayer);
    EXPECT_TRUE(e.m.mouseDown(QPoint(5, 5), MapButton::Right).changed.isEmpty());
}

TEST(MainMapReferenceTool, RemembersABuildingCellAndWritesIt)
{
    Editor e;
    e.building(QPoint(20, 30));
    e.setRef(QPoint(9, 9), QPoint(20, 30));
    EXPECT_EQ(e.m.rememberedReference(), QPoint(-1, -1));
    e.m.setOperatingLayer(Op::ReferenceOp);
    EXPECT_EQ(e.m.rememberedReference(), QPoint(0, 0));

    // A left click on a cell without a building remembers (0, 0); right clicks then clear.
    e.click(QPoint(50, 50), MapButton::Left);
    EXPECT_EQ(e.m.rememberedReference(), QPoint(0, 0));
    e.click(QPoint(9, 9), MapButton::Right);
    EXPECT_EQ(e.ref(QPoint(9, 9)), QPoint(0, 0));

    e.m.mouseDown(QPoint(20, 30), MapButton::Left);
    EXPECT_TRUE(e.m.mouseUp(QPoint(20, 30), MapButton::Left).referenceShown);
    EXPECT_EQ(e.m.rememberedReference(), QPoint(20, 30));
    e.click(QPoint(21, 30), MapButton::Right);
    e.click(QPoint(20, 31), MapButton::Right);
    EXPECT_EQ(e.ref(QPoint(21, 30)), QPoint(20, 30));
    EXPECT_EQ(e.ref(QPoint(20, 31)), QPoint(20, 30));
}

// Copy 4 x 3 from (10, 10) to (13, 12); cell (11, 12) refers to the building
// at (12, 10). In the block that is (2, 0); a paste with the hovered cell
// (53, 42) covers (50, 40) .. (53, 42) and writes (52, 40) into (51, 42).
TEST(MainMapBlocks, ReferencesTravelWithTheBlock)
{
    Editor e;
    e.building(QPoint(12, 10), {QPoint(11, 12)});
    e.setRef(QPoint(10, 11), QPoint(200, 200));  // a building outside the rectangle
    e.set(MainBuilding, QPoint(200, 200), 2);
    e.setRef(QPoint(13, 11), QPoint(10, 10));   // inside, but no building there
    e.set(MainGround, QPoint(13, 12), 8);
    e.m.setOperatingLayer(Op::AllOp);
    e.drag(QPoint(13, 12), QPoint(10, 10));  // any corner order
    ASSERT_TRUE(e.m.blockHeld());
    EXPECT_EQ(e.m.currentPicture(), -1);
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(4, 3));
    EXPECT_EQ(e.blockRef(1, 2), QPoint(2, 0));
    EXPECT_EQ(e.blockRef(2, 0), QPoint(2, 0));   // the building's own cell
    EXPECT_EQ(e.blockRef(0, 1), QPoint(-1, -1)); // outside the rectangle
    EXPECT_EQ(e.blockRef(3, 1), QPoint(-1, -1)); // no building at the target
    EXPECT_EQ(e.blockRef(0, 0), QPoint(-1, -1)); // (0, 0): none

    e.set(MainRefX, QPoint(50, 41), 7);  // overwritten by the paste
    const MainMapEditModel::Effect fx = e.m.mouseDown(QPoint(53, 42), MapButton::Right);
    EXPECT_EQ(fx.changed, QRect(50, 40, 4, 3));
    EXPECT_EQ(e.ref(QPoint(51, 42)), QPoint(52, 40));
    EXPECT_EQ(e.ref(QPoint(52, 40)), QPoint(52, 40));
    EXPECT_EQ(e.at(MainBuilding, QPoint(52, 40)), 2);
    EXPECT_EQ(e.ref(QPoint(50, 41)), QPoint(0, 0));  // referred outside the rectangle
    EXPECT_EQ(e.ref(QPoint(53, 41)), QPoint(0, 0));
    EXPECT_EQ(e.at(MainGround, QPoint(53, 42)), 8);

    // On the building layer only layers 2..4 are pasted.
    e.m.setOperatingLayer(Op::BuildingOp);
    e.m.importBlock(copyMainBlock(e.m.map(), QPoint(10, 10), QPoint(13, 12)));
    e.m.setOperatingLayer(Op::BuildingOp);
    e.m.mouseDown(QPoint(103, 102), MapButton::Right);
    EXPECT_EQ(e.ref(QPoint(101, 102)), QPoint(102, 100));
    EXPECT_EQ(e.at(MainGround, QPoint(103, 102)), 0);
}

// Pasting so that the block's top-left falls off the map writes only the
// cells inside, and a reference that would land off the map becomes (0, 0).
TEST(MainMapBlocks, PastingAtTheMapEdgeWritesOnlyCellsInside)
{
    Editor e;
    e.building(QPoint(10, 10), {QPoint(11, 11), QPoint(12, 12)});
    e.m.setOperatingLayer(Op::AllOp);
    e.drag(QPoint(10, 10), QPoint(12, 12));
    for (auto& layer : e.map().maplayer)
        for (auto& row : layer.pic)
            std::fill(row.begin(), row.end(), int16_t(0));
    const MainMapEditModel::Effect fx = e.m.mouseDown(QPoint(1, 0), MapButton::Right);
    EXPECT_EQ(fx.changed, QRect(0, 0, 2, 1));
    // Block cell (2, 2) (refers to (0, 0) of the block, now at (-1, -2)) lands on (1, 0).
    EXPECT_EQ(e.ref(QPoint(1, 0)), QPoint(0, 0));
    EXPECT_EQ(e.at(MainBuilding, QPoint(1, 0)), 0);
    int written = 0;
    for (int l = 0; l < MainLayers; ++l)
        for (const auto& row : e.m.map().maplayer[size_t(l)].pic)
            written += int(std::count_if(row.begin(), row.end(), [](int16_t v) { return v != 0; }));
    EXPECT_EQ(written, 0);
    // The hovered cell itself must be on the map.
    e.building(QPoint(5, 5));
    EXPECT_TRUE(e.m.mouseDown(QPoint(-1, 0), MapButton::Right).changed.isEmpty());
}

// Property: for random buildings with footprints, copying a rectangle and
// pasting it anywhere gives every pasted cell the reference an oracle expects.
TEST(MainMapBlocks, CopyThenPasteMatchesTheOracle)
{
    QRandomGenerator rng(1408);
    for (int round = 0; round < 40; ++round) {
        Editor e;
        for (int b = 0; b < 30; ++b) {
            const QPoint c(rng.bounded(20, 60), rng.bounded(20, 60));
            // Mostly up and left of the building, as the game lays them; one below it.
            e.building(c, {c - QPoint(1, 0), c - QPoint(0, 1), c - QPoint(1, 1), c + QPoint(0, 1)});
        }
        for (int s = 0; s < 20; ++s)  // stray references anywhere, even off the map
            e.setRef(QPoint(rng.bounded(20, 60), rng.bounded(20, 60)), QPoint(rng.bounded(-5, 500), rng.bounded(-5, 500)));
        const Tmap before = e.m.map();
        const QRect copied(QPoint(rng.bounded(15, 45), rng.bounded(15, 45)), QSize(rng.bounded(1, 20), rng.bounded(1, 20)));
        e.m.setOperatingLayer(Op::AllOp);
        e.drag(copied.topLeft(), copied.bottomRight());
        // Every other paste hangs off the top-left corner.
        const int reach = round % 2 ? 20 : 480;
        const QPoint at(rng.bounded(0, reach), rng.bounded(0, reach));
        e.m.mouseDown(at, MapButton::Right);
        const QPoint shift = QPoint(at.x() - copied.width() + 1, at.y() - copied.height() + 1) - copied.topLeft();
        for (int j = copied.top(); j <= copied.bottom(); ++j) {
            for (int i = copied.left(); i <= copied.right(); ++i) {
                const QPoint to = QPoint(i, j) + shift;
                if (!insideMap(before, to.x(), to.y()))
                    continue;
                const QPoint r(before.maplayer[MainRefX].pic[size_t(j)][size_t(i)],
                               before.maplayer[MainRefY].pic[size_t(j)][size_t(i)]);
                const bool kept = r != QPoint(0, 0) && copied.contains(r) &&
                                  before.maplayer[MainBuilding].pic[size_t(r.y())][size_t(r.x())] >= 1 &&
                                  insideMap(before, r.x() + shift.x(), r.y() + shift.y());
                ASSERT_EQ(e.ref(to), kept ? r + shift : QPoint(0, 0)) << round << " cell " << i << "," << j;
            }
        }
    }
}

TEST(MainMapBlocks, BlockRoutinesOnOddReferences)
{
    // calBackCopyMap alone: a 2 x 1 block, building at block cell (1, 0).
    Tmap block = makeMap(MainLayers, 2, 1);
    block.maplayer[MainBuilding].pic[0][1] = 1;  // value 1 counts as a building here
    const struct {
        QPoint stored;
        QPoint target;
        QPoint expected;
    } cases[] = {
        {{1, 0}, {100, 100}, {101, 100}},
        {{-1, -1}, {100, 100}, {0, 0}},
        {{0, 0}, {100, 100}, {0, 0}},   // block cell (0, 0) has no building
        {{2, 0}, {100, 100}, {0, 0}},   // past the block's width
        {{1, 1}, {100, 100}, {0, 0}},   // past its height
        {{1, -3}, {100, 100}, {0, 0}},
        {{1, 0}, {479, 5}, {0, 0}},     // lands at column 480, off the map
        {{1, 0}, {-1, 5}, {0, 5}},
    };
    for (const auto& c : cases) {
        Tmap b = block;
        b.maplayer[MainRefX].pic[0][0] = int16_t(c.stored.x());
        b.maplayer[MainRefY].pic[0][0] = int16_t(c.stored.y());
        calBackCopyMap(b, QRect(c.target, QSize(2, 1)), QSize(480, 480));
        EXPECT_EQ(QPoint(b.maplayer[MainRefX].pic[0][0], b.maplayer[MainRefY].pic[0][0]), c.expected)
            << c.stored.x() << "," << c.stored.y();
    }
    const Tmap empty = emptyMainBlock();
    EXPECT_EQ(QSize(empty.x, empty.y), QSize(1, 1));
    EXPECT_EQ(empty.maplayer[MainRefX].pic[0][0], -1);
    EXPECT_EQ(empty.maplayer[MainRefY].pic[0][0], -1);
}

TEST(MainMapEditing, PickingDraggingAndTheAllLayer)
{
    Editor e;
    e.set(MainSurface, QPoint(7, 8), 13);
    e.m.setOperatingLayer(Op::AllOp);
    e.drag(QPoint(5, 5), QPoint(6, 6));
    // Choosing "全部" always starts from an empty 1 x 1 block.
    e.m.setOperatingLayer(Op::AllOp);
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(1, 1));
    EXPECT_EQ(e.blockRef(0, 0), QPoint(-1, -1));
    // A click on "全部" copies the one cell.
    e.click(QPoint(7, 8), MapButton::Left);
    EXPECT_EQ(e.m.block().maplayer[MainSurface].pic[0][0], 13);

    // After picking with a left click while a block is held, a right click places the picked picture.
    e.m.setOperatingLayer(Op::SurfaceOp);
    EXPECT_TRUE(e.m.blockHeld());
    e.click(QPoint(7, 8), MapButton::Left);
    EXPECT_EQ(e.m.currentPicture(), 6);
    EXPECT_FALSE(e.m.blockHeld());
    e.click(QPoint(30, 31), MapButton::Right);
    EXPECT_EQ(e.at(MainSurface, QPoint(30, 31)), 12);

    // A drag that starts off the map copies nothing; one that ends off it is clamped.
    e.drag(QPoint(-3, 5), QPoint(2, 2));
    EXPECT_FALSE(e.m.blockHeld());
    e.drag(QPoint(478, 1), QPoint(600, -9));
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(2, 2));
    EXPECT_FALSE(e.m.mouseHeld());

    // No operating layer: the mouse is not held.
    e.m.setOperatingLayer(Op::NoLayer);
    e.m.mouseDown(QPoint(3, 3), MapButton::Left);
    EXPECT_FALSE(e.m.mouseHeld());
}

// The window's cell under a point of the image: the image centre is the
// cell the scroll bars choose, and every cell's anchor picks it back.
TEST(MainMapWindowPicking, ImagePointsAndAnchorsAgree)
{
    MainMapWindow w;
    w.bitmap = MainMapWindow::bitmapFor(QSize(1021, 767));
    w.hs = 10;
    w.vs = 300;
    const QPoint centre = w.centreCell();
    EXPECT_EQ(centre, QPoint(70, 530));
    EXPECT_EQ(w.cellAtImagePoint(QPoint(1021 / 2, 767 / 2 - 9)), centre);
    EXPECT_EQ(w.cellAtImagePoint(QPoint(1021 / 2 + 18, 767 / 2)), centre + QPoint(1, 0));
    EXPECT_EQ(w.cellAtImagePoint(QPoint(1021 / 2 - 18, 767 / 2)), centre + QPoint(0, 1));
    for (int c = -30; c <= 30; c += 7)
        for (int r = -30; r <= 30; r += 5) {
            const QPoint cell = centre + QPoint(c, r);
            const QPoint onImage = w.cellAnchor(cell) - QPoint(200, 9);  // the diamond's middle
            EXPECT_EQ(w.cellAtImagePoint(onImage), cell);
        }
}
