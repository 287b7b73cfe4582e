#pragma once
// The map image of a map editor: shows a bitmap at its own size (inside a
// scroll area), reports mouse presses, releases and moves in bitmap
// coordinates, and accepts every drag over it. The main map uses it as a
// window instead: it takes the size its layout gives, shows the bitmap from
// an offset, reports points in its own coordinates and reports the wheel.

#include <QImage>
#include <QWidget>

class MapImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapImageWidget(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    /// Window use: the bitmap's pixel shown at the top-left corner.
    void setWindowed(QPoint sourceOffset);
    const QImage& image() const { return m_image; }
    QSize sizeHint() const override;

signals:
    void pressed(QPoint at, Qt::MouseButton button);
    void released(QPoint at, Qt::MouseButton button);
    void moved(QPoint at);
    void left();  // the mouse went off the map
    void dropped();
    void resized(QSize size);                                         // window use only
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers);  // window use only

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage m_image;
    bool m_windowed = false;
    QPoint m_sourceOffset;
};
