/*
 * Builds the world for script runs: a temporary game folder with a data directory, and base
 * records of three categories plus one battle category. Each item holds one value with a 10-byte
 * encoded name, and the world also records the paths of the dialogue, event and script files
 * inside the folder. run writes a source as lua.txt, either in code page 936 or as UTF-16LE after
 * a byte-order mark. It then hands the file to runScriptImport with the recording host, its
 * control and the outcome. runBody wraps a body in TXTLeadIn after the helper functions.
 */
#include "scriptfixture.h"
#include "support/testfiles.h"
#include "core/model/textcodec.h"

#include <QDir>

namespace {

// One item whose only line holds a 10-byte GBK name.
TRdata namedItem(const QString& name)
{
    TRdatasingle value;
    value.datatype = 1;
    value.datalen = 10;
    value.data = QByteArray(10, '\0');
    // The value starts as ten zero bytes, which encodeDataText fills from the name.
    encodeDataText(name, value.data.data(), 10, 0);
    TRarray repetition;
    repetition.dataarray = {value};
    TRdataline line;
    line.Rarray = {repetition};
    TRdata item;
    item.Rdataline = {line};
    return item;
}

TRtype namedType(const QStringList& names, int namepos)
{
    TRtype type;
    type.namepos = namepos;
    for (const QString& name : names)
        type.Rdata.push_back(namedItem(name));
    return type;
}

const char* kHelpers = R"(
function show(x) showmessage(tostring(x)) end
function hex(b, n)
  local t = {}
  for i = 0, n - 1 do t[#t + 1] = string.format("%02X", getU8(b, i)) end
  return table.concat(t, " ")
end
)";

} // namespace

ScriptWorld::ScriptWorld()
{
    QDir().mkpath(path(QStringLiteral("data")));
    // Category 2 has namepos -1, a type with no name line.
    env.baseRecords.Rtype = {namedType({QStringLiteral("基本")}, 0),
                             namedType({QStringLiteral("萧远航"), QStringLiteral("柳青衣"), QStringLiteral("楚天行")}, 0),
                             namedType({QStringLiteral("无名")}, -1)};
    env.baseBattles.Wtype = namedType({QStringLiteral("村口恶犬"), QStringLiteral("临安街头")}, 0);
    env.datacode = 0;
    env.talkIdx = path(QStringLiteral("data/talk.idx"));
    env.talkGrp = path(QStringLiteral("data/talk.grp"));
    env.kdefIdx = path(QStringLiteral("data/kdef.idx"));
    env.kdefGrp = path(QStringLiteral("data/kdef.grp"));
    env.scriptPath = path(QStringLiteral("play.txt"));
    env.gameFolder = dir.path() + QLatin1Char('/');
}

bool ScriptWorld::run(const QString& source, ChunkForm form)
{
    QByteArray bytes;
    if (form == ChunkForm::Utf16) {
        bytes = QByteArray("\xFF\xFE", 2);
        // Iterating a QString yields UTF-16 code units, and each is written low byte first, then
        // high byte.
        for (QChar c : source)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    } else {
        bytes = textToCodePage(source, 936);
        bytes.chop(1);  // the terminating zero
    }
    const QString lua = path(QStringLiteral("lua.txt"));
    // If writing lua.txt fails, runScriptImport is never called and outcome keeps whatever it held
    // before.
    return putFile(lua, bytes) && runScriptImport(lua, env, host, host.control, outcome);
}

bool ScriptWorld::runBody(const QString& body)
{
    return run(QString::fromUtf8(kHelpers) + QStringLiteral("function TXTLeadIn()\n") + body + QStringLiteral("\nend\n"));
}
