#pragma once
// The world map picture: the whole main map drawn in the game's order into
// one 8-bit picture with the game palette at the asked scale, labelled with
// the scene names at their entrances and saved as a Windows bitmap. It runs
// off the window thread, reports its steps as lines and stops when asked.

#include "core/maps/exportlabels.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mappictures.h"
#include "core/model/jobcontrol.h"

#include <QFont>
#include <QSize>
#include <vector>

struct MainMapExportSettings {
    bool ground = true;
    bool surface = true;
    bool buildings = true;
    bool names = true;  // written only when the buildings are drawn too
    int scale = 100;    // percent, 1 .. 100 (see exportScale)
    QFont font = defaultLabelFont();
    QRgb colour = qRgb(255, 255, 0);

    bool anyLayer() const { return ground || surface || buildings; }
    bool drawsNames() const { return names && buildings; }
};

/// The scale rules: above 100 draws at 100; below 0 at 50, and so does 0,
/// which would leave a picture without pixels.
int exportScale(int percent);
/// The scale edit's text by the same rules; text that is no integer counts as 0.
int exportScaleFromText(const QString& text);

/// The full picture for a map of n x n cells: (36 n + 80) x (18 n + 60), so
/// 17360 x 8700 for the 480 x 480 main map.
QSize exportPictureSize(const Tmap& map);
/// width x scale div 100 by height x scale div 100.
QSize scaledPictureSize(QSize full, int scale);
/// Anchor of a cell in the full picture: origin (width div 2 + 18, 30).
QPoint exportAnchor(QSize full, int column, int row);
/// Buildings (picture above 0) collected row by row, column by column, with
/// their keys (offsets = the cell itself), in drawing order.
std::vector<SortedBuilding> exportBuildingOrder(const Tmap& map, const MapPictures& pictures);

/// What one export draws and where it goes. The map and the pictures are
/// read, never changed, and must not change while the export runs.
struct MainMapExportJob {
    const Tmap* map = nullptr;
    const MapPictures* pictures = nullptr;
    PaletteTable palette;
    std::vector<SceneLabel> labels;
    MainMapExportSettings settings;
    QString path;
};

/// Draws and saves, reporting the percentage done of 100. Every step notes
/// its line (the dialog's memo); the last is "导出完成！", or "导出错误，终止！"
/// when anything failed or the export was stopped: then no file was written
/// (an earlier file of that name stays) and `error` says why.
bool exportMainMap(const MainMapExportJob& job, JobControl& control, QString* error = nullptr);

/// The line the memo starts with in the pack modes.
QString packModeWarningLine();
/// The question asked before an export in the pack modes, and its caption.
QString packModeQuestion();
QString packModeQuestionCaption();
/// Shown when none of the three layers is chosen.
QString noLayerMessage();
