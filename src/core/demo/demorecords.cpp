/*
 * Builds the demo's R records and the data that goes with them. A base TRFile is filled category
 * by category from the demo tables. Two saved games are then derived from copies of it, and each
 * slot is grown by demoscale before being written as an idx/grp pair under data or save. DemoItem
 * binds one layout category to one record and sets fields by name in chained num and text calls.
 * The ini receives the R_Modify layout keys, the [file] lists for all three slots and the paths of
 * four int16 remake tables written under data/list.
 */
#include "core/demo/demopicturesparts.h"
#include "core/demo/demopieces.h"
#include "core/demo/demorecords.h"
#include "core/demo/demoscale.h"
#include "core/records/values.h"
#include "core/records/rfile.h"
#include "core/records/ritems.h"
#include "core/records/rlayout.h"

#include <QtEndian>
#include <cstring>

// The demo game's records: the six-category layout, the base records in slot
// 0 and two saved games that have moved on from it, plus the remake lists.

namespace {

// These values index both the layout vector and Rtype, so they must follow the order of the
// layout's categories.
enum Category { Basics, People, Things, Scenes, Arts, Shops };

// Appends one record to category c and returns the new last record for filling.
TRdata& addItem(const std::vector<TRini>& layout, TRFile& file, int c)
{
    appendRItem(layout, file, c);
    return file.Rtype[size_t(c)].Rdata.back();
}

// The formula is 30 L² + 50 L, capped at 30000. Level 1 needs 80 and level 8 needs 2320. The cap
// applies from level 31, where the formula gives 30380.
int levelExp(int level)
{
    return std::min(30000, 30 * level * level + 50 * level);
}

void fillPerson(DemoItem& d, int i, const DemoPerson& p, int enc)
{
    // growth cycles from 3 to 7 with the index, and HP and MP are capped at 999. For a level 10
    // person with i = 2: growth is 5, HP is 200 and MP is 500. Experience is set 10 below levelExp
    // of the person's level.
    const int growth = 3 + i % 5;
    const int hp = std::min(999, 50 + p.level * growth * 3);
    const int mp = std::min(999, 100 + p.level * 40);
    d.num("编号", i).num("头像", demopictures::portraitFor(i, p.female != 0)).num("生命成长", growth)
        .text("姓名", demoScript(QString::fromUtf8(p.name), enc))
        .text("外号", demoScript(QString::fromUtf8(p.nick), enc))
        .num("性别", p.female).num("等级", p.level).num("经验", levelExp(p.level) - 10)
        .num("生命", hp).num("生命最大值", hp).num("体力", 100).num("武器", p.weapon)
        .num("防具", p.level > 20 ? 22 : p.level > 10 ? 21 : -1).num("内力性质", i % 3)
        .num("内力", mp).num("内力最大值", mp).num("攻击力", 20 + p.level * 3)
        .num("轻功", 20 + p.level * 2 + (i * 7) % 15).num("防御力", 15 + p.level * 2)
        .num("医疗能力", i == 28 ? 90 : (i * 13) % 30).num("用毒能力", i == 16 ? 85 : (i * 11) % 20)
        .num("解毒能力", i == 28 ? 80 : (i * 5) % 25).num("抗毒能力", 10 + (i * 3) % 40)
        .num("武学常识", i == 19 ? 60 : 0).num("品德", 50 + (i * 17) % 50)
        .num("攻击带毒", i == 16 ? 30 : 0).num("声望", p.level * 10)
        .num("资质", 30 + (i * 29) % 70).num("修炼物品", -1);
    // Slot 0 of the five frame entries is zero, and slots 1 to 4 get frame counts from 9 to 12.
    for (int k = 0; k < 5; ++k)
        d.num("出招帧数", k ? 8 + k : 0, k).num("出招延迟", k ? 5 : 0, k).num("音效延迟", k ? 3 : 0, k);
    // Of the ten art slots, only the first three come from p.arts. A level is set only where an
    // art exists, at 35 per person level minus 60 per slot, capped at 999.
    for (int k = 0; k < 10; ++k)
        d.num("武功", k < 3 ? p.arts[k] : -1, k).num("武功等级", k < 3 && p.arts[k] >= 0 ? std::min(999, p.level * 35 - k * 60) : 0, k);
    for (int k = 0; k < 4; ++k)
        d.num("携带物品", k == 0 ? 0 : -1, k).num("携带数量", k == 0 ? 3 : 0, k);
    // The table is indexed by art kind, with kinds 0 and 1 sharing the first skill field. Each art
    // writes its field with the same value, so a repeated kind just sets that field again.
    const char* skill[] = {"拳掌功夫", "拳掌功夫", "御剑能力", "耍刀技巧", "特殊兵器"};
    for (int art : p.arts)
        if (art >= 0)
            d.num(skill[demoArts()[size_t(art)].kind], 10 + p.level * 3);
}

void fillThing(DemoItem& d, int i, const DemoThing& t, int enc)
{
    // The hidden-weapon animation is the index minus 35. The equipment slot is 0 for kind 1 things
    // below index 20 and 1 for the rest, with -1 for non-equipment.
    d.num("编号", i).text("物品名", demoScript(QString::fromUtf8(t.name), enc))
        .text("物品说明", demoScript(QString::fromUtf8(t.note), enc)).num("练出武功", t.art)
        .num("暗器动画", t.kind == 4 ? i - 35 : -1).num("使用人", -1)
        .num("装备类型", t.kind == 1 ? (i < 20 ? 0 : 1) : -1).num("显示说明", 1)
        .num("物品类型", t.kind).num("仅修炼人物", -1).num("需材料", -1);
    // Kind 3 heals price / 2 + 10, capped at 500. Things 4 and 9 also get -30 in the poison field.
    if (t.kind == 3)
        d.num("加生命", std::min(500, t.price / 2 + 10)).num("加中毒解毒", i == 4 || i == 9 ? -30 : 0);
    if (t.kind == 1)
        d.num(i < 20 ? "加攻击力" : "加防御力", std::max(3, t.price / 100));
    // Kind 2 takes all its requirements from the price. A price of 1000 gives 100 MP, 30 aptitude,
    // 200 experience and +25 maximum MP.
    if (t.kind == 2)
        d.num("需内力", t.price / 10).num("需资质", 20 + t.price / 100).num("需经验", t.price / 5)
            .num("加内力最大值", t.price / 40).num("需内力性质", 2);
    // For kind 4 the HP effect is negative: price / 5 + 20, capped at 200.
    if (t.kind == 4)
        d.num("加暗器技巧", 1).num("加生命", -std::min(200, t.price / 5 + 20));
    for (int k = 0; k < 5; ++k)
        d.num("练出物品", -1, k);
}

void fillScene(DemoItem& d, int i, int enc)
{
    // Only scene 2 (to 1) and scene 11 (to 4) have a jump, and their jump coordinates are set only
    // then. Scene 11 alone gets an entry condition. The outside entrance coordinates spread over
    // 30 to 169 through the multipliers 37 and 53.
    const int jump = i == 2 ? 1 : i == 11 ? 4 : -1;
    d.num("编号", i).text("名称", demoScript(demoSceneNames()[i], enc)).num("出门音乐", i % 5)
        .num("进门音乐", (i + 2) % 5).num("跳转场景", jump).num("进入条件", i == 11 ? 1 : 0)
        .num("外景入口X1", 30 + (i * 37) % 140).num("外景入口Y1", 30 + (i * 53) % 140)
        .num("外景入口X2", -1).num("外景入口Y2", -1).num("入口X", 32).num("入口Y", 56)
        .num("跳转口X", jump < 0 ? -1 : 20).num("跳转口Y", jump < 0 ? -1 : 12)
        .num("跳转返回X", jump < 0 ? -1 : 21).num("跳转返回Y", jump < 0 ? -1 : 13);
    for (int k = 0; k < 3; ++k)
        d.num("出口X", k == 0 ? 32 : -1, k).num("出口Y", k == 0 ? 57 : -1, k);
}

void fillArt(DemoItem& d, int i, const DemoArt& a, int enc)
{
    // The attack range is indexed by art kind, so kinds 0 and 1 reach only adjacent targets. Those
    // kinds also get a kill range of 0.
    const int range[] = {0, 0, 1, 2, 3};
    d.num("编号", i).text("名称", demoScript(QString::fromUtf8(a.name), enc)).num("出招音效", i % 10)
        .num("武功类型", a.kind).num("武功动画", i).num("攻击范围", range[a.kind])
        .num("消耗内力", a.power / 10 + 1).num("敌人中毒", i == 24 ? 30 : 0);
    // There are ten levels. Power 50 gives attack 300 at level 0 and 1200 at level 9. The move
    // range grows from 2 to 5, and art 6 alone drains MP, 5 per level.
    for (int k = 0; k < 10; ++k)
        d.num("攻击力", a.power * (k + 3) * 2, k).num("移动范围", 2 + k / 3, k)
            .num("杀伤范围", range[a.kind] ? 1 + k / 4 : 0, k).num("杀内力", i == 6 ? 5 * k : 0, k);
}

void fillShop(DemoItem& d, int shop)
{
    // There are five shops of five wares each, where -1 marks an empty slot. Empty slots get no
    // stock and no price. Other stock runs from 5 to 24, and prices come from the thing table.
    static const int wares[5][5] = {{0, 1, 4, 45, 46}, {46, 47, 0, 9, -1}, {35, 36, 37, 38, 4},
                                    {10, 11, 13, 14, 21}, {1, 2, 6, 7, 25}};
    for (int k = 0; k < 5; ++k) {
        const int item = wares[shop][k];
        d.num("商品", item, k).num("库存", item < 0 ? 0 : 5 + (shop * 7 + k * 3) % 20, k)
            .num("价格", item < 0 ? 0 : demoThings()[size_t(item)].price, k);
    }
}

void fillBasics(DemoItem& d, const std::vector<int>& team, const std::vector<std::pair<int, int>>& bag)
{
    d.num("乘船", 0).num("子场景", 0).num("人X", 120).num("人Y", 130).num("人X1", 32)
        .num("人Y1", 56).num("面对方向", 3).num("船X", 150).num("船Y", 160).num("船X1", 151)
        .num("船Y1", 160).num("船方向", 1);
    // The team has six slots and the bag sixty. Slots past the given lists are cleared to -1 and
    // 0, so a later call replaces the whole team and bag.
    for (int k = 0; k < 6; ++k)
        d.num("队友", k < int(team.size()) ? team[size_t(k)] : -1, k);
    for (int k = 0; k < 60; ++k) {
        const bool used = k < int(bag.size());
        d.num("物品", used ? bag[size_t(k)].first : -1, k).num("物品数量", used ? bag[size_t(k)].second : 0, k);
    }
}

TRFile baseRecords(const std::vector<TRini>& layout, int enc)
{
    TRFile f;
    // Rtype is sized to the layout before any append, because addItem indexes it by category.
    f.Rtype.resize(layout.size());
    DemoItem basics(layout[Basics], addItem(layout, f, Basics), enc);
    // The base game starts with hero 0 alone and three bag entries.
    fillBasics(basics, {0}, {{40, 100}, {0, 3}, {44, 1}});
    for (size_t i = 0; i < demoPeople().size(); ++i) {
        DemoItem d(layout[People], addItem(layout, f, People), enc);
        fillPerson(d, int(i), demoPeople()[i], enc);
    }
    for (size_t i = 0; i < demoThings().size(); ++i) {
        DemoItem d(layout[Things], addItem(layout, f, Things), enc);
        fillThing(d, int(i), demoThings()[i], enc);
    }
    for (int i = 0; i < demoSceneNames().size(); ++i) {
        DemoItem d(layout[Scenes], addItem(layout, f, Scenes), enc);
        fillScene(d, i, enc);
    }
    for (size_t i = 0; i < demoArts().size(); ++i) {
        DemoItem d(layout[Arts], addItem(layout, f, Arts), enc);
        fillArt(d, int(i), demoArts()[i], enc);
    }
    for (int shop = 0; shop < 5; ++shop) {
        DemoItem d(layout[Shops], addItem(layout, f, Shops), enc);
        fillShop(d, shop);
    }
    return f;
}

void growHero(const std::vector<TRini>& layout, TRFile& f, int enc, int level, std::vector<int> arts)
{
    // growHero overwrites person 0's stats for the new level. Only the first arts.size() art slots
    // are rewritten; later slots keep their values.
    DemoItem hero(layout[People], f.Rtype[People].Rdata[0], enc);
    hero.num("等级", level).num("经验", levelExp(level) - 5).num("生命最大值", 50 + level * 27)
        .num("生命", 40 + level * 20).num("攻击力", 20 + level * 3).num("轻功", 25 + level * 2)
        .num("防御力", 15 + level * 2).num("内力最大值", 100 + level * 40).num("内力", 80 + level * 30);
    for (size_t k = 0; k < arts.size(); ++k)
        hero.num("武功", arts[k], int(k)).num("武功等级", std::min(999, level * 30), int(k));
}

// Saved games: the hero has travelled, gathered friends and things.
TRFile firstSave(const std::vector<TRini>& layout, const TRFile& base, int enc)
{
    // The save starts from a copy of base, so all non-basics records carry over.
    TRFile f = base;
    DemoItem basics(layout[Basics], f.Rtype[Basics].Rdata[0], enc);
    fillBasics(basics, {0, 1, 4}, {{40, 560}, {0, 5}, {1, 2}, {10, 1}, {25, 1}, {36, 20}, {45, 2}});
    basics.num("子场景", 1).num("人X1", 18).num("人Y1", 40);
    growHero(layout, f, enc, 8, {0, 1});
    DemoItem sword(layout[Things], f.Rtype[Things].Rdata[10], enc);
    sword.num("使用人", 0);
    // The hero's weapon is set to thing 10, matching the record above that names person 0 as that
    // sword's user.
    DemoItem(layout[People], f.Rtype[People].Rdata[0], enc).num("武器", 10).num("修炼物品", 25).num("修炼点数", 120);
    return f;
}

TRFile secondSave(const std::vector<TRini>& layout, const TRFile& base, int enc)
{
    // The second save is built on the first, so the first save's changes carry over unless
    // replaced here.
    TRFile f = firstSave(layout, base, enc);
    DemoItem basics(layout[Basics], f.Rtype[Basics].Rdata[0], enc);
    fillBasics(basics, {0, 1, 3, 10}, {{40, 2300}, {2, 4}, {3, 1}, {11, 1}, {22, 1}, {30, 1}, {37, 50}, {41, 1}, {42, 1}});
    basics.num("子场景", -1).num("人X", 88).num("人Y", 142);
    growHero(layout, f, enc, 21, {0, 1, 9, 6});
    // A thing made during the game: a copy of a sword with a name of its own.
    appendRItem(layout[Things], f.Rtype[Things], &f.Rtype[Things].Rdata[12]);
    // made is the new record's index, written into its own index field and used as the hero's
    // weapon.
    const int made = int(f.Rtype[Things].Rdata.size()) - 1;
    DemoItem(layout[Things], f.Rtype[Things].Rdata.back(), enc)
        .num("编号", made).text("物品名", demoScript(QStringLiteral("紫电青霜"), enc))
        .text("物品说明", demoScript(QStringLiteral("重铸后的紫电剑"), enc)).num("使用人", 0);
    DemoItem(layout[People], f.Rtype[People].Rdata[0], enc).num("武器", made).num("防具", 22).num("修炼物品", 30);
    return f;
}

void writeLayoutKeys(DemoWriter& w)
{
    const QString section = QStringLiteral("R_Modify");
    const auto& categories = demoRCategories();
    // The keys give the category count, each category's name and field count, and one data(c, j)
    // value per field.
    w.ini.set(section, QStringLiteral("TypeNumber"), int(categories.size()));
    for (size_t c = 0; c < categories.size(); ++c) {
        w.ini.set(section, QStringLiteral("typename%1").arg(c), QString::fromUtf8(categories[c].name));
        w.ini.set(section, QStringLiteral("typedataitem%1").arg(c), int(categories[c].fields.size()));
        for (size_t j = 0; j < categories[c].fields.size(); ++j)
            w.ini.set(section, QStringLiteral("data(%1,%2)").arg(c).arg(j), demoRFieldValue(categories[c].fields[j]));
    }
}

bool writeSlots(DemoWriter& w, const std::vector<TRini>& layout)
{
    const int enc = w.options.encoding;
    // The saves are derived before scaling, and each of the three files is then scaled on its own.
    const TRFile base = baseRecords(layout, enc);
    TRFile files[3] = {base, firstSave(layout, base, enc), secondSave(layout, base, enc)};
    for (TRFile& f : files)
        demoscale::growRecords(layout, f, w.options.scale);
    const QString dirs[3] = {QStringLiteral("data"), QStringLiteral("save"), QStringLiteral("save")};
    const QString names[3][3] = {{QStringLiteral("ranger"), QStringLiteral("allsin"), QStringLiteral("alldef")},
                                 {QStringLiteral("r1"), QStringLiteral("s1"), QStringLiteral("d1")},
                                 {QStringLiteral("r2"), QStringLiteral("s2"), QStringLiteral("d2")}};
    // Lists 0 to 5 hold the R, S and D idx and grp entries for every slot, with backslash paths,
    // and list 6 holds the slot names. Only each slot's R pair is written here; the S and D names
    // only go into the lists.
    QStringList lists[7];
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 3; ++k) {
            lists[2 * k] << QStringLiteral("%1\\%2.idx").arg(dirs[s], names[s][k]);
            lists[2 * k + 1] << QStringLiteral("%1\\%2.grp").arg(dirs[s], names[s][k]);
        }
        QByteArray idx, grp;
        rFileBytes(files[s], idx, grp);
        if (!w.writeFile(dirs[s] + QLatin1Char('/') + names[s][0] + QStringLiteral(".idx"), idx)
            || !w.writeFile(dirs[s] + QLatin1Char('/') + names[s][0] + QStringLiteral(".grp"), grp))
            return false;
    }
    lists[6] << QStringLiteral("初始进度") << QStringLiteral("进度一") << QStringLiteral("进度二");
    // The keys follow the list order above.
    static const char* keys[7] = {"RIDX", "RGRP", "SIDX", "SGRP", "DIDX", "DGRP", "RecordNote"};
    for (int k = 0; k < 7; ++k)
        w.ini.set(QStringLiteral("file"), QString::fromLatin1(keys[k]), lists[k].join(QLatin1Char(',')));
    return true;
}

