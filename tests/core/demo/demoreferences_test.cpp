// Every number in the demo game that names something else names something
// that exists: characters, items, scenes, martial arts, battles, dialogues,
// speaker names, portraits, map pictures, scene events and event scripts.
// A modder's first look at the demo must not show a dangling reference.
#include "support/testgame.h"
#include "demoreferences.h"

#include <gtest/gtest.h>

namespace {

const DemoReferences& demo()
{
    static const TestGame game;
    static const DemoReferences refs(game);
    return refs;
}

void expectNone(const QStringList& problems)
{
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " dangling, first ones:\n"
                                    << problems.mid(0, 25).join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(DemoReferences, TheDemoLoadsWhole)
{
    ASSERT_TRUE(demo().loaded()) << demo().loadError().toStdString();
    const DemoCounts& n = demo().counts();
    EXPECT_GT(n.people, 0);
    EXPECT_GT(n.things, 0);
    EXPECT_GT(n.scenes, 0);
    EXPECT_GT(n.arts, 0);
    EXPECT_GT(n.battles, 0);
    EXPECT_GT(n.talks, 0);
    EXPECT_GT(n.speakers, 0);
    EXPECT_GT(n.headPics, 0);
    EXPECT_GT(n.faces, 0);
    EXPECT_GT(n.events, 0);
    EXPECT_GT(n.warFields, 0);
    EXPECT_GT(n.scenePictures, 0);
    EXPECT_GT(n.mainPictures, 0);
    EXPECT_GT(n.warPictures, 0);
}

TEST(DemoReferences, RecordFieldsNameExistingItems)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().recordProblems());
}

TEST(DemoReferences, EventInstructionsNameExistingThings)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().eventProblems());
}

TEST(DemoReferences, MapsDrawOnlyExistingPicturesAndEvents)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().mapProblems());
}

TEST(DemoReferences, BattlesAndRemakeListsNameExistingThings)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().battleProblems());
}
