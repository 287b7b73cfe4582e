#pragma once
// TImzFile: the one object that reads PNG packs (".imz" files) and PNG
// picture folders into a Timz, writes the packed form, decodes every frame
// once for fast blending and draws entries onto images, painters and scene
// buffers. The map editors hold one each:
//
//   TImzFile imz(ctx.iniPath);
//   if (imz.ReadImzFromFile(ctx.gameFile(ctx.SMAPIMZ)))   // or ReadImzFromFolder
//       imz.ReadAllPNG();
//   TScenePNGbuf buf; InitScenePNGbuf(buf, w, h);           // core/pictures/imzblend.h
//   imz.SceneQuickDrawBuf(&buf, picture, anchorX, anchorY); // per cell, hot path
//
// Every draw ignores an entry number outside the pack, so views need not check.

#include "core/model/records.h"

#include <QString>

class QImage;
class QPainter;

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

    /// Reads a pack file. False leaves an empty Timz (PNGnum 0); never throws.
    bool ReadImzFromFile(const QString& Fname);
    bool ReadImzFromFile(Pimz tempimz, const QString& Fname);
    /// Reads the folder form (index file + <i>.png or <i>_<j>.png); false as above.
    bool ReadImzFromFolder(const QString& path);
    bool ReadImzFromFolder(Pimz tempimz, const QString& path);
    /// Writes the canonical packed form through a temporary file; false on failure.
    bool SaveImzToFile(const QString& Fname);
    bool SaveImzToFile(Pimz tempimz, const QString& Fname);

    /// Decodes every frame of imzFile into its PNG buffers and sets PNGready.
    /// A frame that is not a valid PNG becomes 0 x 0 (never drawn); returns
    /// the number of such frames.
    int ReadAllPNG();
    /// Frees the decoded frames; nothing when PNGready is already false.
    void ReleaseAllPNG();

    // Single pictures and previews: the frame's PNG is decoded on every call.
    // Top-left corner at (x, y); the *Ex forms anchor at (x - entry x, y - entry y).
    // False when nothing was drawn because the frame is not a valid PNG.
    bool DrawImzPNGtoCanvas(QPainter& Acanvas, PimzPNG imzPNG, int count, int x, int y);
    bool DrawImzPNGtoBitmap(QImage* Bmp, PimzPNG imzPNG, int count, int x, int y);
    bool DrawImztoCanvas(QPainter& Acanvas, Pimz imz, int PNGcount, int count, int x, int y);
    bool DrawImztoBitmap(QImage* Bmp, Pimz imz, int PNGcount, int count, int x, int y);
    bool DrawImzPNGtoCanvasEx(QPainter& Acanvas, PimzPNG imzPNG, int count, int x, int y);
    bool DrawImzPNGtoBitmapEx(QImage* Bmp, PimzPNG imzPNG, int count, int x, int y);
    bool DrawImztoCanvasEx(QPainter& Acanvas, Pimz imz, int PNGcount, int count, int x, int y);
    bool DrawImztoBitmapEx(QImage* Bmp, Pimz imz, int PNGcount, int count, int x, int y);

    /// Frame 0 of entry PNGcount of imzFile, anchored, onto a 32-bit image / painter.
    void SceneQuickDraw(QImage* Bmp, int PNGcount, int x, int y);
    void SceneQuickDrawCanvas(QPainter& ACanvas, int PNGcount, int x, int y);
    /// Blends decoded frame 0 of entry PNGcount into the buffer with its anchor
    /// at (x, y), clipped to the buffer. Needs ReadAllPNG; allocates nothing.
    void SceneQuickDrawBuf(PScenePNGbuf Buf, int PNGcount, int x, int y) const;

private:
    void releaseBeforeRead();
};
