/*
 * Tests the accessors of a single record value. Numbers are read and written little-endian at the
 * width its bytes hold, and text is set and read through an encoding code, with conversion errors
 * reported.
 */
#include "core/records/values.h"

#include <gtest/gtest.h>

namespace {

TRdatasingle value(int16_t type, QByteArray bytes)
{
    TRdatasingle v;
    v.datatype = type;
    // datalen follows the byte count, so each value's width is exactly the bytes given.
    v.datalen = int32_t(bytes.size());
    v.data = bytes;
    return v;
}

} // namespace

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
    // Widths 1, 2, 4 and 8 are used whole; any other width reads the largest of these that fits
    // and zeroes the rest on writing. For example, width 3 reads 0x1234 and writes 70000 = 0x11170
    // as 70 11 00.
    for (const auto& c : cases) {
        TRdatasingle v = value(0, c.stored);
        EXPECT_EQ(getValueNumber(v), c.read) << "width " << c.stored.size();
        setValueNumber(v, c.write);
        EXPECT_EQ(v.data, c.written) << "width " << c.stored.size();
    }
}

TEST(Values, TextAccessors)
{
    TRdatasingle n = value(0, QByteArray(4, '\0'));
    setValueText(n, QStringLiteral("-12"), 0);
    EXPECT_EQ(getValueText(n, 0), QStringLiteral("-12"));
    setValueText(n, QStringLiteral("$10"), 0);
    // A leading $ marks hexadecimal, so $10 stores 16.
    EXPECT_EQ(getValueNumber(n), 16);
    QString error;
    EXPECT_FALSE(setValueText(n, QStringLiteral("abc"), 0, &error));
    EXPECT_EQ(error, QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_FALSE(setValueText(n, QStringLiteral("99999999999"), 0));
    EXPECT_EQ(getValueNumber(n), 16);  // unchanged after a failed conversion

    TRdatasingle s = value(1, QByteArray(10, '\0'));
    setValueText(s, QStringLiteral("令狐冲"), 0);
    EXPECT_EQ(getValueText(s, 0), QStringLiteral("令狐冲"));
    TRdatasingle empty = value(1, QByteArray());
    setValueText(empty, QStringLiteral("x"), 0);
    // A text value of width 0 takes nothing, and a value of datatype 7 reads as empty text.
    EXPECT_EQ(getValueText(empty, 0), QString());
    EXPECT_EQ(getValueText(value(7, QByteArray("ab")), 0), QString());
}
