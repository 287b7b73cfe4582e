// Each case builds a tiny game in memory that holds one good and one
// dangling reference of a single kind; the check must print exactly the
// dangling one, and finding usages of its target must list its place.

#include "core/events/battlelist.h"
#include "core/events/battledata.h"
#include "core/records/ritems.h"
#include "core/records/rlayout.h"
#include "core/records/rlines.h"
#include "core/records/values.h"
#include "core/refs/referencecheck.h"

#include <QJsonDocument>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An instruction table where code c takes the given number of words.
TKDEFini tableWith(std::initializer_list<std::pair<int, int>> words)
{
    // Codes 0 to 79 take one word unless listed. The count includes the code word, so code 1 with
    // 4 words is the code plus three arguments.
    TKDEFini t;
    t.KDEFterm.resize(80);
    for (TKDEFterm& term : t.KDEFterm)
        term.paramount = 1;
    for (auto [code, count] : words)
        t.KDEFterm[size_t(code)].paramount = int16_t(count);
    return t;
}

TEventData eventOf(std::initializer_list<int> words)
{
    TEventData e;
    for (int w : words) {
        // Each word is appended as two little-endian bytes.
        const auto le = qToLittleEndian<int16_t>(int16_t(w));
        e.data.append(reinterpret_cast<const char*>(&le), 2);
    }
    return e;
}

TRtermini rDef(const char* text)
{
    TRtermini d;
    EXPECT_TRUE(parseRDefinition(QString::fromUtf8(text), d));
    return d;
}

// Two categories: 人物 (0) whose items have a name and a 武功 reference
// into category 1, and 武功 (1) with a name. `refs` go into the 人物 items.
struct Fixture {
    GameContext ctx;
    RefGame game;

    Fixture()
    {
        // Each of the three categories gets three zeroed items, so item numbers 0 to 2 exist.
        // Category 0 holds a 10-byte name and 2 repetitions of a 2-byte value referring to
        // category 1.
        ctx.records.RTypeNames = {QStringLiteral("人物"), QStringLiteral("武功"), QStringLiteral("物品")};
        ctx.records.RLayout.resize(3);
        ctx.records.RLayout[0].Rterm = {rDef("1 1 10 1 1 -1 姓名 x"), rDef("2 1 2 0 0 1 武功 x")};
        ctx.records.RLayout[1].Rterm = {rDef("1 1 10 1 1 -1 名称 x")};
        ctx.records.RLayout[2].Rterm = {rDef("1 1 10 1 1 -1 名称 x")};
        game.ctx = &ctx;
        TRFile file;
        file.Rtype.resize(3);
        for (int c = 0; c < 3; ++c)
            for (int n = 0; n < 3; ++n)
                appendRItem(ctx.records.RLayout, file, c);
        // Item 0's two references are -1, which the check does not report, while items 1 and 2
        // refer to the existing item 0; each case then adds only its own dangling reference.
        setMartialArts(file, 0, {-1, -1});
        game.rSlots = {file};
    }

    void setMartialArts(TRFile& file, int item, std::vector<int> values)
    {
        TRdata& data = file.Rtype[0].Rdata[size_t(item)];
        int k = 0;
        // Values go in line order to each line whose quote is 1, so values needs one entry per
        // such line, two in this layout.
        for (const Tselect& s : rItemLines(ctx.records.RLayout[0], data))
            if (s.quote == 1)
                setValueNumber(*rLineValue(data, s), values[size_t(k++)]);
    }

    void withEvents(TKDEFini table, std::vector<TEventData> events)
    {
        game.table = std::move(table);
        game.events = std::move(events);
    }
};

Tmap mapOf(int layers, int size)
{
    Tmap m;
    m.x = m.y = size;
    m.maplayer.resize(size_t(layers));
    for (Tmaplayer& l : m.maplayer)
        l.pic.assign(size_t(size), std::vector<int16_t>(size_t(size), -2));
    return m;
}

