/*
 * Renders one battle field into a view of fixed size on a MapCanvas, then scales that view to a
 * square thumbnail, so the view can be drawn once and stretched at any scale.
 */
#include "core/maps/warthumbnail.h"
#include "core/maps/mapcanvas.h"
#include "core/maps/sceneview.h"

QImage drawWarThumbnailView(const Tmap* field, const MapPictures& pictures, const PaletteTable& palette)
{
    MapCanvas canvas;
    canvas.setup(warThumbnailViewSize.width(), warThumbnailViewSize.height(), !pictures.packMode(), palette);
    if (field) {
        drawWarField(*field, pictures, canvas);
    } else {
        // An empty compose pass still runs, so the canvas hands back its cleared view.
        canvas.beginCompose();
        canvas.endCompose();
    }
    return canvas.image();
}

QImage stretchWarThumbnail(const QImage& view, int scale)
{
    // Scale 2 gives 256 x 256; the aspect ratio is ignored, so the 2:1 view is squashed.
    const int side = 128 * scale;
    return view.convertToFormat(QImage::Format_RGB32)
        .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
