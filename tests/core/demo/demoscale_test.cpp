// The demo grown N times over: every count a modder sees is N times the
// demo's, and each copy's numbers point into that copy (its own dialogue,
// characters, battles and events), not back at the first one.
#include "support/testgame.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneevents.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"
#include "core/records/rlayout.h"
#include "core/records/rslots.h"
#include "core/records/values.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

struct Loaded {
    std::unique_ptr<TestGame> game;
    GameContext ctx;
    std::vector<TRFile> saves;
    std::vector<TDfile> sceneEvents;
    size_t sceneMaps = 0;  // of slot 0
    size_t warFields = 0;
    EventList events;
    TKDEFini table;
    TalkList talk, speakers;
    std::vector<int> groupSizes;  // every configured picture group, battle groups last
    size_t listGroups = 0;        // how many of them come from the [file] list
    bool ok = false;
};

void loadInto(Loaded& g)
{
    ScriptedPrompts prompts;
    g.ctx = g.game->load(prompts);
    const GameConfig& c = g.ctx.config;
    Tkdef50 names50;
    Tmapstruct maps, fields;
    g.ok = g.game->ok() && prompts.shown.isEmpty() && readKdefIni(c.iniPath, g.table, names50)
        && readKdef(c.gameFile(c.files.kdefidx), c.gameFile(c.files.kdefgrp), g.events)
        && readTalkFile(c.gameFile(c.files.talkidx), c.gameFile(c.files.talkgrp), c.run.talkinvert, g.talk)
        && readTalkFile(c.gameFile(c.files.nameidx), c.gameFile(c.files.namegrp), c.run.talkinvert, g.speakers)
        && loadWarFields(c, fields);
    g.warFields = fields.map.size();
    for (int s = 0; g.ok && s < int(c.files.saveSlots.size()); ++s) {
        g.saves.emplace_back();
        g.sceneEvents.emplace_back();
        g.ok = readRSlot(c, g.ctx.records.RLayout, s, g.saves.back()) && loadSceneSlot(c, s, maps, g.sceneEvents.back());
        if (s == 0)
            g.sceneMaps = maps.map.size();
    }
    for (const ConfiguredPictureGroup& e : configuredPictureGroups(c)) {
        PictureGroup group;
        g.ok = g.ok && readPictureGroup(c.gameFile(e.idx), c.gameFile(e.grp), group);
        g.groupSizes.push_back(int(group.size()));
    }
    g.listGroups = c.files.pictureList.size();
}

const Loaded& demoAt(int scale)
{
    static std::map<int, Loaded> loaded;
    Loaded& g = loaded[scale];
    if (!g.game) {
        DemoOptions options;
        options.scale = scale;
        g.game = std::make_unique<TestGame>(options);
        loadInto(g);
    }
    return g;
}

size_t itemCount(const TRFile& f, int category) { return f.Rtype[size_t(category)].Rdata.size(); }

// Field `name` (repetition 0) of item `i` of a category.
int field(const Loaded& g, int slot, int category, size_t i, const QString& name)
{
    const TRini& layout = g.ctx.records.RLayout[size_t(category)];
    const std::vector<RLineShape> lines = rLineShapes(layout);
    for (size_t l = 0; l < lines.size(); ++l)
        for (int m = 0; m < lines[l].members; ++m)
            if (rMemberDefinition(layout, int(l), m)->name == name)
                return int(getValueNumber(
                    g.saves[size_t(slot)].Rtype[size_t(category)].Rdata[i].Rdataline[l].Rarray[0].dataarray[size_t(m)]));
    ADD_FAILURE() << "no field " << name.toStdString();
    return 0;
}

int battleField(const Loaded& g, size_t battle)
{
    const TRtype& war = g.ctx.events.BaseWarFile.Wtype;
    return int(getValueNumber(war.Rdata[battle].Rdataline[size_t(war.mappos)].Rarray[0].dataarray[0]));
}

} // namespace

