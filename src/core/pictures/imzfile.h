#pragma once
// TImzFile: the one object that reads PNG packs (".imz" files) and PNG
// picture folders into a Timz, writes the packed form, decodes every frame
// once for fast blending and draws entries onto images, painters and scene
// buffers. The map editors hold one each:
//
//   TImzFile imz(config.iniPath);
//   if (imz.readImzFromFile(config.gameFile(config.files.SMAPIMZ)))   // or readImzFromFolder
//       imz.readAllPNG();
//   TScenePNGbuf buf; initScenePNGBuf(buf, w, h);           // core/pictures/imzblend.h
//   imz.sceneQuickDrawBuf(&buf, picture, anchorX, anchorY); // per cell, hot path
//
// Every draw ignores an entry number outside the pack, so views need not check.

#include "core/pictures/picturetypes.h"

#include <QPoint>
#include <QString>

class QImage;
class QPainter;

/// Which frame drawImz draws and where the point goes.
struct ImzDrawOptions {
    int frame = 0;
    /// The entry's anchor (its x, y offsets) at the point; otherwise the frame's top-left corner.
    bool anchored = false;
};

class TImzFile {
public:
    TImzFile() = default;
    /// Folder reads take the index file name from [File] ImzIndexFileName of
    /// this ini (default "index.ka"), read afresh on every folder read.
    explicit TImzFile(const QString& iniPath) : iniPath(iniPath) {}

    Timz imzFile;                                  // the pack of the one-argument reads
    QString indexFile = QStringLiteral("index.ka"); // folder form's index file name
    bool PNGready = false;                         // frames of imzFile are decoded
    QString iniPath;                               // where ImzIndexFileName is read

    /// Reads a pack file. False (with an English reason) leaves an empty Timz;
    /// never throws.
    bool readImzFromFile(const QString& Fname, QString* error = nullptr);
    bool readImzFromFile(Pimz tempimz, const QString& Fname, QString* error = nullptr);
    /// Reads the folder form (index file + <i>.png or <i>_<j>.png); false as above.
    bool readImzFromFolder(const QString& path, QString* error = nullptr);
    bool readImzFromFolder(Pimz tempimz, const QString& path, QString* error = nullptr);
    /// Writes the canonical packed form through a temporary file; false on failure.
    bool saveImzToFile(const QString& Fname, QString* error = nullptr);
    bool saveImzToFile(Pimz tempimz, const QString& Fname, QString* error = nullptr);

    /// Decodes every frame of imzFile into its PNG buffers and sets PNGready.
    /// A frame that is not a valid PNG becomes 0 x 0 (never drawn); returns
    /// the number of such frames.
    int readAllPNG();
    /// Frees the decoded frames; nothing when PNGready is already false.
    void releaseAllPNG();

    /// Entry PNGcount of a pack; null outside the pack's entries, so draws of
    /// an entry number outside the pack do nothing.
    static const TimzPng* entryOf(const Timz& imz, int PNGcount)
    {
        const bool inside = PNGcount >= 0 && size_t(PNGcount) < imz.imzPNG.size();
        return inside ? &imz.imzPNG[size_t(PNGcount)] : nullptr;
    }

    /// Single pictures and previews: one frame of an entry drawn with its own
    /// transparency, its PNG decoded on every call. Nothing for a null entry
    /// or a frame the entry lacks; false when the frame is not a valid PNG.
    bool drawImz(QPainter& target, const TimzPng* entry, QPoint at, ImzDrawOptions options = {}) const;

    /// Frame 0 of entry PNGcount of imzFile, anchored, onto a 32-bit image / painter.
    void sceneQuickDraw(QImage* Bmp, int PNGcount, int x, int y);
    void sceneQuickDrawCanvas(QPainter& ACanvas, int PNGcount, int x, int y);
    /// Blends decoded frame 0 of entry PNGcount into the buffer with its anchor
    /// at (x, y), clipped to the buffer. Needs readAllPNG; allocates nothing.
    void sceneQuickDrawBuf(PScenePNGbuf Buf, int PNGcount, int x, int y) const;

private:
    void releaseBeforeRead();
};
