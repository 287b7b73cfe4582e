/*
 * Tests the text of event listings. attribText adds to each instruction a prefix with its code in
 * decimal and in 16-bit hexadecimal; attribBody turns the instruction's words into text, using
 * names from the records, dialogues, speakers and instruction tables held by a ListingNames.
 * Further tests cover rItemLabel's number-plus-name labels and one long generated event listed in
 * three encodings, pinned by a SHA-1 digest. Others check that in-place edits to dialogue bytes
 * show in the next listing, and that ListingLine writes numbers as Qt does.
 */
#include "eventfixtures.h"
#include "core/events/attribtext.h"

#include <QCryptographicHash>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// par keeps every word, the code included, so attribnum is the first word, or 0 for an empty list.
// In the rows, labelway 1 reads as "yes" or "win" and -1 as "no" or "lose", and labelstatus is the
// label number jumped to.
Tattrib entry(std::initializer_list<int> words, int labelway = 1, int labelstatus = -2)
{
    Tattrib a;
    a.par.assign(words.begin(), words.end());
    a.attribnum = a.par.empty() ? 0 : a.par[0];
    a.labelway = int16_t(labelway);
    a.labelstatus = int16_t(labelstatus);
    return a;
}

struct Listing {
    GameContext ctx = namedContext();
    TKDEFini table;
    Tkdef50 names50;
    // The second speaker holds a NUL in the middle; the rows show only the part before it ("阿")
    // being used.
    TalkList talk = talks({QStringLiteral("你好*"), QStringLiteral("再见")});
    TalkList speakers = talks({QStringLiteral("无名氏"), QString(QStringLiteral("阿")) + QChar(0) + QStringLiteral("X")});
    ListingNames names{ctx.config, ctx.records, ctx.events, table, names50, talk, speakers};

    Listing()
    {
        // 80 terms cover codes 0..79, and only code 7 has a note. Code 12 therefore lists as
        // unknown, and so does 500, which lies past the table.
        table.KDEFterm.resize(80);
        table.KDEFterm[7].note = QStringLiteral("空指令七");
        // Ten sub-command names, with only sub-command 9 filled; the sub-commands without their
        // own text in the rows fall back to unknown.
        names50.sub = QStringList(10, QString());
        names50.sub[9] = QStringLiteral("读取人物属性");
        names = ListingNames(ctx.config, ctx.records, ctx.events, table, names50, talk, speakers);
    }
    QString body(const Tattrib& a) const { return attribBody(a, names); }
};

struct Row {
    Tattrib a;
    const char16_t* text;
};

} // namespace

TEST(attribText, PrefixLabelsAndFallbacks)
{
    Listing l;
    // The prefix is three spaces, the code in decimal, its 16-bit hexadecimal in parentheses, then
    // a colon; -1 shows as FFFF.
    EXPECT_EQ(attribText(entry({-1}), l.names), QStringLiteral("   -1(FFFF):事件结束"));
    EXPECT_EQ(attribText(entry({7}), l.names), QStringLiteral("   7(7):空指令七"));
    EXPECT_EQ(attribText(entry({12}), l.names), QStringLiteral("   12(C):未知指令"));
    EXPECT_EQ(attribText(entry({500}), l.names), QStringLiteral("   500(1F4):未知指令"));
    Tattrib label;
    label.labelstatus = -1;
    label.labelfrom = 3;
    // A labelstatus of -1 makes a label line, numbered by labelfrom.
    EXPECT_EQ(attribText(label, l.names), QStringLiteral(";Label3"));
}

