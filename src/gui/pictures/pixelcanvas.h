#pragma once
// The pixel editor's picture: the editing bitmap shown `zoom` times larger
// (each pixel a zoom x zoom block) with an optional red offset cross; the
// mouse is reported in bitmap pixels.

#include <QImage>
#include <QWidget>

class PixelCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PixelCanvas(QWidget* parent = nullptr);
    void setBitmap(const QImage* bitmap);  // not owned; null shows nothing
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    void setCross(bool shown, int x, int y);
    /// Resizes to the zoomed bitmap and repaints.
    void refresh();

signals:
    /// A press or a move with buttons held, at bitmap pixel (X div zoom, Y div zoom).
    void pixelPressed(QPoint pixel, Qt::MouseButtons buttons);
    /// A button went down (before its pixelPressed) and the last one came up:
    /// what lies between is one stroke.
    void strokeStarted();
    void strokeEnded();
    void wheelStep(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage* m_bitmap = nullptr;
    int m_zoom = 1;
    bool m_cross = false;
    int m_crossX = 0, m_crossY = 0;
};