TEST(DemoScale, ScaleThreeHoldsThreeTimesEveryCount)
{
    const Loaded& one = demoAt(1);
    const Loaded& three = demoAt(3);
    ASSERT_TRUE(one.ok && three.ok);
    ASSERT_EQ(three.saves.size(), one.saves.size());
    for (size_t s = 0; s < one.saves.size(); ++s)
        for (int c = 0; c < int(one.saves[s].Rtype.size()); ++c) {
            // The basic data and the shops are fixed by the game; people, things, scenes and arts grow.
            const size_t factor = c >= 1 && c <= 4 ? 3 : 1;
            EXPECT_EQ(itemCount(three.saves[s], c), factor * itemCount(one.saves[s], c)) << "slot " << s << " category " << c;
        }
    EXPECT_EQ(three.events.size(), 3 * one.events.size());
    EXPECT_EQ(three.talk.size(), 3 * one.talk.size());
    EXPECT_EQ(three.speakers.size(), 3 * one.speakers.size());
    EXPECT_EQ(three.ctx.events.BaseWarFile.Wtype.Rdata.size(), 3 * one.ctx.events.BaseWarFile.Wtype.Rdata.size());
    EXPECT_EQ(three.warFields, 3 * one.warFields);
    EXPECT_EQ(three.sceneMaps, 3 * one.sceneMaps);
    EXPECT_EQ(three.sceneEvents[0].mapevent.size(), 3 * one.sceneEvents[0].mapevent.size());

    // Every listed group holds three times the pictures; there are three times the
    // battle groups, each as big as the demo's.
    ASSERT_EQ(three.listGroups, one.listGroups);
    const size_t oneFighters = one.groupSizes.size() - one.listGroups;
    ASSERT_EQ(three.groupSizes.size() - three.listGroups, 3 * oneFighters);
    for (size_t k = 0; k < one.listGroups; ++k)
        EXPECT_EQ(three.groupSizes[k], 3 * one.groupSizes[k]) << "group " << k;
    for (size_t f = 0; f < 3 * oneFighters; ++f)
        EXPECT_EQ(three.groupSizes[three.listGroups + f], one.groupSizes[one.listGroups + f % oneFighters]) << "fighter " << f;
}

TEST(DemoScale, TheThirdCopyPointsIntoItself)
{
    const Loaded& g = demoAt(3);
    ASSERT_TRUE(g.ok);
    const int copy = 2;
    const int talks = int(g.talk.size()) / 3, speakers = int(g.speakers.size()) / 3;
    const int people = int(itemCount(g.saves[0], 1)) / 3, battles = int(g.ctx.events.BaseWarFile.Wtype.Rdata.size()) / 3;
    const size_t events = g.events.size() / 3;

    // Dialogue lines repeat; the third copy of an event speaks the third copy's lines.
    for (int d = 0; d < talks; ++d)
        ASSERT_EQ(talkText(g.talk, d + copy * talks, 0), talkText(g.talk, d, 0)) << "line " << d;
    int checked = 0;
    for (size_t e = 0; e < events; ++e) {
        const Tevent first = parseEventData(g.events[e], g.table), third = parseEventData(g.events[e + copy * events], g.table);
        ASSERT_EQ(third.attrib.size(), first.attrib.size()) << "event " << e;
        for (size_t i = 0; i < first.attrib.size(); ++i) {
            const Tattrib& a = first.attrib[i];
            const Tattrib& b = third.attrib[i];
            ASSERT_EQ(b.attribnum, a.attribnum);
            if (a.attribnum == 1) {  // dialogue line, speaker
                EXPECT_EQ(b.par[1], a.par[1] + copy * talks) << "event " << e;
                EXPECT_EQ(b.par[2], a.par[2] + copy * people) << "event " << e;
                ++checked;
            } else if (a.attribnum == 68 && a.par[3] >= 0) {  // new-style dialogue: line, speaker name
                EXPECT_EQ(b.par[2], a.par[2] + copy * talks) << "event " << e;
                EXPECT_EQ(b.par[3], a.par[3] + copy * speakers) << "event " << e;
                ++checked;
            } else if (a.attribnum == 6) {
                EXPECT_EQ(b.par[1], a.par[1] + copy * battles) << "event " << e;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);

    // Battles are fought on their copy's fields.
    const int fields = int(g.warFields) / 3;
    for (int b = 0; b < battles; ++b)
        EXPECT_EQ(battleField(g, size_t(b + copy * battles)), battleField(g, size_t(b)) + copy * fields) << "battle " << b;

    // The second save's copied characters carry their copy's weapons (its own made sword included).
    const int things = int(itemCount(g.saves[2], 2)) / 3;
    for (int p = 0; p < people; ++p) {
        const size_t third = size_t(p + copy * people);
        EXPECT_EQ(field(g, 2, 1, third, QStringLiteral("编号")), int(third));
        const int weapon = field(g, 2, 1, size_t(p), QStringLiteral("武器"));
        EXPECT_EQ(field(g, 2, 1, third, QStringLiteral("武器")), weapon < 0 ? weapon : weapon + copy * things) << "person " << p;
    }

    // Scene events of the third copy of a scene run the third copy's scripts.
    const size_t scenes = g.sceneEvents[1].mapevent.size() / 3;
    int running = 0;
    for (size_t s = 0; s < scenes; ++s)
        for (int e = 0; e < 200; ++e) {
            const int script = eventWord(g.sceneEvents[1].mapevent[s], e, eventword::Event1);
            const int copied = eventWord(g.sceneEvents[1].mapevent[s + copy * scenes], e, eventword::Event1);
            EXPECT_EQ(copied, script > 0 ? script + copy * int(events) : script) << "scene " << s << " event " << e;
            running += script > 0;
        }
    EXPECT_GT(running, 0);
}
