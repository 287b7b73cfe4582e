// Vastor.ini in GBK and in UTF-16LE read from hand-made bytes, and written
// back key by key (tests/data/config).
#include "support/hexfixture.h"
#include "support/testfiles.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"

#include <gtest/gtest.h>

// Each parameter is a hex fixture path, one for the GBK ini and one for the UTF-16LE ini.
class IniGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(IniGolden, LoaderReadsEverySharedKeyAndWritesKeepTheFile)
{
    const WrittenFixture w(GetParam());
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    GameContext ctx;
    ctx.config.iniPath = w.path("Vastor.ini");
    // programDir is given a trailing '/', as the loader's other callers do.
    ctx.config.programDir = w.dir.path() + QLatin1Char('/');
    ScriptedPrompts prompts;
    loadEditorConfig(ctx, prompts);

    EXPECT_EQ(ctx.config.run.gamepath, QStringLiteral("C:/游戏/"));
    // The four RUN values are compared as one tuple so that a failure shows all of them together.
    EXPECT_EQ(std::tuple(ctx.config.run.datacode, ctx.config.run.talkcode, ctx.config.run.talkinvert, ctx.config.run.checkupdate), std::tuple(2, 2, 1, 0));
    EXPECT_EQ(ctx.config.files.palette, QStringLiteral("data\\mmap.col"));
    ASSERT_EQ(ctx.config.files.saveSlots.size(), 2u);
    EXPECT_EQ(ctx.config.files.saveSlots[1].RIDX, QStringLiteral("r1.idx"));
    EXPECT_EQ(ctx.config.files.saveSlots[1].RGRP, QStringLiteral("r1.grp"));
    EXPECT_EQ(ctx.config.files.saveSlots[0].RecordNote, QStringLiteral("初始进度"));
    EXPECT_EQ(ctx.config.files.saveSlots[1].RecordNote, QStringLiteral("进度一"));
    EXPECT_EQ(ctx.config.files.SMAPPNGPATH, QStringLiteral("data/smap/"));
    ASSERT_EQ(ctx.config.files.pictureList.size(), 1u);
    const PictureListEntry& entry = ctx.config.files.pictureList[0];
    EXPECT_EQ(std::tuple(entry.idx, entry.grp, entry.name),
              std::tuple(QStringLiteral("hdgrp.idx"), QStringLiteral("hdgrp.grp"), QStringLiteral("头像")));
    // The "end" of the last section reads as -2, as the second range shows.
    EXPECT_EQ(entry.sections, (TGRPlistSection{{QStringLiteral("地面"), 0, 9}, {QStringLiteral("人物"), 10, -2}}));
    EXPECT_TRUE(ctx.config.files.MMAPStruct.isEmpty());

    // The first key is written under "RUN" in upper case, and the second changes a file name to a
    // non-ASCII one. The single compare checks that both writes keep every other byte and the
    // file's encoding.
    ASSERT_TRUE(IniFile::writeKey(ctx.config.iniPath, QStringLiteral("RUN"), QStringLiteral("TalkInvert"), QStringLiteral("0")));
    ASSERT_TRUE(IniFile::writeKey(ctx.config.iniPath, QStringLiteral("file"), QStringLiteral("talkgrp"), QStringLiteral("对话.grp")));
    EXPECT_EQ(fileBytes(ctx.config.iniPath), w.bytes("written.ini"));
}

// Both encodings run the same test body and compare against their own written.ini.
INSTANTIATE_TEST_SUITE_P(Encodings, IniGolden, ::testing::Values("config/vastor-gbk.hex", "config/vastor-utf16.hex"));
