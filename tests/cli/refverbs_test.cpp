/*
 * Checks the check and usages verbs on the demo game. A consistent game, at scale 1 and 2, passes
 * check with nothing printed. The tests then break references by deleting the last dialogue or
 * cutting the scene picture index. Check must list each instruction that pointed at a lost target,
 * as text or as one JSON object per line. Usages must list those same places for the target. Bad
 * command lines exit 2, while an unreadable file is one line of check output with exit 1.
 */
#include "support/clirun.h"
#include "support/testgame.h"
#include "core/events/eventdecode.h"
#include "core/events/eventdocument.h"
#include "core/events/instructiontable.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

CliRun run(const TestGame& game, QStringList args)
{
    return runCliWithIni(game.iniPath(), args);
}

// The instructions that show dialogue `n`, found from the instruction
// words alone: 1 (p1), 68 (p2), 70 (p1) and 50's sub-command 8 when its
// number is a constant (p2 = 0, p3).
QStringList placesShowingDialogue(const EventDocument& doc, const TKDEFini& table, int n)
{
    QStringList places;
    // Each event is decoded with the kdef instruction table, so attrib holds one entry per
    // instruction line with its code and its parameters.
    for (size_t e = 0; e < doc.events().size(); ++e) {
        const Tevent ev = parseEventData(doc.events()[e], table);
        for (size_t line = 0; line < ev.attrib.size(); ++line) {
            const std::vector<int16_t>& p = ev.attrib[line].par;
            const int code = ev.attrib[line].attribnum;
            QString caption;
            // The caption is the instruction's name, which check prints in brackets after the
            // place.
            if ((code == 1 && p[1] == n) || (code == 70 && p[1] == n))
                caption = code == 1 ? QStringLiteral("指令编辑") : QStringLiteral("显示字幕");
            else if (code == 68 && p[2] == n)
                caption = QStringLiteral("新对话");
            else if (code == 50 && p[1] == 8 && p[2] == 0 && p[3] == n)
                caption = QStringLiteral("读对话到字符串变量");
            if (!caption.isEmpty())
                places << QStringLiteral("event %1 line %2 (%3)").arg(e).arg(line).arg(caption);
        }
    }
    return places;
}

}  // namespace

// Also at a larger scale, where every copy's numbers point into its own copy.
TEST(RefVerbs, TheDemoGameIsConsistent)
{
    // At each scale, both the text form and the --json form of check must exit 0 and print
    // nothing.
    for (int scale : {1, 2}) {
        DemoOptions options;
        options.scale = scale;
        TestGame game(options);
        ASSERT_TRUE(game.ok());
        for (const QStringList& args : {QStringList{QStringLiteral("check")},
                                        QStringList{QStringLiteral("check"), QStringLiteral("--json")}}) {
            const CliRun check = run(game, args);
            EXPECT_EQ(check.code, 0) << scale << qPrintable(check.err);
            EXPECT_TRUE(check.out.isEmpty()) << check.out.constData();
        }
    }
}

TEST(RefVerbs, DeletingTheLastDialogueReportsTheInstructionsThatShowedIt)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    EventDocument doc(ctx.config);
    ASSERT_TRUE(doc.load());
    TKDEFini table;
    Tkdef50 names50;
    ASSERT_TRUE(readKdefIni(game.iniPath(), table, names50));
    // Only the last dialogue is deleted, so every other dialogue number stays valid and only
    // references to this one dangle.
    const int last = int(doc.talk().size()) - 1;
    const QStringList places = placesShowingDialogue(doc, table, last);
    // The demo must show this dialogue somewhere, or the test would check nothing.
    ASSERT_FALSE(places.isEmpty());

    // The deletion is saved to disk before check runs, since the verb reads the game files, not
    // this document.
    ASSERT_TRUE(doc.deleteLastDialogue());
    ASSERT_TRUE(doc.saveDialogues());
    const CliRun check = run(game, {QStringLiteral("check")});
    EXPECT_EQ(check.code, 1);
    QStringList expected;
    // Both %2 are last: it is the missing number, and it is also the number of dialogue lines left
    // after the deletion.
    for (const QString& place : places)
        expected << QStringLiteral("%1: dialogue %2 does not exist (%2 lines)").arg(place).arg(last);
    // Comparing whole lists also checks order: check must list places event by event and line by
    // line.
    EXPECT_EQ(check.lines(), expected);
}

