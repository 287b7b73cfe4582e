// The golden fixture notation itself: every form gives exactly its bytes, and
// anything it cannot read is an error rather than a silently different file.
#include "support/hexfixture.h"

#include <gtest/gtest.h>

TEST(HexFixture, EveryFormGivesItsBytes)
{
    const HexFixture f = HexFixture::fromText(QStringLiteral(
        "# a comment\n"
        "@ a.bin\n"
        "01 ff  # bytes, then a comment\n"
        "'A b#' u'Hi'\n"
        "@at 12\n"
        "@fill 3 7e\n"
        "@ sub/b.bin\n"
        "@at 2\n"));
    ASSERT_EQ(f.error(), QString());
    EXPECT_EQ(f.files(), (QStringList{QStringLiteral("a.bin"), QStringLiteral("sub/b.bin")}));
    EXPECT_EQ(f.bytes(QStringLiteral("a.bin")), QByteArray::fromHex("01ff412062234800690000007e7e7e"));
    EXPECT_EQ(f.bytes(QStringLiteral("sub/b.bin")), QByteArray(2, '\0'));
}

TEST(HexFixture, UnreadableLinesAreErrors)
{
    const char* bad[] = {
        "01\n",                  // bytes before a file
        "@ a\n1\n",              // one hex digit
        "@ a\n0g\n",             // not hex
        "@ a\n'中'\n",            // quoted text must be ASCII
        "@ a\n01 02\n@at 1\n",   // @at backwards
        "@ a\n@fill 2\n",        // @fill without its byte
    };
    for (const char* text : bad)
        EXPECT_FALSE(HexFixture::fromText(QString::fromUtf8(text)).error().isEmpty()) << text;
}
