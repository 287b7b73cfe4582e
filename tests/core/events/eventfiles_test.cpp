// Event file pair, dialogue pairs, instruction table and text exports.
#include "support/testfiles.h"
#include "eventfixtures.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/events/textexport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace fixtures;

namespace {

// Packs values as little-endian 32-bit integers, the layout of the index files.
QByteArray int32s(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) {
        char b[4];
        qToLittleEndian<int32_t>(v, b);
        out.append(b, 4);
    }
    return out;
}

// Files live in a temporary directory that QTemporaryDir deletes along with the Folder; an ASSERT
// failure in write returns only from write, not from the test.
struct Folder {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    void write(const char* name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(putFile(path(name), bytes));
    }
    QByteArray read(const char* name) const
    {
        return fileBytes(path(name));
    }
};

} // namespace

TEST(EventFile, ReadsByPositionAndWritesRunningOffsets)
{
    Folder f;
    f.write("k.grp", QByteArray("ABCDEFGHIJ"));
    struct Case {
        QByteArray idx;
        std::vector<QByteArray> events;
    };
    // The index holds each event's end offset, and each event starts at the previous end. The
    // 10-byte index gives two events and data past offset 6 is not read; the repeated 5 gives an
    // empty event.
    const Case cases[] = {
        {QByteArray(), {}},
        {int32s({4, 6}) + QByteArray("\x01\x02", 2), {"ABCD", "EF"}},  // 10 bytes: the last 2 ignored
        {int32s({5, 5, 10}), {"ABCDE", "", "FGHIJ"}},
    };
    for (const Case& c : cases) {
        f.write("k.idx", c.idx);
        EventList events;
        ASSERT_TRUE(readKdef(f.path("k.idx"), f.path("k.grp"), events));
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].data, c.events[i]);
            EXPECT_EQ(events[i].data.size(), c.events[i].size());
        }
    }

    // The written index holds running totals: 2 for the end marker of newEventData, then 2 + 4 =
    // 6.
    EventList events = {newEventData(), bytesOf({1, 2})};
    ASSERT_TRUE(writeKdef(f.path("o.idx"), f.path("o.grp"), events));
    EXPECT_EQ(f.read("o.idx"), int32s({2, 6}));
    EXPECT_EQ(f.read("o.grp"), QByteArray("\xFF\xFF\x01\x00\x02\x00", 6));
}

