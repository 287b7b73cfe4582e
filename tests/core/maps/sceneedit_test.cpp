#include "core/maps/mapshapes.h"
#include "core/maps/sceneeditmodel.h"
#include "core/maps/sceneevents.h"
#include "core/maps/scenepiece.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// A model showing one empty scene with no events, undo depth `amount`.
struct Editor {
    SceneEditModel m;
    explicit Editor(int amount = 10)
    {
        Tmap scene = makeSceneMap();
        for (auto& row : scene.maplayer[3].pic)
            std::fill(row.begin(), row.end(), int16_t(-1));
        m.scenes().map = {scene};
        m.eventFile().mapevent.resize(1);
        resetEventTable(m.eventFile().mapevent[0]);
        m.setUndoAmount(amount);
        m.selectScene(0);
    }
    int at(int layer, int c, int r) { return m.cell(layer, QPoint(c, r)); }
    void place(int layer, int picture, QPoint c)
    {
        m.setOperatingLayer(layer);
        m.setCurrentPicture(picture);
        m.mouseDown(c, MapButton::Right);
    }
    void drag(QPoint from, QPoint to, MapButton b = MapButton::Left)
    {
        m.mouseDown(from, b);
        m.mouseUp(to, b);
    }
};

MapPatch wholeScene(const Tmap& scene)
{
    return takePatch(scene, QRect(0, 0, scene.x, scene.y));
}

} // namespace

