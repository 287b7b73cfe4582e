// The events of the demo game in all three encodings, with and without
// inversion: files read and written back byte for byte, every event labelled
// and rebuilt unchanged, and every instruction with a listing row present.
#include "support/testgame.h"
#include "jumporacle.h"
#include "core/config/roundtrip.h"
#include "core/events/attribtext.h"
#include "core/events/battledata.h"
#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Everything load reads from one test game: its context, the instruction table with the
// sub-command names, the event records, and the dialogue and speaker lists.
struct Loaded {
    GameContext ctx;
    TKDEFini table;
    Tkdef50 names50;
    EventList events;
    TalkList talk, speakers;
};

// Returns true only when the game loaded without showing a prompt and all four readers succeeded;
// the && chain stops at the first failure, so later fields keep their default values.
bool load(const TestGame& game, Loaded& d)
{
    ScriptedPrompts prompts;
    d.ctx = game.load(prompts);
    const GameContext& c = d.ctx;
    return prompts.shown.isEmpty() && readKdefIni(c.config.iniPath, d.table, d.names50)
        && readKdef(c.config.gameFile(c.config.files.kdefidx), c.config.gameFile(c.config.files.kdefgrp), d.events)
        && readTalkFile(c.config.gameFile(c.config.files.talkidx), c.config.gameFile(c.config.files.talkgrp), c.config.run.talkinvert, d.talk)
        && readTalkFile(c.config.gameFile(c.config.files.nameidx), c.config.gameFile(c.config.files.namegrp), c.config.run.talkinvert, d.speakers);
}

} // namespace

// The parameter is an encoding number and whether the dialogues are stored inverted.
class DemoEvents : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DemoEvents, FilesRoundTripAndEventsRebuildUnchanged)
{
    const auto [encoding, inverted] = GetParam();
    const TestGame game(DemoOptions{encoding, inverted});
    ASSERT_TRUE(game.ok());
    Loaded d;
    ASSERT_TRUE(load(game, d));
    EXPECT_GE(d.events.size(), 300u);
    EXPECT_TRUE(d.ctx.events.baseWarFileLoaded);

    // Only files whose names contain one of these four substrings must read back the same; other
    // roundtrip results are not checked here.
    for (const RoundtripResult& r : runRoundtrip(d.ctx))
        if (r.file.contains(QLatin1String("kdef")) || r.file.contains(QLatin1String("talk"))
            || r.file.contains(QLatin1String("name")) || r.file.contains(QLatin1String("war.sta")))
            EXPECT_EQ(r.verdict, QStringLiteral("same")) << r.line().toStdString();

    // Each record is parsed, labelled by calEvent, checked by the jump oracle and rebuilt; the
    // rebuilt bytes must equal the record, and the ASSERTs stop at the first bad event, printing
    // its number.
    for (size_t n = 0; n < d.events.size(); ++n) {
        Tevent labelled;
        calEvent(parseEventData(d.events[n], d.table), labelled, d.table);
        ASSERT_EQ(oracle::jumpInvariantProblem(labelled, d.table), QString()) << n;
        ASSERT_EQ(buildEventData(labelled).data, d.events[n].data) << "event " << n;
    }

    // Dialogue texts decode to readable text in every encoding and inversion.
    for (const QString& line : talkListLines(d.talk, d.ctx.config.run.talkcode))
        for (QChar c : line)
            ASSERT_GE(c.unicode(), 0x20) << line.toStdString();
    // Spot checks under the run's text code: dialogue 0 must hold this character and speaker 0
    // must have a name.
    EXPECT_TRUE(talkText(d.talk, 0, d.ctx.config.run.talkcode).contains(QStringLiteral("少")));
    EXPECT_FALSE(speakerName(d.speakers, 0, d.ctx.config.run.talkcode).isEmpty());
}

// Three encodings times both inversion settings give six runs.
INSTANTIATE_TEST_SUITE_P(Encodings, DemoEvents,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()));

TEST(DemoEventsListing, EveryListedInstructionAndSubCommandOccurs)
{
    const TestGame game;
    Loaded d;
    ASSERT_TRUE(load(game, d));
    const ListingNames names(d.ctx.config, d.ctx.records, d.ctx.events, d.table, d.names50, d.talk, d.speakers);
    // codes collects every instruction number seen and subs the par[1] of each code-50 entry;
    // backward and forward record whether some jump has its label before or after it.
    std::set<int> codes, subs;
    bool backward = false, forward = false;
    for (const TEventData& raw : d.events) {
        Tevent ev;
        calEvent(parseEventData(raw, d.table), ev, d.table);
        for (size_t i = 0; i < ev.attrib.size(); ++i) {
            const Tattrib& a = ev.attrib[i];
            codes.insert(a.attribnum);
            if (a.attribnum == 50)
                subs.insert(a.par[1]);
            if (isJumpEntry(a)) {
                // A label index equal to i would count as forward, since only a smaller one sets
                // backward.
                const int label = labelIndexOf(ev, int(i));
                (label < int(i) ? backward : forward) = true;
            }
            // Every entry must have a listing row, so none may fall back to the name that
            // instructionName gives codes without a table entry.
            EXPECT_FALSE(attribText(a, names).contains(QStringLiteral("未知指令")));
        }
    }
    // Codes that must each occur at least once in the demo events; a missing code fails with its
    // number printed.
    const int rows[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 23, 25, 28, 29, 30,
                        31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50,
                        55, 56, 60, 63, 66, 67, 68, 69, 70, 71, 72, 73};
    for (int code : rows)
        EXPECT_TRUE(codes.count(code)) << code;
    // Each sub-command number from 0 to 49 must occur as the par[1] of a code-50 entry.
    for (int s = 0; s < 50; ++s)
        EXPECT_TRUE(subs.count(s)) << s;
    EXPECT_TRUE(backward);
    EXPECT_TRUE(forward);
    // The row count is checked exactly, so adding a row to the demo table breaks this test.
    EXPECT_EQ(d.table.KDEFterm.size(), 75u);

    // Battle labels come from the base battle data.
    EXPECT_TRUE(warName(d.ctx.events.BaseWarFile, 4, d.ctx.config.run.datacode).startsWith(QStringLiteral("4落霞山")));
    EXPECT_EQ(d.ctx.events.BaseWarFile.Wtype.mappos, 2);
}
