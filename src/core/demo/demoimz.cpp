// The demo game's PNG packs: the scene, main map and battle tiles as ".imz"
// packs and as PNG folders with their index files, so the map editors can
// draw in both pack modes. Entry i of a pack is picture i of the matching
// picture group (the remakes' packs mirror the original groups); water and
// lanterns gain animation frames, and animated torches, flags and fires
// follow the mirrored pictures.

#include "core/demo/demoimzpic.h"
#include "core/demo/demoimztiles.h"
#include "core/demo/demopalette.h"
#include "core/demo/demopicturesparts.h"
#include "core/demo/demopieces.h"
#include "core/model/gameconfig.h"
#include "core/pictures/palettetable.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <cmath>

namespace {

QByteArray pngBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

PaletteTable demoPaletteTable()
{
    PaletteTable table;
    for (int i = 0; i < 256; ++i) {
        const unsigned rgb = demopalette::rgb(i);
        table.rgb[size_t(3 * i)] = uint8_t(rgb >> 16);
        table.rgb[size_t(3 * i + 1)] = uint8_t(rgb >> 8);
        table.rgb[size_t(3 * i + 2)] = uint8_t(rgb);
    }
    return table;
}

QRgb scaled(QRgb c, double factor)
{
    auto ch = [factor](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
    return qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
}

// Ripples: a brightness wave running diagonally across the water.
std::vector<QImage> rippling(const QImage& still, int frames)
{
    std::vector<QImage> out;
    for (int f = 0; f < frames; ++f) {
        QImage img = still.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, scaled(img.pixel(x, y), 1.0 + 0.14 * std::sin(x * 0.45 + y * 0.9 + f * M_PI / 2)));
        out.push_back(img);
    }
    return out;
}

// Flicker: warm pixels (the flame) brighten and dim frame by frame.
std::vector<QImage> flickering(const QImage& still)
{
    std::vector<QImage> out;
    for (double factor : {1.0, 1.3, 0.8}) {
        QImage img = still.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) && qRed(c) > qBlue(c) + 60 && qRed(c) > 150)
                    img.setPixel(x, y, scaled(c, factor));
            }
        out.push_back(img);
    }
    return out;
}

TimzPng mirrored(const demopictures::NamedPicture& picture, const PaletteTable& palette)
{
    TimzPng e;
    if (isPngPicture(picture.bytes)) {
        setImzFrames(e, {picture.bytes});
        return e;
    }
    RLE8Header h;
    const QImage still = readRLE8Header(picture.bytes, h) ? renderRLE8(picture.bytes, palette) : QImage();
    if (still.isNull())
        return e;
    e.x = qint16(h.xOffset);
    e.y = qint16(h.yOffset);
    std::vector<QImage> frames{still};
    if (picture.name.endsWith(QStringLiteral("水")) || picture.name.endsWith(QStringLiteral("海")))
        frames = rippling(still, 4);
    else if (picture.name.contains(QStringLiteral("灯笼")))
        frames = flickering(still);
    std::vector<QByteArray> bytes;
    for (const QImage& f : frames)
        bytes.push_back(pngBytes(f));
    setImzFrames(e, bytes);
    return e;
}

// The pack mirrors the group `scale` times over (as the scaled group repeats
// itself), then adds the animated extras.
Timz mirrorPack(const std::vector<demopictures::PictureList>& lists, int scale)
{
    const PaletteTable palette = demoPaletteTable();
    Timz imz;
    for (const demopictures::PictureList& list : lists)
        for (const demopictures::NamedPicture& p : list)
            imz.imzPNG.push_back(mirrored(p, palette));
    const size_t once = imz.imzPNG.size();
    imz.imzPNG.reserve(once * size_t(scale));
    for (int copy = 1; copy < scale; ++copy)
        for (size_t i = 0; i < once; ++i)
            imz.imzPNG.push_back(imz.imzPNG[i]);
    for (const DemoImzTile& t : demoImzAnimatedExtras()) {
        TimzPng e;
        e.x = qint16(t.x);
        e.y = qint16(t.y);
        std::vector<QByteArray> frames;
        for (const QImage& f : t.frames)
            frames.push_back(pngBytes(f));
        setImzFrames(e, frames);
        imz.imzPNG.push_back(e);
    }
    return imz;
}

bool writePackPair(DemoWriter& w, const Timz& imz, const char* packKey, const char* pack, const char* folderKey,
                   const char* folder)
{
    const QString file = QStringLiteral("file");
    w.ini.set(file, QString::fromLatin1(packKey), QString::fromLatin1(pack));
    w.ini.set(file, QString::fromLatin1(folderKey), QString::fromLatin1(folder));
    if (!w.writeFile(localPath(QString::fromLatin1(pack)), imzPackBytes(imz)))
        return false;
    QString error;
    if (!writeImzFolder(imz, w.path(localPath(QString::fromLatin1(folder))), QStringLiteral("index.ka"), &error)) {
        w.error = error;
        return false;
    }
    return true;
}

} // namespace

bool writeDemoImz(DemoWriter& w)
{
    using namespace demopictures;
    w.ini.set(QStringLiteral("file"), QStringLiteral("ImzIndexFileName"), QStringLiteral("index.ka"));
    // Scene and battle maps draw from the scene group, the main map from its own.
    const int scale = w.options.scale;
    const Timz scene = mirrorPack({sceneGroundTiles(), sceneWallsAndBuildings(), sceneTrees(), sceneCharacters()}, scale);
    const Timz world = mirrorPack({worldGroundTiles(), worldScenery(), worldCharacters()}, scale);
    return writePackPair(w, scene, "SMAPIMZ", "data\\smap.imz", "SMAPPNGPATH", "data\\smappng\\")
        && writePackPair(w, world, "MMAPIMZ", "data\\mmap.imz", "MMAPPNGPATH", "data\\mmappng\\")
        && writePackPair(w, scene, "WMAPIMZ", "data\\wmap.imz", "WMAPPNGPATH", "data\\wmappng\\")
        && writeDemoPicFiles(w);
}
