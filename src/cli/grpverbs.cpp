// `grp render`, `grp encode`, `grp export` and `grp import-png`: picture
// groups from scripts.

#include "cli/clicontext.h"
#include "core/model/outputfile.h"
#include "core/model/outputfolder.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/pngbatchimport.h"
#include "core/pictures/pngexport.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// Printed on standard error whenever a subcommand's command line is wrong, always paired with exit
// status 2.
const char* kUsage =
    "usage: vastor-cli grp render IDX GRP --palette COL (--index N --out FILE.png | --all --out DIR)\n"
    "       vastor-cli grp encode FILE.png --palette COL [--offset X,Y] --append IDX GRP [--force]\n"
    "       vastor-cli grp export IDX GRP --palette COL DIR\n"
    "       vastor-cli grp import-png IDX GRP --palette COL [--offset X,Y] [--keep-png] [--force] FILE.png...\n";

// Pictures are appended to a pair only when the pair as read would be saved
// back byte for byte (or --force says to save anyway).
bool pairIntact(CliContext& cli, const QString& idx, const QString& grp)
{
    // The check is filled while both files are read; a pair that cannot be read at all is refused
    // here, before the damage test is reached.
    LoadCheck check;
    QString error;
    if (!checkPictureGroupFiles(idx, grp, check, &error)) {
        cli.err << error << "\n";
        return false;
    }
    // True only when refuseDamaged does not refuse, so any refusal from it also stops the append.
    return !cli.refuseDamaged(check);
}

// NotDrawable means the picture was skipped without touching any file, and renderAll counts on
// past it. Failed means encoding or writing went wrong, and that ends the run.
enum class Rendered { Written, NotDrawable, Failed };

// A PNG picture is written unchanged; an RLE8 picture is drawn at its own size.
// The PNG is made in memory, so only a whole file reaches `out`.
Rendered renderPicture(const Tgrppic& picture, const PaletteTable& palette, const QString& out, QString* reason)
{
    // Starting from the stored bytes lets a PNG picture pass straight to the file without being
    // decoded and encoded again.
    QByteArray png = picture.data;
    if (!isPngPicture(picture.data)) {
        const QImage image = renderRLE8(picture.data, palette);
        if (image.isNull()) {
            // The reason is chosen in order: a picture of 8 bytes or fewer is called empty first,
            // then one the health check calls damaged, and any other null render has no drawable
            // size.
            const PictureHealth health = groupPictureHealth(picture.data);
            *reason = picture.data.size() <= 8 ? QStringLiteral("empty or blank picture")
                : health.damaged()             ? QStringLiteral("damaged picture: %1").arg(health.reason)
                                               : QStringLiteral("picture has no drawable size");
            return Rendered::NotDrawable;
        }
        // The stored bytes are dropped so that the buffer fills an empty array with the encoded
        // PNG alone.
        png.clear();
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
            *reason = QStringLiteral("cannot encode the picture for %1").arg(out);
            return Rendered::Failed;
        }
    }
    return writeOutputFile(out, png, reason) ? Rendered::Written : Rendered::Failed;
}

// The palette is read before the group, so a bad palette is reported even when the group is also
// unreadable. A missing --palette gives the same message with an empty name, and both failures
// mean exit status 1.
bool loadInputs(CliContext& cli, const QString& idx, const QString& grp, PictureGroup& group, PaletteTable& palette)
{
    const QString col = cli.option(QStringLiteral("--palette"));
    if (col.isEmpty() || !readPaletteFile(col, palette)) {
        cli.err << "cannot read palette " << col << "\n";
        return false;
    }
    QString error;
    if (!readPictureGroup(idx, grp, group, &error)) {
        cli.err << error << "\n";
        return false;
    }
    return true;
}

