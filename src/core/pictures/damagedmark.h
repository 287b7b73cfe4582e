#pragma once
// The mark a damaged picture shows in place of its thumbnail: a crossed box
// with "损坏" across it, so a modder sees the picture is there but broken
// instead of a canvas of the size its header claims.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

/// The word the mark shows.
QString damagedMarkText();
/// Draws the mark in `box` (at most 90 pixels square, centred in it) with
/// `ink`, the word on a patch of `paper` so it reads over the cross.
void drawDamagedMark(QPainter& painter, const QRect& box, const QColor& ink, const QColor& paper);
