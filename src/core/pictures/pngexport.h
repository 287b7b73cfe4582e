#pragma once
// Writing a picture group out as PNG files, one file per picture: a PNG
// picture's bytes unchanged, an RLE8 picture drawn onto the transparent key
// colour with exactly that colour made transparent. The group export adds the
// folder form's offset index (x, y of every picture, 16-bit each), so the
// folder reads back as a PNG pack. The work takes its own copy of the group,
// runs without a window and stops between pictures when asked.

#include "core/model/jobcontrol.h"
#include "core/pictures/palettetable.h"
#include "core/pictures/picturegroup.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

/// The PNG a picture exports to. False and the reason for pictures that give
/// no file: 8 bytes or fewer, an RLE8 size without pixels, a damaged RLE8
/// header (picturehealth.h), or a drawing that cannot be made (the export
/// skips them; their offsets still count).
bool pictureToPng(const QByteArray& picture, const PaletteTable& palette, QByteArray& png, QString* error = nullptr);

/// The offsets a picture contributes to the index: its RLE8 header's anchor,
/// 0, 0 for PNG pictures and pictures of 8 bytes or fewer.
QPoint exportedOffsets(const QByteArray& picture);

struct PngExportJob {
    PictureGroup group;
    PaletteTable palette;
    QString folder;
    QString indexName;          // the offset index file; empty writes none
    QString namePrefix;         // file names are prefix + number + ".png"
    int firstNumber = 0;        // number of picture 0 in its file name
    bool createFolder = true;   // create the folder (with parents) when missing
};

/// Runs the export, reporting the pictures handled of the total at the start
/// and after each picture. `done` counts the pictures handled; the export
/// ends after the picture during which a stop was asked for (the index then
/// lists the pictures handled). Every file goes through a temporary file. False and an
/// English reason when the folder or a file cannot be written; the export
/// stops there, and a folder it made is removed again (one that was there
/// before keeps the pictures already written, and the index lists them).
bool exportPicturesToPng(const PngExportJob& job, JobControl& control, int& done, QString* error = nullptr);
