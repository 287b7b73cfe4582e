// The shipped converter on the demo game: its sample play script becomes one
// new event and its dialogues, checked with the event decoder's listing; bad
// play scripts are reported by line and leave every file as it was.
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "scriptfixture.h"
#include "core/demo/demogame.h"
#include "core/demo/demorecords.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/model/textcodec.h"
#include "core/script/scriptenvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Builds a UTF-16 little-endian file that starts with the FF FE mark and writes each code unit low
// byte first, so 'A' (0x41) becomes 41 00. Characters outside the BMP are written as their two
// surrogate units in turn.
QByteArray utf16File(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// One demo game loaded into a GameContext, plus the host that records what the converter shows.
// file reads the current bytes of a configured game file, for before-and-after comparisons around
// run.
struct Import {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    RecordingHost host;
    ScriptRunOutcome outcome;

    explicit Import(const DemoOptions& options = DemoOptions(), const QString& folderName = QString())
        : game(options, folderName)
    {
        ctx = game.load(prompts);
        ctx.config.programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');  // the shipped lua.txt
    }
    // Imports `playScript` (a file of the game folder); true when the run ended normally.
    bool run(const QString& playScript)
    {
        // The play script is passed by its full path in the game folder. findLuaScript chooses the
        // converter, and a lua.txt in the game folder wins over the one in programDir, as
        // AModsOwnConverterBesideItsIniWins shows.
        const ScriptEnvironment env = scriptEnvironmentFrom(ctx.config, ctx.records, ctx.events, game.file(playScript));
        return runScriptImport(findLuaScript(ctx.config), env, host, host.control, outcome);
    }
    bool runText(const QString& text)
    {
        // Writes the text as play.txt through utf16File, so tests can give a script inline. It
        // returns false without running if the file cannot be written.
        return putFile(game.file(QStringLiteral("play.txt")), utf16File(text)) && run(QStringLiteral("play.txt"));
    }
    QByteArray file(const QString& configured) const { return fileBytes(ctx.config.gameFile(configured)); }
};

struct Events {
    TKDEFini table;
    Tkdef50 names50;
    EventList events;
    TalkList talk, speakers;
};

// Reads the ini table, the event pair, the dialogue talk pair and the speaker-name talk pair,
// stopping at the first failed read. talkinvert from the run settings applies to both talk pairs.
bool readEvents(const GameContext& c, Events& e)
{
    return readKdefIni(c.config.iniPath, e.table, e.names50) && readKdef(c.config.gameFile(c.config.files.kdefidx), c.config.gameFile(c.config.files.kdefgrp), e.events)
           && readTalkFile(c.config.gameFile(c.config.files.talkidx), c.config.gameFile(c.config.files.talkgrp), c.config.run.talkinvert, e.talk)
           && readTalkFile(c.config.gameFile(c.config.files.nameidx), c.config.gameFile(c.config.files.namegrp), c.config.run.talkinvert, e.speakers);
}

// Decodes one event by index with the ini's instruction table and passes it through calEvent into
// a labelled Tevent. It then lists the event with names from the records and talk files, so
// expected lines carry speaker and battle names.
QStringList listing(const GameContext& ctx, const Events& e, int event)
{
    Tevent labelled;
    calEvent(parseEventData(e.events[size_t(event)], e.table), labelled, e.table);
    return eventListing(labelled, ListingNames(ctx.config, ctx.records, ctx.events, e.table, e.names50, e.talk, e.speakers));
}

// The sample's dialogues as the game shows them: the demo's script, stars every
// twelve characters; UTF-16 stored inverted cannot keep full-width punctuation.
QStringList sampleTalks(const DemoOptions& options)
{
    const char* texts[] = {
        "天色已晚，江上起了雾，这渡口怎么一个人也没有？", "少侠留步。对岸落霞山上来了一伙山贼，渡船都被他们扣下了。",
        "岂有此理！姑娘可愿与我同去，夺回渡船？",         "山贼已除，渡船也找回来了，多谢少侠仗义出手。",
        "举手之劳，何足挂齿。",                           "山贼人多势众，我们先下山，明日再来。",
        "年轻人，输给老道不丢人。",                       "后生可畏，后生可畏！",
    };
    QStringList out;
    for (const char* t : texts) {
        // demoScript gives each text as the demo writes it for the chosen encoding, and
        // rearrangeStars places the stars every 12 characters.
        QString text = rearrangeStars(demoScript(QString::fromUtf8(t), options.encoding), 12);
        // Only encoding 2 with inverted storage loses full-width punctuation. U+FF01..U+FF5E shift
        // down to 0x21..0x7E, so '，' (U+FF0C) becomes ',' (0x2C) and '？' (U+FF1F) becomes '?'
        // (0x3F).
        if (options.encoding == 2 && options.inverted)
            for (QChar& c : text)
                if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
                    c = QChar(c.unicode() - 0xFF01 + 0x21);
        out << text;
    }
    return out;
}

QStringList sampleListing(const DemoOptions& options)
{
    const QStringList t = sampleTalks(options);
    const auto name = [&](const char* n) { return demoScript(QString::fromUtf8(n), options.encoding); };
    // Each talk line prints the speaker's number and name in brackets, so hero lines begin with
    // '[0', the lady's with '[3' and the priest's with '[12'.
    const QString hero = QStringLiteral("   1(1):[0") + name("萧远航") + QStringLiteral("]:");
    const QString lady = QStringLiteral("   1(1):[3") + name("沈寒烟") + QStringLiteral("]:");
    const QString priest = QStringLiteral("   1(1):[12") + name("凌霄子") + QStringLiteral("]:");
    const QString end = QStringLiteral("   -1(FFFF):事件结束");
    // The converted event runs as follows: three talks, the darken-brighten pair, then battle 4
    // jumping to Label0 when lost, the victory talks and an end. Label0 then holds a talk and
    // battle 3 jumping to Label1 when won, and each outcome's priest line closes with its own end.
    return {hero + t[0], lady + t[1], hero + t[2], QStringLiteral("   14(E):场景变暗"), QStringLiteral("   13(D):场景变亮"),
            QStringLiteral("   6(6):战斗[4") + name("落霞山剿匪") + QStringLiteral("] 负则跳转Label0"),
            lady + t[3], hero + t[4], end, QStringLiteral(";Label0"), lady + t[5],
            QStringLiteral("   6(6):战斗[3") + name("青云观比剑") + QStringLiteral("] 胜则跳转Label1"),
            priest + t[6], end, QStringLiteral(";Label1"), priest + t[7], end};
}

} // namespace