// Every dangling reference is listed again by asking for the usages of its target.
TEST(RefVerbs, UsagesListEveryDanglingReferenceOfItsTarget)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    EventDocument doc(ctx.config);
    ASSERT_TRUE(doc.load());
    ASSERT_TRUE(doc.deleteLastDialogue());
    ASSERT_TRUE(doc.saveDialogues());
    // Drop the last pictures of the scene picture set.
    QFile index(game.file(QStringLiteral("data/smap.idx")));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    // Each index entry is 4 bytes, so cutting 12 bytes drops three pictures.
    ASSERT_TRUE(index.resize(index.size() - 3 * 4));
    index.close();

    const CliRun check = run(game, {QStringLiteral("check"), QStringLiteral("--json")});
    EXPECT_EQ(check.code, 1);
    QSet<QString> kinds;
    std::map<QStringList, QStringList> placesByTarget;
    for (const QString& line : check.lines()) {
        // Each output line is one JSON object holding a target and a place whose text is the place
        // as printed.
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        const QJsonObject target = o[QStringLiteral("target")].toObject();
        const QString kind = target[QStringLiteral("kind")].toString();
        QStringList usagesArgs = {QStringLiteral("usages")};
        // The usages arguments are rebuilt from the target: kind, then the picture set for picture
        // targets, then the number. The map groups every place under the same argument list.
        usagesArgs << (kind == QLatin1String("picture") ? QStringList{kind, target[QStringLiteral("pictures")].toString()}
                                                         : QStringList{kind});
        usagesArgs << QString::number(target[QStringLiteral("number")].toInt());
        placesByTarget[usagesArgs] << o[QStringLiteral("place")].toObject()[QStringLiteral("text")].toString();
        kinds << kind;
    }
    // Both breakages must be reported, and no reference of any other kind.
    EXPECT_EQ(kinds, (QSet<QString>{QStringLiteral("dialogue"), QStringLiteral("picture")}));
    for (const auto& [args, places] : placesByTarget) {
        const CliRun usages = run(game, args);
        EXPECT_EQ(usages.code, 0);
        QStringList listed;
        for (const QString& line : usages.lines())
            listed << line.section(QStringLiteral(": "), 0, 0);
        for (const QString& place : places)
            EXPECT_TRUE(listed.contains(place)) << qPrintable(args.join(' ') + " misses " + place);
    }
}

TEST(RefVerbs, UsagesNameCategoriesByNumberOrName)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    // Category 1 is asked for by its number and then by its name from the loaded records, and both
    // forms must print the same lines for item 0.
    const CliRun byNumber = run(game, {QStringLiteral("usages"), QStringLiteral("1"), QStringLiteral("0")});
    const CliRun byName = run(game, {QStringLiteral("usages"), ctx.records.RTypeNames.value(1), QStringLiteral("0")});
    EXPECT_EQ(byNumber.code, 0);
    EXPECT_FALSE(byNumber.lines().isEmpty());
    EXPECT_EQ(byName.lines(), byNumber.lines());
    for (const QString& line : byNumber.lines())
        EXPECT_TRUE(line.endsWith(QStringLiteral(": %1 item 0").arg(ctx.records.RTypeNames.value(1)))) << qPrintable(line);
}

TEST(RefVerbs, WrongCommandLinesAndUnreadableFiles)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    // Each of these is a usage error with exit 2: an extra or unknown argument, a missing kind or
    // number, a number that is not one, an unknown kind, an unknown picture set, or a picture kind
    // without its set.
    const QList<QStringList> wrong = {
        {QStringLiteral("check"), QStringLiteral("extra")},
        {QStringLiteral("check"), QStringLiteral("--bogus")},
        {QStringLiteral("usages")},
        {QStringLiteral("usages"), QStringLiteral("dialogue")},
        {QStringLiteral("usages"), QStringLiteral("dialogue"), QStringLiteral("x")},
        {QStringLiteral("usages"), QStringLiteral("nothing"), QStringLiteral("1")},
        {QStringLiteral("usages"), QStringLiteral("picture"), QStringLiteral("moon"), QStringLiteral("1")},
        {QStringLiteral("usages"), QStringLiteral("picture"), QStringLiteral("1")},
    };
    for (const QStringList& args : wrong)
        EXPECT_EQ(run(game, args).code, 2) << qPrintable(args.join(' '));

    // A file that cannot be read is one line; the rest is still checked.
    QFile::remove(game.file(QStringLiteral("data/talk.grp")));
    // With talk.grp removed, check exits 1 but prints exactly one line naming the dialogue file
    // and why it cannot be read. It prints no dangling-dialogue lines.
    const CliRun check = run(game, {QStringLiteral("check")});
    EXPECT_EQ(check.code, 1);
    ASSERT_EQ(check.lines().size(), 1);
    EXPECT_TRUE(check.lines()[0].startsWith(QStringLiteral("dialogue file "))) << check.out.constData();
    EXPECT_TRUE(check.lines()[0].contains(QStringLiteral("talk.grp: cannot be read ("))) << check.out.constData();
}
