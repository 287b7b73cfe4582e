#pragma once
// Designer name: TFlashForm.
// SplashWindow: the borderless splash picture that fades in while the program starts.

#include <QPixmap>
#include <QWidget>

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QPixmap& picture, QWidget* parent = nullptr);
    /// Whole-window opacity 0..255 on top of the picture's own alpha.
    void setOpacity(int alpha);
    int opacity() const { return m_alpha; }
    QSize pictureSize() const { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_alpha = 1;
};