QByteArray int16Table(const std::vector<int>& values)
{
    // Each value is cut to int16 and stored little-endian, so 100 values make 200 bytes.
    QByteArray out(qsizetype(values.size()) * 2, '\0');
    for (size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(int16_t(values[i]), out.data() + 2 * i);
    return out;
}

bool writeRemakeLists(DemoWriter& w)
{
    // Entries 0 to 38 of the leave table hold 1 to 39, and the rest stay -1. The first 60 effect
    // entries hold values from 8 to 24. Ten triples fill the first 30 match entries. Exp entry L
    // holds levelExp(L + 1), so entry 0 is 80.
    std::vector<int> leave(100, -1), effect(200, 0), match(300, -1), exp(100, 0);
    for (int i = 0; i < 39; ++i)
        leave[size_t(i)] = i + 1;
    for (int i = 0; i < 60; ++i)
        effect[size_t(i)] = 8 + (i * 7) % 17;
    static const int pairs[][3] = {{10, 1, 10}, {11, 9, 20}, {12, 7, 30}, {13, 2, 10}, {14, 15, 20},
                                   {15, 2, 40}, {16, 8, 15}, {17, 28, 15}, {19, 26, 25}, {12, 25, 35}};
    for (size_t e = 0; e < std::size(pairs); ++e)
        for (int k = 0; k < 3; ++k)
            match[e * 3 + size_t(k)] = pairs[e][k];
    for (int level = 0; level < 100; ++level)
        exp[size_t(level)] = levelExp(level + 1);
    const std::pair<const char*, const std::vector<int>*> files[] = {
        {"Leave", &leave}, {"Effect", &effect}, {"Match", &match}, {"Exp", &exp}};
    for (const auto& [key, table] : files) {
        // The key is lowercased for the file name. "Match", for example, gives data\list\match.bin
        // in the ini and data/list/match.bin on disk.
        const QString name = QString::fromLatin1(key).toLower();
        w.ini.set(QStringLiteral("file"), QString::fromLatin1(key), QStringLiteral("data\\list\\%1.bin").arg(name));
        if (!w.writeFile(QStringLiteral("data/list/%1.bin").arg(name), int16Table(*table)))
            return false;
    }
    return true;
}

} // namespace

DemoItem::DemoItem(const TRini& layout, TRdata& item, int encoding)
    : m_layout(layout), m_item(item), m_encoding(encoding)
{
}

// Each line shape covers a run of members starting at head. The first term whose name matches
// selects line k, member m and repetition rep. A name found in no line stops the program.
TRdatasingle* DemoItem::find(const char* field, int rep) const
{
    const QString name = QString::fromUtf8(field);
    const std::vector<RLineShape> lines = rLineShapes(m_layout);
    for (size_t k = 0; k < lines.size(); ++k)
        for (int m = 0; m < lines[k].members; ++m)
            if (m_layout.Rterm[size_t(lines[k].head + m)].name == name)
                return &m_item.Rdataline[k].Rarray[size_t(rep)].dataarray[size_t(m)];
    qFatal("demo record field %s missing", field);
}

// Returns *this so that calls chain.
DemoItem& DemoItem::num(const char* field, int value, int rep)
{
    setValueNumber(*find(field, rep), value);
    return *this;
}

DemoItem& DemoItem::text(const char* field, const QString& value, int rep)
{
    // Text is encoded with the encoding given at construction.
    setValueText(*find(field, rep), value, m_encoding);
    return *this;
}

int DemoItem::get(const char* field, int rep) const
{
    return int(getValueNumber(*find(field, rep)));
}

// The layout keys are set first. writeRemakeLists runs only if all slot files were added.
bool writeDemoRecords(DemoWriter& w)
{
    writeLayoutKeys(w);
    return writeSlots(w, demoRLayout()) && writeRemakeLists(w);
}