TEST(attribText, EveryInstructionRow)
{
    Listing l;
    // Out-of-range numbers show bare: talk 9 and person 9 give "[9]:". A -2 word reads as
    // "current", and in code 68 a speaker of -2 falls back to the person's name. The 0x0A05 colour
    // prints in decimal as 2565.
    const Row rows[] = {
        {entry({1, 0, 1, 0}), u"[1胡斐]:你好*"},
        {entry({1, 9, 9, 0}), u"[9]:"},
        {entry({2, 1, 5}), u"得到物品[1银子]5个"},
        {entry({3, -2, -2}), u"修改事件定义:当前场景当前场景事件编号"},
        {entry({3, 1, 4}), u"修改事件定义:场景[1药王庄]:场景事件编号[4]"},
        {entry({4, 0, 0, 0}, 1, 2), u"是否使用物品[0金创药]？是则跳转Label2"},
        {entry({5, 0, 0}, -1, 0), u"是否选择战斗？否则跳转Label0"},
        {entry({6, 1, 0, 0, 0}, 1, 1), u"战斗[1药王庄] 胜则跳转Label1"},
        {entry({6, 7, 0, 0, 0}, -1, 1), u"战斗[7] 负则跳转Label1"},
        {entry({8, 3}), u"改变大地图音乐(音乐编号3)"},
        {entry({9, 0, 0}, 1, 0), u"询问是否加入？是则跳转Label0"},
        {entry({10, 2}), u"加入队员[2程灵素]"},
        {entry({11, 0, 0}, -1, 4), u"询问是否住宿？否则跳转Label4"},
        {entry({16, 1, 0, 0}, 1, 0), u"判断队伍是否有[1胡斐]?是则跳转Label0"},
        {entry({17, 0, 1, 20, 21, 88}), u"修改场景贴图:场景[0小村]层:1坐标20-21贴图编号88"},
        {entry({18, 1, 0, 0}, -1, 0), u"判断是否有物品[1银子]没有则跳转Label0"},
        {entry({19, 10, 12}), u"主角移动至10-12"},
        {entry({20, 0, 0}, 1, 0), u"判断队伍是否已满已满则跳转Label0"},
        {entry({21, 1}), u"[1胡斐]离队"},
        {entry({23, 1, 50}), u"设置人物[1胡斐]用毒能力[50]"},
        {entry({25, 1, 2, 3, 4}), u"场景移动1-2--3-4"},
        {entry({28, 1, 10, 90, 0, 0}, -1, 0), u"判断[1胡斐]道德10-90不在范围内则跳转Label0"},
        {entry({29, 1, 10, 90, 0, 0}, 1, 0), u"判断[1胡斐]武力10-90在范围内则跳转Label0"},
        {entry({30, 5, 6, 7, 8}), u"主角走动5-6--7-8"},
        {entry({31, 100, 0, 0}, 1, 0), u"判断银子是否够[100]是则跳转Label0"},
        {entry({32, 0, -3}), u"[0金创药]增加[-3]个"},
        {entry({33, 1, 1, 0}), u"[1胡斐]学会[1胡家刀法]"},
        {entry({34, 1, 5}), u"[1胡斐]增加资质[5]"},
        {entry({35, 1, 0, 1, 900}), u"设置[1胡斐]武功[0]为[1胡家刀法]经验为900"},
        {entry({36, 1, 0, 0}, 1, 0), u"主角性别是否为[1]?是则跳转Label0"},
        {entry({36, 256, 0, 0}, -1, 0), u"JMP是否为0?否则跳转Label0"},
        {entry({37, 5}), u"增加道德5"},
        {entry({38, 1, 1, 100, 200}), u"修改场景[1药王庄]层1原贴图100变为200"},
        {entry({39, 0}), u"打开场景[0小村]"},
        {entry({40, 2}), u"主角站立方向2"},
        {entry({41, 2, 0, 3}), u"[2程灵素]得到物品[0金创药]数量[3]"},
        {entry({42, 0, 0}, 1, 0), u"队伍中是否有女性？是则跳转Label0"},
        {entry({43, 0, 0, 0}, 1, 0), u"是否有物品[0金创药]?是则跳转Label0"},
        {entry({45, 1, 2}), u"[1胡斐]增加轻功2"},
        {entry({46, 1, 2}), u"[1胡斐]增加内力2"},
        {entry({47, 1, 2}), u"[1胡斐]增加武功2"},
        {entry({48, 1, 2}), u"[1胡斐]增加生命2"},
        {entry({49, 1, 2}), u"[1胡斐]内力属性2"},
        {entry({55, 3, 4, 0, 0}, 1, 0), u"判断D*编号3是否为4是则跳转Label0"},
        {entry({56, 9}), u"增加道德9"},
        {entry({60, 1, 2, 3, 0, 0}, 1, 0), u"判断场景1事件位置2是否有贴图3?是则跳转Label0"},
        {entry({63, 2, 1}), u"设置[2程灵素]性别1"},
        {entry({66, 4}), u"播放音乐4"},
        {entry({67, 5}), u"播放声音5"},
        {entry({68, 1, 1, -2, 0, 0, 0, 7}), u"[1胡斐]:再见 背景(7)"},
        {entry({68, 1, 0, 1, 0, 0, 0, 7}), u"[阿]:你好* 背景(7)"},
        {entry({68, 1, 9, 5, 0, 0, 0, 0}), u"[]:  背景(0)"},
        {entry({68, 1, 0, -1, 0, 0, 0, 0}), u"[]:你好* 背景(0)"},
        {entry({69, 0, 1, 0}), u"替换名称 人物[1胡斐1]=无名氏"},
        {entry({69, 7, 1, 9}), u"替换名称 [11]="},
        {entry({70, 1, 0x0A05}), u"显示字幕，对话1 颜色2565"},
        {entry({71, 1, 10, 20}), u"跳转场景1药王庄 位置(10,20)"},
        {entry({72}), u"设置人物,指令不可用"},
        {entry({73, 3}), u"改变进门音乐3"},
    };
    // The code is streamed with each failure so the failing row can be found.
    for (const Row& r : rows)
        EXPECT_EQ(l.body(r.a), QString::fromUtf16(r.text)) << r.a.attribnum;
}

