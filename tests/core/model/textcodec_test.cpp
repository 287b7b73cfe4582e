#include "core/model/textcodec.h"
#include "core/model/values.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TRdatasingle value(int16_t type, QByteArray bytes)
{
    TRdatasingle v;
    v.datatype = type;
    v.datalen = int32_t(bytes.size());
    v.data = bytes;
    return v;
}

} // namespace

TEST(TextCodec, GbkNameInTenByteField)
{
    const QString name = QStringLiteral("张三");
    QByteArray block(10, '\x7f');
    EncodeDataText(name, block.data(), 10, 0);
    EXPECT_EQ(block, QByteArray("\xd5\xc5\xc8\xfd\0\0\0\0\0\0", 10));
    EXPECT_EQ(DecodeDataText(block.constData(), 10, 0), name);
}

TEST(TextCodec, Big5RoundTripAndCutInsideCharacter)
{
    const QString name = QStringLiteral("東方不敗");
    QByteArray block(9, '\0');
    EncodeDataText(name, block.data(), 9, 1);  // exactly fills 8 bytes + terminator
    EXPECT_EQ(DecodeDataText(block.constData(), 9, 1), name);
    QByteArray small(3, '\0');
    EncodeDataText(name, small.data(), 3, 1);  // cut inside the second character
    EXPECT_EQ(small.left(2), TextToCodePage(QStringLiteral("東"), 950).left(2));
    EXPECT_TRUE(DecodeDataText(small.constData(), 3, 1).startsWith(QStringLiteral("東")));
}

TEST(TextCodec, Utf16FieldFillsWithoutTerminatorAndCuts)
{
    QByteArray block(10, '\x7f');
    EncodeDataText(QStringLiteral("abcde"), block.data(), 10, 2);
    EXPECT_EQ(DecodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
    EncodeDataText(QStringLiteral("abcdef"), block.data(), 10, 2);
    EXPECT_EQ(DecodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
    EXPECT_EQ(DecodeDataText(block.constData(), 1, 2), QString());
    EXPECT_EQ(DecodeDataText("\0\0a\0", 4, 2), QString());
}

TEST(TextCodec, TalkText)
{
    TTalkStr s;
    EncodeTalkText(s, QStringLiteral("abc"), 1);
    EXPECT_EQ(s.len, 5);
    EXPECT_EQ(s.str, QByteArray("abc\0\0", 5));
    EncodeTalkText(s, QString(), 1);
    EXPECT_EQ(s.len, 2);
    EXPECT_EQ(DecodeTalkText(s, 1), QString());
    EncodeTalkText(s, QStringLiteral("你好"), 2);
    EXPECT_EQ(s.len, 4);
    EXPECT_EQ(DecodeTalkText(s, 2), QStringLiteral("你好"));
    EncodeTalkText(s, QStringLiteral("你好"), 0);
    EXPECT_EQ(s.len, 6);
    EXPECT_EQ(DecodeTalkText(s, 0), QStringLiteral("你好"));
}

TEST(TextCodec, NoByteSequenceCrashes)
{
    QRandomGenerator rng(42);
    for (int round = 0; round < 2000; ++round) {
        QByteArray junk(int(rng.bounded(40)), '\0');
        for (auto& c : junk)
            c = char(rng.bounded(256));
        for (int code = 0; code < 3; ++code) {
            const QString t = DecodeDataText(junk.constData(), int(junk.size()), code);
            QByteArray back(int(junk.size()), '\0');
            EncodeDataText(t, back.data(), int(back.size()), code);
        }
    }
}

TEST(Values, NumberWidthTable)
{
    const struct {
        QByteArray stored;
        int64_t read;
        int64_t write;
        QByteArray written;
    } cases[] = {
        {QByteArray(), 0, 5, QByteArray()},
        {QByteArray("\xff", 1), -1, 0x1FF, QByteArray("\xff", 1)},
        {QByteArray("\x34\x12", 2), 4660, -2, QByteArray("\xfe\xff", 2)},
        {QByteArray("\x34\x12\x7f", 3), 4660, 70000, QByteArray("\x70\x11\x00", 3)},
        {QByteArray("\x00\x00\x00\x80", 4), INT32_MIN, 0x123456789LL, QByteArray("\x89\x67\x45\x23", 4)},
        {QByteArray("\x01\x00\x00\x00\x09", 5), 1, -1, QByteArray("\xff\xff\xff\xff\x00", 5)},
        {QByteArray("\x02\x00\x00\x00\x09\x09\x09", 7), 2, 3, QByteArray("\x03\0\0\0\0\0\0", 7)},
        {QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8), -1, INT64_MAX,
         QByteArray("\xff\xff\xff\xff\xff\xff\xff\x7f", 8)},
        {QByteArray("\x05\0\0\0\0\0\0\0\x09\x09", 10), 5, 6, QByteArray("\x06\0\0\0\0\0\0\0\0\0", 10)},
    };
    for (const auto& c : cases) {
        TRdatasingle v = value(0, c.stored);
        EXPECT_EQ(GetValueNumber(v), c.read) << "width " << c.stored.size();
        SetValueNumber(v, c.write);
        EXPECT_EQ(v.data, c.written) << "width " << c.stored.size();
    }
}

TEST(Values, TextAccessors)
{
    TRdatasingle n = value(0, QByteArray(4, '\0'));
    SetValueText(n, QStringLiteral("-12"), 0);
    EXPECT_EQ(GetValueText(n, 0), QStringLiteral("-12"));
    SetValueText(n, QStringLiteral("$10"), 0);
    EXPECT_EQ(GetValueNumber(n), 16);
    QString error;
    EXPECT_FALSE(SetValueText(n, QStringLiteral("abc"), 0, &error));
    EXPECT_EQ(error, QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_FALSE(SetValueText(n, QStringLiteral("99999999999"), 0));
    EXPECT_EQ(GetValueNumber(n), 16);  // unchanged after a failed conversion

    TRdatasingle s = value(1, QByteArray(10, '\0'));
    SetValueText(s, QStringLiteral("令狐冲"), 0);
    EXPECT_EQ(GetValueText(s, 0), QStringLiteral("令狐冲"));
    TRdatasingle empty = value(1, QByteArray());
    SetValueText(empty, QStringLiteral("x"), 0);
    EXPECT_EQ(GetValueText(empty, 0), QString());
    EXPECT_EQ(GetValueText(value(7, QByteArray("ab")), 0), QString());
}

// Typed numbers are read as Delphi's StrToInt reads them: blanks may lead, nothing may follow.
TEST(Values, IntegerParsing)
{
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
        int32_t n = 12345;
        EXPECT_EQ(parseValueInteger(QString::fromLatin1(c.text), n), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(n, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}