void setSceneEventWord(Tmapevent& table, int event, int word, int value)
{
    // A scene event is 11 words, so word w of event e lies at byte (e × 11 + w) × 2; event 7 word
    // 3, for example, is at byte 160.
    qToLittleEndian<int16_t>(int16_t(value), table.sceneevent.data() + (event * 11 + word) * 2);
}

struct Case {
    const char* name;
    std::function<void(Fixture&)> build;
    QString expected;
};

const std::vector<Case>& cases()
{
    // Static so the parameter range below can take its size, and each index names one case.
    static const std::vector<Case> table = {
        {"dialogue", [](Fixture& f) {
             f.game.talk = TalkList(3);
             f.withEvents(tableWith({{1, 4}}), {eventOf({1, 2, 0, 0, 1, 3, 0, 0, -1})});
         }, QStringLiteral("event 0 line 1 (指令编辑): dialogue 3 does not exist (3 lines)")},
        {"character through a pick list", [](Fixture& f) {
             f.game.talk = TalkList(3);
             // A plain pick list has no line for a negative word.
             f.withEvents(tableWith({{1, 4}}), {eventOf({1, 0, 2, 0}), eventOf({1, 0, -3, 0})});
         }, QStringLiteral("event 1 line 0 (指令编辑): 武功 item -3 does not exist (3 items)")},
        {"portrait and speaker name", [](Fixture& f) {
             f.game.talk = TalkList(3);
             f.game.names = TalkList(2);
             f.game.portraits = 5;
             // -2 is the default name, not a reference.
             f.withEvents(tableWith({{68, 8}}), {eventOf({68, 4, 0, -2, 0, 0, 0, 0, 68, 5, 0, 1, 0, 0, 0, 0})});
         }, QStringLiteral("event 0 line 1 (新对话): portrait 5 does not exist (5 portraits)")},
        {"battle", [](Fixture& f) {
             // Two 5-word instructions refer to battles 9 and 8; the nine battles appended below
             // are numbered 0 to 8.
             f.withEvents(tableWith({{6, 5}}), {eventOf({6, 9, 0, 0, 0, 6, 8, 0, 0, 0})});
             TWini& layout = f.ctx.events.WarLayout;
             layout.Wterm.resize(1);
             ASSERT_TRUE(parseWarTerm(QStringLiteral("1 1 10 1 1 -1 名称 x 0 0 0"), layout.Wterm[0]));
             for (int n = 0; n < 9; ++n)
                 appendWarItem(f.ctx.events.BaseWarFile, layout);
             // Marks the battle file as read, since an unread one is not judged.
             f.ctx.events.baseWarFileLoaded = true;
         }, QStringLiteral("event 0 line 0 (战斗): battle 9 does not exist (9 battles)")},
        {"event run by a scene event instruction", [](Fixture& f) {
             std::vector<TEventData> events(2, eventOf({-1}));
             events.push_back(eventOf({3, -2, 0, -2, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0}));
             // Events 0 and 1 are only -1; event 2's single 14-word instruction refers to event 4,
             // while events run 0 to 2.
             f.withEvents(tableWith({{3, 14}}), events);
         }, QStringLiteral("event 2 line 0 (场景事件指令修改): event 4 does not exist (3 events)")},
        {"instruction 50 reads a dialogue unless its number is a variable", [](Fixture& f) {
             f.game.talk = TalkList(3);
             // In the second instruction word 2 is 1, which makes 900 a variable number that is
             // not checked; the third reads dialogue 2, which exists.
             f.withEvents(tableWith({{50, 8}}),
                          {eventOf({50, 8, 0, 3, 0, 0, 0, 0, 50, 8, 1, 900, 0, 0, 0, 0, 50, 8, 0, 2, 0, 0, 0, 0})});
         }, QStringLiteral("event 0 line 0 (读对话到字符串变量): dialogue 3 does not exist (3 lines)")},
        {"item of the category an instruction chooses", [](Fixture& f) {
             f.game.names = TalkList(1);
             // Category line 1 is category 2; line 0 (a negative word too) is category 1.
             f.withEvents(tableWith({{69, 4}}), {eventOf({69, 1, 2, 0, 69, -1, 3, 0})});
         }, QStringLiteral("event 0 line 1 (替换名称): 武功 item 3 does not exist (3 items)")},
        {"R field with a category reference", [](Fixture& f) {
             // Item 1 refers to 武功 items 2 and 3; only 3 is missing, and it is labelled 武功1 as the
             // second repetition.
             f.setMartialArts(*f.game.rSlots[0], 1, {2, 3});
         }, QStringLiteral("r slot 0 人物 item 1 武功1: 武功 item 3 does not exist (3 items)")},
        {"battle field and fighter of a battle", [](Fixture& f) {
             TWini& layout = f.ctx.events.WarLayout;
             layout.Wterm.resize(2);
             ASSERT_TRUE(parseWarTerm(QStringLiteral("1 1 2 0 0 -1 地图 x 1 0 0"), layout.Wterm[0]));
             ASSERT_TRUE(parseWarTerm(QStringLiteral("1 1 2 0 0 -1 我方 x 0 1 5"), layout.Wterm[1]));
             TWfile& war = f.ctx.events.BaseWarFile;
             appendWarItem(war, layout);
             locateWarLines(war, layout);
             f.ctx.events.baseWarFileLoaded = true;
             const auto lines = warItemLines(layout, war.Wtype.Rdata[0]);
             // The 地图 field refers to battle field 1, while only battle field 0 exists.
             setValueNumber(*warEntryValue(war.Wtype.Rdata[0], lines[0]), 1);
             setValueNumber(*warEntryValue(war.Wtype.Rdata[0], lines[1]), 2);  // character 2 exists
             f.game.battleFields = Tmapstruct{{mapOf(2, 2)}};
         }, QStringLiteral("battle 0 地图: battle field 1 does not exist (1 battle fields)")},
        {"event run by a scene event", [](Fixture& f) {
             f.game.events = EventList(5, eventOf({-1}));
             SceneSlotData slot;
             slot.events.mapevent.resize(1);
             for (int e = 0; e < 200; ++e)
                 for (int w = 1; w <= 4; ++w)
                     setSceneEventWord(slot.events.mapevent[0], e, w, -1);
             setSceneEventWord(slot.events.mapevent[0], 7, 2, 4);
             setSceneEventWord(slot.events.mapevent[0], 7, 3, 5);
             f.ctx.maps.SceneEventNames.attrib = {QStringLiteral("通过"), QStringLiteral("编号"), QStringLiteral("事件1"),
                                                 QStringLiteral("事件2")};
             f.game.sceneSlots = {slot};
         }, QStringLiteral("slot 0 scene 0 scene event 7 事件2: event 5 does not exist (5 events)")},
        {"picture of a scene building cell and its event cell", [](Fixture& f) {
             SceneSlotData slot;
             slot.events.mapevent.resize(1);
             slot.scenes.map = {mapOf(6, 3), mapOf(6, 3)};
             // Building cells hold picture × 2, so 8 is picture 4 and 11 is picture 5. pic is
             // indexed row first, so pic[1][2] is reported as (2,1).
             slot.scenes.map[0].maplayer[1].pic[2][1] = 2 * 4;  // picture 4 exists
             slot.scenes.map[0].maplayer[1].pic[1][2] = 2 * 5 + 1;
             // Event cell 199 lies within scene 0's event table and is not reported.
             slot.scenes.map[0].maplayer[3].pic[0][0] = 199;
             slot.scenes.map[1].maplayer[3].pic[0][1] = 0;  // scene 1 has no event table
             // Slot 0 is absent and not checked, so the report names slot 1.
             f.game.sceneSlots = {std::nullopt, slot};
             f.game.pictureCounts[int(PictureSet::Scene)] = 5;
         }, QStringLiteral("slot 1 scene 0 layer 建筑 (2,1): picture 5 does not exist (5 pictures)\n"
                           "slot 1 scene 1 layer 事件 (1,0): scene event 0 of scene 1 does not exist (0 scene events)")},
        {"world map ground, where picture 0 is drawn", [](Fixture& f) {
             f.game.world = mapOf(5, 2);
             f.game.world->maplayer[0].pic[0][0] = 0;
             // Picture 0 on the ground layer is not reported; 6 on layer 2 is picture 3 of 3,
             // reported at (0,1).
             f.game.world->maplayer[2].pic[1][0] = 2 * 3;
             f.game.pictureCounts[int(PictureSet::World)] = 3;
         }, QStringLiteral("world map layer 建筑 (0,1): picture 3 does not exist (3 pictures)")},
        {"battle field cell", [](Fixture& f) {
             f.game.battleFields = Tmapstruct{{mapOf(2, 2), mapOf(2, 2)}};
             f.game.battleFields->map[1].maplayer[0].pic[0][1] = -1;  // half of -1 is picture 0
             f.game.battleFields->map[1].maplayer[0].pic[1][1] = 2 * 2;
             f.game.pictureCounts[int(PictureSet::Battle)] = 1;
         }, QStringLiteral("battle field 1 layer 地面 (1,1): picture 2 does not exist (1 pictures)")},
    };
    return table;
}