TEST(attribText, InstructionFiftySubCommands)
{
    Listing l;
    // par[1] is the sub-command. Pairs of rows with different flag words show the flags choosing,
    // per operand, between a variable [Xn] and a plain number.
    const Row rows[] = {
        {entry({50, 0, 3, 99}), u"变量赋值[x3]=99"},
        {entry({50, 1, 3, 1, 4, 5, 6}), u"数组变量赋值 数组4([X5])=[X6](byte)"},
        {entry({50, 1, 0, 0, 4, 5, 6}), u"数组变量赋值 数组4(5)=6(Int)"},
        {entry({50, 2, 1, 0, 4, 5, 6}), u"数组变量取值[X6]=数组4([X5])(Int)"},
        {entry({50, 3, 1, 4, 1, 2, 7}), u"四则运算 [X1]=[X2]mod[X7]"},
        {entry({50, 3, 0, 9, 1, 2, 7}), u"四则运算 [X1]=[X2]7"},
        {entry({50, 4, 1, 3, 1, 2}), u"变量判断 if [X1]<>[X2] then JMP=0，else JMP=1"},
        {entry({50, 4, 0, 5, 1, 2}), u"变量判断 if [X1]>2 then JMP=0，else JMP=1"},
        {entry({50, 4, 0, 6}), u"变量判断  JMP=0"},
        {entry({50, 4, 0, 9}), u"变量判断 "},
        {entry({50, 8, 1, 12, 3}), u"读对话到字符串 str([X3]=talk(12])"},
        {entry({50, 10, 2, 3}), u"取字符串长度 [X3]=len(Str[X2]"},
        {entry({50, 11, 1, 2, 3}), u"字符串合并 Str[X1]=Str[X2]+Str[X3]"},
        {entry({50, 12, 1, 2, 3}), u"空格字符串 Str[X2]=[X3]个空格"},
        {entry({50, 12, 0, 2, 3}), u"空格字符串 Str[X2]=3个空格"},
        {entry({50, 16, 0, 0, 1, 30, 5}), u"保存属性 人物[1胡斐]属性偏移30=5"},
        {entry({50, 16, 7, 1, 1, 30, 5}), u"保存属性 物品[X1]属性偏移[X30]=[X5]"},
        {entry({50, 17, 0, 3, 1, 30, 5}), u"读取属性 武功[X5]=[1胡家刀法]属性偏移30"},
        {entry({50, 18, 0, 2, 1}), u"保存队伍 队友2=11胡斐"},
        {entry({50, 18, 3, 2, 1}), u"保存队伍 队友[X2]=[X1]"},
        {entry({50, 19, 0, 2, 4}), u"读取队伍 [X4]=队友2"},
        {entry({50, 20, 0, 1, 4}), u"主角物品个数 [X4]=1银子数量"},
        {entry({50, 20, 1, 1, 4}), u"主角物品个数 [X4]=物品编号[X1]数量"},
        {entry({50, 21, 5, 1, 2, 3, 4}), u"保存D*数据 场景[X1]场景事件2属性[X3]=4"},
        {entry({50, 22, 0, 1, 2, 3, 4}), u"读取D*数据 [X4]=场景1场景事件2属性3"},
        {entry({50, 23, 0x1C, 1, 2, 3, 4, 5}), u"保存S*数据 场景1层2坐标([X3],[X4])=[X5]"},
        {entry({50, 24, 0, 1, 2, 3, 4, 5}), u"读取S*数据 [X5]=场景1层2坐标(3,4)"},
        {entry({50, 25, 2, 0, -1, 18, 6, 7}), u"保存给定地址数据[12-FFFF[X7]]=6"},
        {entry({50, 26, 0, 0, 1, 18, 6, 7}), u"读取给定地址数据[X6]=[12-17]"},
        {entry({50, 27, 1, 1, 4, 5}), u"读取名称到字符串 Str5=物品[X4]"},
        {entry({50, 28, 6}), u"取当前人物战斗编号到[X6]"},
        {entry({50, 29, 1, 3, 4, 5, 1}), u"选择攻击目标 战斗序号[X3]步数4返回值[X5](不显示)"},
        {entry({50, 30, 2, 3, 4, 5}), u"读取人物战斗属性[X5]=战斗序号3偏移[X4]"},
        {entry({50, 31, 4, 3, 4, 5}), u"保存人物战斗属性 战斗序号3偏移4=[X5]"},
        {entry({50, 32, 1, 3, 4}), u"修改下一条指令 参数[X4]=[X3]"},
        {entry({50, 33, 0, 3, 4, 5, 6}), u"显示字符串 Str3(4,5)Color6"},
        {entry({50, 34, 31, 3, 4, 5, 6, 7}), u"处理背景 位置([X3],[X4]) 宽[X5] 高[X6](透明度[X7])"},
        {entry({50, 35, 2, 3, 4}), u"读取键值 [X2]=键值 [X3]=鼠标X [X4]=鼠标Y "},
        {entry({50, 36, 4, 3, 4, 5, 6}), u"显示字符串并等待击键 Str3(4,5)Color[X6]"},
        {entry({50, 37, 1, 30}), u"延时[X30]"},
        {entry({50, 38, 0, 10, 4}), u"随机数 [X4]=Random(10)"},
        {entry({50, 39, 2, 3, 4, 5, 6, 7}), u"菜单选择 菜单个数3字符串数组4 返回到[X5] 显示位置([X6],7)"},
        {entry({50, 40, 0x0305, 3, 4, 5, 6, 7}), u"菜单选择 菜单个数[X3]最大显示个数3 字符串数组4 返回到[X5] 显示位置(6,[X7])"},
        {entry({50, 41, 0, 1, 4, 5, 6}), u"显示贴图头像6 位置(4,5)"},
        {entry({50, 41, 4, 9, 4, 5, 6}), u"显示贴图[X6] 位置(4,5)"},
        {entry({50, 42, 1, 3, 4}), u"改变主地图坐标([X3],4)"},
        {entry({50, 43, 0, 3, 4, 5, 6, 7}), u"调用其他事件 Call Sub3(4,5,6,7)"},
        {entry({50, 44, 0, 3, 4, 5}), u"播放效果 序号3 动作类型4 效果编号5"},
        {entry({50, 45, 0, 3, 1, 5}), u"显示数字 颜色3 不闪烁5"},
        {entry({50, 46, 0, 3, 4, 5, 6, 0}), u"设定效果层 起始点(3,4) 长度(5,6) 无效果"},
        {entry({50, 47, 0, 3}), u"重置战场贴图 序号=3"},
        {entry({50, 48, 10, 4}), u"调试指令 显示变量[X10]--[X13]"},
        {entry({50, 49}), u"调用任意子程(复刻版不可用)"},
        {entry({50, 9}), u"读取人物属性"},
        {entry({50, 5}), u"未知指令"},
        {entry({50, 60}), u"未知指令"},
        {entry({50, -3}), u"未知指令"},
    };
    // The failing sub-command is streamed with each failure.
    for (const Row& r : rows)
        EXPECT_EQ(l.body(r.a), QString::fromUtf16(r.text)) << r.a.par[1];

    // The same names object then reports sub-command 9 as unknown, so ListingNames reads names50
    // when it lists, not when it is built.
    l.names50.sub.resize(5);  // sub-command 9 no longer has a name
    EXPECT_EQ(l.body(entry({50, 9})), QStringLiteral("未知指令"));
}

