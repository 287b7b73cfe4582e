#pragma once
// The rectangle the image import takes from its picture, with the rules its
// controls move and size it by, and the picture shown with the rectangle's
// outline.

#include <QImage>
#include <QRect>
#include <QSize>

class ImportSelection {
public:
    /// The whole picture, at 0, 0.
    void reset(QSize picture);
    /// A drag: moved by the mouse's movement, then pushed back inside the
    /// picture (right and bottom edges first, then left and top at least 0).
    void moveBy(int dx, int dy);
    /// The left / top arrows: one step, kept within 0 .. picture size - 1 (the
    /// rectangle may then reach past the picture).
    void stepLeft(int delta);
    void stepTop(int delta);
    /// A typed position, kept within 0 .. picture size - 1.
    void setPosition(int left, int top);
    /// A typed size, cut where it would reach or pass the right or bottom edge.
    void setSize(int width, int height);

    QRect rect() const { return QRect(m_left, m_top, m_width, m_height); }
    QSize picture() const { return m_picture; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    QSize m_picture;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

/// The outline colour: purple (red 128, green 0, blue 128).
inline constexpr QRgb kSelectionOutline = 0xFF800080;

/// A copy of `bitmap` with the rectangle's one-pixel outline drawn on it.
QImage withSelectionOutline(const QImage& bitmap, const QRect& rect);