// Each kind of edit hands out one edit that keeps only what it changed, and
// whose two pieces put the whole scene and event table back to either state.
TEST(SceneUndo, EditsKeepOnlyWhatChangedAndRestoreBothStates)
{
    struct Case {
        const char* name;
        std::function<void(Editor&)> prepare;
        std::function<void(Editor&)> edit;
        size_t rectangles;  // in the kept cells
        size_t layers;      // in each of them
        qsizetype eventBytes;
    };
    const auto nothing = [](Editor&) {};
    const Case cases[] = {
        {"picture", nothing, [](Editor& e) { e.place(1, 9, QPoint(7, 7)); }, 1, 1, 0},
        {"block on all layers",
         [](Editor& e) {
             e.m.scenes().map[0].maplayer[0].pic[20][30] = 5;
             e.m.scenes().map[0].maplayer[4].pic[21][31] = 6;
             e.m.setOperatingLayer(SceneEditModel::AllLayersOp);
             e.drag(QPoint(30, 20), QPoint(31, 21));
         },
         [](Editor& e) { e.m.mouseDown(QPoint(50, 50), MapButton::Right); }, 1, 2, 0},
        // Words 1 (number), 9 and 10 (position) of event 0: bytes 2 to 20.
        {"new event", [](Editor& e) { e.m.setOperatingLayer(3); },
         [](Editor& e) { e.m.mouseDown(QPoint(9, 9), MapButton::Right); }, 1, 1, 19},
        // Words 0 to 10 of event 0 but the last byte of word 10.
        {"event moved far",
         [](Editor& e) {
             e.m.setOperatingLayer(3);
             e.m.mouseDown(QPoint(1, 2), MapButton::Right);
             e.m.mouseDown(QPoint(1, 2), MapButton::Left);
         },
         [](Editor& e) { e.m.confirmEvent({1, 0, 5, -1, -1, 0, 0, 0, 0, 60, 61}); }, 2, 1, 21},
        {"elevation selection",
         [](Editor& e) {
             e.m.setOperatingLayer(4);
             e.drag(QPoint(12, 11), QPoint(10, 10));
         },
         [](Editor& e) { e.m.assignElevation(40); }, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        c.prepare(e);
        const MapPatch before = wholeScene(e.m.map());
        const Tmapevent beforeEvents = e.m.events();
        e.m.takeEdit();
        e.m.redrawRequested = false;
        c.edit(e);
        EXPECT_TRUE(e.m.redrawRequested);
        const std::optional<SceneEditModel::Edit> edit = e.m.takeEdit();
        ASSERT_TRUE(edit);
        EXPECT_FALSE(e.m.takeEdit());  // handed out once
        EXPECT_EQ(edit->scene, 0);
        ASSERT_EQ(edit->before.cells.size(), c.rectangles);
        for (const MapPatch& patch : edit->after.cells)
            EXPECT_EQ(patch.layers.size(), c.layers);
        EXPECT_EQ(edit->after.eventBytes.size(), c.eventBytes);
        EXPECT_LT(edit->before.storedBytes() + edit->after.storedBytes(), 1000);

        const MapPatch after = wholeScene(e.m.map());
        const QByteArray afterEvents = e.m.events().sceneevent;
        e.m.restore(0, edit->before);
        EXPECT_EQ(wholeScene(e.m.map()), before);
        EXPECT_EQ(e.m.events().sceneevent, beforeEvents.sceneevent);
        e.m.restore(0, edit->after);
        EXPECT_EQ(wholeScene(e.m.map()), after);
        EXPECT_EQ(e.m.events().sceneevent, afterEvents);
    }
}

TEST(SceneUndo, WritingWhatTheSceneHeldIsNoEdit)
{
    Editor e;
    e.place(0, 0, QPoint(3, 3));  // ground 0 over ground 0
    EXPECT_FALSE(e.m.takeEdit());
    e.m.setOperatingLayer(3);
    e.m.confirmEvent({0, 0, -1, -1, -1, 0, 0, 0, 0, -1, -1});  // nothing selected, nowhere to go
    EXPECT_FALSE(e.m.takeEdit());
}

// An edit undone while another scene is shown shows its own scene again.
TEST(SceneUndo, RestoringShowsTheEditedScene)
{
    Editor e;
    ASSERT_TRUE(e.m.addScene());
    e.place(1, 9, QPoint(7, 7));
    const auto edit = e.m.takeEdit();
    ASSERT_TRUE(edit);
    e.m.selectScene(1);
    e.m.restore(edit->scene, edit->before);
    EXPECT_EQ(e.m.scene(), 0);
    EXPECT_EQ(e.at(1, 7, 7), 0);
    EXPECT_EQ(e.m.scenes().map[1].maplayer[1].pic[7][7], 0);
}

// A table shorter than its full size grows when an event is written; the
// pieces give back the short table and the full one byte for byte.
TEST(SceneUndo, ShortEventTableComesBackShort)
{
    Tmap scene = makeSceneMap();
    Tmapevent events;
    events.sceneevent = QByteArray(100, '\x07');
    ScenePiece before = takeScenePiece(scene, events, {QRect(2, 2, 1, 1)}, true);
    scene.maplayer[3].pic[2][2] = 150;
    initNewEvent(events, 150, 2, 2);
    const QByteArray full = events.sceneevent;
    ASSERT_EQ(full.size(), Tmapevent::Size);
    ScenePiece after = takeScenePiece(scene, events, {QRect(2, 2, 1, 1)}, true);
    ASSERT_TRUE(keepChangedParts(before, after));
    EXPECT_EQ(before.eventOffset, 100);
    EXPECT_TRUE(before.eventBytes.isEmpty());
    putScenePiece(scene, events, before);
    EXPECT_EQ(events.sceneevent, QByteArray(100, '\x07'));
    EXPECT_EQ(scene.maplayer[3].pic[2][2], 0);
    putScenePiece(scene, events, after);
    EXPECT_EQ(events.sceneevent, full);
}

TEST(SceneUndo, DepthFromTheSpin)
{
    Editor e;
    EXPECT_EQ(e.m.undoSteps(), 9);  // undoAmount counts the shown state too
    EXPECT_EQ(e.m.applyUndoSpin(5), 10);  // clamped to 10..100
    EXPECT_EQ(e.m.undoAmount(), 11);
    EXPECT_EQ(e.m.undoSteps(), 10);
    EXPECT_EQ(e.m.applyUndoSpin(500), 100);
    e.m.setUndoAmount(0);
    EXPECT_EQ(e.m.undoSteps(), 1);
}

TEST(SceneBlocks, DragCopiesPickTakesHalfAndStampSkipsOutside)
{
    Editor e;
    e.m.setOperatingLayer(1);
    e.m.scenes().map[0].maplayer[1].pic[4][6] = 7;
    e.drag(QPoint(6, 4), QPoint(6, 4));
    EXPECT_EQ(e.m.currentPicture(), 3);
    EXPECT_FALSE(e.m.blockHeld());

    // A 3 x 2 block of distinct values, dragged from bottom-right to top-left.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            for (int l : {0, 1, 2, 4, 5})
                e.m.scenes().map[0].maplayer[size_t(l)].pic[size_t(20 + r)][size_t(30 + c)] = int16_t(100 * l + 10 * c + r + 1);
    e.m.setOperatingLayer(SceneEditModel::AllLayersOp);
    e.drag(QPoint(32, 21), QPoint(30, 20));
    ASSERT_TRUE(e.m.blockHeld());
    EXPECT_EQ(e.m.block().x, 3);
    EXPECT_EQ(e.m.block().y, 2);
    EXPECT_EQ(e.m.currentPicture(), -1);

    e.m.mouseDown(QPoint(1, 0), MapButton::Right);
    // The block's last column and row land on (1, 0); only block cells (1..2, 1) fit.
    EXPECT_EQ(e.at(0, 0, 0), 100 * 0 + 10 * 1 + 1 + 1);
    EXPECT_EQ(e.at(1, 1, 0), 100 * 1 + 10 * 2 + 1 + 1);
    EXPECT_EQ(e.at(5, 1, 0), 100 * 5 + 10 * 2 + 1 + 1);
    EXPECT_EQ(e.at(0, 2, 0), 0);
    EXPECT_EQ(e.at(0, 0, 1), 0);
    EXPECT_EQ(e.at(3, 1, 0), -1);  // the event layer is never stamped

    // A drag ending outside the scene is clamped into it.
    e.drag(QPoint(62, 62), QPoint(80, 70));
    EXPECT_EQ(e.m.block().x, 2);
    EXPECT_EQ(e.m.block().y, 2);
}

TEST(SceneEvents, NewEventsTakeTheSmallestFreeIndexAndConfirmMovesTheMarker)
{
    Editor e;
    e.m.setOperatingLayer(3);
    for (int i : {0, 1, 3})
        e.m.scenes().map[0].maplayer[3].pic[0][size_t(i)] = int16_t(i);
    e.m.mouseDown(QPoint(10, 12), MapButton::Right);
    EXPECT_EQ(e.at(3, 10, 12), 2);
    const auto words = e.m.eventWords(2);
    EXPECT_EQ(words[1], 2);
    EXPECT_EQ(words[2], -1);
    EXPECT_EQ(words[9], 10);
    EXPECT_EQ(words[10], 12);

    e.m.mouseDown(QPoint(10, 12), MapButton::Left);
    EXPECT_EQ(e.m.selectedEventIndex(), 2);
    e.m.confirmEvent({1, 2, 5, -1, -1, 40, 46, 0, 3, 20, 21});
    EXPECT_EQ(e.at(3, 10, 12), -1);
    EXPECT_EQ(e.at(3, 20, 21), 2);
    EXPECT_EQ(eventWord(e.m.events(), 2, 5), 40);
    EXPECT_EQ(e.m.selectedEventCell(), QPoint(20, 21));

    // Outside the scene: the marker goes, the words stay.
    e.m.confirmEvent({0, 2, 7, -1, -1, 0, 0, 0, 0, 70, 0});
    EXPECT_EQ(e.at(3, 20, 21), -1);
    EXPECT_EQ(eventWord(e.m.events(), 2, 2), 5);
    const auto moved = e.m.takeEdit();
    ASSERT_TRUE(moved);
    e.m.restore(0, moved->before);
    EXPECT_EQ(e.at(3, 20, 21), 2);

    // Deleting a marker keeps its words; the index is reused and words 1..10 overwritten.
    e.m.deleteMode = true;
    e.m.mouseDown(QPoint(20, 21), MapButton::Left);
    EXPECT_EQ(e.at(3, 20, 21), -1);
    EXPECT_EQ(eventWord(e.m.events(), 2, 5), 40);
    e.m.deleteMode = false;
    e.m.mouseDown(QPoint(5, 5), MapButton::Right);
    EXPECT_EQ(e.at(3, 5, 5), 2);
    EXPECT_EQ(eventWord(e.m.events(), 2, 5), 0);
    EXPECT_EQ(eventWord(e.m.events(), 2, 0), 1);  // walkable word kept

    // With all 200 indexes placed nothing changes.
    for (int i = 0; i < 200; ++i)
        e.m.scenes().map[0].maplayer[3].pic[size_t(30 + i / 64)][size_t(i % 64)] = int16_t(i);
    e.m.mouseDown(QPoint(40, 40), MapButton::Right);
    EXPECT_EQ(e.at(3, 40, 40), -1);
}

TEST(SceneElevation, DragSelectionAssignAndClickSteps)
{
    Editor e;
    e.m.setOperatingLayer(4);
    e.drag(QPoint(10, 10), QPoint(12, 11));
    ASSERT_TRUE(e.m.hasElevationSelection());
    EXPECT_TRUE(e.m.assignElevation(40));
    int set = 0;
    for (int c = 0; c < 64; ++c)
        for (int r = 0; r < 64; ++r)
            set += e.at(4, c, r) == 40;
    EXPECT_EQ(set, 6);

    auto fx = e.m.mouseUp(QPoint(0, 0), MapButton::Left);  // release without press: no change
    e.m.mouseDown(QPoint(3, 3), MapButton::Left);
    fx = e.m.mouseUp(QPoint(3, 3), MapButton::Left);
    EXPECT_TRUE(fx.elevationShown);
    EXPECT_EQ(fx.elevation, 1);
    e.m.mouseDown(QPoint(3, 3), MapButton::Right);
    e.m.mouseUp(QPoint(3, 3), MapButton::Right);
    e.m.mouseDown(QPoint(3, 3), MapButton::Right);
    fx = e.m.mouseUp(QPoint(3, 3), MapButton::Right);
    EXPECT_EQ(fx.elevation, -1);
    EXPECT_TRUE(e.m.assignElevation(-300));
    EXPECT_EQ(e.at(4, 3, 3), -300);
}

TEST(SceneList, AddCopiesSceneAndEventsDeleteFallsBack)
{
    Editor e;
    e.place(0, 5, QPoint(1, 1));
    setEventWord(e.m.events(), 4, 2, 77);
    ASSERT_TRUE(e.m.addScene());
    EXPECT_EQ(e.m.sceneCount(), 2);
    EXPECT_EQ(e.m.eventFile().mapevent.size(), 2u);
    e.m.selectScene(1);
    EXPECT_EQ(e.at(0, 1, 1), 10);
    EXPECT_EQ(eventWord(e.m.events(), 4, 2), 77);
    ASSERT_TRUE(e.m.deleteLastScene());
    EXPECT_EQ(e.m.scene(), 0);
    ASSERT_TRUE(e.m.deleteLastScene());
    EXPECT_FALSE(e.m.hasScene());
    EXPECT_FALSE(e.m.deleteLastScene());
    // With no scene, input does nothing.
    e.m.mouseDown(QPoint(1, 1), MapButton::Right);
}

TEST(SceneAllLayers, ChoosingAllWithoutBlockHoldsAnEmptyCell)
{
    Editor e;
    e.m.setOperatingLayer(SceneEditModel::AllLayersOp);
    ASSERT_TRUE(e.m.blockHeld());
    EXPECT_EQ(e.m.block().x, 1);
    EXPECT_EQ(layerCount(e.m.block()), 6);
    EXPECT_EQ(e.m.currentPicture(), -1);
}
