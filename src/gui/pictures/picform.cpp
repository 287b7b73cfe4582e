#include "gui/pictures/picform.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "gui/pictures/imzclickimage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int kStripSlots = 6;

} // namespace

TForm4::TForm4(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    buildUi();
    showCurrent();
}

void TForm4::openRoutedFile(const QString& path)
{
    openfile(path);
}

void TForm4::openfile(const QString& filename)
{
    std::vector<TPicdata> read;
    if (!ReadPicFile(localPath(filename), read)) {
        m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    pics = std::move(read);
    fileOpen = true;
    nowpic = 0;
    stripStart = 0;
    showCurrent();
}

void TForm4::Button1Click()
{
    const QString path = m_services.prompts.openFile(QString(), QString(), QStringLiteral("Pic files (*.Pic)|*.Pic|All files (*.*)|*.*"));
    if (!path.isEmpty())
        openfile(path);
}

// Spin boxes, flag, strip and view follow the current picture.
void TForm4::showCurrent()
{
    m_filling = true;
    const int count = int(pics.size());
    SpinEdit1->setRange(0, std::max(0, count - 1));
    SpinEdit1->setValue(nowpic);
    const TPicdata none;
    const TPicdata& p = hasCurrent() ? pics[size_t(nowpic)] : none;
    SpinEdit2->setValue(p.xs);
    SpinEdit3->setValue(p.ys);
    CheckBox1->setChecked(p.blackground == 1);
    m_filling = false;
    drawSmallimg();
    Readnowpictobmp();
}

void TForm4::selectPicture(int n)
{
    if (m_filling || n < 0 || n >= int(pics.size()))
        return;
    nowpic = n;
    showCurrent();
}

void TForm4::Readnowpictobmp()
{
    viewBmp = hasCurrent() ? PicOverWhite(pics[size_t(nowpic)]) : QImage();
    bmptoimage();
}

void TForm4::bmptoimage()
{
    QImage shown = viewBmp.isNull() ? QImage(200, 200, QImage::Format_RGB32) : viewBmp;
    if (viewBmp.isNull())
        shown.fill(Qt::white);
    if (hasCurrent())
        drawpos(shown, pics[size_t(nowpic)].xs, pics[size_t(nowpic)].ys);
    Image2->setImage(shown);
}

void TForm4::drawpos(QImage& img, int X, int Y)
{
    // The 36 x 18 diamond of one map tile whose bottom corner is the anchor.
    QPainter p(&img);
    p.setPen(Qt::red);
    const QPoint top(X, Y - 17), left(X - 18, Y - 9), right(X + 17, Y - 9), bottom(X, Y);
    p.drawLine(top, left);
    p.drawLine(left, bottom);
    p.drawLine(bottom, right);
    p.drawLine(right, top);
}

void TForm4::drawSmallimg()
{
    stripBmp = QImage(Image1->size(), QImage::Format_RGB32);
    stripBmp.fill(Qt::white);
    QPainter p(&stripBmp);
    const int slot = stripBmp.width() / kStripSlots;
    for (int k = 0; k < kStripSlots; ++k) {
        const int n = stripStart + k;
        if (n >= int(pics.size()))
            break;
        const QImage img = PicOverWhite(pics[size_t(n)]);
        if (!img.isNull()) {
            const QSize size = FitImzThumbnail(img.size(), QSize(slot - 4, stripBmp.height() - 4));
            p.drawImage(QRect(QPoint(k * slot + 2 + (slot - 4 - size.width()) / 2, 2), size), img);
        }
        // The number on a white tag, readable over any picture.
        const QString number = QString::number(n);
        const QRect tag(k * slot + 2, 2, p.fontMetrics().horizontalAdvance(number) + 4, p.fontMetrics().height());
        p.fillRect(tag, Qt::white);
        p.setPen(Qt::darkGray);
        p.drawText(tag, Qt::AlignCenter, number);
    }
    if (hoverSlot >= 0) {
        p.setPen(Qt::red);
        p.drawRect(hoverSlot * slot, 0, slot - 1, stripBmp.height() - 1);
    }
    p.end();
    Image1->setImage(stripBmp);
}

void TForm4::Image1MouseMove(QPoint pos)
{
    const int slot = std::max(1, Image1->width() / kStripSlots);
    const int k = pos.x() >= 0 && pos.x() < slot * kStripSlots ? pos.x() / slot : -1;
    if (k != hoverSlot) {
        hoverSlot = k;
        drawSmallimg();
    }
}

void TForm4::Image1Click(QPoint pos)
{
    Image1MouseMove(pos);
    if (hoverSlot >= 0)
        selectPicture(stripStart + hoverSlot);
}

void TForm4::BitBtn1Click()
{
    if (stripStart > 0) {
        --stripStart;
        drawSmallimg();
    }
}

void TForm4::BitBtn2Click()
{
    if (stripStart + 1 < int(pics.size())) {
        ++stripStart;
        drawSmallimg();
    }
}

void TForm4::Image2MouseMove(QPoint pos)
{
    if (!SpeedButton2->isChecked() || viewBmp.isNull() || !viewBmp.rect().contains(pos))
        return;
    Image4->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                              .arg(QColor(viewBmp.pixel(pos)).name()));
}

void TForm4::Image2Click(QPoint pos)
{
    if (!hasCurrent())
        return;
    TPicdata& p = pics[size_t(nowpic)];
    if (SpeedButton1->isChecked()) {
        p.xs = pos.x();
        p.ys = pos.y();
        showCurrent();
    } else if (SpeedButton2->isChecked() && !viewBmp.isNull() && viewBmp.rect().contains(pos)) {
        transColor = viewBmp.pixel(pos);
        transChosen = true;
        Image2MouseMove(pos);
        MakePicColourTransparent(p, transColor);
        transChosen = false;
        showCurrent();
    }
}

void TForm4::savetodata(const QImage& PBMP)
{
    if (!hasCurrent())
        return;
    TPicdata& p = pics[size_t(nowpic)];
    p.data = ImageToPngBytes(PBMP, transChosen ? std::optional<QRgb>(transColor) : std::nullopt);
    p.datasize = qint32(p.data.size());
    p.pictype = 1;
    transChosen = false;
}

void TForm4::Button2Click()
{
    if (!viewBmp.isNull())
        QGuiApplication::clipboard()->setImage(viewBmp);
}

void TForm4::Button3Click()
{
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull() || !hasCurrent())
        return;
    transChosen = false;
    savetodata(img);
    showCurrent();
}

void TForm4::Button10Click()
{
    bool okFrom = false, okTo = false;
    const int from = Edit1->text().trimmed().toInt(&okFrom);
    const int to = Edit2->text().trimmed().toInt(&okTo);
    if (!okFrom || !okTo)
        return;
    SetPicOffsets(pics, from, to, SpinEdit2->value(), SpinEdit3->value());
    showCurrent();
}

void TForm4::Button11Click()
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QString::number(std::max(0, int(pics.size()) - 1)));
}

void TForm4::Button6Click()
{
    if (!hasCurrent())
        return;
    pics.erase(pics.begin() + nowpic);
    nowpic = std::min(nowpic, std::max(0, int(pics.size()) - 1));
    stripStart = std::min(stripStart, std::max(0, int(pics.size()) - 1));
    showCurrent();
}
