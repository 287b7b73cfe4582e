#pragma once
// Which pixels a nearest-pixel shrink keeps: target pixel (x, y) of a
// w x h picture takes pixel ((2x + 1) W div 2w, (2y + 1) H div 2h) of the
// W x H one, the pixel whose span holds the target pixel's centre. A scaled
// world map is drawn through it straight into the small picture, so the
// large one is never held.

#include "core/maps/indexedbitmap.h"

#include <QSize>
#include <vector>

class ShrinkSampling {
public:
    /// `target` is at most `full` and at least 1 x 1.
    ShrinkSampling(QSize full, QSize target);

    QSize full() const { return m_full; }
    QSize target() const { return m_target; }
    int sourceColumn(int x) const { return m_sourceColumn[size_t(x)]; }
    /// The target row that samples full row `row`, or -1.
    int targetRow(int row) const { return m_targetRow[size_t(row)]; }

    /// `bitmap` (of the target size) as a surface standing for the full picture.
    RLE8SampledSurface8 surface(IndexedBitmap& bitmap) const;

private:
    QSize m_full;
    QSize m_target;
    std::vector<int> m_sourceColumn;  // per target column
    std::vector<int> m_firstColumn;   // per full column and one past
    std::vector<int> m_targetRow;     // per full row
};
