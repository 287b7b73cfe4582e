#pragma once
// The demo game's PNG map tiles, drawn by our own code: ground diamonds of
// 36 x 18 first, then walls, buildings, trees and the animated torches,
// flags and fires. The same set fills the scene, main map and battle packs.

#include <QImage>
#include <QString>
#include <vector>

struct DemoImzTile {
    QString name;               // what the tile shows, for readers of the demo
    int x = 0, y = 0;           // anchor: the bottom corner of the cell's diamond
    std::vector<QImage> frames; // ARGB32, one or more animation frames
};

/// Every tile of the demo packs, in pack order.
std::vector<DemoImzTile> demoImzTiles();