TEST(rItemName, NumberDirectlyFollowedByName)
{
    const GameContext ctx = namedContext();
    // The label is the item number followed by its name. -1, item 3 (past the two named people)
    // and category 9 (past the file) give only the number, and so does a category whose namepos is
    // -1.
    EXPECT_EQ(rItemLabel(ctx.records.BaseRFile, 1, 2, 2), QStringLiteral("2程灵素"));
    EXPECT_EQ(rItemLabel(ctx.records.BaseRFile, 1, -1, 2), QStringLiteral("-1"));
    EXPECT_EQ(rItemLabel(ctx.records.BaseRFile, 1, 3, 2), QStringLiteral("3"));
    EXPECT_EQ(rItemLabel(ctx.records.BaseRFile, 9, 0, 2), QStringLiteral("0"));
    EXPECT_EQ(rItemLabels(ctx.records.BaseRFile, 3, 2), QStringList({QStringLiteral("0小村"), QStringLiteral("1药王庄")}));
    TRFile nameless = ctx.records.BaseRFile;
    nameless.Rtype[1].namepos = -1;
    EXPECT_EQ(rItemLabel(nameless, 1, 1, 2), QStringLiteral("1"));
}

namespace {

// A game named in traditional characters, which GBK, BIG5 and UTF-16 all
// store, so the listing must come out the same in every encoding.
GameContext tradContext(int code)
{
    GameContext ctx;
    // Records and dialogues both use the given encoding code, so names and lines are encoded the
    // same way.
    ctx.config.run.datacode = code;
    ctx.config.run.talkcode = code;
    ctx.records.BaseRFile.Rtype = {namedCategory({QStringLiteral("基本")}, code),
                                   namedCategory({QStringLiteral("小蝦米"), QStringLiteral("胡斐"), QStringLiteral("程靈素")}, code),
                                   namedCategory({QStringLiteral("金創藥"), QStringLiteral("銀子")}, code),
                                   namedCategory({QStringLiteral("小村"), QStringLiteral("藥王莊")}, code),
                                   namedCategory({QStringLiteral("野球拳"), QStringLiteral("胡家刀法")}, code)};
    ctx.events.BaseWarFile.Wtype = namedCategory({QStringLiteral("山洞"), QStringLiteral("藥王莊")}, code);
    return ctx;
}

// Every code 0..79 (and every sub-command of 50 from -1 to 62) three times
// with words drawn from values that hit the listing's branches: -2 "current",
// names in and out of range (small values come often), flag words, both jump
// directions. Every entry has eight words, so each body reads real words;
// jumps keep their offsets at words 6 and 7, which no jump body shows.
std::vector<int> longEventWords()
{
    // Small values repeat in this table so they are drawn more often; 256, 0x0305 and 0x1C are the
    // flag words the rows above use.
    static const int values[] = {-2, -1, 0, 0, 1, 1, 1, 2, 2, 3, 9, 256, 0x0305, 0x1C, 0xFF, 0x7FFF};
    static const int offsets[] = {0, 0, 8, 24, -8, -40};
    // A fixed seed and a linear congruential step give the same words on every run, which the
    // digest depends on. pick takes bits 16 and up of the state, modulo the table size.
    uint32_t seed = 12345;
    auto pick = [&seed](const auto& table) {
        seed = seed * 1103515245u + 12345u;
        return table[(seed >> 16) % std::size(table)];
    };
    // Dialogues, speakers and names first: the lines whose text depends on the encodings.
    std::vector<int> words = {1, 0, 1, 0, 0, 0, 0, 0,   1, 1, 2, 0, 0, 0, 0, 0,   68, 1, 0, 0, 0, 0, 0, 7,
                              68, 1, 1, 1, 0, 0, 0, 3,  68, 1, 2, -2, 0, 0, 0, 0, 69, 0, 2, 1, 0, 0, 0, 0,
                              69, 3, 1, 0, 0, 0, 0, 0,  6, 1, 0, 0, 0, 0, 0, 8,   41, 2, 1, 5, 0, 0, 0, 0};
    // Appends one entry: the code, a fixed sub-command or a drawn word, four drawn words, then two
    // drawn jump offsets as words 6 and 7.
    auto instruction = [&](int code, std::optional<int> first) {
        words.push_back(code);
        words.push_back(first ? *first : pick(values));
        for (int k = 2; k < 6; ++k)
            words.push_back(pick(values));
        words.push_back(pick(offsets));
        words.push_back(pick(offsets));
    };
    // Three rounds of 80 codes plus 64 sub-commands add 432 entries after the nine leading ones.
    for (int round = 0; round < 3; ++round) {
        for (int code = 0; code < 80; ++code)
            instruction(code, std::nullopt);
        for (int sub = -1; sub <= 62; ++sub)
            instruction(50, sub);
    }
    // 500 lies past the 80-term table and is read as a single word; -1 ends the event.
    words.push_back(500);  // outside the table: one word
    words.push_back(-1);
    return words;
}

TKDEFini eightWordTable()
{
    // These codes get jump terms with their offsets at words 6 and 7; every other code is a plain
    // eight-word term.
    static const int jumps[] = {4, 5, 6, 9, 11, 16, 18, 20, 28, 29, 31, 36, 42, 43, 55, 60};
    TKDEFini t;
    t.KDEFterm.assign(80, term(8));
    for (int code : jumps)
        t.KDEFterm[size_t(code)] = term(8, true, 6, 7);
    t.KDEFterm[7].note = QStringLiteral("空指令七");
    for (size_t i = 0; i < t.KDEFterm.size(); ++i)
        t.KDEFterm[i].index = int16_t(i);
    return t;
}

} // namespace

