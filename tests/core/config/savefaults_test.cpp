// Every saver of the core under a failing disk: whichever step of the save
// fails, the files it would replace keep their old bytes and nothing is left
// beside them.

#include "core/config/editorconfig.h"
#include "core/config/gamecontext.h"
#include "core/config/roundtrip.h"
#include "core/events/instructiontable.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/picturegroup.h"
#include "core/records/remakelists.h"
#include "core/records/rslots.h"
#include "core/script/scriptfiles.h"
#include "support/chinesemessages.h"
#include "support/savefaults.h"
#include "support/smalldisk.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Collects the record, picture, event and map items into one list, in that order; each item
// carries the files it replaces and a rewrite that saves them again below a given folder.
RoundtripList everyRoundtrip(const GameContext& ctx)
{
    RoundtripList items;
    collectRecordRoundtrips(ctx, items);
    collectPictureRoundtrips(ctx, items);
    collectEventRoundtrips(ctx, items);
    collectMapRoundtrips(ctx, items);
    return items;
}

// Puts the item's files below `dir` with bytes unlike the game's, so that a
// save which replaced any of them shows.
bool putOldCopies(const GameContext& ctx, const QStringList& files, const QString& dir)
{
    // The name goes through localPath and is appended straight to `dir`, so `dir` must end with a
    // separator; the parent folder is made first because a name may include subfolders.
    for (const QString& name : files) {
        const QString path = dir + localPath(name);
        // Appending "old" makes every copy differ from the game's bytes, so a rewrite that left
        // real game data in place would show. The first failure returns false and leaves any
        // copies already made.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())
            || !putFile(path, fileBytes(ctx.config.gameFile(name)) + QByteArrayLiteral("old")))
            return false;
    }
    return true;
}

// Members are initialised in declaration order, so `game` and `prompts` exist before `ctx` is
// loaded from them; moving `ctx` above them would load from unconstructed members.
struct LoadedGame {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
};

} // namespace

// Each item rewrites into its own temporary folder seeded with old copies. For an item with two
// files, the sweep must report no problem and count at least 8 steps.
TEST(SaveFaults, EveryGameFileKeepsItsOldBytesWhateverStepFails)
{
    LoadedGame g;
    ASSERT_TRUE(g.game.ok());
    const RoundtripList items = everyRoundtrip(g.ctx);
    QStringList covered;
    for (const RoundtripItem& item : items) {
        covered << item.files;
        QTemporaryDir out;
        // The trailing slash is needed because putOldCopies joins `dir` and the local name without
        // a separator.
        const QString dir = out.path() + QLatin1Char('/');
        ASSERT_TRUE(putOldCopies(g.ctx, item.files, dir));
        // The rewrite is given the same `dir`, so the game folder is never written; the sweep
        // watches only that temporary folder.
        const FaultSweep sweep = sweepSaveFaults(dir, [&](QString* reason) { return item.rewrite(g.ctx, dir, reason); });
        EXPECT_TRUE(sweep.problem.isEmpty()) << item.files.join(QLatin1Char(' ')).toStdString() << ": "
                                             << sweep.problem.toStdString();
        EXPECT_GE(sweep.steps, 4 * item.files.size()) << item.files.join(QLatin1Char(' ')).toStdString();
    }
    // Every kind of game file is among them.
    const SaveSlot& slot = g.ctx.config.files.saveSlots.at(1);
    // Every name here must appear in some item's files, so losing a collector shows here even
    // though the sweep itself passes.
    for (const QString& name : {slot.RIDX, slot.SIDX, slot.DGRP, g.ctx.config.files.kdefidx, g.ctx.config.files.talkidx, g.ctx.config.files.nameidx,
                                g.ctx.config.files.WarDefine, g.ctx.config.files.WarMAPDefIDX, g.ctx.config.files.MMAPStruct.value(0)})
        EXPECT_TRUE(covered.contains(name)) << name.toStdString();
}

// Savers that write beside the game's own files or into the ini; each runs
// against the whole game folder.
struct CoreSaveCase {
    // Used as the test name by the generator on INSTANTIATE_TEST_SUITE_P, so each must be unique
    // and made only of letters and digits.
    const char* name;
    std::function<bool(LoadedGame& g, QString* reason)> save;
    // Runs before the sweep, so the files it places are part of the state that must come through
    // each failed step unchanged.
    std::function<bool(LoadedGame& g)> prepare = [](LoadedGame&) { return true; };  // old files to keep
    // Defaults to the whole game folder; a case overrides it when its saver writes somewhere else.
    std::function<QString(LoadedGame& g)> folder = [](LoadedGame& g) { return g.game.dir(); };  // what may not change
};

