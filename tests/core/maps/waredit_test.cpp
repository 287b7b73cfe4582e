// The battle map editor's rules without a window: placing and picking,
// block copies and stamps, the field list's add and delete.
#include "core/maps/mapshapes.h"
#include "core/maps/wareditmodel.h"

#include <gtest/gtest.h>

using namespace mapshape;

namespace {

using Op = WarEditModel;

// A model with `count` empty fields, field i's ground cell (0, 0) holding i.
struct Editor {
    WarEditModel m;
    explicit Editor(int count = 2)
    {
        for (int i = 0; i < count; ++i) {
            m.fields().map.push_back(makeMap(WarLayers, WarSide, WarSide));
            m.fields().map.back().maplayer[0].pic[0][0] = int16_t(i);
        }
        m.selectField(0);
    }
    Tmap& field(int i) { return m.fields().map[size_t(i)]; }
    void set(int layer, QPoint c, int v) { field(m.field()).maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())] = int16_t(v); }
    int at(int layer, QPoint c) const { return m.cell(layer, c); }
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
};

} // namespace

TEST(WarEditing, PlacingAndPickingHalveTowardZero)
{
    Editor e;
    e.m.setOperatingLayer(Op::BuildingOp);
    e.m.setCurrentPicture(9);
    e.click(QPoint(3, 4), MapButton::Right);
    EXPECT_EQ(e.at(1, QPoint(3, 4)), 18);
    // Picture 0 on the building layer writes 0: the cell shows no building.
    e.m.setCurrentPicture(0);
    const WarEditModel::Effect fx = e.m.mouseDown(QPoint(3, 4), MapButton::Right);
    EXPECT_EQ(fx.changed, QRect(3, 4, 1, 1));
    EXPECT_TRUE(fx.panel);
    EXPECT_EQ(e.at(1, QPoint(3, 4)), 0);

    // Picking on the ground where the value is -1 makes the current picture 0.
    e.set(0, QPoint(5, 6), -1);
    e.m.setOperatingLayer(Op::GroundOp);
    e.m.setCurrentPicture(-1);
    e.click(QPoint(5, 6), MapButton::Left);
    EXPECT_EQ(e.m.currentPicture(), 0);
    // Outside the field nothing is written, picked or held.
    EXPECT_TRUE(e.m.mouseDown(QPoint(64, 0), MapButton::Right).changed.isEmpty());
    e.m.mouseDown(QPoint(-1, 3), MapButton::Left);
    EXPECT_FALSE(e.m.mouseHeld());
    // Without an operating layer a click picks nothing.
    e.m.setOperatingLayer(Op::NoLayer);
    e.m.setCurrentPicture(4);
    e.click(QPoint(5, 6), MapButton::Left);
    EXPECT_EQ(e.m.currentPicture(), 4);
    EXPECT_TRUE(e.m.mouseDown(QPoint(5, 6), MapButton::Right).changed.isEmpty());
}

TEST(WarBlocks, CopyStampAndTheOneCellBlockOfAll)
{
    Editor e;
    e.set(0, QPoint(10, 10), 4);
    e.set(1, QPoint(10, 10), 6);
    e.set(0, QPoint(11, 12), 8);
    // With "全部" a click without dragging copies the clicked cell, both layers.
    e.m.setOperatingLayer(Op::AllOp);
    e.click(QPoint(10, 10), MapButton::Left);
    ASSERT_TRUE(e.m.blockHeld());
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(1, 1));
    EXPECT_EQ(e.m.block().maplayer[0].pic[0][0], 4);
    EXPECT_EQ(e.m.block().maplayer[1].pic[0][0], 6);
    EXPECT_EQ(e.m.currentPicture(), -1);

    // A ground-layer drag copies both layers; its stamp writes the ground only.
    e.m.setOperatingLayer(Op::GroundOp);
    e.drag(QPoint(11, 12), QPoint(10, 10));
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(2, 3));
    e.m.mouseDown(QPoint(31, 32), MapButton::Right);
    EXPECT_EQ(e.at(0, QPoint(30, 30)), 4);
    EXPECT_EQ(e.at(0, QPoint(31, 32)), 8);
    EXPECT_EQ(e.at(1, QPoint(30, 30)), 0);
    // "全部" stamps both; at the edge only the cells inside are written.
    e.m.setOperatingLayer(Op::AllOp);
    const WarEditModel::Effect fx = e.m.mouseDown(QPoint(0, 1), MapButton::Right);
    EXPECT_EQ(fx.changed, QRect(0, 0, 1, 2));
    EXPECT_EQ(e.at(1, QPoint(0, 0)), 0);    // block cell (1, 1)
    EXPECT_EQ(e.at(0, QPoint(0, 1)), 8);    // block cell (1, 2)
    // Choosing "全部" while a block is held keeps it.
    e.m.setOperatingLayer(Op::AllOp);
    EXPECT_EQ(QSize(e.m.block().x, e.m.block().y), QSize(2, 3));
    // A release without a press on the field copies nothing.
    e.m.setCurrentPicture(2);
    e.m.mouseDown(QPoint(70, 70), MapButton::Left);
    e.m.mouseUp(QPoint(12, 12), MapButton::Left);
    EXPECT_FALSE(e.m.blockHeld());
}

TEST(WarFieldList, AddCopiesTheShownFieldDeleteFallsBack)
{
    Editor e(2);
    e.m.selectField(1);
    e.set(1, QPoint(4, 4), 22);
    ASSERT_TRUE(e.m.addField());
    EXPECT_EQ(e.m.fieldCount(), 3);
    EXPECT_EQ(e.m.fields().map.size(), 3u);
    EXPECT_EQ(e.field(2).maplayer[1].pic[4][4], 22);
    EXPECT_EQ(e.field(2).maplayer[0].pic[0][0], 1);
    EXPECT_EQ(e.m.field(), 1);  // adding does not change the shown field

    e.m.selectField(2);
    ASSERT_TRUE(e.m.deleteLastField());
    EXPECT_EQ(e.m.field(), 1);
    ASSERT_TRUE(e.m.deleteLastField());
    ASSERT_TRUE(e.m.deleteLastField());
    EXPECT_FALSE(e.m.hasField());
    EXPECT_FALSE(e.m.deleteLastField());
    EXPECT_EQ(e.m.fields().map.size(), 0u);
    // With no field left, edits change nothing and a new field is empty.
    e.m.setOperatingLayer(Op::GroundOp);
    e.m.setCurrentPicture(3);
    EXPECT_TRUE(e.m.mouseDown(QPoint(1, 1), MapButton::Right).changed.isEmpty());
    ASSERT_TRUE(e.m.addField());
    e.m.selectField(0);
    EXPECT_EQ(layerCount(e.m.map()), WarLayers);
    EXPECT_EQ(e.at(0, QPoint(0, 0)), 0);
}
