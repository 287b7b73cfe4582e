// Every bridge function called from Lua: conversions, signed and unsigned
// values, name lookups at the item-count edge, files in a temporary game
// folder; then every call outside a block, and the other refusals.
#include "scriptfixture.h"
#include "support/testfiles.h"
#include "core/script/scriptbridge.h"

#include <gtest/gtest.h>

namespace {

// One Lua body, run as TXTLeadIn, and the texts its show calls must produce in order;
// EveryFunctionFromLua joins what the host recorded with '|' before comparing.
struct BridgeCase {
    const char* name;
    const char* body;     // body of TXTLeadIn
    const char* shown;    // every text shown, joined by '|'
};

// Blocks from createbyte(n) hold n + 2 bytes: hex(createbyte(4), 6) shows six zeros and the getU32
// error below names a 6-byte block. Stores keep low bits: set8 of 300 keeps 300 - 256 = 44 = 2C,
// and setU16 of 70000 keeps 4464 = 0x1170, written low byte first as 70 11. In copydata the
// destination comes first: copying bytes 0..2 of 01 02 03 04 to offset 1 gives 01 01 02 03, as an
// overlapping move would.
const BridgeCase kCases[] = {
    // Text conversions.
    {"GBKtoUnicode", "local w = GBKtoUnicode('天地人') show(strlength(w)) show(strsize(w)) show(hex(w, 8))",
     "3|6|29 59 30 57 BA 4E 00 00"},
    {"BIG5toUnicode", "show(hex(BIG5toUnicode('\\192\\115'), 4))", "8D 9F 00 00"},
    {"UnicodetoGBK", "local s = UnicodetoGBK(GBKtoUnicode('龍a')) show(#s) show(s == '龍a')", "3|true"},
    {"UnicodetoBIG5", "local b = UnicodetoBIG5(GBKtoUnicode('龍')) show(string.byte(b, 1)) show(string.byte(b, 2))",
     "192|115"},
    {"wide text ends at its block", "local w = createbyte(2) setU16(w, 0, 65) setU16(w, 2, 66) show(strlength(w))", "2"},
    {"Ansistrsize", "show(Ansistrsize('abc\\0de')) show(Ansistrsize(''))", "3|0"},
    {"inttostr", "show(inttostr(12.7)) show(inttostr(-0.5)) show(inttostr(4294967295))", "12|-1|-1"},
    {"strtoint", "show(strtoint(GBKtoUnicode('-123'))) show(strtoint(GBKtoUnicode('$1F')))", "-123|31"},
    {"showmessage and showinteger", "showmessage('中文') showinteger(-5.5) showinteger('7')", "中文|-6|7"},
    {"getxor", "show(hex(getxor('\\1\\254'), 2)) show(hex(getxor('ab\\0cd'), 2))", "FE 01|9E 9D"},
    // Blocks and values.
    {"createbyte", "show(hex(createbyte(4), 6))", "00 00 00 00 00 00"},
    {"createdata", "local b = createbyte(3) set8(b, 1, 7) set8(b, 2, 9) show(hex(createdata(b, 1, 2), 4))",
     "07 09 00 00"},
    {"copydata overlapping", "local b = createbyte(2) for i = 0, 3 do set8(b, i, i + 1) end copydata(b, 1, b, 0, 3) show(hex(b, 4))",
     "01 01 02 03"},
    {"cmpdata", "local a, b = createbyte(1), createbyte(1) set8(a, 0, 1) set8(b, 2, 5) show(cmpdata(a, 0, b, 0, 3))", "2"},
    {"32-bit reads", "local b = createbyte(2) setU32(b, 0, 4294967295) show(getU32(b, 0)) show(get32(b, 0))",
     "4294967295|-1"},
    {"16-bit reads", "local b = createbyte(0) set8(b, 0, 255) set8(b, 1, 255) show(getU16(b, 0)) show(get16(b, 0))",
     "65535|-1"},
    {"8-bit reads", "local b = createbyte(0) set8(b, 0, 128) show(getU8(b, 0)) show(get8(b, 0))", "128|-128"},
    {"stores keep the low bits",
     "local b = createbyte(11) set8(b, 0, 300) setU16(b, 1, 70000) set16(b, 3, -2) set32(b, 5, -1) setU32(b, 9, 2^32 + 2.9) "
     "show(hex(b, 13))",
     "2C 70 11 FE FF FF FF FF FF 02 00 00 00"},
    // Names of the base records and battles.
    {"getRname", "show(getRname(1, 0)) show(getRname(1, 2)) show(getRname(1, 3) == '') show(getRname(1, -1) == '') "
                 "show(getRname(2, 0) == '') show(getRname(7, 0) == '')",
     "萧远航|楚天行|true|true|true|true"},
    {"getRnamepos", "show(getRnamepos(1, '楚天行')) show(getRnamepos(1, '楚天')) show(getRnamepos(2, '无名')) "
                    "show(getRnamepos(9, '基本'))",
     "2|-1|-1|-1"},
    {"getWname", "show(getWname(1)) show(getWname(2) == '') show(getWname(-1) == '')", "临安街头|true|true"},
    {"getWnamepos", "show(getWnamepos('临安街头')) show(getWnamepos('无'))", "1|-1"},
    // Settings and file names.
    {"getgamecode", "show(getgamecode())", "0"},
    {"gettalkname and getkdefname", "local a, b = gettalkname() local c, d = getkdefname() show(a) show(b) show(c) show(d)",
     "@data/talk.idx|@data/talk.grp|@data/kdef.idx|@data/kdef.grp"},
    {"gettxtname", "show(gettxtname())", "@play.txt"},
};

// "@" in an expected text stands for the game folder.
QString expected(const ScriptWorld& w, const char* shown)
{
    // Every '@' becomes this world's game folder text, so '@data/kdef.idx' expects that folder
    // followed by data/kdef.idx; the names differ from run to run.
    return QString::fromUtf8(shown).replace(QLatin1Char('@'), w.env.gameFolder);
}

} // namespace

