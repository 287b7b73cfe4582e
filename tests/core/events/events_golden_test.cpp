// The event pair with its instruction table, dialogue pairs in every encoding
// and storage, the battle data with its layout, and the head portrait pack,
// read from hand-made bytes (tests/data/events, tests/data/pictures).
#include "support/hexfixture.h"
#include "core/config/gamecontext.h"
#include "support/testfiles.h"
#include "core/events/battledata.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/headportraits.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/records/values.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Flattens an event into one code per entry so that whole sequences compare with a single vector
// equality; labels have no instruction code of their own and get 1000, and every other entry gives
// its attribnum, so the end entry reads as -1.
std::vector<int> codesOf(const Tevent& ev)
{
    std::vector<int> codes;
    for (const Tattrib& a : ev.attrib)
        codes.push_back(isLabelEntry(a) ? 1000 : a.attribnum);  // 1000 marks a label
    return codes;
}

} // namespace

// Reads the instruction table and the event index and data pair from one hex fixture, then checks
// decoding, labelling and rebuilding, and writing back byte for byte.
TEST(EventsGolden, InstructionTableAndEventPair)
{
    const WrittenFixture w("events/kdef.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    TKDEFini table;
    Tkdef50 names50;
    ASSERT_TRUE(readKdefIni(w.path("Vastor.ini"), table, names50));
    ASSERT_EQ(table.KDEFterm.size(), 5u);
    // The entry at position 3 has index 10, so an entry's place in KDEFterm need not equal the
    // index read for it.
    const TKDEFterm& jump = table.KDEFterm[3];
    EXPECT_EQ(std::tuple(jump.index, jump.paramount, jump.ifjump, jump.yesjump, jump.nojump, jump.note),
              std::tuple(10, 4, 1, 2, 3, QStringLiteral("判断")));
    EXPECT_EQ(table.KDEFterm[1].note, QStringLiteral("对话"));
    const TKDEFterm& fallback = table.KDEFterm[4];
    EXPECT_EQ(std::tuple(fallback.index, fallback.paramount, fallback.ifjump, fallback.note), std::tuple(4, 1, 0, QString()));

    EventList events;
    ASSERT_TRUE(readKdef(w.path("kdef.idx"), w.path("kdef.grp"), events));
    // Event 1 is a single word and event 2 has 17 bytes, an odd length, which the rebuild check
    // below depends on.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].data, QByteArray::fromHex("ffff"));
    EXPECT_EQ(events[2].data.size(), 17);

    // Decoding alone adds no labels: par holds the whole instruction, its leading code word
    // included.
    const Tevent talk = parseEventData(events[0], table);
    ASSERT_EQ(codesOf(talk), std::vector<int>({1, -1}));
    EXPECT_EQ(talk.attrib[0].par, std::vector<int16_t>({1, 5, 2, 0}));

    // calEvent inserts the label entry. Here the jump (code 3) comes first, then a code 2
    // instruction, then the label just before the end entry.
    Tevent labelled;
    calEvent(parseEventData(events[2], table), labelled, table);
    EXPECT_EQ(codesOf(labelled), std::vector<int>({3, 2, 1000, -1}));  // the label lands before the end
    EXPECT_EQ(labelled.attrib[0].labelway, 1);
    // Rebuilding writes only whole words and leaves label entries out, so the 17 input bytes come
    // back as their first 16.
    EXPECT_EQ(buildEventData(labelled).data, events[2].data.left(16));  // the odd byte is dropped

    // The written data file must equal the fixture whole, while only the first 12 bytes of the
    // fixture index are compared.
    QTemporaryDir out;
    ASSERT_TRUE(writeKdef(out.filePath(QStringLiteral("k.idx")), out.filePath(QStringLiteral("k.grp")), events));
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("k.idx"))), w.bytes("kdef.idx").left(12));
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("k.grp"))), w.bytes("kdef.grp"));
}

// One encoding case: the fixture file, the talkcode passed to talkText and speakerName, the
// expected texts in order, and the expected speaker.
struct TalkCase {
    const char* fixture;
    int talkcode;
    std::vector<const char*> texts;  // UTF-8
    const char* speaker;             // the name pair's one name, stored inverted
};

class TalkGolden : public ::testing::TestWithParam<TalkCase> {};

TEST_P(TalkGolden, BothStoragesDecodeAndWriteBackTheSameBytes)
{
    const TalkCase& c = GetParam();
    const WrittenFixture w(c.fixture);
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    for (const int talkinvert : {0, 1}) {
        // The flag and the file names run opposite: talkinvert 0 reads the files named inverted, 1
        // the files named plain.
        const char* base = talkinvert == 0 ? "inverted" : "plain";
        const QString idx = w.dir.filePath(QStringLiteral("%1.idx").arg(QLatin1String(base)));
        const QString grp = w.dir.filePath(QStringLiteral("%1.grp").arg(QLatin1String(base)));
        TalkList list;
        ASSERT_TRUE(readTalkFile(idx, grp, talkinvert, list)) << base;
        ASSERT_EQ(list.size(), c.texts.size()) << base;
        for (size_t n = 0; n < c.texts.size(); ++n)
            EXPECT_EQ(talkText(list, int(n), c.talkcode), QString::fromUtf8(c.texts[n])) << base << " " << n;

        QTemporaryDir out;
        const QString outIdx = out.filePath(QStringLiteral("t.idx")), outGrp = out.filePath(QStringLiteral("t.grp"));
        // Writing back with the same flag must give the same bytes as the files just read, so a
        // read followed by a write keeps each storage mode.
        ASSERT_TRUE(writeTalkFile(outIdx, outGrp, list, talkinvert));
        EXPECT_EQ(fileBytes(outIdx), fileBytes(idx)) << base;
        EXPECT_EQ(fileBytes(outGrp), fileBytes(grp)) << base;
    }
    TalkList names;
    // The name pair is read with flag 0, the same flag as the inverted files.
    ASSERT_TRUE(readTalkFile(w.path("name.idx"), w.path("name.grp"), 0, names));
    EXPECT_EQ(speakerName(names, 0, c.talkcode), QString::fromUtf8(c.speaker));
}