class DemoPlayScript : public ::testing::TestWithParam<int> {};

// Each parameter runs the same shipped converter on a fresh demo game built with those options,
// and the expected listing and texts are built from the same options.
TEST_P(DemoPlayScript, BecomesOneEventWithItsDialogues)
{
    const DemoOptions options{GetParam(), true};
    Import im(options);
    ASSERT_TRUE(im.game.ok());
    Events before;
    ASSERT_TRUE(readEvents(im.ctx, before));
    // New dialogues are numbered from the old talk count and the new event from the old event
    // count. With N old talks, the message names N～N+7 for the eight dialogues.
    const int firstTalk = int(before.talk.size());
    const QByteArray oldKdef = im.file(im.ctx.config.files.kdefgrp), oldTalk = im.file(im.ctx.config.files.talkgrp);

    ASSERT_TRUE(im.run(demoPlayScriptName())) << scriptOutcomeMessage(im.outcome).toStdString();
    EXPECT_FALSE(im.outcome.reportedFailure);
    EXPECT_EQ(im.host.shown, QStringList{QStringLiteral("剧本已导入为%1号事件，新增对话%2～%3。")
                                             .arg(before.events.size()).arg(firstTalk).arg(firstTalk + 7)});

    Events after;
    ASSERT_TRUE(readEvents(im.ctx, after));
    ASSERT_EQ(after.events.size(), before.events.size() + 1);
    // The new event is the last one, at the index equal to the old event count.
    EXPECT_EQ(listing(im.ctx, after, int(before.events.size())), sampleListing(options));
    QStringList texts;
    // Every talk from firstTalk on is new, so this collects exactly the added texts, in order.
    for (int n = firstTalk; n < int(after.talk.size()); ++n)
        texts << talkText(after.talk, n, im.ctx.config.run.talkcode);
    EXPECT_EQ(texts, sampleTalks(options));
    // Old events and dialogues keep their bytes; the new ones follow them.
    EXPECT_TRUE(im.file(im.ctx.config.files.kdefgrp).startsWith(oldKdef));
    EXPECT_TRUE(im.file(im.ctx.config.files.talkgrp).startsWith(oldTalk));
}

