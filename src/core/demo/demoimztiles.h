#pragma once
// PNG map tiles drawn by our own code for the demo packs: ground diamonds of
// 36 x 18, walls, buildings, trees, and animated torches, flags and fires.

#include <QImage>
#include <QString>
#include <vector>

struct DemoImzTile {
    QString name;               // what the tile shows, for readers of the demo
    int x = 0, y = 0;           // anchor: the bottom corner of the cell's diamond
    std::vector<QImage> frames; // ARGB32, one or more animation frames
};

/// A stand-alone tile set (ground, walls, buildings, trees) for packs that
/// mirror no picture group.
std::vector<DemoImzTile> demoImzTiles();
/// Animated torches, flags and fires, appended after the mirrored pictures.
std::vector<DemoImzTile> demoImzAnimatedExtras();
