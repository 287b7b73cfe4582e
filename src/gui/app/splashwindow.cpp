/*
 * A frameless, translucent splash window sized to its picture and centred on the primary screen.
 * Its paint draws the picture at an adjustable overall opacity.
 */
#include "gui/app/splashwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SplashWindow::SplashWindow(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(picture)
{
    setObjectName(QStringLiteral("SplashWindow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(m_picture.size());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred by halving both sizes, e.g. a 480 by 300 picture on a 1920 by 1080 screen lands at
    // 720, 390.
    move(screen.width() / 2 - m_picture.width() / 2, screen.height() / 2 - m_picture.height() / 2);
    setOpacity(1);
}

void SplashWindow::setOpacity(int alpha)
{
    // Values outside 0..255 are clamped, e.g. 300 becomes 255.
    m_alpha = std::clamp(alpha, 0, 255);
    update();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source mode first clears the last frame to transparent, so a lower opacity does not blend
    // over old pixels.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The picture's own alpha times one constant opacity, as a layered window draws it.
    p.setOpacity(m_alpha / 255.0);
    p.drawPixmap(0, 0, m_picture);
}