INSTANTIATE_TEST_SUITE_P(Encodings, DemoPlayScript, ::testing::Values(0, 1, 2));

TEST(PlayScript, WordsOfTheDialogueAndBattleInstructions)
{
    Import im;
    ASSERT_TRUE(im.runText(QStringLiteral("萧远航：走！\r\n柳青衣：好。\r\n战斗1：临安街头（胜）")));
    Events e;
    ASSERT_TRUE(readEvents(im.ctx, e));
    // The run added two dialogues, so the first of them sits at the talk count minus 2.
    const int t = int(e.talk.size()) - 2;
    const QByteArray& raw = e.events.back().data;
    std::vector<int> words;
    // Event data is a run of little-endian 16-bit words read as signed, so the end instruction's
    // FF FF reads as -1.
    for (int i = 0; i + 1 < raw.size(); i += 2)
        words.push_back(int16_t(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8)));
    // Talk: number, portrait = the speaker's number, the hero below (1), others above (0).
    // Battle: number, offset when won, offset when lost (to the end instruction), 1.
    EXPECT_EQ(words, (std::vector<int>{1, t, 0, 1, 1, t + 1, 1, 0, 6, 1, 0, 0, 1, -1}));
}

TEST(PlayScript, TraditionalKeywordsAndABattleWithoutLabel)
{
    Import im;
    // {繁體} switches to traditional keywords. Battle 4 has no label line, so its lost branch lands
    // on Label0 just before the end. 戰鬥標籤3 places Label1 where battle 3 goes when won, and 黑屏
    // becomes the darken-brighten pair.
    ASSERT_TRUE(im.runText(QStringLiteral("{繁體}\n戰鬥4：落霞山剿匪（勝）\n萧远航：赢了\n戰鬥3：青云观比剑（敗）\n戰鬥標籤3：\n黑屏\n事件結束")));
    ASSERT_FALSE(im.outcome.reportedFailure) << im.host.shown.join(QLatin1Char('\n')).toStdString();
    Events e;
    ASSERT_TRUE(readEvents(im.ctx, e));
    const QString t = talkText(e.talk, int(e.talk.size()) - 1, im.ctx.config.run.talkcode);
    EXPECT_EQ(listing(im.ctx, e, int(e.events.size()) - 1),
              (QStringList{QStringLiteral("   6(6):战斗[4落霞山剿匪] 负则跳转Label0"), QStringLiteral("   1(1):[0萧远航]:") + t,
                           QStringLiteral("   6(6):战斗[3青云观比剑] 胜则跳转Label1"), QStringLiteral(";Label1"),
                           QStringLiteral("   14(E):场景变暗"), QStringLiteral("   13(D):场景变亮"),
                           QStringLiteral(";Label0"), QStringLiteral("   -1(FFFF):事件结束")}));
    // The two-character line is stored as written, since it is too short to get a star.
    EXPECT_EQ(t, QStringLiteral("赢了"));
}