class CoreSaveFaults : public testing::TestWithParam<CoreSaveCase> {};

TEST_P(CoreSaveFaults, KeepTheGameFolderAsItWas)
{
    LoadedGame g;
    ASSERT_TRUE(g.game.ok());
    // A failed prepare stops the case before any save runs.
    ASSERT_TRUE(GetParam().prepare(g));
    const FaultSweep sweep = sweepSaveFaults(GetParam().folder(g), [&](QString* reason) { return GetParam().save(g, reason); });
    EXPECT_TRUE(sweep.problem.isEmpty()) << sweep.problem.toStdString();
    EXPECT_GE(sweep.steps, 4);
}

namespace {

// Slot 1 saved as slot 2, through the savers that find a slot's files.
bool copyRSlot(LoadedGame& g, QString* reason)
{
    TRFile records;
    // `&&` stops at a failed read, so slot 2 is written only from records that slot 1 actually
    // yielded.
    return readRSlot(g.ctx.config, g.ctx.records.RLayout, 1, records, reason) && writeRSlot(g.ctx.config, 2, records, reason);
}

bool copySceneSlot(LoadedGame& g, QString* reason)
{
    Tmapstruct scenes;
    TDfile events;
    // Slot 1's scenes and events are both loaded and saved together as slot 2; a failed load skips
    // the save.
    return loadSceneSlot(g.ctx.config, 1, scenes, events, reason) && saveSceneSlot(g.ctx.config, 2, scenes, events, reason);
}

bool packFolderOverAnother(LoadedGame& g, QString* reason)
{
    const QString indexName = imzIndexFileName(g.game.iniPath());
    Timz imz;
    if (!readImzFolder(g.ctx.config.gameFile(g.ctx.config.files.MMAPPNGPATH), indexName, imz, reason))
        return false;
    // A dozen entries show every kind of step; all of them would take minutes.
    imz.imzPNG.resize(std::min<size_t>(imz.imzPNG.size(), 12));
    // It reads from one folder and writes into another, which is why this case compares only
    // SMAPPNGPATH.
    return writeImzFolder(imz, g.ctx.config.gameFile(g.ctx.config.files.SMAPPNGPATH), indexName, reason);
}

Tmap firstScene(LoadedGame& g)
{
    Tmapstruct scenes;
    TDfile events;
    // The load's result is ignored; with no scene loaded, the default Tmap below is used.
    loadSceneSlot(g.ctx.config, 1, scenes, events);
    return scenes.map.empty() ? Tmap() : scenes.map.front();
}

bool exchangeOverOld(LoadedGame& g, QString* reason)
{
    return writeSceneExchange(g.game.file(QStringLiteral("scene.map")), firstScene(g), nullptr, reason);
}

bool moduleOverOld(LoadedGame& g, QString* reason)
{
    QImage preview(4, 4, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // The tiny red preview gives the module's picture file something to write; putOldExchangeFiles
    // places old block.smd and block.smd.bmp so both have bytes to keep.
    return writeModuleFile(g.game.file(QStringLiteral("block")), moduleext::Scene, firstScene(g), preview, nullptr, reason);
}

bool putOldExchangeFiles(LoadedGame& g)
{
    return putFile(g.game.file(QStringLiteral("scene.map")), "old") && putFile(g.game.file(QStringLiteral("block.smd")), "old")
        && putFile(g.game.file(QStringLiteral("block.smd.bmp")), "old");
}

bool appendToGroup(LoadedGame& g, QString* reason)
{
    const QString idx = g.ctx.config.gameFile(g.ctx.config.files.pictureList.at(0).idx);
    const QString grp = g.ctx.config.gameFile(g.ctx.config.files.pictureList.at(0).grp);
    // Uses picture group 0 (at throws if the list is empty) and appends two pictures of 8 and 12
    // bytes.
    return appendPicturesToGroup(idx, grp, {QByteArray(8, '\0'), QByteArray(12, '\1')}, reason);
}

bool changedRemakeLists(LoadedGame& g, QString* reason)
{
    TRemakeLists lists = g.ctx.records.remakeLists;
    for (std::vector<int16_t>* table : {&lists.Leave, &lists.Effect, &lists.Match, &lists.Exp})
        if (!table->empty())
            table->front() = int16_t(table->front() + 1);
    return writeRemakeLists(g.ctx.config, lists, reason);
}

bool changedMainMap(LoadedGame& g, QString* reason)
{
    Tmap map;
    if (!loadMainMap(g.ctx.config, map, reason))
        return false;
    // Every layer's corner cell changes; at throws on a layer with no cells.
    for (Tmaplayer& layer : map.maplayer)
        layer.pic.at(0).at(0) += 1;
    return saveMainMap(g.ctx.config, map, reason);
}

bool changedWarFields(LoadedGame& g, QString* reason)
{
    Tmapstruct fields;
    if (!loadWarFields(g.ctx.config, fields, reason))
        return false;
    fields.map.at(0).maplayer.at(0).pic.at(0).at(0) += 1;
    return saveWarFields(g.ctx.config, fields, reason);
}

// A script's saveFile into a game file: saved whole, never patched in place.
bool scriptPatch(LoadedGame& g, QString* reason)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    return scriptWriteFile(g.ctx.config.gameFile(g.ctx.config.files.saveSlots.at(1).RGRP), 6, bytes, reason);
}

// Lets the ImzFolder entry fill `prepare` positionally so that its `folder` can be given.
bool nullPrepare(LoadedGame&)
{
    return true;
}

const CoreSaveCase coreSaves[] = {
    {"RSlot", copyRSlot},
    {"SceneSlot", copySceneSlot},
    {"RemakeLists", changedRemakeLists},
    {"MainMap", changedMainMap},
    {"WarFields", changedWarFields},
    {"ScriptSaveFile", scriptPatch},
    // Only the folder written is compared after each step.
    {"ImzFolder", packFolderOverAnother, nullPrepare, [](LoadedGame& g) { return g.ctx.config.gameFile(g.ctx.config.files.SMAPPNGPATH); }},
    {"SceneExchange", exchangeOverOld, putOldExchangeFiles},
    {"ModuleWithPreview", moduleOverOld, putOldExchangeFiles},
    {"AppendToPictureGroup", appendToGroup},
    {"TalkArrangeInIni", [](LoadedGame& g, QString* reason) { return writeTalkArrange(g.game.iniPath(), 7, reason); }},
    {"SettingInIni", [](LoadedGame& g, QString* reason) {
         return writeSetting(g.ctx, QStringLiteral("run"), QStringLiteral("faulttest"), QStringLiteral("1"), reason);
     }},
    {"SettingsInIni", [](LoadedGame& g, QString* reason) {
         return writeSettings(g.ctx, QStringLiteral("run"), {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}},
                              reason);
     }},
};

} // namespace