// More worked values from the table: getxor flips every bit of each byte, so 01 becomes FE and 'a'
// (61) becomes 9E. inttostr and showinteger round down, so -0.5 gives -1 and -5.5 gives -6, and
// 4294967295 comes back as -1. cmpdata over 01 00 00 and 00 00 05 differs at offsets 0 and 2 and
// must give 2.
TEST(Bridge, EveryFunctionFromLua)
{
    // A fresh world per case keeps the blocks, globals and shown texts of one case out of the
    // next.
    for (const BridgeCase& c : kCases) {
        ScriptWorld w;
        // The ASSERT stops the whole loop at the first body that fails to run, naming the case. A
        // mismatch in shown texts is only an EXPECT, so later cases still run.
        ASSERT_TRUE(w.runBody(QString::fromUtf8(c.body))) << c.name << ": " << w.message().toStdString();
        EXPECT_EQ(w.host.shown.join(QLatin1Char('|')), expected(w, c.shown)) << c.name;
    }
}

TEST(Bridge, RegistersThirtyEightFunctionsInTableOrder)
{
    const std::vector<const char*>& names = bridgeFunctionNames();
    // The count and four fixed positions pin the registration table: a function inserted or moved
    // shifts names[11] or names[21] away from getU32 and set8.
    ASSERT_EQ(names.size(), 38u);
    EXPECT_STREQ(names.front(), "GBKtoUnicode");
    EXPECT_STREQ(names[11], "getU32");
    EXPECT_STREQ(names[21], "set8");
    EXPECT_STREQ(names.back(), "getxor");
    ScriptWorld w;
    QString body;
    // Each name gets one line that shows the name only when Lua finds no function under it. An
    // empty shown list therefore means every listed name is a global function.
    for (const char* name : names)
        body += QStringLiteral("if type(%1) ~= 'function' then show('%1') end\n").arg(QLatin1String(name));
    ASSERT_TRUE(w.runBody(body));
    EXPECT_EQ(w.host.shown, QStringList());
}

