/*
 * Tests for the base record file that a loaded test game reads from save slot zero, and for the
 * tools built on records: name lookups, the JSON dump of a slot, and the round trip that reads and
 * rewrites each record file and list. Each test builds a TestGame and loads it with
 * ScriptedPrompts, which collect any prompt shown, then checks the resulting GameContext. Tests
 * that delete or redirect files do so on the game's own copy, after loading.
 */
#include "support/testgame.h"
#include "core/config/baseloaders.h"
#include "core/config/roundtrip.h"
#include "core/model/inifile.h"
#include "core/records/rdump.h"
#include "core/records/ritemnames.h"
#include "core/records/rfile.h"
#include "core/records/rslots.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

TEST(BaseRecords, StartUpLoadsSlotZeroWithNames)
{
    TestGame game;
    ScriptedPrompts prompts;
    // Loading with a fresh ScriptedPrompts must show nothing, since any startup message would land
    // in prompts.shown.
    const GameContext ctx = game.load(prompts);
    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_TRUE(ctx.records.baseRFileLoaded);
    EXPECT_EQ(ctx.records.RTypeNames.size(), 6);
    EXPECT_EQ(ctx.records.RTypeNames[1], QStringLiteral("人物"));
    // rItemName puts the item number before its name ("0萧远航" for item 0 of category 1), while
    // rItemNameText gives the name alone ("青锋剑" for item 10 of category 2).
    EXPECT_EQ(rItemName(ctx.records, ctx.config.run.datacode, 1, 0), QStringLiteral("0萧远航"));
    EXPECT_EQ(rItemNameText(ctx.records, ctx.config.run.datacode, 2, 10), QStringLiteral("青锋剑"));
    EXPECT_EQ(rItemName(ctx.records, ctx.config.run.datacode, 5, 2), QStringLiteral("2"));  // shops have no name line
    // Items are counted straight from the slot-zero file held in ctx.records.
    EXPECT_EQ(ctx.records.BaseRFile.Rtype[3].Rdata.size(), 12u);
}

TEST(BaseRecords, MissingSlotZeroIsSilentAndAReloadKeepsTheOldNames)
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    // Deleting the slot-zero group file after a good load makes the next reload fail on that file.
    QFile::remove(ctx.config.gameFile(ctx.config.files.saveSlots[0].RGRP));
    QString error;
    // reloadGameFolderData reports failure through its return value and fills error with a message
    // that names the missing file.
    EXPECT_FALSE(reloadGameFolderData(ctx, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ranger.grp"))) << error.toStdString();
    // The failed reload leaves ctx.records as it was, so names read before the file was removed
    // still resolve.
    EXPECT_EQ(rItemNameText(ctx.records, ctx.config.run.datacode, 1, 1), QStringLiteral("柳青衣"));

    // A configured slot whose files are missing is no ini failure: the
    // message is kept for an ini without any save slot.
    ScriptedPrompts again;
    // A fresh load from the same folder, rather than a reload of ctx, checks the startup path: it
    // shows no prompt, marks the base file as not loaded and keeps the configured slots.
    const GameContext reloaded = game.load(again);
    EXPECT_TRUE(again.shown.isEmpty()) << again.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(reloaded.records.baseRFileLoaded);
    EXPECT_FALSE(reloaded.config.files.saveSlots.empty());
}

TEST(BaseRecords, BigFiveDemoNamesSurviveTheirEncoding)
{
    DemoOptions options;
    // Encoding 1 selects the Big Five demo data named by the test.
    options.encoding = 1;
    TestGame game(options);
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    // Labels of categories 1 to 4 are checked, with a '?' taken as a sign of text lost in
    // conversion; the traditional-form name then shows the text was actually decoded.
    for (int c : {1, 2, 3, 4})
        for (const QString& label : rItemLabels(ctx.records.BaseRFile, c, ctx.config.run.datacode))
            EXPECT_FALSE(label.contains(QLatin1Char('?'))) << label.toStdString();
    EXPECT_EQ(rItemNameText(ctx.records, ctx.config.run.datacode, 1, 0), QStringLiteral("蕭遠航"));
}

TEST(BaseRecords, DumpListsLabelsAndValuesInLineOrder)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    TRFile slot;
    // readRSlot reads slot 2 into a separate TRFile through the same layout; ctx stays const
    // throughout.
    ASSERT_TRUE(readRSlot(ctx.config, ctx.records.RLayout, 2, slot));
    // With the last argument 1, the dump holds a single category, the one named 人物.
    const QJsonObject o = rFileToJson(slot, ctx.records.RLayout, ctx.records.RTypeNames, ctx.config.run.datacode, 2, 1);
    EXPECT_EQ(o[QStringLiteral("slot")].toInt(), 2);
    const QJsonArray categories = o[QStringLiteral("categories")].toArray();
    ASSERT_EQ(categories.size(), 1);
    const QJsonObject people = categories[0].toObject();
    EXPECT_EQ(people[QStringLiteral("name")].toString(), QStringLiteral("人物"));
    EXPECT_EQ(people[QStringLiteral("namepos")].toInt(), 4);
    const QJsonArray fields = people[QStringLiteral("fields")].toArray();
    // fields and each item's values are parallel arrays, so a label's index in fields finds its
    // value in hero.
    const QJsonArray hero = people[QStringLiteral("items")].toArray()[0].toArray();
    ASSERT_EQ(fields.size(), hero.size());
    const qsizetype name = fields.toVariantList().indexOf(QStringLiteral("姓名"));
    EXPECT_EQ(hero[name].toString(), QStringLiteral("萧远航"));
    const qsizetype art1 = fields.toVariantList().indexOf(QStringLiteral("武功1"));
    // Members of a repeated line sit next to each other for each repetition, so the level label
    // directly follows 武功1.
    EXPECT_EQ(fields[art1 + 1].toString(), QStringLiteral("武功等级1"));
    EXPECT_EQ(hero[art1].toInt(), 1);
}