// The whole listing of a long event, pinned: any byte that changes in any
// line, in any encoding, changes the digest.
TEST(attribText, LongEventListingIsTheSameInEveryEncoding)
{
    const TKDEFini table = eightWordTable();
    Tkdef50 names50;
    // Sixty sub-command names, all the same, except sub-command 9, which has its own name, and 51,
    // which is empty.
    names50.sub = QStringList(60, QStringLiteral("其他"));
    names50.sub[9] = QStringLiteral("读取人物属性");
    names50.sub[51] = QString();
    Tevent ev;
    // The words are parsed into entries and passed through calEvent into ev, which is listed once
    // for each encoding.
    calEvent(parseEventData(bytesOf(longEventWords()), table), ev, table);

    // The traditional names must come out identical whichever encoding stored them.
    const QString encodedLines = QStringLiteral("   1(1):[1胡斐]:你好*\n"
                                                "   1(1):[2程靈素]:再見\n"
                                                "   68(44):[無名氏]:你好* 背景(7)\n"
                                                "   68(44):[阿]:再見 背景(3)\n"
                                                "   68(44):[1胡斐]: 背景(0)\n"
                                                "   69(45):替换名称 人物[2程靈素2]=阿\n"
                                                "   69(45):替换名称 武功[1胡家刀法1]=無名氏\n"
                                                "   6(6):战斗[1藥王莊] 负则跳转Label0\n"
                                                "   41(29):[2程靈素]得到物品[1銀子]数量[5]");
    // Each of the three encoding codes gets its own context, dialogues and speakers built from the
    // same text.
    for (int code : {0, 1, 2}) {
        const GameContext ctx = tradContext(code);
        const TalkList talk = talks({QStringLiteral("你好*"), QStringLiteral("再見"), QString()}, code);
        const TalkList speakers = talks({QStringLiteral("無名氏"), QStringLiteral("阿") + QChar(0) + QStringLiteral("X")}, code);
        const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, talk, speakers);
        const QStringList lines = eventListing(ev, names);
        const QString text = lines.join(QLatin1Char('\n'));
        // The line count is checked first, so a wrong count stops the test before the digest.
        ASSERT_EQ(lines.size(), 492) << code;
        EXPECT_EQ(lines.mid(0, 9).join(QLatin1Char('\n')).toStdString(), encodedLines.toStdString()) << code;
        EXPECT_EQ(lines.last().toStdString(), "   -1(FFFF):事件结束") << code;
        // SHA-1 of the whole listing in UTF-8. On a mismatch the full text is printed, so the
        // changed line can be found.
        const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
        EXPECT_EQ(digest.toStdString(), "efb4683b217db2c40314f18f835c6ee38e4cba91") << "encoding " << code << ", listing:\n" << text.toStdString();
    }
}