// The GBK and BIG5 fixtures hold three texts with an empty one in the middle; the UTF-16 fixture
// holds four.
INSTANTIATE_TEST_SUITE_P(Encodings, TalkGolden,
                         ::testing::Values(TalkCase{"events/talk-gbk.hex", 0, {"你好", "", "abc"}, "小二"},
                                           TalkCase{"events/talk-big5.hex", 1, {"你好", "", "abc"}, "小二"},
                                           TalkCase{"events/talk-utf16.hex", 2, {"你好", "刀", "abc", "a"}, "小二"}));

TEST(EventsGolden, InvertedStorageIsKeptAsThePlainText)
{
    const WrittenFixture w("events/talk-gbk.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    TalkList talk;
    // After a read with flag 0, str is compared against fixed bytes, so the read has already
    // undone the inverted storage; the empty entry keeps no terminator bytes.
    ASSERT_TRUE(readTalkFile(w.path("inverted.idx"), w.path("inverted.grp"), 0, talk));
    EXPECT_EQ(talk[0].str, QByteArray::fromHex("c4e3bac30000"));
    EXPECT_EQ(talk[1].str.size(), 0);
}

// Reads the battle layout and the battle data, checks names and values, then saves and compares
// the bytes.
TEST(EventsGolden, BattleDataAndItsLayout)
{
    const WrittenFixture w("events/war.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    int selectContinue = 0;
    TWini layout;
    ASSERT_TRUE(readWarLayout(w.path("Vastor.ini"), layout, &selectContinue));
    EXPECT_EQ(selectContinue, 1);
    ASSERT_EQ(layout.Wterm.size(), 5u);
    EXPECT_EQ(std::tuple(layout.Wterm[2].ismapnum, layout.Wterm[3].quote, layout.Wterm[3].labelnum), std::tuple(1, 1, 5));
    EXPECT_EQ(std::tuple(layout.Wterm[4].datanum, layout.Wterm[4].datalen, layout.Wterm[4].name), std::tuple(0, 0, QString()));
    EXPECT_EQ(warItemSize(layout), 14);

    TWfile war;
    ASSERT_TRUE(loadWarFile(w.path("war.sta"), layout, war));
    ASSERT_EQ(war.Wtype.Rdata.size(), 2u);
    EXPECT_EQ(war.Wtype.namepos, 1);
    EXPECT_EQ(war.Wtype.mappos, 2);
    // warName puts the battle number before its name. Battle 2 lies past the two loaded battles,
    // so only the number is left.
    EXPECT_EQ(warName(war, 0, 0), QStringLiteral("0村口"));
    EXPECT_EQ(warName(war, 1, 0), QStringLiteral("1恶犬村"));
    EXPECT_EQ(warName(war, 2, 0), QStringLiteral("2"));
    const auto number = [&](int battle, int line, int rep) {
        return getValueNumber(war.Wtype.Rdata[size_t(battle)].Rdataline[size_t(line)].Rarray[size_t(rep)].dataarray[0]);
    };
    // The -1 of battle 0 shows that signed values come back negative through getValueNumber.
    EXPECT_EQ(std::vector<int64_t>({number(0, 2, 0), number(0, 3, 0), number(0, 3, 1)}), std::vector<int64_t>({3, 1, -1}));
    EXPECT_EQ(std::vector<int64_t>({number(1, 2, 0), number(1, 3, 0), number(1, 3, 1)}), std::vector<int64_t>({9, 2, 4}));

    QTemporaryDir out;
    ASSERT_TRUE(saveWarFile(out.filePath(QStringLiteral("w.sta")), war));
    // 28 bytes are the two battles times the item size of 14 checked above.
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("w.sta"))), w.bytes("war.sta").left(28));
}

TEST(EventsGolden, HeadPortraitPackCountAndPortraits)
{
    const WrittenFixture w("pictures/pic.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    GameContext ctx;
    // The directory is given with a trailing slash, and the pack named by headpicname is looked up
    // there.
    ctx.config.run.gamepath = w.dir.path() + QLatin1Char('/');
    ctx.config.files.headpicname = QStringLiteral("head.pic");
    int count = -1;
    EXPECT_TRUE(headPortraitCount(ctx.config, count));
    EXPECT_EQ(count, 1);
    QImage portrait;
    ASSERT_TRUE(readHeadPortrait(ctx.config, 0, portrait));
    ASSERT_EQ(portrait.size(), QSize(1, 1));
    EXPECT_EQ(portrait.pixel(0, 0), qRgb(100, 100, 100));
    QImage missing;
    // Asking for a portrait past the count fails and leaves the image null.
    EXPECT_FALSE(readHeadPortrait(ctx.config, 1, missing));
    EXPECT_TRUE(missing.isNull());
    ctx.config.files.headpicname = QStringLiteral("toomany.pic");
    // A failed count sets count to 0 and does not keep the 1 from before.
    EXPECT_FALSE(headPortraitCount(ctx.config, count));
    EXPECT_EQ(count, 0);
}