TEST(BaseRecords, RoundTripCoversEverySlotAndList)
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    // A hand-edited slot with a surplus byte still comes back whole.
    QFile grp(ctx.config.gameFile(ctx.config.files.saveSlots[1].RGRP));
    // Append mode puts the byte after all existing data of slot 1's group file.
    ASSERT_TRUE(grp.open(QIODevice::Append));
    grp.write("\x5A", 1);
    grp.close();
    RoundtripList items;
    // Seven record round trips are collected for the demo, and the surplus byte does not change
    // that count.
    collectRecordRoundtrips(ctx, items);
    EXPECT_EQ(items.size(), 7u);
    QStringList lines;
    // Only results for .idx, .grp and .bin files are kept, and the check below expects every kept
    // line to contain "same".
    for (const RoundtripResult& r : runRoundtrip(ctx))
        if (r.file.endsWith(QLatin1String(".idx")) || r.file.endsWith(QLatin1String(".grp")) || r.file.endsWith(QLatin1String(".bin")))
            lines << r.line();
    EXPECT_TRUE(lines.contains(QStringLiteral("same save/r1.grp")));
    EXPECT_TRUE(lines.contains(QStringLiteral("same data/list/match.bin")));
    EXPECT_EQ(lines.filter(QStringLiteral("same")).size(), lines.size()) << lines.join(QLatin1Char('\n')).toStdString();

    // Removing the exp list after a good run must make a later run report that list as unreadable.
    QFile::remove(ctx.config.gameFile(ctx.config.files.Exp));
    bool unreadable = false;
    for (const RoundtripResult& r : runRoundtrip(ctx))
        unreadable = unreadable || r.line().startsWith(QStringLiteral("unreadable data/list/exp.bin"));
    EXPECT_TRUE(unreadable);
}

TEST(BaseRecords, ConfiguredNamesCannotLeadTheRoundTripOutOfItsFolder)
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    // The Leave name climbs two folders up, written with backslashes. The copy puts a real file at
    // that resolved place, so any refusal comes from the path check and not from a missing file.
    ctx.config.files.Leave = QStringLiteral("..\\..\\leave.bin");
    QFile::copy(game.file(QStringLiteral("data/list/leave.bin")), ctx.config.gameFile(ctx.config.files.Leave));
    RoundtripList items;
    collectRecordRoundtrips(ctx, items);
    QString reason;
    QTemporaryDir out;
    for (const RoundtripItem& item : items)
        if (item.files.first() == ctx.config.files.Leave)
            EXPECT_FALSE(item.rewrite(ctx, out.path() + QLatin1Char('/'), &reason));
    EXPECT_EQ(reason, QStringLiteral("the name leads out of the game folder"));
    // The file copied outside the game folder is removed so it does not outlive the test.
    QFile::remove(ctx.config.gameFile(ctx.config.files.Leave));
}
