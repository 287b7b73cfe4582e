// Writes the demo game and cuts its files into the seed corpus of every fuzz
// target: OUT/demo holds the game, OUT/<target>/ the seeds.
#include "core/config/editorconfig.h"
#include "core/demo/demogame.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/model/prompts.h"
#include "core/model/textcodec.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"
#include "fuzzinput.h"
#include "gui/app/handovermessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>
#include <cstdio>

namespace {

JobControl unwatched;  // never stopped; its reports go nowhere

// A missing or unreadable file gives an empty array, so the seed is still written with that part
// empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes each seed as a numbered file in one folder per target name below the root; numbering
// starts at 0 for each target.
class Seeds {
public:
    explicit Seeds(const QString& root)
        : m_root(root)
    {
    }
    void add(const char* target, const QByteArray& bytes)
    {
        const QString dir = m_root + QLatin1String(target) + QLatin1Char('/');
        QDir().mkpath(dir);
        // The post-increment numbers seeds per target: the first fuzz_talk seed is 0 and the next
        // is 1, whatever other targets got. A file that cannot be opened is skipped silently.
        QFile f(dir + QString::number(m_count[target]++));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // Parts are joined with length prefixes, the layout each fuzz target cuts apart again with
    // splitInput.
    void add(const char* target, const std::vector<QByteArray>& parts) { add(target, joinParts(parts)); }

private:
    QString m_root;
    std::map<std::string, int> m_count;
};

// Bytes of small numbers, each cut to its low eight bits.
QByteArray smallBytes(std::initializer_list<int> values)
{
    QByteArray out;
    // Negative and large values wrap: -1 gives 0xFF and 256 gives 0.
    for (const int v : values)
        out.append(char(v & 0xFF));
    return out;
}

QStringList filesBelow(const QString& dir, const QString& pattern)
{
    QStringList out;
    QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // Sorted so the seed numbering is the same from run to run, whatever order the directory walk
    // returns.
    out.sort();
    return out;
}

// Feeds the ini to the ini and config targets twice: as its stored bytes, and converted to code
// page 936.
void iniSeeds(Seeds& seeds, const QString& iniPath)
{
    const QByteArray utf16 = bytesOf(iniPath);
    // Skips the first two bytes of the stored file and reads the rest as (size - 2) / 2 UTF-16
    // code units, so an odd trailing byte is dropped.
    QByteArray ansi = textToCodePage(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2),
                                                        (utf16.size() - 2) / 2),
                                     936);
    ansi.chop(1);  // no terminating zero in a text file
    for (const QByteArray& ini : {utf16, ansi}) {
        seeds.add("fuzz_ini", ini);
        seeds.add("fuzz_config", ini);
    }
}

// One record seed per save slot, scene seeds only for slots that have a scene index, then one seed
// each for events and battle data, and talk and name seeds in both inversions.
void recordAndEventSeeds(Seeds& seeds, const GameContext& ctx, const QByteArray& ini)
{
    for (const SaveSlot& slot : ctx.config.files.saveSlots) {
        seeds.add("fuzz_rfile", {ini, bytesOf(ctx.config.gameFile(slot.RIDX)), bytesOf(ctx.config.gameFile(slot.RGRP))});
        if (!slot.SIDX.isEmpty())
            seeds.add("fuzz_scene", {bytesOf(ctx.config.gameFile(slot.SIDX)), bytesOf(ctx.config.gameFile(slot.SGRP)),
                                     bytesOf(ctx.config.gameFile(slot.DIDX)), bytesOf(ctx.config.gameFile(slot.DGRP))});
    }
    seeds.add("fuzz_events", {ini, bytesOf(ctx.config.gameFile(ctx.config.files.kdefidx)), bytesOf(ctx.config.gameFile(ctx.config.files.kdefgrp)),
                              QByteArray("\x03\x00\x01\x02\x05\x01\x00\x02\x07\x03", 10)});
    // The first byte of a talk seed is the one fuzz_talk reads as its inversion flag, through its
    // low bit.
    for (int invert : {0, 1}) {
        seeds.add("fuzz_talk", {QByteArray(1, char(invert)), bytesOf(ctx.config.gameFile(ctx.config.files.talkidx)), bytesOf(ctx.config.gameFile(ctx.config.files.talkgrp))});
        seeds.add("fuzz_talk", {QByteArray(1, char(invert)), bytesOf(ctx.config.gameFile(ctx.config.files.nameidx)), bytesOf(ctx.config.gameFile(ctx.config.files.namegrp))});
    }
    seeds.add("fuzz_battledata", {ini, bytesOf(ctx.config.gameFile(ctx.config.files.WarDefine))});
}

