#pragma once
// The map image of a map editor: shows a bitmap at its own size (inside a
// scroll area), reports mouse presses, releases and moves in bitmap
// coordinates, and accepts every drag over it.

#include <QImage>
#include <QWidget>

class MapImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapImageWidget(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    QSize sizeHint() const override { return m_image.size(); }

signals:
    void pressed(QPoint at, Qt::MouseButton button);
    void released(QPoint at, Qt::MouseButton button);
    void moved(QPoint at);
    void dropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage m_image;
};