TEST(BridgeFiles, LengthReadAndWriteInTheGameFolder)
{
    ScriptWorld w;
    ASSERT_TRUE(putFile(w.path(QStringLiteral("data/f.bin")), QByteArray("\x01\x02\x03\x04\x05", 5)));
    const QString name = w.path(QStringLiteral("data/f.bin"));
    // The file holds 01..05. loadfile asks for four bytes from file offset 3, but only 04 05
    // exist, so the block's creation zeros follow. savefile(b, f, 4, 2) puts AA BB at offsets 4
    // and 5, and the length already reads 6 in the same run. savefile at offset 8 leaves zero
    // bytes at 6 and 7, giving nine bytes.
    ASSERT_TRUE(w.runBody(QStringLiteral(
        "local f = '%1' show(getfilelen(f)) show(getfilelen('%2'))\n"
        "local b = createbyte(4) loadfile(b, f, 3, 4) show(hex(b, 4))\n"                // past the end: what is there
        "local m = createbyte(1) set8(m, 0, 9) loadfile(m, '%2', 0, 1) show(getU8(m, 0))\n"  // missing: unchanged
        "set8(b, 0, 170) set8(b, 1, 187) savefile(b, f, 4, 2) show(getfilelen(f))\n"
        "savefile(b, f, 8, 1)").arg(name, w.path(QStringLiteral("data/none.bin")))));
    EXPECT_EQ(w.host.shown.join(QLatin1Char('|')), QStringLiteral("5|-1|04 05 00 00|9|6"));
    EXPECT_EQ(fileBytes(name), QByteArray("\x01\x02\x03\x04\xAA\xBB\x00\x00\xAA", 9));
    // Reading a missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(w.path(QStringLiteral("data/none.bin"))));
}

// What a run writes is saved when it has ended: a run that ends in an error
// after its writes changes no file, and what it said after writing is not shown.
TEST(BridgeFiles, WritesOfARunThatFailsAreNeverSaved)
{
    ScriptWorld w;
    const QString name = w.path(QStringLiteral("data/f.bin"));
    ASSERT_TRUE(putFile(name, QByteArray("\x01\x02\x03", 3)));
    // The error comes after both the savefile and the second show, so only output held back until
    // the run ends can keep them off the disk and the screen.
    EXPECT_FALSE(w.runBody(QStringLiteral("local b = createbyte(2) show('before')\n"
                                          "savefile(b, '%1', 0, 2) show('written')\n"
                                          "error('later')").arg(name)));
    EXPECT_EQ(w.outcome.end, ScriptRunEnd::RunError);
    EXPECT_EQ(w.host.shown, QStringList{QStringLiteral("before")});
    EXPECT_EQ(fileBytes(name), QByteArray("\x01\x02\x03", 3));
}

TEST(BridgeFiles, BackslashesInNamesAreSeparators)
{
    ScriptWorld w;
    ASSERT_TRUE(putFile(w.path(QStringLiteral("data/f.bin")), QByteArray(3, 'x')));
    // In C++, '\\\\' is two backslashes of Lua source, which Lua reads as one. The name reaching
    // getfilelen is the folder path, then \data\f.bin.
    ASSERT_TRUE(w.runBody(QStringLiteral("show(getfilelen('%1\\\\data\\\\f.bin'))").arg(w.dir.path())));
    EXPECT_EQ(w.host.shown, QStringList{QStringLiteral("3")});
}