// Files are named by group position, so a group of three whose second picture is blank yields
// 0.png and 2.png and reports 2 pictures written. The skipped index leaves a gap in the numbering.
int renderAll(CliContext& cli, const PictureGroup& group, const PaletteTable& palette, const QString& dir)
{
    OutputFolder folder;
    QString reason;
    if (!folder.make(dir, &reason)) {
        cli.err << reason << "\n";
        return 1;
    }
    int written = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        const QString out = QDir(dir).filePath(QStringLiteral("%1.png").arg(i));
        const Rendered r = renderPicture(group[i], palette, out, &reason);
        if (r == Rendered::Failed) {
            folder.removeMade();  // a folder made for the render goes with its failure
            cli.err << reason << "\n";
            return 1;
        }
        // The comparison adds 1 only for pictures that reached a file.
        written += r == Rendered::Written;
    }
    cli.out << written << " pictures written to " << dir << "\n";
    return 0;
}

// Here args[0] is "render", followed by IDX and GRP. Inputs are loaded before --out is looked at.
int render(CliContext& cli)
{
    if (cli.args.size() < 3) {
        cli.err << kUsage;
        return 2;
    }
    PictureGroup group;
    PaletteTable palette;
    if (!loadInputs(cli, cli.args[1], cli.args[2], group, palette))
        return 1;
    const QString out = cli.option(QStringLiteral("--out"));
    if (out.isEmpty()) {
        cli.err << kUsage;
        return 2;
    }
    // --all wins over --index, and --out then names a folder rather than a file.
    if (cli.flag(QStringLiteral("--all")))
        return renderAll(cli, group, palette, out);
    bool ok = false;
    // A missing or non-numeric --index leaves ok false and gets the out-of-range message. n < 0 is
    // tested before the size_t cast, so a negative index cannot wrap into a large one.
    const int n = cli.option(QStringLiteral("--index")).toInt(&ok);
    if (!ok || n < 0 || size_t(n) >= group.size()) {
        cli.err << "picture index out of range (the group holds " << group.size() << " pictures)\n";
        return 1;
    }
    QString reason;
    // Unlike --all, a single picture that cannot be drawn fails the run with exit status 1.
    if (renderPicture(group[size_t(n)], palette, out, &reason) != Rendered::Written) {
        cli.err << "picture " << n << ": " << reason << "\n";
        return 1;
    }
    return 0;
}

// "X,Y" of --offset; (0, 0) when the option is absent. False when malformed.
bool offsetOption(const CliContext& cli, int& x, int& y)
{
    // Both values are zeroed first, so an absent option gives (0, 0). For example, "10, -4" gives
    // 10 and -4, while "10" or "a,b" returns false.
    x = y = 0;
    const QString offset = cli.option(QStringLiteral("--offset"));
    if (offset.isEmpty())
        return true;
    const QStringList parts = offset.split(QLatin1Char(','));
    bool okX = false, okY = false;
    if (parts.size() == 2)
        x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
    return okX && okY;
}

int exportPng(CliContext& cli)
{
    // Exactly three positionals are needed: IDX, GRP and the target folder.
    const QStringList args = cli.positional(QStringLiteral("grp"));
    if (args.size() != 3) {
        cli.err << kUsage;
        return 2;
    }
    PngExportJob job;
    if (!loadInputs(cli, args[0], args[1], job.group, job.palette))
        return 1;
    job.folder = args[2];
    // The index file name inside the folder follows the ini of this run.
    job.indexName = imzIndexFileName(cli.iniPath);
    JobControl unattended;  // the command line is never stopped and shows no progress
    int done = 0;
    QString error;
    if (!exportPicturesToPng(job, unattended, done, &error)) {
        cli.err << error << "\n";
        return 1;
    }
    cli.out << done << " pictures exported to " << job.folder << " with the index " << job.indexName << "\n";
    return 0;
}

