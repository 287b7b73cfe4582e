/*
 * Canvas keeps one int16 per pixel, with -1 meaning transparent, and every write goes through set,
 * which clips to the bounds and keeps only the low 8 bits of an index. Fill methods call the
 * shader for each candidate pixel and skip pixels where it returns a negative value. toImage turns
 * indices into ARGB through demopalette::rgb. encode and encodeImage pass that image to the RLE8
 * encoder with a palette table built from the same rgb values, so colours map back to indices.
 * inDiamond and groundTile build the 36 × 18 ground diamond used by ground tiles.
 */
#include "core/demo/demopicturescanvas.h"
#include "core/pictures/rle8.h"

#include <algorithm>
#include <cmath>

namespace demopictures {

// Negative sizes clamp to an empty buffer; every pixel starts transparent.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(size_t(std::max(width, 0) * std::max(height, 0)), int16_t(-1))
{
}

int Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return -1;
    return m_pixels[size_t(y * m_width + x)];
}

void Canvas::set(int x, int y, int index)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[size_t(y * m_width + x)] = int16_t(index < 0 ? -1 : index & 0xFF);
}

void Canvas::fillRect(int x, int y, int w, int h, const Shader& color)
{
    // The shader is called even for pixels outside the canvas; set then drops them.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (const int c = color(xx, yy); c >= 0)
                set(xx, yy, c);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, const Shader& color)
{
    if (rx <= 0 || ry <= 0)
        return;
    // The bounding box is rounded outward, and each pixel is tested at its centre (x + 0.5, y +
    // 0.5) against the normalised ellipse equation.
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                if (const int c = color(x, y); c >= 0)
                    set(x, y, c);
        }
}

void Canvas::fillPolygon(const std::vector<QPointF>& points, const Shader& color)
{
    if (points.size() < 3)
        return;
    double top = points[0].y(), bottom = top;
    for (const QPointF& p : points)
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    std::vector<double> xs;
    // Each row is sampled through its pixel centre. The half-open test below counts a shared
    // vertex only once and skips horizontal edges, so the division never has a zero denominator.
    for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF a = points[i], b = points[(i + 1) % points.size()];
            if ((a.y() <= sy) != (b.y() <= sy))
                xs.push_back(a.x() + (sy - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are taken in pairs, and the pixels whose centres fall between each pair
        // are filled. Example: crossings 2.3 and 5.7 give x from ceil(1.8) = 2 up to, but not
        // including, ceil(5.2) = 6.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x < int(std::ceil(xs[i + 1] - 0.5)); ++x)
                if (const int c = color(x, y); c >= 0)
                    set(x, y, c);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, int index)
{
    // The longer axis span plus one sets the step count, and steps + 1 samples include both end
    // points, so a diagonal line has no gaps.
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        set(int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), index);
    }
}

void Canvas::recolor(const Shader& color)
{
    // Only already drawn pixels are passed to the shader, so transparent areas stay transparent.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) >= 0)
                if (const int c = color(x, y); c >= 0)
                    set(x, y, c);
}

void Canvas::outline(int index)
{
    // Edge pixels are collected before any are painted, so painting cannot change the neighbour
    // test for later pixels, even when index is negative and clears pixels.
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) >= 0 && (at(x - 1, y) < 0 || at(x + 1, y) < 0 || at(x, y - 1) < 0 || at(x, y + 1) < 0))
                edge.emplace_back(x, y);
    for (auto [x, y] : edge)
        set(x, y, index);
}

void Canvas::paste(const Canvas& other, int x, int y)
{
    for (int yy = 0; yy < other.height(); ++yy)
        for (int xx = 0; xx < other.width(); ++xx)
            if (const int c = other.at(xx, yy); c >= 0)
                set(x + xx, y + yy, c);
}

QImage Canvas::toImage() const
{
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const int c = at(x, y);
            // Transparent pixels become 0, which is fully transparent black in ARGB32.
            row[x] = c < 0 ? 0u : (0xFF000000u | demopalette::rgb(c));
        }
    }
    return image;
}

const PaletteTable& demoPaletteTable()
{
    // The lambda runs once and fills each of the 256 entries with the same 8-bit channels that
    // toImage writes.
    static const PaletteTable palette = [] {
        PaletteTable p;
        for (int i = 0; i < 256; ++i) {
            const unsigned c = demopalette::rgb(i);
            p.rgb[size_t(i) * 3] = uint8_t(c >> 16);
            p.rgb[size_t(i) * 3 + 1] = uint8_t(c >> 8);
            p.rgb[size_t(i) * 3 + 2] = uint8_t(c);
        }
        return p;
    }();
    return palette;
}

QByteArray encodeImage(const QImage& image, int xOffset, int yOffset)
{
    return encodeRLE8(image, image.rect(), RLE8Transparency::AlphaMask, 0, xOffset, yOffset, demoPaletteTable(), 256);
}

// Encoded from colours like any imported picture; colours repeated in the
// palette come back as their first index, which looks the same.
QByteArray Canvas::encode(int xOffset, int yOffset) const
{
    return encodeImage(toImage(), xOffset, yOffset);
}

bool inDiamond(int x, int y)
{
    if (y < 0 || y > 17)
        return false;
    // k counts rows from the nearer tip. Rows 0 and 17 cover x 17..18 (2 pixels), and rows 8 and 9
    // cover x 1..34 (34 pixels).
    const int k = y <= 8 ? y : 17 - y;  // rows widen by four pixels towards the middle
    return x >= 17 - 2 * k && x <= 18 + 2 * k;
}

QByteArray groundTile(const Shader& color)
{
    Canvas c(36, 18);
    c.fillRect(0, 0, 36, 18, [&](int x, int y) { return inDiamond(x, y) ? color(x, y) : -1; });
    // The anchor (18, 17) is the diamond's bottom corner.
    return c.encode(18, 17);
}

} // namespace demopictures