// The editor keeps one ListingNames while dialogues and names are edited in
// place: every way of changing a string's bytes must show in the next line,
// in a code page (decoded through a converter) as in UTF-16.
TEST(attribText, DialogueAndNameEditsShowAtOnce)
{
    // One code-page encoding and UTF-16, per the comment above.
    for (int code : {0, 2}) {
        const GameContext ctx = tradContext(code);
        const TKDEFini table = eightWordTable();
        const Tkdef50 names50;
        TalkList talk = talks({QStringLiteral("你好"), QStringLiteral("再見")}, code);
        TalkList speakers = talks({QStringLiteral("無名氏")}, code);
        const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, talk, speakers);
        // Code 68 with dialogue 0, speaker 0 and background 2.
        const Tattrib line = entry({68, 1, 0, 0, 0, 0, 0, 2});
        const auto listed = [&] { return attribText(line, names).toStdString(); };
        ASSERT_EQ(listed(), QStringLiteral("   68(44):[無名氏]:你好 背景(2)").toStdString()) << code;

        // The bytes of another dialogue are copied into entry 0; the listing must follow the
        // bytes, not the entry's position.
        talk[0] = talk[1];  // the same bytes as another dialogue
        EXPECT_EQ(listed(), QStringLiteral("   68(44):[無名氏]:再見 背景(2)").toStdString()) << code;
        talk[0] = makeTalk(QStringLiteral("小村"), code);
        speakers[0] = makeTalk(QStringLiteral("胡斐"), code);
        EXPECT_EQ(listed(), QStringLiteral("   68(44):[胡斐]:小村 背景(2)").toStdString()) << code;
        // Swapping byte pairs 0-1 and 2-3 exchanges the two characters without replacing the
        // string.
        char* bytes = talk[0].str.data();  // both encodings store these characters in two bytes each
        std::swap(bytes[0], bytes[2]);
        std::swap(bytes[1], bytes[3]);      // written in place: 村小
        // Two bytes keep exactly one character in both encodings.
        speakers[0].str.truncate(2);        // shortened in place: 胡
        EXPECT_EQ(listed(), QStringLiteral("   68(44):[胡]:村小 背景(2)").toStdString()) << code;
        // Dropping the last dialogue leaves entry 0 in range; its cleared text lists as nothing
        // between ": " and the background.
        talk.pop_back();
        talk[0].str.clear();
        EXPECT_EQ(listed(), QStringLiteral("   68(44):[胡]: 背景(2)").toStdString()) << code;
    }
}