// Each case is named after its `name` field, so a failing saver reports under that name.
INSTANTIATE_TEST_SUITE_P(Savers, CoreSaveFaults, testing::ValuesIn(coreSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFaults, FullDiskKeepsEveryGameFile)
{
    // The disk must be mounted; without root the test is skipped rather than failed.
    SmallDisk disk("16m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a size-limited tmpfs here (needs root): " << std::strerror(errno);
    LoadedGame g;
    ASSERT_TRUE(g.game.ok());
    const RoundtripList items = everyRoundtrip(g.ctx);
    for (const RoundtripItem& item : items)
        ASSERT_TRUE(putOldCopies(g.ctx, item.files, disk.dir()));
    // The old copies are placed first and only then is the disk filled, so every file exists and
    // no rewrite can find room.
    disk.fill();
    const FolderSnapshot before = folderSnapshot(disk.dir());
    // Even with Chinese messages on, the reason must keep the English system error text.
    const ChineseMessages chinese;  // the reason stays English all the same
    for (const RoundtripItem& item : items) {
        QString reason;
        EXPECT_FALSE(item.rewrite(g.ctx, disk.dir(), &reason)) << item.files.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("No space left on device"))) << reason.toStdString();
        // All items share one folder, so comparing after each item catches a leftover from any
        // earlier item as well.
        EXPECT_TRUE(folderSnapshot(disk.dir()) == before) << item.files.join(QLatin1Char(' ')).toStdString();
    }
}