TEST(EventFile, BadPairsFailWithAReasonAndWithoutChangingTheList)
{
    Folder f;
    f.write("k.grp", QByteArray("ABCDEFGH"));
    EventList events = {newEventData()};
    QString error;
    EXPECT_FALSE(filePairExists(f.path("none.idx"), f.path("k.grp")));
    EXPECT_FALSE(readKdef(f.path("none.idx"), f.path("k.grp"), events, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    // An end below its start, a negative end, an end past the data file.
    for (const QByteArray& idx : {int32s({4, 2}), int32s({-2}), int32s({4, 9})}) {
        f.write("k.idx", idx);
        error.clear();
        EXPECT_FALSE(readKdef(f.path("k.idx"), f.path("k.grp"), events, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("outside"))) << error.toStdString();
    }
    // The failed reads left the one-event list as it was.
    EXPECT_EQ(events.size(), 1u);
    error.clear();
    EXPECT_FALSE(writeKdef(f.path("no/such/dir/o.idx"), f.path("o.grp"), events, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no/such/dir"))) << error.toStdString();
}

TEST(TalkFile, InversionEncodingAndRoundTrip)
{
    // Nonzero bytes are complemented (9F to 60, FF to 00, 01 to FE), while zero bytes stay zero.
    QByteArray bytes("\x9F\x00\xFF\x01", 4);
    invertTalkBytes(bytes);
    EXPECT_EQ(bytes, QByteArray("\x60\x00\x00\xFE", 4));

    // Code 0 adds two zero bytes after the text; under code 2 the bytes are read in 16-bit units,
    // so the unpaired seventh byte is dropped.
    EXPECT_EQ(makeTalk(QStringLiteral("abc"), 0).str, QByteArray("abc\0\0", 5));
    TTalkStr seven;
    seven.str = QByteArray("a\0b\0c\0d", 7);
    EXPECT_EQ(decodeTalkText(seven, 2), QStringLiteral("abc"));

    Folder f;
    // With flag 0 the test stores the inverted bytes and with flag 1 the plain ones; both must
    // read as "ab", an empty string, and "c" with its zero byte, and must write back the same
    // stored bytes.
    for (int invert : {0, 1}) {
        // Stored strings: "ab" then an empty one (offset repeated), then "c" + 0x00.
        QByteArray grp("ab\x63\x00", 4);
        if (invert == 0)
            invertTalkBytes(grp);
        f.write("t.idx", int32s({2, 2, 4}));
        f.write("t.grp", grp);
        TalkList list;
        ASSERT_TRUE(readTalkFile(f.path("t.idx"), f.path("t.grp"), invert, list));
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].str, QByteArray("ab"));
        EXPECT_EQ(list[1].str.size(), 0);
        EXPECT_EQ(list[2].str, QByteArray("c\0", 2));
        ASSERT_TRUE(writeTalkFile(f.path("o.idx"), f.path("o.grp"), list, invert));
        EXPECT_EQ(f.read("o.idx"), int32s({2, 2, 4}));
        EXPECT_EQ(f.read("o.grp"), grp);
    }
}

TEST(TalkFile, ShortDataFailsAndNumbersOutOfRangeGiveNothing)
{
    Folder f;
    // String 0 takes bytes 0 to 2; string 1 needs 9 - 2 = 7 bytes, but the 4-byte data has only 2
    // left, so reading stops there.
    f.write("t.idx", int32s({2, 9}));
    f.write("t.grp", QByteArray("abcd"));
    TalkList list;
    QString error;
    EXPECT_FALSE(readTalkFile(f.path("t.idx"), f.path("t.grp"), 1, list, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("string 1 needs 7 bytes, 2 remain"))) << error.toStdString();
    EXPECT_EQ(list.size(), 1u);  // the strings before the failure stay
    EXPECT_FALSE(readTalkFile(f.path("x.idx"), f.path("t.grp"), 1, list, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();

    const TalkList talk = talks({QStringLiteral("一"), QStringLiteral("二")});
    // ok is cleared when a number is outside the list; speaker 2 is past the end of this two-entry
    // list.
    bool ok = true;
    EXPECT_EQ(talkText(talk, 1, 2, &ok), QStringLiteral("二"));
    EXPECT_EQ(talkText(talk, -1, 2, &ok), QString());  // 65535 as an unsigned word
    EXPECT_FALSE(ok);
    EXPECT_EQ(speakerName(talk, 2, 2, &ok), QString());
    EXPECT_FALSE(ok);
}

TEST(TalkFile, StarRearrangement)
{
    // Existing stars are removed and one is put after every n characters, so "ab*cdefg" with 3
    // becomes "abc*def*g"; 0 only removes them, and a length that is a multiple of n ends with a
    // star.
    EXPECT_EQ(rearrangeStars(QStringLiteral("ab*cdefg"), 3), QStringLiteral("abc*def*g"));
    EXPECT_EQ(rearrangeStars(QStringLiteral("ab*cdefg"), 0), QStringLiteral("abcdefg"));
    EXPECT_EQ(rearrangeStars(QStringLiteral("abcdef"), 3), QStringLiteral("abc*def*"));
    EXPECT_EQ(rearrangeStars(QString(), 12), QString());
}

TEST(InstructionTable, ReadsEntriesFallbacksAndNames)
{
    Folder f;
    // attrib1 is absent, attrib2 gives its index in hex, and attrib3 has seven items because its
    // note contains a space; kdef50 counts three sub-commands but names only sub0.
    const QString ini = QStringLiteral(
        "[KdefAttrib]\r\nnumber=4\r\nattrib0=0 1 0 0 0 空指令\r\nattrib2=  1A   6 1 4 5   判断\r\n"
        "attrib3=3 2 0 0 0 两个 词\r\n[kdef50]\r\nnum=3\r\nother=其他\r\nsub0=赋值\r\n[Kdef]\r\ntalkarrange=10\r\n");
    // Written as UTF-16LE behind a byte-order mark, low byte before high byte for each character.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : ini)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    f.write("Vastor.ini", utf16);
    TKDEFini table;
    Tkdef50 names;
    ASSERT_TRUE(readKdefIni(f.path("Vastor.ini"), table, names));
    ASSERT_EQ(table.KDEFterm.size(), 4u);
    EXPECT_EQ(table.KDEFterm[1].paramount, 1);       // missing key
    EXPECT_EQ(table.KDEFterm[1].note, QString());
    EXPECT_EQ(table.KDEFterm[2].index, 0x1A);
    EXPECT_EQ(table.KDEFterm[2].paramount, 6);
    EXPECT_TRUE(isJumpCode(table, 2));
    EXPECT_EQ(table.KDEFterm[3].index, 3);           // seven items: falls back
    EXPECT_EQ(table.KDEFterm[3].paramount, 1);
    EXPECT_EQ(table.talkarrange, 10);
    // Sub-commands without their own key take the other= name.
    EXPECT_EQ(names.sub, QStringList({QStringLiteral("赋值"), QStringLiteral("其他"), QStringLiteral("其他")}));
    EXPECT_EQ(instructionName(table, 1), QStringLiteral("未知指令"));
    EXPECT_EQ(instructionName(table, -1), QStringLiteral("事件结束"));
    // The picker starts at -1 and shows each code in decimal and in hex.
    EXPECT_EQ(instructionPickerLines(table).mid(0, 3),
              QStringList({QStringLiteral("-1(FFFF):事件结束"), QStringLiteral("0(0):空指令"), QStringLiteral("1(1):未知指令")}));

    // A non-numeric word count fails the whole read, as does a missing file.
    f.write("bad.ini", QByteArray("[KdefAttrib]\r\nnumber=2\r\nattrib1=1 x 0 0 0 坏\r\n"));
    QString error;
    EXPECT_FALSE(readKdefIni(f.path("bad.ini"), table, names, &error));
    EXPECT_FALSE(readKdefIni(f.path("missing.ini"), table, names));
}

TEST(TextExport, HeaderLinesAndUtf16File)
{
    const TKDEFini table = smallTable();
    const TalkList talk = talks({QStringLiteral("你好")});
    // A header with the count, a single-space spacer line, then index:text for each dialogue
    // followed by another spacer.
    EXPECT_EQ(talkExportLines(talk, 2), QStringList({QStringLiteral("对话文件——总数：1"), QStringLiteral(" "),
                                                     QStringLiteral("0:你好"), QStringLiteral(" ")}));
    const Tkdef50 names50;
    const GameContext ctx;
    const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, talk, talk);
    const EventList events = {bytesOf({5, 0, 0, -1})};
    EXPECT_EQ(eventExportLines(events, names),
              QStringList({QStringLiteral("事件文件——总数：1"), QStringLiteral(" "), QStringLiteral("事件:0"),
                           QStringLiteral("   5(5):是否选择战斗？是则跳转Label0"), QStringLiteral(";Label0"),
                           QStringLiteral("   -1(FFFF):事件结束")}));

    // The uppercase .TXT is kept; any other extension gets .txt added after it.
    EXPECT_EQ(withTxtExtension(QStringLiteral("a.TXT")), QStringLiteral("a.TXT"));
    EXPECT_EQ(withTxtExtension(QStringLiteral("a.doc")), QStringLiteral("a.doc.txt"));
    Folder f;
    ASSERT_TRUE(writeUtf16Lines(f.path("x.txt"), {QStringLiteral("A"), QStringLiteral(" ")}));
    // Byte-order mark, then each line with CR LF, all in UTF-16LE: 2 + 6 + 6 = 14 bytes.
    EXPECT_EQ(f.read("x.txt"), QByteArray("\xFF\xFE" "A\0\r\0\n\0 \0\r\0\n\0", 14));
}

TEST(EventClipboard, CopyAndPasteReproduceTheEvent)
{
    const TKDEFini table = smallTable();
    const Tkdef50 names50;
    const GameContext ctx;
    const TalkList none;
    const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, none, none);
    const Tevent ev = labelled({3, 0, 2, 0, 1, 7, -1}, table);
    // The text starts with a header naming event 4; each entry is its words, then ';' and its
    // listing row, and each label is a ';;' line.
    const QString text = eventClipboardText(ev, 4, names);
    EXPECT_TRUE(text.startsWith(QStringLiteral(";KdefEvent4\r\n3 0 2 0 ;   3(3):")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n;;Label0\r\n")));
    Tevent pasted;
    ASSERT_TRUE(parseEventClipboardText(text, table, pasted));
    EXPECT_EQ(buildEventData(pasted).data, buildEventData(ev).data);

    // Missing words are filled with zeros and comment lines are skipped; a word that is not a
    // number fails the parse.
    ASSERT_TRUE(parseEventClipboardText(QStringLiteral("2 9\n;comment only\n"), table, pasted));
    EXPECT_EQ(wordsOf(buildEventData(pasted)), (std::vector<int>{2, 9, 0, 0}));
    EXPECT_FALSE(parseEventClipboardText(QStringLiteral("1 x"), table, pasted));
}
