#pragma once
// The picture of one battle field as the battle data editor shows it: the
// field drawn into a 2304 x 1152 view (cell (0, 0) anchored at (1152, 18)),
// stretched onto a square of 128 x scale pixels.

#include "core/maps/mappictures.h"
#include "core/maps/maptypes.h"
#include "core/pictures/palettetable.h"

#include <QImage>
#include <QSize>

inline constexpr QSize warThumbnailViewSize(2304, 1152);

/// `displaywareditmap` into a view of warThumbnailViewSize in the pictures'
/// mode; a null field leaves the view black.
QImage drawWarThumbnailView(const Tmap* field, const MapPictures& pictures, const PaletteTable& palette);

/// The view stretched onto a (128 scale) square, 32-bit so markers can be drawn on it.
QImage stretchWarThumbnail(const QImage& view, int scale);
