/*
 * Writes the demo game's run settings and palette entry into its ini, then the palette file; the
 * result is whether that file was written.
 */
#include "core/demo/demopalette.h"
#include "core/demo/demopieces.h"

bool writeDemoBasics(DemoWriter& w)
{
    const QString run = QStringLiteral("run");
    w.ini.set(run, QStringLiteral("firstrun"), 0);
    w.ini.set(run, QStringLiteral("gamepath"), w.dir);
    w.ini.set(run, QStringLiteral("datacode"), w.options.encoding);
    w.ini.set(run, QStringLiteral("talkcode"), w.options.encoding);
    // talkinvert is stored as 0 when the inverted option is set and 1 otherwise, the reverse of
    // the option.
    w.ini.set(run, QStringLiteral("talkinvert"), w.options.inverted ? 0 : 1);
    w.ini.set(run, QStringLiteral("checkupdate"), 0);
    w.ini.set(run, QStringLiteral("leftcolumn"), 1);
    w.ini.set(run, QStringLiteral("topcolumn"), 1);
    w.ini.set(run, QStringLiteral("GameVersion"), 0);
    w.ini.set(QStringLiteral("file"), QStringLiteral("palette"), QStringLiteral("data\\mmap.col"));
    return w.writeFile(QStringLiteral("data/mmap.col"), demopalette::bytes());
}
