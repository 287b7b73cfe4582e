/*
 * Shows the start-up loading text as three stacked labels with the same font and text. The back
 * label keeps its natural width, while the other two are cut to the loaded share, so their
 * brighter colours fill the text from the left once beginProgress has recoloured them. The widget
 * sits just below the splash picture and is re-centred horizontally on the back label's width.
 */
#include "gui/app/loadingbanner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <cmath>

namespace {

void setColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QFont bannerFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("幼圆"), QStringLiteral("YouYuan"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(40);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

} // namespace

LoadingBanner::LoadingBanner(const QSize& pictureSize, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_pictureSize(pictureSize)
{
    setObjectName(QStringLiteral("LoadingBanner"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(587, 50);
    // Label1, Label2, Label3
    const char* const names[3] = {"backLabel", "shadowLabel", "topLabel"};
    for (int i = 0; i < 3; ++i) {
        QLabel*& label = m_labels[i];
        label = new QLabel(QStringLiteral("Vastor加载中..."), this);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setFont(bannerFont());
        label->setTextFormat(Qt::PlainText);
        setColour(label, QColor(112, 16, 96));
    }
    // Only the back label is sized to its text; the overlays start zero pixels wide at its height,
    // so nothing covers it until setPercent widens them.
    m_labels[0]->adjustSize();
    for (int i = 1; i < 3; ++i)
        m_labels[i]->setGeometry(0, 0, 0, m_labels[0]->height());
    // The middle label sits a pixel lower and to the right: a shadow under the top one.
    m_labels[1]->move(1, 1);
    m_labels[0]->move(0, 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Top edge is half the screen height plus half the picture height minus 20, e.g. a 1080-pixel
    // screen and a 400-pixel picture give 540 + 200 - 20 = 720.
    move(0, screen.height() / 2 + m_pictureSize.height() / 2 - 20);
    centreOnBackLabel();
}

void LoadingBanner::beginProgress()
{
    setColour(m_labels[2], QColor(229, 16, 240));
    setColour(m_labels[1], QColor(149, 16, 128));
}

void LoadingBanner::setPercent(int percent)
{
    const QString text = QStringLiteral("Vastor已载入%1% ").arg(percent);
    for (QLabel* label : m_labels)
        label->setText(text);
    m_labels[0]->adjustSize();
    // Overlay width is the percent share of the back label's new width, rounded: 37 percent of a
    // 300-pixel label gives lround(111.0) = 111.
    const int width = int(std::lround(percent / 100.0 * m_labels[0]->width()));
    for (int i = 1; i < 3; ++i)
        m_labels[i]->resize(width, m_labels[0]->height());
    if (percent != 100)
        centreOnBackLabel();
}

void LoadingBanner::centreOnBackLabel()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.width() / 2 - m_labels[0]->width() / 2, y());
}
