/*
 * Precomputes three index tables for a nearest-pixel shrink, which surface() hands to a sampled
 * drawing surface.
 */
#include "core/maps/shrinksampling.h"

namespace {

int sampled(int index, int full, int target)
{
    // The 64-bit products avoid overflow. With full 10 and target 4, target columns 0..3 take
    // source columns 1, 3, 6 and 8.
    return int((2 * qint64(index) + 1) * full / (2 * qint64(target)));
}

} // namespace

ShrinkSampling::ShrinkSampling(QSize full, QSize target)
    : m_full(full), m_target(target), m_sourceColumn(size_t(target.width())),
      m_firstColumn(size_t(full.width()) + 1), m_targetRow(size_t(full.height()), -1)
{
    for (int x = 0; x < target.width(); ++x)
        m_sourceColumn[size_t(x)] = sampled(x, full.width(), target.width());
    // Sampled columns rise with x, so one sweep finds each column's first
    // sampler at or right of it.
    int x = 0;
    // In the same example, full columns 0–1 map to target 0, 2–3 to target 1, and 9 to 4, the
    // target width, meaning no sampler.
    for (int c = 0; c <= full.width(); ++c) {
        while (x < target.width() && m_sourceColumn[size_t(x)] < c)
            ++x;
        m_firstColumn[size_t(c)] = x;
    }
    for (int y = 0; y < target.height(); ++y)
        m_targetRow[size_t(sampled(y, full.height(), target.height()))] = y;
}

RLE8SampledSurface8 ShrinkSampling::surface(IndexedBitmap& bitmap) const
{
    RLE8SampledSurface8 s;
    s.target = bitmap.surface();
    s.fullWidth = m_full.width();
    s.fullHeight = m_full.height();
    // These pointers refer to this object's vectors, so the object must outlive the surface.
    s.targetRow = m_targetRow.data();
    s.firstColumn = m_firstColumn.data();
    s.sourceColumn = m_sourceColumn.data();
    return s;
}