TEST(PlayScript, BadScriptsAreReportedByLineAndWriteNothing)
{
    const struct {
        const char* name;
        const char* script;
        const char* report;  // every reported line, joined by '|'
    } cases[] = {
        {"unknown speaker", "萧远航：来者何人？\n无名氏：路过的。", "第2行：R文件的人物里没有“无名氏”"},
        {"battle out of range", "战斗99：无名之战（胜）", "第1行：战斗数据里没有99号战斗（或它没有名称）"},
        {"battle name differs", "战斗4：村口恶犬（胜）", "第1行：4号战斗的名称是“落霞山剿匪”，不是“村口恶犬”"},
        {"unknown line", "\n{说明}\n\n今天天气不错", "第4行：不认识这一行：今天天气不错"},
        {"label without battle", "战斗标签2：\n战斗2：醉仙楼闹事（胜）", "第1行：战斗标签2的上面没有对应的2号战斗"},
        {"unclosed brace", "萧远航：好\n{没有写完", "第2行：大括号{没有对应的}"},
        {"battle result", "战斗4：落霞山剿匪（平）", "第1行：战斗结果只能是胜或败"},
        {"malformed battle", "战斗4落霞山剿匪（胜）", "第1行：战斗行应写成“战斗编号：名称（胜）”"},
        {"empty dialogue", "萧远航：", "第1行：对话行应写成“人名：对话内容”"},
        {"empty script", "{只有说明}\n", "第1行：剧本里没有可以导入的内容"},
        {"several at once", "路人甲：嗯\n萧远航：好\n今天", "第1行：R文件的人物里没有“路人甲”|第3行：不认识这一行：今天"},
    };
    // Every case gets a fresh game, and its talk and event files are captured first, so a refused
    // import must leave each byte as it was.
    for (const auto& c : cases) {
        Import im;
        const QByteArray kdef = im.file(im.ctx.config.files.kdefgrp), kdefIdx = im.file(im.ctx.config.files.kdefidx);
        const QByteArray talk = im.file(im.ctx.config.files.talkgrp), talkIdx = im.file(im.ctx.config.files.talkidx);
        // A refusal is a normal end of the run: runText returns true and reportedFailure carries
        // the failure.
        ASSERT_TRUE(im.runText(QString::fromUtf8(c.script))) << c.name;
        EXPECT_TRUE(im.outcome.reportedFailure) << c.name;
        ASSERT_EQ(im.host.shown.size(), 1) << c.name;
        EXPECT_EQ(im.host.shown[0], QStringLiteral("剧本没有导入，请修改以下内容后再试：\n")
                                        + QString::fromUtf8(c.report).replace(QLatin1Char('|'), QLatin1Char('\n')))
            << c.name;
        EXPECT_EQ(im.file(im.ctx.config.files.kdefgrp), kdef) << c.name;
        EXPECT_EQ(im.file(im.ctx.config.files.kdefidx), kdefIdx) << c.name;
        EXPECT_EQ(im.file(im.ctx.config.files.talkgrp), talk) << c.name;
        EXPECT_EQ(im.file(im.ctx.config.files.talkidx), talkIdx) << c.name;
    }
}

TEST(PlayScript, AScriptThatIsNotUtf16IsRefused)
{
    Import im;
    // The text is written in code page 936 instead of through utf16File, and made one byte
    // shorter.
    QByteArray gbk = textToCodePage(QStringLiteral("萧远航：你好"), 936);
    gbk.chop(1);
    ASSERT_TRUE(putFile(im.game.file(QStringLiteral("play.txt")), gbk));
    const QByteArray kdef = im.file(im.ctx.config.files.kdefgrp);
    // The refusal is reported through the host while the run still ends normally, so run returns
    // true with reportedFailure set.
    ASSERT_TRUE(im.run(QStringLiteral("play.txt")));
    EXPECT_TRUE(im.outcome.reportedFailure);
    EXPECT_EQ(im.host.shown, QStringList{QStringLiteral(
                                 "剧本文件不是Unicode编码。请在记事本里用“另存为”，编码选“Unicode”后再导入。")});
    EXPECT_EQ(im.file(im.ctx.config.files.kdefgrp), kdef);

    Import missing;
    // A missing play script is likewise reported with its full path instead of ending the run in
    // an error.
    ASSERT_TRUE(missing.run(QStringLiteral("none.txt")));
    EXPECT_EQ(missing.host.shown, QStringList{QStringLiteral("找不到剧本文件：") + missing.game.file(QStringLiteral("none.txt"))});
}