// The first rows of every sheet only: small inputs keep the fuzzer fast.
Workbook firstRows(const Workbook& book, int rows)
{
    Workbook out;
    for (const Worksheet& sheet : book.sheets) {
        Worksheet& cut = out.sheets.emplace_back(sheet.name);
        sheet.forEachCell([&](int row, int column, const SheetCell& cell) {
            // Cells past the limit are skipped rather than copied; e.g. rows 4 keeps rows 0 to 3.
            if (row >= rows)
                return;
            // Numbers stay numbers and text stays text, so the written workbook keeps both cell
            // kinds.
            if (cell.isNumber)
                cut.setNumber(row, column, cell.number);
            else
                cut.setText(row, column, cell.text);
        });
    }
    return out;
}

// Exports the game's base R file and battle file as workbooks, cuts them to a few rows and writes
// each in both formats. Each seed is paired with the first slot's R files in the order
// fuzz_workbook splits: ini, idx, grp, workbook.
void workbookSeeds(Seeds& seeds, const GameContext& ctx, const QByteArray& ini)
{
    // Without any save slot there is no R file pair to add, so no workbook seeds are made.
    if (ctx.config.files.saveSlots.empty())
        return;
    const SaveSlot& slot = ctx.config.files.saveSlots.front();
    const QByteArray idx = bytesOf(ctx.config.gameFile(slot.RIDX)), grp = bytesOf(ctx.config.gameFile(slot.RGRP));
    Workbook records, battles;
    rFileToWorkbook(ctx.records.RLayout, ctx.records.RTypeNames, ctx.records.BaseRFile, ctx.config.run.datacode, records, unwatched);
    wFileToWorkbook(ctx.events.WarLayout, ctx.events.BaseWarFile, ctx.config.run.datacode, battles, unwatched);
    for (const Workbook& book : {firstRows(records, 4), firstRows(battles, 3)}) {
        for (WorkbookFormat format : {WorkbookFormat::Xls, WorkbookFormat::Xlsx}) {
            QByteArray bytes;
            // A workbook the writer refuses gives no seed at all, not an empty one.
            if (writeWorkbookBytes(book, format, bytes))
                seeds.add("fuzz_workbook", {ini, idx, grp, bytes});
        }
    }
}

void mapSeeds(Seeds& seeds, const GameContext& ctx, const QString& scratch)
{
    // The whole layers, and their first rows only: the reader takes short
    // files, and small inputs keep the fuzzer fast.
    std::vector<QByteArray> layers, firstRows;
    for (const QString& name : ctx.config.files.MMAPStruct) {
        layers.push_back(bytesOf(ctx.config.gameFile(name.trimmed())));
        // left() keeps the first 480*2*8 = 7680 bytes; a shorter layer is kept whole.
        firstRows.push_back(layers.back().left(480 * 2 * 8));
    }
    seeds.add("fuzz_mainmap", layers);
    seeds.add("fuzz_mainmap", firstRows);
    seeds.add("fuzz_warfields", {bytesOf(ctx.config.gameFile(ctx.config.files.WarMAPDefIDX)), bytesOf(ctx.config.gameFile(ctx.config.files.WarMAPDefGRP))});
    Tmapstruct scenes;
    TDfile events;
    // The exchange seeds need a scene from slot 1. When it fails to load or holds no scene, the
    // map seeds end after the war fields.
    if (!loadSceneSlot(ctx.config, 1, scenes, events) || scenes.map.empty())
        return;
    const Tmap& scene = scenes.map.front();
    // Four shape bytes: layer count minus one, the scene's x, its y, and layer count minus one
    // again, each cut to its low eight bits.
    const QByteArray shape = smallBytes({layerCount(scene) - 1, scene.x, scene.y, layerCount(scene) - 1});
    QString written;
    // The path actually written comes back in `written`, and that file's bytes make the seed.
    if (writeSceneExchange(scratch + QStringLiteral("scene"), scene, &written))
        seeds.add("fuzz_exchange", {shape, bytesOf(written)});
    if (writeModuleFile(scratch + QStringLiteral("block"), moduleext::Scene, scene, QImage(), &written))
        seeds.add("fuzz_exchange", {shape, bytesOf(written)});
}

