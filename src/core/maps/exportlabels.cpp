#include "core/maps/exportlabels.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

constexpr int SceneCategory = 3;
constexpr int EntranceColumnLine = 6;
constexpr int EntranceRowLine = 7;

// False when the line is missing or has no first value; `out` is then left as it was.
bool firstValue(const TRdata& item, int line, int& out)
{
    if (line >= int(item.Rdataline.size()))
        return false;
    const TRdataline& l = item.Rdataline[size_t(line)];
    if (l.Rarray.empty() || l.Rarray[0].dataarray.empty())
        return false;
    out = int(getValueNumber(l.Rarray[0].dataarray[0]));
    return true;
}

QFont rasterFont(const QFont& chosen)
{
    QFont f = chosen;
    // 8 points give 8 × 96 / 72 = 10.67, rounded to 11 pixels; never below 1.
    f.setPixelSize(std::max(1, qRound(labelPointSize(chosen) * 96.0 / 72.0)));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

std::vector<SceneLabel> sceneEntranceLabels(const TRFile& base, int datacode)
{
    std::vector<SceneLabel> labels;
    // A base file without category 3 yields no labels.
    if (SceneCategory >= int(base.Rtype.size()))
        return labels;
    const TRtype& scenes = base.Rtype[size_t(SceneCategory)];
    for (int i = 0; i < int(scenes.Rdata.size()); ++i) {
        SceneLabel label;
        if (!firstValue(scenes.Rdata[size_t(i)], EntranceColumnLine, label.column)
            || !firstValue(scenes.Rdata[size_t(i)], EntranceRowLine, label.row) || label.column <= 0 || label.row <= 0)
            continue;
        label.name = rItemNameOf(base, SceneCategory, i, datacode);
        labels.push_back(label);
    }
    return labels;
}

QFont defaultLabelFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

double labelPointSize(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // A pixel-only font is turned back into points, 12 pixels → 9 points; a font with neither size
    // counts as 8.
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 8.0;
}

void drawLabel(IndexedBitmap& bitmap, const QString& text, const QFont& font, uint8_t index, QPoint topLeft)
{
    const QFont raster = rasterFont(font);
    const QFontMetrics metrics(raster);
    // Around the line's own box, room for glyphs that reach out of it (italics).
    const QRect line(0, -metrics.ascent(), std::max(1, metrics.horizontalAdvance(text)), metrics.height());
    // Two more pixels on every side, so no edge pixel is lost.
    const QRect box = line.united(metrics.boundingRect(text)).adjusted(-2, -2, 2, 2);
    QImage ink(box.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(raster);
        p.setPen(Qt::white);
        // Drawing at (-box.left, -box.top) puts the box's top-left at image pixel (0, 0).
        p.drawText(QPoint(-box.left(), -box.top()), text);
    }
    // Image pixel (0, 0) lies at the baseline origin + box.topLeft(); the
    // line's top-left (0, -ascent) goes to `topLeft`.
    const QPoint at = topLeft + QPoint(box.left(), box.top() + metrics.ascent());
    for (int y = 0; y < ink.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= bitmap.height())
            continue;
        const QRgb* src = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        uint8_t* dst = bitmap.row(ty);
        // Starts at -at.x when the label begins left of the bitmap, and stops at its right edge.
        for (int x = std::max(0, -at.x()); x < ink.width() && at.x() + x < bitmap.width(); ++x)
            if (qAlpha(src[x]) >= 128)
                dst[at.x() + x] = index;
    }
}