int importPng(CliContext& cli)
{
    const QStringList args = cli.positional(QStringLiteral("grp"));
    int x = 0, y = 0;
    // A malformed --offset counts as a wrong command line, exit status 2, just like too few files.
    if (args.size() < 3 || !offsetOption(cli, x, y)) {
        cli.err << kUsage;
        return 2;
    }
    PaletteTable palette;
    const QString col = cli.option(QStringLiteral("--palette"));
    QString error;
    if (col.isEmpty() || !readPaletteFile(col, palette, &error)) {
        cli.err << "cannot read palette " << col << (error.isEmpty() ? QString() : QStringLiteral(": ") + error) << "\n";
        return 1;
    }
    for (const QString& path : {args[0], args[1]})
        if (!QFileInfo(path).isFile()) {  // pictures go into an existing pair only
            cli.err << path << " does not exist\n";
            return 1;
        }
    std::vector<PngImportEntry> entries;
    for (const QString& file : args.mid(2)) {
        if (!QFileInfo(file).isFile()) {
            cli.err << file << " does not exist\n";
            return 1;
        }
        // The same --keep-png choice and the same offset go to every file given.
        entries.push_back({file, cli.flag(QStringLiteral("--keep-png")), int16_t(x), int16_t(y), false, 0});
    }
    // Every input is checked before the pair's damage test, and all pictures are encoded before
    // anything is appended. A failure while encoding therefore leaves the pair unwritten.
    if (!pairIntact(cli, args[0], args[1]))
        return 1;
    JobControl unattended;  // the command line is never stopped and shows no progress
    std::vector<QByteArray> pictures;
    if (!encodePngImportEntries(entries, palette, unattended, pictures, &error)
        || !appendPicturesToGroup(args[0], args[1], pictures, &error)) {
        cli.err << error << "\n";
        return 1;
    }
    cli.out << pictures.size() << " pictures appended to " << args[1] << "\n";
    return 0;
}

int encode(CliContext& cli)
{
    // args[1] is the PNG, and IDX and GRP are the two arguments after --append. The test append +
    // 2 < size needs both to be present. For "encode a.png --palette p.col --append x.idx x.grp",
    // append is 4 and 6 < 7 holds.
    const int append = int(cli.args.indexOf(QStringLiteral("--append")));
    if (cli.args.size() < 2 || append < 0 || append + 2 >= cli.args.size()) {
        cli.err << kUsage;
        return 2;
    }
    PaletteTable palette;
    const QString col = cli.option(QStringLiteral("--palette"));
    if (col.isEmpty() || !readPaletteFile(col, palette)) {
        cli.err << "cannot read palette " << col << "\n";
        return 1;
    }
    int x = 0, y = 0;
    if (!offsetOption(cli, x, y)) {
        cli.err << "--offset takes X,Y\n";
        return 2;
    }
    // The pair is checked before the image is read, so a refused pair costs no decode.
    if (!pairIntact(cli, cli.args[append + 1], cli.args[append + 2]))
        return 1;
    const QImage image(cli.args[1]);
    if (image.isNull()) {
        cli.err << "cannot read image " << cli.args[1] << "\n";
        return 1;
    }
    // Converting to ARGB32 gives the alpha-mask encoding an alpha channel for any input format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QByteArray picture =
        encodeRLE8(argb, argb.rect(), RLE8Transparency::AlphaMask, 0, x, y, palette, 256);
    QString error;
    if (!appendPictureToGroup(cli.args[append + 1], cli.args[append + 2], picture, &error)) {
        cli.err << error << "\n";
        return 1;
    }
    // The header is read back from the encoded bytes to learn the width actually stored. A
    // narrower width is only a note, and the run still exits 0.
    RLE8Header h;
    readRLE8Header(picture, h);
    if (h.width < image.width())
        cli.err << "note: width cut from " << image.width() << " to " << h.width << " so every row fits\n";
    cli.out << "appended " << picture.size() << " bytes\n";
    return 0;
}

} // namespace

int runGrp(CliContext& cli)
{
    // value(0) gives an empty string when no subcommand follows, which falls through to the usage
    // and exit status 2.
    const QString sub = cli.args.value(0);
    if (sub == QLatin1String("render"))
        return render(cli);
    if (sub == QLatin1String("encode"))
        return encode(cli);
    if (sub == QLatin1String("export"))
        return exportPng(cli);
    if (sub == QLatin1String("import-png"))
        return importPng(cli);
    cli.err << kUsage;
    return 2;
}
