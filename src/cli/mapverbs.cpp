// vastor-cli map render: the scene, battle field and main map views as the
// map editors draw them, written to a PNG file.
#include "cli/clicontext.h"
#include "cli/mapoptions.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "core/model/inifile.h"
#include "core/model/outputfile.h"

#include <QBuffer>

namespace {

const char* kUsage =
    "usage: vastor-cli map render (--slot K --scene N | --war N | --main [--centre X,Y] [--size W,H])\n"
    "                             [--mode rle|imz|png] [--grid] --out FILE.png\n"
    "       vastor-cli map export-main --out FILE.bmp [--scale N] [--layers ground,surface,building] [--no-names]\n"
    "                                  [--font \"FAMILY,SIZE\"] [--colour #RRGGBB] [--mode rle|imz|png]\n";

// a and b are written only when there are exactly two parts. For example, "640, 480" gives 640 and
// 480, while "640" returns false and leaves both unchanged.
bool parsePair(const QString& text, int& a, int& b)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    if (parts.size() == 2) {
        a = parts[0].trimmed().toInt(&ok1);
        b = parts[1].trimmed().toInt(&ok2);
    }
    return ok1 && ok2;
}

int renderScene(CliContext& cli, MapPictures& pictures, MapCanvas& canvas)
{
    bool ok1 = false, ok2 = false;
    const int slot = cli.option(QStringLiteral("--slot")).toInt(&ok1);
    const int scene = cli.option(QStringLiteral("--scene")).toInt(&ok2);
    Tmapstruct scenes;
    TDfile events;
    // The scene number is range-checked only after the slot loads, since the slot decides how many
    // scenes exist.
    if (!ok1 || !ok2 || !loadSceneSlot(cli.game.config, slot, scenes, events) || scene < 0 || size_t(scene) >= scenes.map.size()) {
        cli.err << "cannot load scene " << scene << " of slot " << slot << "\n";
        return 1;
    }
    if (!loadMapPictures(cli, MapPictureKeys::scene(cli.game.config), pictures))
        return 1;
    canvas.setup(sceneViewSize.width(), sceneViewSize.height(), !pictures.packMode(), cli.game.pictures.paletteTable);
    SceneDrawOptions options;
    options.grid = cli.flag(QStringLiteral("--grid"));
    const Tmapevent none;
    // A slot with fewer event lists than scenes draws the scene with an empty event list rather
    // than failing.
    displaySceneMap(scenes.map[size_t(scene)], size_t(scene) < events.mapevent.size() ? events.mapevent[size_t(scene)] : none,
                    pictures, canvas, options);
    return 0;
}

int renderWar(CliContext& cli, MapPictures& pictures, MapCanvas& canvas)
{
    bool ok = false;
    const int n = cli.option(QStringLiteral("--war")).toInt(&ok);
    Tmapstruct fields;
    if (!ok || !loadWarFields(cli.game.config, fields) || n < 0 || size_t(n) >= fields.map.size()) {
        cli.err << "cannot load battle field " << n << "\n";
        return 1;
    }
    if (!loadMapPictures(cli, MapPictureKeys::war(cli.game.config), pictures))
        return 1;
    canvas.setup(warViewSize.width(), warViewSize.height(), !pictures.packMode(), cli.game.pictures.paletteTable);
    drawWarField(fields.map[size_t(n)], pictures, canvas);
    return 0;
}

int renderMain(CliContext& cli, MapPictures& pictures, MapCanvas& canvas, QRect& shown)
{
    int w = 1920, h = 1080;
    // Without --size the render is 1920 by 1080. A size outside 1 to 8000 on either side is a
    // command-line error with exit status 2.
    if (cli.flag(QStringLiteral("--size")) && (!parsePair(cli.option(QStringLiteral("--size")), w, h) || w < 1 || h < 1 || w > 8000 || h > 8000)) {
        cli.err << kUsage;
        return 2;
    }
    Tmap map;
    if (!loadMainMap(cli.game.config, map)) {
        cli.err << "cannot load the main map\n";
        return 1;
    }
    if (!loadMapPictures(cli, MapPictureKeys::mainMap(cli.game.config), pictures))
        return 1;
    // The canvas takes the bitmap size derived from the requested size, not the requested size
    // itself.
    const QSize bitmap = MainMapWindow::bitmapFor(QSize(w, h));
    MainMapWindow window;
    window.bitmap = bitmap;
    int cx = 0, cy = 0;
    if (cli.flag(QStringLiteral("--centre"))) {
        if (!parsePair(cli.option(QStringLiteral("--centre")), cx, cy)) {
            cli.err << kUsage;
            return 2;
        }
        window = MainMapWindow::centredOn(QPoint(cx, cy), bitmap);
    }
    canvas.setup(bitmap.width(), bitmap.height(), !pictures.packMode(), cli.game.pictures.paletteTable);
    displayMmap(map, pictures, canvas, window);
    // Only renderMain sets shown; the scene and battle field renders leave it null, so their whole
    // canvas is written.
    shown = QRect(200, 0, w, h);  // the window shows the middle of the wider bitmap
    return 0;
}

} // namespace

