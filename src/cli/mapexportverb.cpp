// vastor-cli map export-main: the world map picture, written by the same
// export the dialog runs, with the dialog's settings given as options.
#include "cli/mapoptions.h"
#include "core/maps/mainmapexport.h"
#include "core/maps/mapfiles.h"

#include <QRegularExpression>

namespace {

const char* kUsage =
    "usage: vastor-cli map export-main --out FILE.bmp [--scale N] [--layers ground,surface,building] [--no-names]\n"
    "                                  [--font \"FAMILY,SIZE\"] [--colour #RRGGBB] [--mode rle|imz|png]\n";

// All three layers are cleared first, so only the named ones are drawn. "surface,ground" turns on
// two, an empty list turns on none, and any unknown name rejects the whole option.
bool parseLayers(const QString& text, MainMapExportSettings& s)
{
    s.ground = s.surface = s.buildings = false;
    for (const QString& name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("ground"))
            s.ground = true;
        else if (n == QLatin1String("surface"))
            s.surface = true;
        else if (n == QLatin1String("building"))
            s.buildings = true;
        else
            return false;
    }
    return true;
}

// "FAMILY,SIZE": the family may hold commas itself, the size is after the last one.
bool parseFont(const QString& text, QFont& font)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    bool ok = false;
    // With no comma, lastIndexOf gives -1, and with a leading comma it gives 0. Both leave ok
    // false, so "Serif, Bold,12" is the family "Serif, Bold" at size 12, while "12" is refused.
    const int size = comma > 0 ? text.mid(comma + 1).trimmed().toInt(&ok) : 0;
    if (!ok || size < 1 || size > 500 || text.left(comma).trimmed().isEmpty())
        return false;
    font = QFont(text.left(comma).trimmed());
    font.setPointSize(size);
    return true;
}

bool parseColour(const QString& text, QRgb& colour)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    // The six hex digits become the RGB bits under a fully opaque alpha, so "#FF8000" yields
    // 0xFFFF8000.
    colour = 0xFF000000u | text.mid(1).toUInt(nullptr, 16);
    return true;
}

bool parseSettings(const CliContext& cli, MainMapExportSettings& s)
{
    bool ok = true;
    // --scale is taken only when given, and a non-number is refused even though exportScale has
    // already set the value.
    if (cli.flag(QStringLiteral("--scale"))) {
        bool number = false;
        const int scale = cli.option(QStringLiteral("--scale")).toInt(&number);
        s.scale = exportScale(scale);
        ok = number;
    }
    if (ok && cli.flag(QStringLiteral("--layers")))
        ok = parseLayers(cli.option(QStringLiteral("--layers")), s);
    if (ok && cli.flag(QStringLiteral("--font")))
        ok = parseFont(cli.option(QStringLiteral("--font")), s.font);
    if (ok && cli.flag(QStringLiteral("--colour")))
        ok = parseColour(cli.option(QStringLiteral("--colour")), s.colour);
    // --mode is only checked here; the picture set is chosen later, when loadMapPictures reads the
    // option again.
    if (ok && cli.flag(QStringLiteral("--mode")))
        ok = QStringList{QStringLiteral("rle"), QStringLiteral("imz"), QStringLiteral("png")}.contains(
            cli.option(QStringLiteral("--mode")).toLower());
    s.names = !cli.flag(QStringLiteral("--no-names"));
    // A missing --out makes the settings invalid, and the caller then prints the usage and returns
    // 2.
    return ok && !cli.option(QStringLiteral("--out")).isEmpty();
}

int exportWith(CliContext& cli, MainMapExportJob& job)
{
    QString reason;
    Tmap map;
    if (!loadMainMap(cli.game.config, map, &reason)) {
        cli.err << "main map: " << reason << "\n";
        return 1;
    }
    MapPictures pictures(cli.game.config.iniPath);
    if (!loadMapPictures(cli, MapPictureKeys::mainMap(cli.game.config), pictures))
        return 1;
    if (pictures.packMode())
        cli.err << packModeWarningLine() << "\n";
    // The job holds pointers to these locals, so it is only valid for the exportMainMap call
    // below.
    job.map = &map;
    job.pictures = &pictures;
    // The export's progress lines go to standard error, flushed one by one, so they show while the
    // export runs.
    JobControl control({}, [&cli](const QString& line) { cli.err << line << "\n" << Qt::flush; });
    if (!exportMainMap(job, control, &reason)) {
        cli.err << "export: " << reason << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int runMapExportMain(CliContext& cli)
{
    MainMapExportJob job;
    if (!parseSettings(cli, job.settings)) {
        cli.err << kUsage;
        return 2;
    }
    // Every option parsed but no layer chosen is a refusal with exit status 1, not a usage error.
    if (!job.settings.anyLayer()) {
        cli.err << noLayerMessage() << "\n";
        return 1;
    }
    // Settings are checked before the configuration loads, so a wrong command line reads no game
    // data.
    if (!cli.loadConfig())
        return 1;
    job.palette = cli.game.pictures.paletteTable;
    job.labels = sceneEntranceLabels(cli.game.records.BaseRFile, cli.game.config.run.datacode);
    job.path = cli.option(QStringLiteral("--out"));
    return exportWith(cli, job);
}
