// The demo game's records and battles through both file formats and back:
// the same trees, so a save writes the same bytes.

#include "sheetfixtures.h"
#include "support/testgame.h"
#include "core/events/battledata.h"
#include "core/records/rfile.h"
#include "core/records/rslots.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"

#include <gtest/gtest.h>

namespace {

JobControl unwatched;  // never stopped; its reports go nowhere

// The tree as an import into a window's copy sees it: every category emptied first.
TRFile emptied(TRFile file)
{
    // Keeps only the first item of each category, so the import has to rebuild every other item.
    for (TRtype& t : file.Rtype)
        t.Rdata.resize(1);
    return file;
}

} // namespace

// Runs each of three encodings through both formats. Every save slot the demo fills goes out to a
// workbook, to bytes and back, then into an emptied copy. The tree and the bytes rFileBytes makes
// must match the original.
TEST(DemoSheets, RecordsAndBattlesSurviveBothFormats)
{
    for (int encoding : {0, 1, 2}) {
        DemoOptions options;
        options.encoding = encoding;
        TestGame game(options);
        ASSERT_TRUE(game.ok());
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        TWfile battles;
        ASSERT_TRUE(loadWarFile(ctx.config.gameFile(ctx.config.files.WarDefine), ctx.events.WarLayout, battles));
        ASSERT_GT(battles.Wtype.Rdata.size(), 1u);
        for (WorkbookFormat format : {WorkbookFormat::Xls, WorkbookFormat::Xlsx}) {
            int compared = 0;
            for (int slot = 0; slot < int(ctx.config.files.saveSlots.size()); ++slot) {
                TRFile original;
                if (!readRSlot(ctx.config, ctx.records.RLayout, slot, original))
                    continue;  // a slot the demo leaves empty
                Workbook book, read;
                QByteArray bytes;
                QString error;
                ASSERT_TRUE(rFileToWorkbook(ctx.records.RLayout, ctx.records.RTypeNames, original, ctx.config.run.datacode, book, unwatched));
                // The workbook has one sheet for each category of the layout, named from
                // RTypeNames.
                ASSERT_EQ(book.sheets.size(), ctx.records.RLayout.size());
                ASSERT_TRUE(writeWorkbookBytes(book, format, bytes, &error)) << error.toStdString();
                ASSERT_TRUE(readWorkbookBytes(bytes, read, &error)) << error.toStdString();
                for (size_t c = 0; c < book.sheets.size(); ++c)
                    EXPECT_EQ(read.sheets[c].name, ctx.records.RTypeNames.value(qsizetype(c)));
                TRFile imported = emptied(original);
                // Under SheetNumbers::Strict, a cell that is not an integer fails the import, so a
                // pass shows every number came back as it was written.
                ASSERT_TRUE(workbookToRFile(read, ctx.records.RLayout, ctx.config.run.datacode, SheetNumbers::Strict, imported, unwatched, &error))
                    << error.toStdString();
                EXPECT_EQ(fixture::treeDump(imported), fixture::treeDump(original)) << "slot " << slot << " encoding " << encoding;
                QByteArray idxA, grpA, idxB, grpB;
                rFileBytes(original, idxA, grpA);
                rFileBytes(imported, idxB, grpB);
                // Equal idx and grp bytes show that saving the imported tree writes the same
                // files.
                EXPECT_TRUE(idxA == idxB && grpA == grpB) << "slot " << slot;
                ++compared;
            }
            // Each encoding and format must have compared at least two filled slots.
            EXPECT_GE(compared, 2);
            Workbook book, read;
            QByteArray bytes;
            // The battle file takes the same path through a workbook and must keep its tree,
            // namepos and mappos.
            ASSERT_TRUE(wFileToWorkbook(ctx.events.WarLayout, battles, ctx.config.run.datacode, book, unwatched));
            ASSERT_TRUE(writeWorkbookBytes(book, format, bytes));
            ASSERT_TRUE(readWorkbookBytes(bytes, read));
            TWfile imported;
            QString error;
            ASSERT_TRUE(workbookToWFile(read, ctx.events.WarLayout, ctx.config.run.datacode, SheetNumbers::Strict, imported, unwatched, &error))
                << error.toStdString();
            EXPECT_EQ(fixture::treeDump(imported.Wtype), fixture::treeDump(battles.Wtype)) << "encoding " << encoding;
            EXPECT_EQ(imported.Wtype.namepos, battles.Wtype.namepos);
            EXPECT_EQ(imported.Wtype.mappos, battles.Wtype.mappos);
        }
    }
}
