// Vastor.ini in any encoding: the parser, every lookup and a rewrite of one key.
#include "core/model/inifile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFile(QStringLiteral("fuzz.ini"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    IniFile ini(path);
    for (const char* section : {"run", "File", "R", "Kdef", "war"}) {
        const QString s = QLatin1String(section);
        for (const QString& key : ini.keys(s)) {
            splitIniList(ini.readString(s, key));
            ini.readStrictInt(s, key, 0);
        }
    }
    ini.setValue(QStringLiteral("run"), QStringLiteral("gamepath"), QStringLiteral("/game/"));
    ini.setValue(QStringLiteral("new section"), QStringLiteral("key"), QStringLiteral("值"));
    ini.save();
    IniFile again(path);
    if (again.readString(QStringLiteral("new section"), QStringLiteral("key")) != QStringLiteral("值"))
        __builtin_trap();  // a written key must read back
    return 0;
}
