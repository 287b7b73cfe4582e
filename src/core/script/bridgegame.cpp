// The game's side of the bridge: names of the base records and battles,
// the event and dialogue file names, the settings and the file functions.
#include "core/script/ansitext.h"
#include "core/script/bridgefunctions.h"
#include "core/script/scriptblock.h"
#include "core/script/scriptfiles.h"
#include "core/events/battledata.h"
#include "core/model/gameconfig.h"
#include "core/records/ritemnames.h"

#include <QFile>
#include <lua.hpp>
#include <functional>

namespace bridge {
namespace {

// The first of `count` names equal to the wanted ANSI name, -1 when none.
int findAnsiName(const QByteArray& wanted, int count, const std::function<QString(int)>& nameOf)
{
    for (int i = 0; i < count; ++i)
        if (ansiFromText(nameOf(i)) == wanted)
            return i;
    return -1;
}

// File names cross the bridge in the file system's own encoding, not in the
// game's: a game folder may hold characters GBK cannot write, and the script
// only hands back the names it was given. Windows separators become '/'.
QString pathFromScript(const QByteArray& name)
{
    return localPath(QFile::decodeName(name));
}

QByteArray pathForScript(const QString& path)
{
    return QFile::encodeName(path);
}

// The file named by argument `index`, or -1 after refusing one outside the game folder.
int fileArg(lua_State* L, ScriptBridge& b, int index, QString& path)
{
    path = pathFromScript(cStringArg(L, index));
    if (!scriptMayAccess(b.env, path))
        return b.fail(L, "AccessError", QStringLiteral("只能使用游戏目录里的文件和剧本文件，不能使用%1").arg(path));
    return 0;
}

// loadFile and saveFile: block, name, file offset, byte count (from the block's start).
int fileTransferArgs(lua_State* L, ScriptBridge& b, std::span<uint8_t>& block, QString& path, int64_t& offset)
{
    if (!blockArg(L, 1, block))
        return notABlock(L, b, 1);
    offset = integerArg(L, 3);
    const int64_t n = integerArg(L, 4);
    if (!blockSpanInside(int64_t(block.size()), 0, n))
        return outsideBlock(L, b, 0, n, int64_t(block.size()));
    if (offset < 0)
        return b.fail(L, "RangeError", QStringLiteral("文件偏移%1无效").arg(offset));
    block = block.first(size_t(n));
    return fileArg(L, b, 2, path);
}

int pushPathPair(lua_State* L, const QString& first, const QString& second)
{
    pushBytes(L, pathForScript(first));
    pushBytes(L, pathForScript(second));
    return 2;
}

} // namespace

int getRName(lua_State* L, ScriptBridge& b)
{
    pushBytes(L, ansiFromText(rItemNameOf(b.env.baseRecords, integerArg(L, 1), integerArg(L, 2), b.env.datacode)));
    return 1;
}

int getRNamePos(lua_State* L, ScriptBridge& b)
{
    const int category = integerArg(L, 1);
    const TRFile& file = b.env.baseRecords;
    const int count = rHasNameLine(file, category) ? rItemCount(file, category) : 0;
    pushNumber(L, findAnsiName(cStringArg(L, 2), count, [&](int i) {
        return rItemNameOf(file, category, i, b.env.datacode);
    }));
    return 1;
}

int getWName(lua_State* L, ScriptBridge& b)
{
    pushBytes(L, ansiFromText(warBattleName(b.env.baseBattles, integerArg(L, 1), b.env.datacode)));
    return 1;
}

int getWNamePos(lua_State* L, ScriptBridge& b)
{
    const TWfile& file = b.env.baseBattles;
    const int count = file.Wtype.namepos >= 0 ? int(file.Wtype.Rdata.size()) : 0;
    pushNumber(L, findAnsiName(cStringArg(L, 1), count, [&](int i) {
        return warBattleName(file, i, b.env.datacode);
    }));
    return 1;
}

int getFileLen(lua_State* L, ScriptBridge& b)
{
    QString path;
    if (fileArg(L, b, 1, path) < 0)
        return -1;
    pushNumber(L, double(b.changes.length(path)));
    return 1;
}

int loadFile(lua_State* L, ScriptBridge& b)
{
    std::span<uint8_t> block;
    QString path;
    int64_t offset = 0;
    if (fileTransferArgs(L, b, block, path, offset) < 0)
        return -1;
    b.changes.read(path, offset, block);  // a file that cannot be read leaves the block as it was
    return 0;
}

int saveFile(lua_State* L, ScriptBridge& b)
{
    std::span<uint8_t> block;
    QString path;
    int64_t offset = 0;
    if (fileTransferArgs(L, b, block, path, offset) < 0)
        return -1;
    QString reason;
    if (!b.changes.write(path, offset, block, &reason))
        return b.fail(L, "FileError", QStringLiteral("不能写入文件%1（%2）").arg(path, reason));
    return 0;
}

int getTalkName(lua_State* L, ScriptBridge& b) { return pushPathPair(L, b.env.talkIdx, b.env.talkGrp); }
int getKdefName(lua_State* L, ScriptBridge& b) { return pushPathPair(L, b.env.kdefIdx, b.env.kdefGrp); }

int getGameCode(lua_State* L, ScriptBridge& b)
{
    pushNumber(L, b.env.datacode);
    return 1;
}

int getTxtName(lua_State* L, ScriptBridge& b)
{
    pushBytes(L, pathForScript(b.env.scriptPath));
    return 1;
}

} // namespace bridge