// The mode given on the command line, or the editor's remembered mode key.
bool chooseMapMode(CliContext& cli, const MapPictureKeys& keys, TMapEditMode& mode)
{
    const QString m = cli.option(QStringLiteral("--mode")).toLower();
    if (m.isEmpty()) {
        // Without --mode the ini's [File] value under the keys' mode key is used, with 0 when it
        // is absent.
        mode = modeFromValue(IniFile(cli.iniPath).readInt(QStringLiteral("File"), keys.modeKey, 0));
        return true;
    }
    const QStringList names = {QStringLiteral("rle"), QStringLiteral("imz"), QStringLiteral("png")};
    if (!names.contains(m))
        return false;
    // The name's position is the mode value, so "PNG" lowers to "png" and gives 2, "rle" gives 0
    // and "imz" gives 1.
    mode = modeFromValue(int(names.indexOf(m)));
    return true;
}

bool loadMapPictures(CliContext& cli, const MapPictureKeys& keys, MapPictures& pictures)
{
    TMapEditMode mode;
    if (!chooseMapMode(cli, keys, mode)) {
        cli.err << kUsage;
        return false;
    }
    // The palette is set before load, so the pictures are read with the game's palette already in
    // place.
    pictures.setPalette(cli.game.pictures.paletteTable);
    QString failure;
    if (!pictures.load(mode, cli.game.config, keys, &failure)) {
        cli.err << "pictures: " << failure << "\n";
        return false;
    }
    return true;
}

int runMap(CliContext& cli)
{
    // export-main is dispatched first because it has its own options and its own usage, and needs
    // no --out check here.
    if (cli.args.value(0) == QLatin1String("export-main"))
        return runMapExportMain(cli);
    if (cli.args.value(0) != QLatin1String("render") || !cli.flag(QStringLiteral("--out"))) {
        cli.err << kUsage;
        return 2;
    }
    const QString mode = cli.option(QStringLiteral("--mode")).toLower();
    // An unknown mode is refused before the configuration loads, so a wrong name reads nothing.
    if (cli.flag(QStringLiteral("--mode")) && mode != QLatin1String("rle") && mode != QLatin1String("imz") && mode != QLatin1String("png")) {
        cli.err << kUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    MapPictures pictures(cli.game.config.iniPath);
    MapCanvas canvas;
    QRect shown;
    // rc stays 2 when none of --slot, --war or --main is given. When several are given, --slot
    // wins over --war, and --war over --main.
    int rc = 2;
    if (cli.flag(QStringLiteral("--slot")))
        rc = renderScene(cli, pictures, canvas);
    else if (cli.flag(QStringLiteral("--war")))
        rc = renderWar(cli, pictures, canvas);
    else if (cli.flag(QStringLiteral("--main")))
        rc = renderMain(cli, pictures, canvas, shown);
    else
        cli.err << kUsage;
    // A failed render returns its own status, either 1 for unreadable data or 2 for a bad --size
    // or --centre, and writes no file.
    if (rc != 0)
        return rc;
    // Encoded in memory first: only a whole picture reaches the file.
    const QImage image = shown.isNull() ? canvas.image() : canvas.image().copy(shown);
    const QString out = cli.option(QStringLiteral("--out"));
    QByteArray png;
    QBuffer buffer(&png);
    QString reason;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        reason = QStringLiteral("cannot encode the picture for %1").arg(out);
    if (!reason.isEmpty() || !writeOutputFile(out, png, &reason)) {
        cli.err << reason << "\n";
        return 1;
    }
    return 0;
}
