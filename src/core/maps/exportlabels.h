#pragma once
// Scene names written on the world map picture at the scenes' entrances:
// which scenes have one, and how a name is written into palette indexes.

#include "core/maps/indexedbitmap.h"
#include "core/model/records.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <vector>

/// A scene and its entrance cell on the main map.
struct SceneLabel {
    QString name;
    int column = 0;
    int row = 0;
};

/// Scenes of category 3 of the base record file whose entrance (the first
/// values of lines 6 and 7 of the scene's record) has both coordinates above 0.
std::vector<SceneLabel> sceneEntranceLabels(const TRFile& base, int datacode);

/// The font names are written in until the user picks another: Tahoma, 8 points.
QFont defaultLabelFont();
/// The font's size in points (its pixel size at 96 per inch when it has none).
double labelPointSize(const QFont& font);

/// Writes `text` in palette index `index` with the top-left of its line at
/// `topLeft`, without smoothing (a palette picture has no colours between),
/// clipped to the bitmap. The font's points are turned into pixels at 96 per
/// inch, so every screen and the command line write the same pixels.
void drawLabel(IndexedBitmap& bitmap, const QString& text, const QFont& font, uint8_t index, QPoint topLeft);