void pictureSeeds(Seeds& seeds, const GameContext& ctx)
{
    for (const PictureListEntry& group : ctx.config.files.pictureList)
        seeds.add("fuzz_picturegroup", {bytesOf(ctx.config.gameFile(group.idx)), bytesOf(ctx.config.gameFile(group.grp))});
    for (const QString& pack : filesBelow(ctx.config.run.gamepath, QStringLiteral("*.imz")))
        seeds.add("fuzz_imzpack", bytesOf(pack));
    for (const QString& pic : filesBelow(ctx.config.run.gamepath, QStringLiteral("*.pic")))
        seeds.add("fuzz_pic", bytesOf(pic));
    const QStringList pngs = filesBelow(ctx.config.run.gamepath, QStringLiteral("*.png"));
    // At most the first 24 PNGs by sorted path, each seeded plain for fuzz_png and as a framed
    // picture hand-over.
    for (qsizetype i = 0; i < pngs.size() && i < 24; ++i) {
        seeds.add("fuzz_png", bytesOf(pngs[i]));
        seeds.add("fuzz_handover", frameHandOver(encodePictureHandOver(bytesOf(pngs[i]))));
    }
    // For each of the two PNG folders, its index file and a fixed set of image names form one
    // fuzz_imzfolder seed; a missing file gives an empty part.
    for (const QString& folder : {ctx.config.files.SMAPPNGPATH, ctx.config.files.MMAPPNGPATH}) {
        const QString dir = ctx.config.gameFile(folder);
        std::vector<QByteArray> parts{bytesOf(dir + QStringLiteral("index.ka"))};
        for (const char* name : {"0.png", "1_0.png", "1_1.png", "2.png", "2_0.png"})
            parts.push_back(bytesOf(dir + QLatin1String(name)));
        seeds.add("fuzz_imzfolder", parts);
    }
    // Bitmaps for the encoder: width, height, mode, palette count, pixels.
    const QByteArray pixels = bytesOf(ctx.config.gameFile(ctx.config.files.palette)).repeated(8);
    // One seed per mode 0 to 2, with widths 40, 41 and 42, height 20 and palette count 255, in the
    // order given above.
    for (int mode = 0; mode < 3; ++mode)
        seeds.add("fuzz_rle8encode", smallBytes({40 + mode, 20, mode, 255}) + pixels);
}

// An all-files package: count, name lengths, UTF-16LE names, sizes, contents.
QByteArray updatePackage(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QByteArray out;
    auto int32 = [&](qsizetype v) {
        char b[4];
        qToLittleEndian<qint32>(qint32(v), b);
        out.append(b, 4);
    };
    int32(qsizetype(files.size()));
    // Name lengths count bytes, two per UTF-16 code unit; e.g. a 10-character name gives 20.
    for (const auto& f : files)
        int32(f.first.size() * 2);
    for (const auto& f : files)
        out.append(reinterpret_cast<const char*>(f.first.utf16()), f.first.size() * 2);
    for (const auto& f : files)
        int32(f.second.size());
    for (const auto& f : files)
        out.append(f.second);
    return out;
}

void otherSeeds(Seeds& seeds, const QString& gameDir)
{
    const QByteArray version("0123456789ABCDEF0123456789ABCDEF\r\n1.16\r\n");
    // The ini is cut to its first 300 bytes to keep the package small.
    const QByteArray package = updatePackage({{QStringLiteral("Vastor.ini"), bytesOf(gameDir + QStringLiteral("Vastor.ini")).left(300)},
                                              {QStringLiteral("数据\\剧本.txt"), QByteArray("text")}});
    // One seed gives the package plain in the third part with the second empty; the next gives it
    // compressed in the second part.
    seeds.add("fuzz_update", {version, QByteArray(), package});
    // mid(4) drops the four-byte length that qCompress puts before the zlib data.
    seeds.add("fuzz_update", {version, qCompress(package).mid(4), QByteArray()});  // a bare zlib stream
    seeds.add("fuzz_handover", frameHandOver(encodePathHandOver(gameDir + QStringLiteral("Vastor.ini"))));
    // Left unframed, so the hand-over target also sees input without the frame.
    seeds.add("fuzz_handover", encodePathHandOver(QStringLiteral("/游戏/数据/kdef.idx")));
    seeds.add("fuzz_scriptblock", {QByteArray("\x04\x00\x00\x00\x02\x00\x01\x02\x00\x08\x00\x04\x02\x02\x00\x00\x00\x03", 18),
                                   bytesOf(gameDir + QStringLiteral("data/ranger.idx"))});
}

} // namespace

// Rebuilds everything under OUTDIR: removes it, writes the demo game into OUTDIR/demo, loads that
// game's config, then fills OUTDIR/seeds with one folder per target.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 for wrong usage and 1 when the demo game cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString gameDir = out + QStringLiteral("demo/");
    QString error;
    // Removes the whole given folder first, so seeds from an earlier run never mix in.
    QDir(out).removeRecursively();
    if (!writeDemoGame(gameDir, DemoOptions(), &error)) {
        std::fprintf(stderr, "make-demo: %s\n", qPrintable(error));
        return 1;
    }
    GameContext ctx;
    ctx.config.iniPath = gameDir + QStringLiteral("Vastor.ini");
    ctx.config.programDir = gameDir;
    ScriptedPrompts prompts;
    // Scripted prompts let loading run with no user; the seed helpers then take every file name
    // from ctx.
    loadEditorConfig(ctx, prompts);
    Seeds seeds(out + QStringLiteral("seeds/"));
    iniSeeds(seeds, ctx.config.iniPath);
    recordAndEventSeeds(seeds, ctx, bytesOf(ctx.config.iniPath));
    workbookSeeds(seeds, ctx, bytesOf(ctx.config.iniPath));
    // OUTDIR itself serves as the scratch folder for the scene and block files the exchange seeds
    // are read from.
    mapSeeds(seeds, ctx, out);
    pictureSeeds(seeds, ctx);
    otherSeeds(seeds, gameDir);
    return 0;
}