// Lines are built without QString: numbers and hexadecimal words must read as
// Qt writes them, and a line longer than its stack buffer must come out whole.
TEST(attribText, LineBufferNumbersAndLongLines)
{
    // Includes the 16-bit and int extremes; the sweep below crosses the 16-bit boundaries in steps
    // of 7.
    std::vector<int> values = {0, 1, -1, 9, 10, -10, 32767, -32768, 65535, 65536, -65537,
                               std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int v = -70000; v <= 70000; v += 7)
        values.push_back(v);
    for (int v : values) {
        ListingLine line;
        line.number(v).text(u"|").hex16(v);
        // The hexadecimal part keeps only the low 16 bits, in upper case: -1 gives "-1|FFFF" and
        // 65536 gives "65536|0".
        ASSERT_EQ(line.toString(), QString::number(v) + u'|' + QString::number(uint16_t(v), 16).toUpper()) << v;
    }

    // 301 characters, long enough to run past the line's stack buffer.
    const QString longText = QString(300, QChar(u'长')) + QStringLiteral("尾");
    ListingLine line;
    line.text(u"   1(1):[").number(2);
    line.text(longText).number(-1);
    EXPECT_EQ(line.toString(), QStringLiteral("   1(1):[2") + longText + QStringLiteral("-1"));
}
