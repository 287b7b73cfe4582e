// Every number in the demo game that names something else names something
// that exists: characters, items, scenes, martial arts, battles, dialogues,
// speaker names, portraits, map pictures, scene events and event scripts.
// A modder's first look at the demo must not show a dangling reference, and
// the demo grown three times over (the big game of the benchmarks) neither.
#include "support/testgame.h"
#include "demoreferences.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

class DemoReferencesAtScale : public ::testing::TestWithParam<int> {
protected:
    static const DemoReferences& demo()
    {
        static std::map<int, std::pair<std::unique_ptr<TestGame>, std::unique_ptr<DemoReferences>>> loaded;
        auto& entry = loaded[GetParam()];
        if (!entry.first) {
            DemoOptions options;
            options.scale = GetParam();
            entry.first = std::make_unique<TestGame>(options);
            entry.second = std::make_unique<DemoReferences>(*entry.first);
        }
        return *entry.second;
    }
};

void expectNone(const QStringList& problems)
{
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " dangling, first ones:\n"
                                    << problems.mid(0, 25).join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST_P(DemoReferencesAtScale, TheDemoLoadsWhole)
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

TEST_P(DemoReferencesAtScale, RecordFieldsNameExistingItems)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().recordProblems());
}

TEST_P(DemoReferencesAtScale, EventInstructionsNameExistingThings)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().eventProblems());
}

TEST_P(DemoReferencesAtScale, MapsDrawOnlyExistingPicturesAndEvents)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().mapProblems());
}

TEST_P(DemoReferencesAtScale, BattlesAndRemakeListsNameExistingThings)
{
    ASSERT_TRUE(demo().loaded());
    expectNone(demo().battleProblems());
}

INSTANTIATE_TEST_SUITE_P(DemoReferences, DemoReferencesAtScale, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });
