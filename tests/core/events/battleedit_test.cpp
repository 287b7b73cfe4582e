// The battle data editor's rules without a window: list entries and texts,
// starting positions, the list click, clicks on the thumbnail, value edits,
// battles added and removed, and the thumbnail's marker geometry.
#include "support/testfiles.h"
#include "core/events/battledata.h"
#include "core/events/battleeditmodel.h"
#include "core/events/battlelist.h"
#include "core/events/battlemarkers.h"
#include "core/model/textcodec.h"
#include "core/records/values.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kGbk = 0;

// Number, name, map, three chosen and three fixed allies (references into
// category 1), ally cells as an X/Y group repeated three times, two enemies
// and their cells: 50 bytes a battle.
TWini battleLayout()
{
    const char* values[] = {
        "1 1 2 0 0 0 编号 战斗编号 0 0 0",   "1 1 10 1 1 0 名称 战斗名称 0 0 0",
        "1 1 2 0 0 0 地图 战场编号 1 0 0",   "3 1 2 0 0 1 手动 玩家选择 0 0 5",
        "3 1 2 0 0 1 自动 必定参战 0 0 7",   "3 2 2 0 0 0 我方X 我方横 0 1 1",
        "0 0 2 0 0 0 我方Y 我方纵 0 1 2",    "2 1 2 0 0 1 敌人 敌方人物 0 0 6",
        "2 2 2 0 0 0 敌方X 敌方横 0 2 3",    "0 0 2 0 0 0 敌方Y 敌方纵 0 2 4",
    };
    TWini layout;
    for (const char* v : values) {
        TWtermini t;
        EXPECT_TRUE(parseWarTerm(QString::fromUtf8(v), t));
        layout.Wterm.push_back(t);
    }
    return layout;
}

// Category 1 of a record file with named items, for the reference texts.
TRFile namedPeople(const QStringList& names)
{
    TRFile file;
    file.Rtype.resize(3);
    file.Rtype[1].namepos = 0;
    for (const QString& n : names) {
        TRdatasingle v{1, 10, QByteArray(10, '\0')};
        setValueText(v, n, kGbk);
        TRdata item;
        item.Rdataline.resize(1);
        item.Rdataline[0].Rarray.resize(1);
        item.Rdataline[0].Rarray[0].dataarray = {v};
        file.Rtype[1].Rdata.push_back(item);
    }
    file.Rtype[2].Rdata.resize(5);  // items without a name line
    return file;
}

struct Battles {
    TWini layout = battleLayout();
    BattleEditModel model;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("war.sta"));

    // `count` battles: chosen allies 0, -1, -1; no fixed allies; allies at
    // (10, 20), (11, 21), (12, 22); enemies 4 and -1 at (30, 31), (32, 33).
    explicit Battles(int count = 2)
    {
        model.setLayout(layout);
        TWfile file;
        for (int n = 0; n < count; ++n) {
            appendWarItem(file, layout);
            TRdata& b = file.Wtype.Rdata.back();
            const std::vector<TWselect> e = warItemLines(layout, b);
            const int values[] = {n, 0, 5, 0, -1, -1, -1, -1, -1, 10, 20, 11, 21, 12, 22, 4, -1, 30, 31, 32, 33};
            for (size_t i = 0; i < e.size(); ++i)
                if (i != 1)
                    setValueNumber(*warEntryValue(b, e[i]), values[i]);
            setValueText(*warEntryValue(b, e[1]), QStringLiteral("战%1").arg(n), kGbk);
        }
        EXPECT_TRUE(saveWarFile(path, file));
        EXPECT_TRUE(model.load(path));
    }
    int entry(const QString& label) const
    {
        for (size_t i = 0; i < model.entries().size(); ++i)
            if (model.entries()[i].name == label)
                return int(i);
        ADD_FAILURE() << label.toStdString();
        return -1;
    }
    int value(const QString& label) const { return int(getValueNumber(*model.entryValue(entry(label)))); }
    void set(const QString& label, int v) { model.setNumber(entry(label), v); }
};

QString shownSet(const WarPositions& p)
{
    QStringList out;
    for (WarSide side : {WarSide::Ally, WarSide::Enemy}) {
        const auto& list = side == WarSide::Ally ? p.allies : p.enemies;
        for (int k = 0; k < int(list.size()); ++k)
            if (p.shown({side, k}))
                out << QStringLiteral("%1%2(%3,%4)").arg(side == WarSide::Ally ? 'A' : 'E').arg(k)
                           .arg(list[size_t(k)].x).arg(list[size_t(k)].y);
    }
    return out.join(' ');
}

} // namespace

TEST(BattleList, EntriesFollowLinesRepetitionsAndMembers)
{
    Battles b;
    const std::vector<TWselect>& e = b.model.entries();
    ASSERT_EQ(e.size(), 21u);
    QStringList labels;
    for (const TWselect& s : e)
        labels << QStringLiteral("%1/%2.%3.%4#%5").arg(s.name).arg(s.pos1).arg(s.pos2).arg(s.pos3).arg(s.labelcount);
    // Repetitions count from 1 and only on lines of two or more; X and Y alternate
    // inside a repetition and each label keeps its own running count.
    EXPECT_EQ(labels.join(' '),
              QStringLiteral("编号/0.0.0#0 名称/1.0.0#0 地图/2.0.0#0 手动1/3.0.0#1 手动2/3.1.0#2 手动3/3.2.0#3 "
                             "自动1/4.0.0#1 自动2/4.1.0#2 自动3/4.2.0#3 我方X1/5.0.0#1 我方Y1/5.0.1#1 "
                             "我方X2/5.1.0#2 我方Y2/5.1.1#2 我方X3/5.2.0#3 我方Y3/5.2.1#3 敌人1/6.0.0#1 "
                             "敌人2/6.1.0#2 敌方X1/7.0.0#1 敌方Y1/7.0.1#1 敌方X2/7.1.0#2 敌方Y2/7.1.1#2"));
    const TWselect& y2 = e[size_t(b.entry(QStringLiteral("我方Y2")))];
    EXPECT_EQ(y2.labeltype, 1);
    EXPECT_EQ(y2.labelnum, 2);
    EXPECT_EQ(y2.note, QStringLiteral("我方纵"));
    EXPECT_EQ(e[2].ismap, 1);
    EXPECT_EQ(e[3].quote, 1);
}

TEST(BattleList, PaddingAndValueTexts)
{
    struct Pad {
        int pixels;
        bool numbered;
        int blanks;
    };
    // w = pixels div 6 (div 7 numbered); two blanks per step from w to 15.
    const Pad pads[] = {{0, false, 32}, {35, false, 22}, {95, false, 2}, {96, false, 0}, {200, false, 0},
                        {95, true, 6}, {111, true, 2}, {112, true, 0}};
    for (const Pad& p : pads)
        EXPECT_EQ(warLinePadding(p.pixels, p.numbered), QString(p.blanks, QLatin1Char(' '))) << p.pixels;

    const TRFile base = namedPeople({QStringLiteral("萧远航"), QStringLiteral("沈寒烟")});
    struct Text {
        int quote;
        int value;
        const char* shown;
    };
    // Only a positive quote refers; -1 and values past the category stay numbers;
    // a category without a name line gives the number alone.
    const Text texts[] = {{1, 1, "1沈寒烟"}, {1, 0, "0萧远航"}, {0, 1, "1"}, {1, -1, "-1"},
                          {1, 2, "2"}, {2, 3, "3"}, {-1, 1, "1"}};
    for (const Text& t : texts) {
        TRdatasingle v{0, 2, QByteArray(2, '\0')};
        setValueNumber(v, t.value);
        EXPECT_EQ(warValueText(base, v, t.quote, kGbk), QString::fromUtf8(t.shown)) << t.quote << ' ' << t.value;
    }
    TRdatasingle name{1, 10, QByteArray(10, '\0')};
    setValueText(name, QStringLiteral("夜战"), kGbk);
    EXPECT_EQ(warValueText(base, name, 1, kGbk), QStringLiteral("夜战"));

    Battles b;
    const auto width = [](const QString& s) { return int(s.size()) * 12; };
    const TRdata& shown = *b.model.shownBattle();
    EXPECT_EQ(warLineText(base, shown, b.model.entries()[3], kGbk, width),
              QStringLiteral("手动1") + QString(22, QLatin1Char(' ')) + QStringLiteral("0萧远航"));
}

TEST(BattlePositions, ListsAndWhichAreShown)
{
    struct Case {
        std::vector<std::pair<const char*, int>> values;
        const char* shown;
    };
    // The fixed list is used when one of its values is 0 or more, and then
    // only its filled places show; the player's list shows every place.
    const Case cases[] = {
        {{}, "A0(10,20) A1(11,21) A2(12,22) E0(30,31)"},
        {{{"自动2", 0}}, "A1(11,21) E0(30,31)"},  // character 0 is a character
        {{{"自动1", -1}, {"自动2", -1}, {"自动3", -1}}, "A0(10,20) A1(11,21) A2(12,22) E0(30,31)"},
        {{{"敌人2", 0}, {"敌人1", -1}}, "A0(10,20) A1(11,21) A2(12,22) E1(32,33)"},
    };
    for (const Case& c : cases) {
        Battles b;
        for (const auto& [label, v] : c.values)
            b.set(QString::fromUtf8(label), v);
        EXPECT_EQ(shownSet(b.model.positions()), QString::fromUtf8(c.shown)) << c.shown;
        EXPECT_EQ(b.model.positions().fixedList, QString::fromUtf8(c.shown).startsWith(QStringLiteral("A1")));
    }

    // Missing coordinates stay 0: a layout with four chosen allies but three cells.
    TWini layout = battleLayout();
    layout.Wterm[3].datanum = 4;
    TWfile file;
    appendWarItem(file, layout);
    const std::vector<TWselect> entries = warItemLines(layout, file.Wtype.Rdata[0]);
    for (int fixed = 7; fixed <= 9; ++fixed)  // no fixed allies: the player's four places
        setValueNumber(*warEntryValue(file.Wtype.Rdata[0], entries[size_t(fixed)]), -1);
    setValueNumber(*warEntryValue(file.Wtype.Rdata[0], entries[12]), 7);  // 我方X2
    const WarPositions p = countWarPos(file.Wtype.Rdata[0], entries);
    ASSERT_EQ(p.allies.size(), 4u);
    EXPECT_EQ(p.allies[1].x, 7);
    EXPECT_EQ(p.allies[3].x, 0);
    EXPECT_EQ(p.allies[3].y, 0);
}

TEST(BattlePositions, ListClickSelects)
{
    struct Case {
        const char* label;
        const char* fixed;  // a fixed ally to fill first, or nullptr
        const char* selected;
    };
    const Case cases[] = {
        {"我方X2", nullptr, "A1"}, {"我方Y3", nullptr, "A2"}, {"手动3", nullptr, "A2"},
        {"自动1", nullptr, "-"},    // the fixed list is not in use
        {"自动2", "自动2", "A1"}, {"手动1", "自动2", "-"}, {"我方X1", "自动2", "-"},  // place 1 is empty
        {"敌人1", nullptr, "E0"}, {"敌人2", nullptr, "-"}, {"敌方Y1", nullptr, "E0"},
        {"敌方X2", nullptr, "-"},   // enemy 2 has no character
        {"地图", nullptr, "-"},      {"名称", nullptr, "-"},
    };
    for (const Case& c : cases) {
        Battles b;
        if (c.fixed)
            b.set(QString::fromUtf8(c.fixed), 0);
        b.model.selectFromEntry(b.entry(QString::fromUtf8(c.label)));
        const auto s = b.model.selected();
        const QString got = s ? QStringLiteral("%1%2").arg(s->side == WarSide::Ally ? 'A' : 'E').arg(s->index)
                              : QStringLiteral("-");
        EXPECT_EQ(got, QString::fromUtf8(c.selected)) << c.label;
    }
}

TEST(BattleEditModel, ClicksSelectMoveAndKeepTheSelection)
{
    Battles b;
    // Empty cell, nothing selected: nothing happens.
    EXPECT_EQ(b.model.click({5, 5}), BattleEditModel::Click::Nothing);
    EXPECT_EQ(b.model.click({11, 21}), BattleEditModel::Click::Selected);
    EXPECT_EQ(b.model.selected(), (WarPositionRef{WarSide::Ally, 1}));
    // Another marker takes the selection instead of a move.
    EXPECT_EQ(b.model.click({30, 31}), BattleEditModel::Click::Selected);
    EXPECT_EQ(b.model.selected(), (WarPositionRef{WarSide::Enemy, 0}));
    // Outside the field: nothing, the selection stays.
    EXPECT_EQ(b.model.click({64, 3}), BattleEditModel::Click::Nothing);
    EXPECT_EQ(b.model.click({3, -1}), BattleEditModel::Click::Nothing);
    ASSERT_TRUE(b.model.selected());
    EXPECT_EQ(b.model.click({40, 41}), BattleEditModel::Click::Moved);
    EXPECT_EQ(b.value(QStringLiteral("敌方X1")), 40);
    EXPECT_EQ(b.value(QStringLiteral("敌方Y1")), 41);
    EXPECT_EQ(b.value(QStringLiteral("敌方X2")), 32);  // the other enemy stays
    EXPECT_FALSE(b.model.selected());
    EXPECT_EQ(b.model.hoverText({40, 41}), QStringLiteral("X=40,Y=41 敌军1"));

    b.model.keepSelectionAfterMove = true;
    b.model.click({10, 20});
    EXPECT_EQ(b.model.click({63, 0}), BattleEditModel::Click::Moved);
    EXPECT_EQ(b.model.selected(), (WarPositionRef{WarSide::Ally, 0}));
    EXPECT_EQ(b.value(QStringLiteral("我方X1")), 63);
    EXPECT_EQ(b.value(QStringLiteral("我方Y1")), 0);
    // Clicking the selected marker's own cell moves it there (no change) and keeps it.
    EXPECT_EQ(b.model.click({63, 0}), BattleEditModel::Click::Moved);
    EXPECT_EQ(b.model.selected(), (WarPositionRef{WarSide::Ally, 0}));
    // Only the shown battle changed.
    b.model.selectBattle(1);
    EXPECT_EQ(b.value(QStringLiteral("我方X1")), 10);
    EXPECT_FALSE(b.model.selected());
}

TEST(BattleEditModel, HoverNamesTheFirstPositionOnACell)
{
    Battles b;
    b.set(QStringLiteral("敌方X1"), 11);
    b.set(QStringLiteral("敌方Y1"), 21);
    struct Case {
        QPoint cell;
        const char* text;
    };
    // Allies come first; a hidden enemy (no character) is not named.
    const Case cases[] = {{{11, 21}, "X=11,Y=21 友军2"}, {{12, 22}, "X=12,Y=22 友军3"},
                          {{32, 33}, "X=32,Y=33"}, {{-4, 70}, "X=-4,Y=70"}};
    for (const Case& c : cases)
        EXPECT_EQ(b.model.hoverText(c.cell), QString::fromUtf8(c.text));
    b.set(QStringLiteral("我方X2"), 0);
    EXPECT_EQ(b.model.hoverText({11, 21}), QStringLiteral("X=11,Y=21 敌军1"));
}

TEST(BattleEditModel, EditsSayWhatTheyChange)
{
    struct Case {
        const char* label;
        const char* text;
        bool changed, name, field, positions;
    };
    const Case cases[] = {
        {"名称", "新名字", true, true, false, false}, {"地图", "7", true, false, true, false},
        {"我方Y2", "9", true, false, false, true},   {"敌人2", "3", true, false, false, true},
        {"编号", "0", false, false, false, false},    // battle 0 is numbered 0 already
        {"编号", "x1", false, false, false, false},   // not an integer: unchanged
        {"名称", "战0", false, false, false, false},  // the same text is not stored again
    };
    for (const Case& c : cases) {
        Battles b;
        const auto fx = b.model.setText(b.entry(QString::fromUtf8(c.label)), QString::fromUtf8(c.text), kGbk);
        EXPECT_EQ(fx.changed, c.changed) << c.label << c.text;
        EXPECT_EQ(fx.name, c.name) << c.label;
        EXPECT_EQ(fx.field, c.field) << c.label;
        EXPECT_EQ(fx.positions, c.positions) << c.label;
    }
    Battles b;
    b.set(QStringLiteral("地图"), 7);
    EXPECT_EQ(b.model.fieldNumber(), 7);
    b.model.setText(b.entry(QStringLiteral("名称")), QStringLiteral("寒江"), kGbk);
    EXPECT_EQ(warName(b.model.file(), 0, kGbk), QStringLiteral("0寒江"));
    // An edit that hides the selected position drops the selection.
    b.model.selectFromEntry(b.entry(QStringLiteral("敌人1")));
    ASSERT_TRUE(b.model.selected());
    b.set(QStringLiteral("敌人1"), -1);
    EXPECT_FALSE(b.model.selected());
}

TEST(BattleEditModel, BattlesAddedRemovedReadAndSaved)
{
    Battles b(2);
    b.model.selectBattle(0);
    b.set(QStringLiteral("我方X3"), 50);
    EXPECT_EQ(b.model.appendBattle(), 2);
    EXPECT_EQ(b.model.battle(), 2);
    EXPECT_EQ(b.value(QStringLiteral("我方X3")), 50);  // a copy of the shown battle
    EXPECT_EQ(warName(b.model.file(), 2, kGbk), QStringLiteral("2战0"));

    b.model.selectBattle(1);
    EXPECT_TRUE(b.model.removeLastBattle());
    EXPECT_EQ(b.model.battle(), 1);  // not the dropped one: stays
    EXPECT_TRUE(b.model.removeLastBattle());
    EXPECT_EQ(b.model.battle(), 0);  // the shown one went: the new last shows
    EXPECT_FALSE(b.model.removeLastBattle());
    EXPECT_EQ(b.model.battleCount(), 1);

    ASSERT_TRUE(b.model.save(b.path));
    EXPECT_EQ(fileBytes(b.path).size(), 50);
    EXPECT_EQ(fileBytes(b.path).mid(34, 2), QByteArray("\x32\x00", 2));  // 我方X3 = 50 at byte 34

    // A failed read (a folder in the file's place) leaves no battle, and a
    // battle appended then is a zeroed one.
    BattleEditModel failed;
    failed.setLayout(b.layout);
    ASSERT_TRUE(failed.load(b.path));
    QString error;
    ASSERT_TRUE(QDir(b.dir.path()).mkpath(QStringLiteral("folder.sta")));
    EXPECT_FALSE(failed.load(b.dir.filePath(QStringLiteral("folder.sta")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(failed.battleCount(), 0);
    EXPECT_EQ(failed.battle(), -1);
    EXPECT_TRUE(failed.entries().empty());
    EXPECT_EQ(failed.fieldNumber(), -1);
    EXPECT_EQ(failed.click({10, 20}), BattleEditModel::Click::Nothing);
    EXPECT_EQ(failed.appendBattle(), 0);
    EXPECT_EQ(getValueNumber(*failed.entryValue(9)), 0);
}

TEST(BattleMarkers, MarkerPointsAndCellsUnderTheMouse)
{
    EXPECT_EQ(warMarkerPoint(10, 20, 3), QPoint(162, 96));
    EXPECT_EQ(warMarkerPoint(0, 0, 1), QPoint(64, 2));
    EXPECT_EQ(warMarkerPoint(63, 63, 20), QPoint(1280, 2560));
    // The bottom corner lies on the boundary: halves go to the even cell.
    EXPECT_EQ(warThumbnailCell({162, 96}, 3), QPoint(10, 20));
    EXPECT_EQ(warThumbnailCell({168, 96}, 3), QPoint(12, 20));  // 11.5 and 19.5
    for (int s : {1, 3, 7, 20})
        for (int x = 0; x < 64; x += 9)
            for (int y = 0; y < 64; y += 7) {
                const QPoint bottom = warMarkerPoint(x, y, s);
                // The middle of the marker's diamond picks its own cell.
                ASSERT_EQ(warThumbnailCell(bottom - QPoint(0, s), s), QPoint(x, y)) << s << ' ' << x << ' ' << y;
            }
}

TEST(BattleMarkers, DiamondsAndColours)
{
    // Allies red, enemies blue, the selected one yellow.
    EXPECT_EQ(warthumb::AllyColour, 0xFFFF0000u);
    EXPECT_EQ(warthumb::EnemyColour, 0xFF0000FFu);
    EXPECT_EQ(warthumb::SelectedColour, 0xFFFFFF00u);
    for (int s : {1, 3, 6}) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        drawWarPoint(image, 20, 30, s, 0xFFFF0000);
        drawWarPoint(image, 1, 1, s, 0xFF00FF00);  // clipped at the corner, no crash
        for (int y = 10; y < 40; ++y)
            for (int x = 5; x < 36; ++x) {
                // Oracle: the diamond of radius s around (20, 30 - s).
                const bool inside = std::abs(x - 20) + std::abs(y - (30 - s)) <= s;
                ASSERT_EQ(image.pixel(x, y) == 0xFFFF0000, inside) << s << ' ' << x << ' ' << y;
            }
    }

    Battles b;
    b.set(QStringLiteral("我方X1"), 30);  // ally 0 on enemy 0's cell
    b.set(QStringLiteral("我方Y1"), 31);
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(Qt::black);
    drawWarPos(image, b.model.positions(), std::nullopt, 1);
    const auto at = [&](int x, int y) { return image.pixel(warMarkerPoint(x, y, 1) - QPoint(0, 1)); };
    EXPECT_EQ(at(30, 31), warthumb::AllyColour);  // allies are drawn over enemies
    EXPECT_EQ(at(11, 21), warthumb::AllyColour);
    EXPECT_EQ(at(32, 33), 0xFF000000u);           // enemy 2 has no character
    b.set(QStringLiteral("我方X1"), 10);
    image.fill(Qt::black);
    drawWarPos(image, b.model.positions(), WarPositionRef{WarSide::Ally, 1}, 1);
    EXPECT_EQ(at(30, 31), warthumb::EnemyColour);
    EXPECT_EQ(at(11, 21), warthumb::SelectedColour);
}