class ReferenceCheck : public testing::TestWithParam<size_t> {};

TEST_P(ReferenceCheck, ReportsExactlyTheDanglingReference)
{
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    Fixture f;
    c.build(f);
    // The joined text report must match exactly, so any extra line fails the case.
    EXPECT_EQ(checkLines(f.game, false).join(QLatin1Char('\n')).toStdString(), c.expected.toStdString());

    // Every reported reference is found again when asking who uses its target.
    for (const DanglingReference& d : findDanglingReferences(f.game)) {
        bool found = false;
        for (const Reference& r : findUsages(f.game, d.ref.target, d.ref.value))
            found = found || placeText(f.game, r.place) == placeText(f.game, d.ref.place);
        EXPECT_TRUE(found) << qPrintable(danglingText(f.game, d));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceCheck, testing::Range(size_t(0), cases().size()));

TEST(ReferenceCheckOutput, JsonCarriesPlaceAndTargetAsFields)
{
    Fixture f;
    f.game.problems << QStringLiteral("dialogue file talk.grp: cannot be read (missing)");
    // Item 2 refers to 武功 9 and -1; only 9 is reported, after the line for the file problem.
    f.setMartialArts(*f.game.rSlots[0], 2, {9, -1});
    const QStringList lines = checkLines(f.game, true);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("{\"file\":\"dialogue file talk.grp: cannot be read (missing)\"}"));
    const QJsonObject o = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("place")][QStringLiteral("kind")].toString(), QStringLiteral("r field"));
    EXPECT_EQ(o[QStringLiteral("place")][QStringLiteral("item")].toInt(), 2);
    EXPECT_EQ(o[QStringLiteral("place")][QStringLiteral("field")].toString(), QStringLiteral("武功0"));
    EXPECT_EQ(o[QStringLiteral("target")][QStringLiteral("kind")].toString(), QStringLiteral("item"));
    EXPECT_EQ(o[QStringLiteral("target")][QStringLiteral("category")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("target")][QStringLiteral("number")].toInt(), 9);
    EXPECT_EQ(o[QStringLiteral("target")][QStringLiteral("count")].toInt(), 3);
}

// Whatever a file that failed to load would hold is not judged.
TEST(ReferenceCheckOutput, UnreadTargetsAreNotJudged)
{
    Fixture f;
    f.withEvents(tableWith({{1, 4}}), {eventOf({1, 5000, 0, 0})});
    // Dialogue 5000 is not reported while no dialogue list is set, and it is reported once a
    // one-line list exists.
    EXPECT_TRUE(checkLines(f.game, false).isEmpty());
    f.game.talk = TalkList(1);
    EXPECT_EQ(checkLines(f.game, false).size(), 1);
}

}  // namespace
