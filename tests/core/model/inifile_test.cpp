/*
 * Tests IniFile reading and its writeKey editing on profile files in GBK and in UTF-16LE with a
 * BOM, plus splitIniList, quote stripping and failure handling. The parameterised test writes
 * kSample through each encoder, reads keys regardless of case, then edits two keys and compares
 * the whole file with the edited sample encoded the same way. That comparison requires writeKey to
 * keep comments, blank lines, CRLF endings and the file's encoding.
 */
#include "support/testfiles.h"
#include "core/model/inifile.h"
#include "core/model/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes an FF FE byte order mark, then each UTF-16 unit low byte first: 'A' (0x0041) becomes 41
// 00.
QByteArray utf16Bom(const QString& text)
{
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

QByteArray gbk(const QString& text)
{
    // Code page 936 is the encoding the test names "gbk".
    QByteArray b = textToCodePage(text, 936);
    // One trailing byte of the conversion is dropped; the file written and the expected bytes both
    // go through this helper, so they stay consistent.
    b.chop(1);
    return b;
}

// The sample mixes comments, Chinese text, an empty value, a blank line and CRLF endings, with
// section names in mixed case.
const QString kSample = QStringLiteral(
    "; 游戏设置\r\n"
    "[Run]\r\n"
    "GamePath=C:\\游戏\r\n"
    "empty=\r\n"
    "\r\n"
    "[FILE]\r\n"
    "; 文件\r\n"
    "talkidx=data\\talk.idx\r\n");

// The name becomes the test's suffix; encode turns text into the bytes of the file.
struct Encoded {
    const char* name;
    QByteArray (*encode)(const QString&);
};

class IniEncodings : public ::testing::TestWithParam<Encoded> {};

} // namespace

TEST_P(IniEncodings, ReadsWithoutRegardToCaseAndKeepsEverythingOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vastor.ini"));
    ASSERT_TRUE(putFile(path, GetParam().encode(kSample)));

    const IniFile ini(path);
    // Lower-case "run" and "gamepath" find [Run] and GamePath.
    EXPECT_EQ(ini.readString(QStringLiteral("run"), QStringLiteral("gamepath")), QStringLiteral("C:\\游戏"));
    // A key written as "empty=" reads as a present empty string, unlike an absent key, which gives
    // no value.
    EXPECT_EQ(ini.value(QStringLiteral("run"), QStringLiteral("empty")), QString(QLatin1String("")));
    EXPECT_FALSE(ini.value(QStringLiteral("run"), QStringLiteral("absent")).has_value());
    EXPECT_EQ(ini.readInt(QStringLiteral("run"), QStringLiteral("absent"), 7), 7);

    // Changing one key and adding one rewrites only those lines.
    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("run"), QStringLiteral("GAMEPATH"), QStringLiteral("D:\\新")));
    // "File" matches [FILE]; the new key goes after that section's last line, which is also the
    // end of the file.
    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("File"), QStringLiteral("talkgrp"), QStringLiteral("data\\talk.grp")));
    QString expected = kSample;
    expected.replace(QStringLiteral("GamePath=C:\\游戏"), QStringLiteral("GamePath=D:\\新"));
    expected.append(QStringLiteral("talkgrp=data\\talk.grp\r\n"));
    // The whole file is compared byte for byte, so any change to the untouched lines or to the
    // encoding fails here.
    EXPECT_EQ(fileBytes(path), GetParam().encode(expected));
}

INSTANTIATE_TEST_SUITE_P(Both, IniEncodings,
                         ::testing::Values(Encoded{"gbk", gbk}, Encoded{"utf16", utf16Bom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, NewSectionAndMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.ini"));
    // Reading a missing file gives defaults rather than an error.
    const IniFile missing(path);
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString(QStringLiteral("run"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));

    // writeKey creates the missing file with its section, and a read in other letter case finds
    // the key.
    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("run"), QStringLiteral("firstrun"), QStringLiteral("0")));
    EXPECT_EQ(IniFile(path).readInt(QStringLiteral("RUN"), QStringLiteral("FirstRun"), 1), 0);
}

TEST(IniFile, ListSplitting)
{
    // Empty items are dropped, blanks inside items kept, quotes of either kind group commas and
    // are removed, and an empty quoted item or a null string yields nothing.
    const struct {
        QString in;
        QStringList out;
    } cases[] = {
        {QStringLiteral("a,b,c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a,,b,"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral(" a , b"), {QStringLiteral(" a "), QStringLiteral(" b")}},
        {QStringLiteral("\"x,y\",z"), {QStringLiteral("x,y"), QStringLiteral("z")}},
        {QStringLiteral("'p,q',\"\""), {QStringLiteral("p,q")}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitIniList(c.in), c.out) << c.in.toStdString();
}

// Values read as Windows reads profile files: blanks around them go, then one
// pair of enclosing quotes of the same kind.
TEST(IniFile, QuotedValuesLoseOnePairOfQuotes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vastor.ini"));
    // "inner" loses only its outer pair, "mixed" and "lone" keep their unmatched quotes, and
    // "pieces" starts and ends with a double quote, so that outer pair goes and a","b remains.
    const struct {
        const char* line;  // key=value as written in the file
        const char* read;
    } cases[] = {
        {"gamepath=\"C:\\Game\"", "C:\\Game"},
        {"datacode='0'", "0"},
        {"list=\"a,b,c\"", "a,b,c"},
        {"padded=  \"x y\"  ", "x y"},
        {"inner=\"\"x\"\"", "\"x\""},
        {"mixed=\"x'", "\"x'"},
        {"lone=\"", "\""},
        {"empty=''", ""},
        {"pieces=\"a\",\"b\"", "a\",\"b"},
        {"plain=it's", "it's"},
    };
    // All cases sit under one [run] section, joined with CRLF and written as GBK.
    QStringList lines{QStringLiteral("[run]")};
    for (const auto& c : cases)
        lines << QString::fromLatin1(c.line);
    ASSERT_TRUE(putFile(path, gbk(lines.join(QStringLiteral("\r\n")))));
    const IniFile ini(path);
    for (const auto& c : cases) {
        // The key is the text before the first '='.
        const QString key = QString::fromLatin1(c.line).section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(ini.readString(QStringLiteral("run"), key), QString::fromLatin1(c.read)) << c.line;
    }
    // The quotes are removed before the number is parsed, so 0 is read, not the default 1.
    EXPECT_EQ(ini.readInt(QStringLiteral("run"), QStringLiteral("datacode"), 1), 0);
    EXPECT_EQ(splitIniList(ini.readString(QStringLiteral("run"), QStringLiteral("list"))).size(), 3);
}

TEST(IniFile, UnreadableFilesAreReportedAndNeverReplaced)
{
    QTemporaryDir dir;
    // A default-constructed IniFile stays not existing after a failed load, and the error names
    // the file.
    IniFile ini;
    QString error;
    EXPECT_FALSE(ini.load(dir.filePath(QStringLiteral("none.ini")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.ini"))) << error.toStdString();
    EXPECT_FALSE(ini.exists());

    // A folder in the file's place cannot be read, and one key must not replace it.
    const QString folder = dir.filePath(QStringLiteral("Vastor.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    error.clear();
    // writeKey fails on the folder and leaves it a folder.
    EXPECT_FALSE(IniFile::writeKey(folder, QStringLiteral("run"), QStringLiteral("firstrun"), QStringLiteral("0"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