// GBK has no "ö": the names the converter is given and hands back must
// still name the play script and the four game files.
TEST(PlayScript, AGameFolderNamedOutsideTheGameEncodingImports)
{
    // The folder name puts the 'ö' into every path, and the next line confirms that the game
    // folder really contains it before importing.
    Import im(DemoOptions(), QStringLiteral("jörg"));
    ASSERT_TRUE(im.game.ok());
    ASSERT_TRUE(im.game.dir().contains(QStringLiteral("/jörg/")));
    Events before;
    ASSERT_TRUE(readEvents(im.ctx, before));
    const QByteArray oldKdef = im.file(im.ctx.config.files.kdefgrp), oldTalk = im.file(im.ctx.config.files.talkgrp);

    ASSERT_TRUE(im.run(demoPlayScriptName())) << scriptOutcomeMessage(im.outcome).toStdString();
    EXPECT_FALSE(im.outcome.reportedFailure) << im.host.shown.join(QLatin1Char('\n')).toStdString();
    Events after;
    ASSERT_TRUE(readEvents(im.ctx, after));
    ASSERT_EQ(after.events.size(), before.events.size() + 1);
    EXPECT_EQ(listing(im.ctx, after, int(before.events.size())), sampleListing(DemoOptions()));
    // Eight new dialogues, the same count as in the demo listing.
    EXPECT_EQ(after.talk.size(), before.talk.size() + 8);
    EXPECT_TRUE(im.file(im.ctx.config.files.kdefgrp).startsWith(oldKdef));
    EXPECT_TRUE(im.file(im.ctx.config.files.talkgrp).startsWith(oldTalk));
}

TEST(PlayScript, AModsOwnConverterBesideItsIniWins)
{
    // A game whose dialogue is stored plain ships a converter set up for it.
    Import im(DemoOptions{0, false});
    // The shipped converter is UTF-16 behind the FF FE mark; its text follows those two bytes, two
    // bytes per unit.
    QByteArray shipped = fileBytes(QCoreApplication::applicationDirPath() + QStringLiteral("/lua.txt"));
    ASSERT_TRUE(shipped.startsWith("\xFF\xFE"));
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(shipped.constData() + 2), (shipped.size() - 2) / 2);
    ASSERT_TRUE(text.contains(QStringLiteral("INVERT_TALK = true")));
    // Only this flag differs from the shipped converter, so plain storage in the result can come
    // only from running the game folder's copy.
    text.replace(QStringLiteral("INVERT_TALK = true"), QStringLiteral("INVERT_TALK = false"));
    ASSERT_TRUE(putFile(im.game.file(QStringLiteral("lua.txt")), utf16File(text)));

    ASSERT_TRUE(im.run(demoPlayScriptName())) << scriptOutcomeMessage(im.outcome).toStdString();
    Events e;
    ASSERT_TRUE(readEvents(im.ctx, e));
    // The last new talk must match the sample text built for plain storage.
    EXPECT_EQ(talkText(e.talk, int(e.talk.size()) - 1, im.ctx.config.run.talkcode), sampleTalks(DemoOptions{0, false}).back());
}

// The import writes the dialogue pair and the event pair as one save: when
// the third rename (the event data, after both dialogue files) fails, the
// dialogue files go back too, nothing is left beside them and the converter's
// "imported" message is not shown.
TEST(PlayScript, AFailedRenameLeavesAllFourFilesAsTheyWere)
{
    Import im;
    ASSERT_TRUE(im.game.ok());
    const QString data = im.game.file(QStringLiteral("data/"));
    const FolderSnapshot before = folderSnapshot(data);
    bool ran = true;
    {
        // The fault lives only in this block: it fails the third rename of the save and is removed
        // before the checks below.
        const FailNthSaveStep fault(3, SaveStep::Rename);
        ran = im.run(demoPlayScriptName());
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_FALSE(ran);
    // The failed save ends the run as a bridge FileError whose message names the event data file.
    EXPECT_EQ(im.outcome.end, ScriptRunEnd::BridgeError);
    EXPECT_EQ(im.outcome.kind, QStringLiteral("FileError"));
    EXPECT_TRUE(scriptOutcomeMessage(im.outcome).contains(QStringLiteral("kdef.grp"))) << scriptOutcomeMessage(im.outcome).toStdString();
    EXPECT_EQ(im.host.shown, QStringList());
    EXPECT_TRUE(folderSnapshot(data) == before);
}
