#pragma once
// What the picture windows share for the whole run: the game palette and the
// picture copied last.

#include "core/pictures/palettetable.h"

#include <QByteArray>

struct PicturesState {
    PaletteTable paletteTable;
    QByteArray PictureClipboard;
};
