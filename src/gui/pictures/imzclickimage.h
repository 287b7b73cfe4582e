#pragma once
// A plain image control for the pack and pic editors: shows a QImage at its
// own size and reports the mouse in image pixels.

#include <QImage>
#include <QWidget>

class ImzClickImage : public QWidget {
    Q_OBJECT
public:
    explicit ImzClickImage(QWidget* parent = nullptr);
    /// Shows the image; the control takes the image's size when `fitImage` is set.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    bool fitImage = false;

signals:
    void moved(QPoint pos);
    void pressed(QPoint pos, Qt::MouseButton button);
    void released(QPoint pos, Qt::MouseButton button);
    void left();
    void wheel(int steps);
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};
