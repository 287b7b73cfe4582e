/*
 * Tests the fixed-width text fields of the data files and the talk strings. encodeDataText writes
 * a string into a byte field under a numbered code (0, 1 or 2 here), and decodeDataText reads it
 * back, cutting at the field's end. encodeTalkText and decodeTalkText do the same for a TTalkStr,
 * whose size depends on the code. A seeded fuzz pass feeds arbitrary bytes through both
 * directions, and parseValueInteger is checked against a table of accepted and refused texts.
 */
#include "core/model/textcodec.h"
#include "core/model/integertext.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(TextCodec, GbkNameInTenByteField)
{
    const QString name = QStringLiteral("张三");
    // The 0x7f fill shows that the encoder zeroes every byte after the four encoded ones, not only
    // a single terminator.
    QByteArray block(10, '\x7f');
    encodeDataText(name, block.data(), 10, 0);
    EXPECT_EQ(block, QByteArray("\xd5\xc5\xc8\xfd\0\0\0\0\0\0", 10));
    EXPECT_EQ(decodeDataText(block.constData(), 10, 0), name);
}

TEST(TextCodec, Big5RoundTripAndCutInsideCharacter)
{
    const QString name = QStringLiteral("東方不敗");
    QByteArray block(9, '\0');
    encodeDataText(name, block.data(), 9, 1);  // exactly fills 8 bytes + terminator
    EXPECT_EQ(decodeDataText(block.constData(), 9, 1), name);
    QByteArray small(3, '\0');
    encodeDataText(name, small.data(), 3, 1);  // cut inside the second character
    // Only the first character's two bytes fit before the terminator, so they must equal that
    // character's bytes in code page 950.
    EXPECT_EQ(small.left(2), textToCodePage(QStringLiteral("東"), 950).left(2));
    EXPECT_TRUE(decodeDataText(small.constData(), 3, 1).startsWith(QStringLiteral("東")));
}

TEST(TextCodec, Utf16FieldFillsWithoutTerminatorAndCuts)
{
    QByteArray block(10, '\x7f');
    // Under code 2 each letter takes two bytes, so five letters fill ten bytes exactly and leave
    // no terminator; a sixth letter is dropped.
    encodeDataText(QStringLiteral("abcde"), block.data(), 10, 2);
    EXPECT_EQ(decodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
    encodeDataText(QStringLiteral("abcdef"), block.data(), 10, 2);
    EXPECT_EQ(decodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
    // A one-byte field cannot hold a whole two-byte unit, so it decodes as empty.
    EXPECT_EQ(decodeDataText(block.constData(), 1, 2), QString());
    // A leading zero unit ends the text at once, even though a letter follows it.
    EXPECT_EQ(decodeDataText("\0\0a\0", 4, 2), QString());
}

TEST(TextCodec, TalkText)
{
    TTalkStr s;
    encodeTalkText(s, QStringLiteral("abc"), 1);
    // Under code 1 the text is followed by two zero bytes, so even an empty string takes two
    // bytes.
    EXPECT_EQ(s.str.size(), 5);
    EXPECT_EQ(s.str, QByteArray("abc\0\0", 5));
    encodeTalkText(s, QString(), 1);
    EXPECT_EQ(s.str.size(), 2);
    EXPECT_EQ(decodeTalkText(s, 1), QString());
    encodeTalkText(s, QStringLiteral("你好"), 2);
    EXPECT_EQ(s.str.size(), 4);
    EXPECT_EQ(decodeTalkText(s, 2), QStringLiteral("你好"));
    encodeTalkText(s, QStringLiteral("你好"), 0);
    EXPECT_EQ(s.str.size(), 6);
    EXPECT_EQ(decodeTalkText(s, 0), QStringLiteral("你好"));
}

TEST(TextCodec, NoByteSequenceCrashes)
{
    // The fixed seed repeats the same 2000 byte sequences, of 0 to 39 bytes, on every run; the
    // test passes as long as no decode or re-encode crashes.
    QRandomGenerator rng(42);
    for (int round = 0; round < 2000; ++round) {
        QByteArray junk(int(rng.bounded(40)), '\0');
        for (auto& c : junk)
            c = char(rng.bounded(256));
        for (int code = 0; code < 3; ++code) {
            const QString t = decodeDataText(junk.constData(), int(junk.size()), code);
            // The re-encode writes into a buffer of the original length, which takes the cut path
            // whenever the decoded text needs more bytes than that.
            QByteArray back(int(junk.size()), '\0');
            encodeDataText(t, back.data(), int(back.size()), code);
        }
    }
}

// Typed numbers are read as Delphi's StrToInt reads them: blanks may lead, nothing may follow.
TEST(Values, IntegerParsing)
{
    // Hex after $ is read as 32 bits, so $FFFFFFFF wraps to -1 while $100000000 overflows; leading
    // spaces are taken, but trailing blanks, tabs and newlines are refused.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"5", true, 5},
        {" 5", true, 5},
        {"   -5", true, -5},
        {"+7", true, 7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"$10", true, 16},
        {" $ff", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"5 ", false, 0},
        {"\t5", false, 0},
        {"5\n", false, 0},
        {"- 5", false, 0},
        {"$ 1", false, 0},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
    };
    for (const auto& c : cases) {
        // 12345 marks untouched output: a refused text must leave n exactly as it was.
        int32_t n = 12345;
        EXPECT_EQ(parseValueInteger(QString::fromLatin1(c.text), n), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(n, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}