namespace {

struct Refusal {
    const char* name;
    const char* body;
    const char* kind;
};

// Offsets are checked against the n + 2 bytes of createbyte(n). get16 at 5 in a 6-byte block would
// need byte 6. Copying three bytes into createbyte(0) needs three where two exist. Comparing five
// bytes against createbyte(2) needs five where four exist.
const Refusal kRefusals[] = {
    {"getU32 past the end", "getU32(createbyte(2), 1)", "RangeError"},
    {"getU8 before the start", "getU8(createbyte(2), -1)", "RangeError"},
    {"get16 at the last byte", "get16(createbyte(4), 5)", "RangeError"},
    {"set16 past the end", "set16(createbyte(4), 5, 1)", "RangeError"},
    {"setU32 at a huge offset", "setU32(createbyte(4), 2^31 - 1, 1)", "RangeError"},
    {"set8 at a wrapped offset", "set8(createbyte(4), 2^32 + 8, 1)", "RangeError"},
    {"createdata beyond its source", "createdata(createbyte(4), 2, 10)", "RangeError"},
    {"createdata with a negative length", "createdata(createbyte(4), 0, -1)", "RangeError"},
    {"copydata into a short block", "copydata(createbyte(0), 0, createbyte(8), 0, 3)", "RangeError"},
    {"copydata from a short block", "copydata(createbyte(8), 0, createbyte(0), 1, 2)", "RangeError"},
    {"cmpdata beyond a block", "cmpdata(createbyte(8), 0, createbyte(2), 0, 5)", "RangeError"},
    {"createbyte negative", "createbyte(-3)", "RangeError"},
    {"loadfile more than the block holds", "loadfile(createbyte(2), gettxtname(), 0, 5)", "RangeError"},
    {"savefile at a negative offset", "savefile(createbyte(2), gettalkname(), -1, 1)", "RangeError"},
    {"a string for a block", "getU8('abc', 0)", "ArgumentError"},
    {"nothing for a block", "strlength()", "ArgumentError"},
    {"strtoint of a word", "strtoint(GBKtoUnicode('12x'))", "ConvertError"},
    {"strtoint of nothing", "strtoint(createbyte(0))", "ConvertError"},
    {"a file outside the game folder", "getfilelen('/etc/passwd')", "AccessError"},
    {"saving to a missing file", "savefile(createbyte(2), getkdefname(), 0, 2)", "FileError"},
};

} // namespace

TEST(Bridge, CallsOutsideABlockAndOtherRefusalsEndTheRun)
{
    for (const Refusal& r : kRefusals) {
        ScriptWorld w;
        // Each body sits between two shows. 'after' must never appear, which shows that the
        // refusal stops the run at the call rather than handing back a value.
        EXPECT_FALSE(w.runBody(QStringLiteral("show('before')\n%1\nshow('after')").arg(QString::fromUtf8(r.body)))) << r.name;
        // BridgeError, not RunError, marks a refusal raised by the bridge, and kind carries the
        // class named in the table.
        EXPECT_EQ(w.outcome.end, ScriptRunEnd::BridgeError) << r.name << ": " << w.message().toStdString();
        EXPECT_EQ(w.outcome.kind, QLatin1String(r.kind)) << r.name;
        EXPECT_EQ(w.host.shown, QStringList{QStringLiteral("before")}) << r.name;
    }
}

TEST(Bridge, ErrorMessageNamesKindFunctionAndLine)
{
    ScriptWorld w;
    ASSERT_FALSE(w.runBody(QStringLiteral("local b = createbyte(4)\n\nshow(getU32(b, 3))")));
    // The body starts on line 9 of the file (after the helpers and the function line).
    EXPECT_EQ(w.message(), QStringLiteral("Vastor提示错误信息：RangeError: [string \"code\"]:11: getU32："
                                          "偏移3起的4个字节不在6个字节的数据块内"));
}

TEST(Bridge, ErrorCaughtByTheScriptIsItsOwnAfterwards)
{
    ScriptWorld w;
    // pcall turns the RangeError into ok = false plus the message text, so the script keeps
    // running and both shows appear.
    ASSERT_TRUE(w.runBody(QStringLiteral("local ok, e = pcall(getU8, createbyte(0), 9) show(ok) show(e)")));
    ASSERT_EQ(w.host.shown.size(), 2);
    EXPECT_EQ(w.host.shown[0], QStringLiteral("false"));
    EXPECT_TRUE(w.host.shown[1].startsWith(QStringLiteral("RangeError: "))) << w.host.shown[1].toStdString();
    EXPECT_TRUE(w.host.shown[1].contains(QStringLiteral("数据块"))) << "the message reaches Lua as readable ANSI";

    ScriptWorld later;
    // A caught bridge error does not decide the outcome: the script's own later error ends this
    // run as RunError, not BridgeError.
    ASSERT_FALSE(later.runBody(QStringLiteral("pcall(getU8, createbyte(0), 9)\nerror('own')")));
    EXPECT_EQ(later.outcome.end, ScriptRunEnd::RunError);
}
