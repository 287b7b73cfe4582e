#include "support/testfiles.h"
#include "core/model/inifile.h"
#include "core/model/textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    QByteArray b = TextToCodePage(text, 936);
    b.chop(1);
    return b;
}

const QString kSample = QStringLiteral(
    "; 游戏设置\r\n"
    "[Run]\r\n"
    "GamePath=C:\\游戏\r\n"
    "empty=\r\n"
    "\r\n"
    "[FILE]\r\n"
    "; 文件\r\n"
    "talkidx=data\\talk.idx\r\n");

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
    EXPECT_EQ(ini.readString(QStringLiteral("run"), QStringLiteral("gamepath")), QStringLiteral("C:\\游戏"));
    EXPECT_EQ(ini.value(QStringLiteral("run"), QStringLiteral("empty")), QString(QLatin1String("")));
    EXPECT_FALSE(ini.value(QStringLiteral("run"), QStringLiteral("absent")).has_value());
    EXPECT_EQ(ini.readInt(QStringLiteral("run"), QStringLiteral("absent"), 7), 7);

    // Changing one key and adding one rewrites only those lines.
    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("run"), QStringLiteral("GAMEPATH"), QStringLiteral("D:\\新")));
    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("File"), QStringLiteral("talkgrp"), QStringLiteral("data\\talk.grp")));
    QString expected = kSample;
    expected.replace(QStringLiteral("GamePath=C:\\游戏"), QStringLiteral("GamePath=D:\\新"));
    expected.append(QStringLiteral("talkgrp=data\\talk.grp\r\n"));
    EXPECT_EQ(fileBytes(path), GetParam().encode(expected));
}

INSTANTIATE_TEST_SUITE_P(Both, IniEncodings,
                         ::testing::Values(Encoded{"gbk", gbk}, Encoded{"utf16", utf16Bom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, NewSectionAndMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.ini"));
    const IniFile missing(path);
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString(QStringLiteral("run"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));

    ASSERT_TRUE(IniFile::writeKey(path, QStringLiteral("run"), QStringLiteral("firstrun"), QStringLiteral("0")));
    EXPECT_EQ(IniFile(path).readInt(QStringLiteral("RUN"), QStringLiteral("FirstRun"), 1), 0);
}

TEST(IniFile, ListSplitting)
{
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
