#include "core/model/textcodec.h"
#include "core/model/values.h"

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

TEST(TextCodec, Utf16FieldFillsWithoutTerminatorAndCuts)
{
    QByteArray block(10, '\x7f');
    EncodeDataText(QStringLiteral("abcde"), block.data(), 10, 2);
    EXPECT_EQ(DecodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
    EncodeDataText(QStringLiteral("abcdef"), block.data(), 10, 2);
    EXPECT_EQ(DecodeDataText(block.constData(), 10, 2), QStringLiteral("abcde"));
}

TEST(TextCodec, TalkTextBig5AddsTwoZeros)
{
    TTalkStr s;
    EncodeTalkText(s, QStringLiteral("abc"), 1);
    EXPECT_EQ(s.len, 5);
    EXPECT_EQ(s.str, QByteArray("abc\0\0", 5));
    EncodeTalkText(s, QString(), 1);
    EXPECT_EQ(s.len, 2);
    EXPECT_EQ(DecodeTalkText(s, 1), QString());
}

TEST(Values, WidthRules)
{
    EXPECT_EQ(GetValueNumber(value(0, QByteArray("\x34\x12\x7f", 3))), 4660);
    EXPECT_EQ(GetValueNumber(value(0, QByteArray("\xff", 1))), -1);
    TRdatasingle three = value(0, QByteArray("\x34\x12\x7f", 3));
    SetValueNumber(three, 70000);
    EXPECT_EQ(three.data, QByteArray("\x70\x11\x00", 3));
}
