/*
 * Edits a working copy, tempimzPNG, of the entry that imzPNG points to. Initial fills the copy and
 * the views, and only Button1Click writes the copy back and accepts the dialog. Frame numbers in
 * framenum and preindex are 1-based and map to framedata index count-1, with -1 meaning there are
 * no frames. Image2 shows the current frame with a red crosshair at the anchor offsets, and Image1
 * is a five-slot preview strip starting at preindex. Every frame change ends in afterFrameChange,
 * which resyncs the spin box and redraws both views.
 */
#include "gui/pictures/imzpngeditform.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzeditops.h"
#include "gui/pictures/imzclickimage.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Number of preview slots; each slot is the strip width divided by 5, so the 500 px strip gives
// 100 px slots.
constexpr int kSlots = 5;

} // namespace

// The entry pointer is only stored here; the dialog writes through it in Button1Click alone.
TImzPNGeditForm::TImzPNGeditForm(AppServices& services, PimzPNG entry, QWidget* parent)
    : QDialog(parent), imzPNG(entry), m_services(services)
{
    buildUi();
}

void TImzPNGeditForm::buildUi()
{
    setWindowTitle(QStringLiteral("图片编辑"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Button2 = new QPushButton(QStringLiteral("确认偏移"), this);
    Button3 = new QPushButton(QStringLiteral("<<"), this);
    Button4 = new QPushButton(QStringLiteral(">>"), this);
    SpinEdit1 = new QSpinBox(this);
    Button1 = new QPushButton(QStringLiteral("保存"), this);
    Button8 = new QPushButton(QStringLiteral("替换当前帧"), this);
    Button5 = new QPushButton(QStringLiteral("插入帧"), this);
    Button6 = new QPushButton(QStringLiteral("添加帧到最后"), this);
    Button7 = new QPushButton(QStringLiteral("删除当前帧"), this);
    Image1 = new ImzClickImage(this);
    Image1->setFixedSize(500, 100);
    Image2 = new ImzClickImage;
    Image2->fitImage = true;
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setWidget(Image2);
    ScrollBox1->setMinimumSize(420, 300);

    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("x偏移"), this), 0, 0);
    side->addWidget(Edit1, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("y偏移"), this), 1, 0);
    side->addWidget(Edit2, 1, 1);
    side->addWidget(Button2, 2, 0, 1, 2);
    side->addWidget(new QLabel(QStringLiteral("当前帧"), this), 3, 0);
    side->addWidget(SpinEdit1, 3, 1);
    int row = 4;
    for (QPushButton* b : {Button8, Button5, Button6, Button7, Button1})
        side->addWidget(b, row++, 0, 1, 2);
    side->setRowStretch(row, 1);

    auto* strip = new QHBoxLayout;
    strip->addWidget(Button3);
    strip->addWidget(Image1);
    strip->addWidget(Button4);
    strip->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(ScrollBox1, 1);
    body->addLayout(side);
    auto* root = new QVBoxLayout(this);
    root->addLayout(strip);
    root->addLayout(body, 1);
    resize(760, 520);

    connect(Button1, &QPushButton::clicked, this, &TImzPNGeditForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TImzPNGeditForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TImzPNGeditForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TImzPNGeditForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TImzPNGeditForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TImzPNGeditForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TImzPNGeditForm::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TImzPNGeditForm::Button8Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TImzPNGeditForm::Button2Click);
    connect(Edit2, &QLineEdit::returnPressed, this, &TImzPNGeditForm::Button2Click);
    connect(Image1, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { Image1Click(pos); });
    connect(Image2, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { Image2Click(pos); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TImzPNGeditForm::SpinEdit1Change);
}

void TImzPNGeditForm::Initial(bool folderMode)
{
    // In folder mode the four frame-changing buttons are disabled, while offset editing and saving
    // stay available.
    for (QPushButton* b : {Button5, Button6, Button7, Button8})
        b->setEnabled(!folderMode);
    CopyImzPNG(tempimzPNG, *imzPNG);
    Edit1->setText(QString::number(tempimzPNG.x));
    Edit2->setText(QString::number(tempimzPNG.y));
    // Both numbers start at frame 1 when there are frames, otherwise at -1.
    framenum = preindex = frameCount() > 0 ? 1 : -1;
    afterFrameChange();
}

void TImzPNGeditForm::afterFrameChange()
{
    // m_filling makes SpinEdit1Change ignore the valueChanged signals caused by setting the range
    // and value here, so framenum is not reclamped and the views are not drawn twice.
    m_filling = true;
    // With no frames the range is -1..-1, so setValue(-1) is accepted as is.
    SpinEdit1->setRange(frameCount() > 0 ? 1 : -1, frameCount() > 0 ? frameCount() : -1);
    SpinEdit1->setValue(framenum);
    m_filling = false;
    DrawPNG(framenum);
    DrawprePNG();
}

void TImzPNGeditForm::DrawPNG(int count)
{
    // A 200x200 white view is shown when there is no such frame or its data does not decode.
    QImage view(200, 200, QImage::Format_RGB32);
    view.fill(Qt::white);
    if (count >= 1 && count <= frameCount()) {
        const QImage frame = LoadPngFrame(tempimzPNG.framedata[size_t(count - 1)].data);
        if (!frame.isNull()) {
            // The canvas grows to fit the frame but never goes below 200 in either dimension; for
            // example, a 320x150 frame gets a 320x200 canvas.
            view = QImage(std::max(frame.width(), 200), std::max(frame.height(), 200), QImage::Format_RGB32);
            view.fill(Qt::white);
            QPainter p(&view);
            p.drawImage(0, 0, frame);
        }
    }
    DrawMove(view);
    Image2->setImage(view);
}

void TImzPNGeditForm::DrawMove(QImage& img)
{
    QPainter p(&img);
    p.setPen(Qt::red);
    // The horizontal line marks the y anchor and the vertical line the x anchor; an offset outside
    // the canvas draws nothing visible.
    p.drawLine(0, tempimzPNG.y, img.width() - 1, tempimzPNG.y);
    p.drawLine(tempimzPNG.x, 0, tempimzPNG.x, img.height() - 1);
}

void TImzPNGeditForm::DrawprePNG()
{
    QImage strip(Image1->size(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    const int slot = strip.width() / kSlots;
    // When preindex is below 1 (no frames), the strip stays blank.
    for (int k = 0; k < kSlots && preindex >= 1; ++k)
        DrawprePNGtoImage(p, preindex + k, QRect(k * slot, 0, slot, strip.height()));
    p.end();
    Image1->setImage(strip);
}

void TImzPNGeditForm::DrawprePNGtoImage(QPainter& p, int count, QRect Rct)
{
    // Slots past the last frame are left blank.
    if (count < 1 || count > frameCount())
        return;
    const QImage frame = LoadPngFrame(tempimzPNG.framedata[size_t(count - 1)].data);
    if (!frame.isNull()) {
        const QSize size = FitImzThumbnail(frame.size(), Rct.size());
        p.drawImage(QRect(Rct.topLeft(), size), frame);
    }
    p.setPen(Qt::red);
    // The 1-based frame number goes in the slot's top-left corner, and the current frame also gets
    // a red outline.
    p.drawText(Rct.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(count));
    if (count == framenum)
        p.drawRect(Rct.adjusted(0, 0, -1, -1));
}

void TImzPNGeditForm::Image1Click(QPoint pos)
{
    // The slot index comes from the x position; max(1, …) avoids dividing by zero when the strip
    // is narrower than 5 px. For example, x 230 on a 500 px strip is slot 2, which selects frame
    // preindex+2.
    const int k = pos.x() / std::max(1, Image1->width() / kSlots);
    // Clicks on blank slots past the last frame are ignored.
    if (preindex >= 1 && preindex + k <= frameCount()) {
        framenum = preindex + k;
        afterFrameChange();
    }
}

void TImzPNGeditForm::Image2Click(QPoint pos)
{
    // The click position becomes the anchor directly, narrowed to qint16.
    tempimzPNG.x = qint16(pos.x());
    tempimzPNG.y = qint16(pos.y());
    Edit1->setText(QString::number(tempimzPNG.x));
    Edit2->setText(QString::number(tempimzPNG.y));
    DrawPNG(framenum);
}

void TImzPNGeditForm::Button2Click()
{
    // Each box is parsed on its own, so an unparsable value leaves only that coordinate unchanged.
    bool ok = false;
    const int x = Edit1->text().trimmed().toInt(&ok);
    if (ok)
        tempimzPNG.x = qint16(x);
    const int y = Edit2->text().trimmed().toInt(&ok);
    if (ok)
        tempimzPNG.y = qint16(y);
    DrawPNG(framenum);
}

void TImzPNGeditForm::SpinEdit1Change(int value)
{
    // Programmatic changes and an entry with no frames are ignored; otherwise the value is clamped
    // into 1..frameCount.
    if (m_filling || frameCount() == 0)
        return;
    framenum = std::clamp(value, 1, frameCount());
    DrawPNG(framenum);
    DrawprePNG();
}

void TImzPNGeditForm::Button3Click()
{
    // The strip scrolls one frame at a time. It stops at frame 1 on the left, and on the right it
    // can advance until the last frame sits in the first slot.
    if (preindex > 1) {
        --preindex;
        DrawprePNG();
    }
}

void TImzPNGeditForm::Button4Click()
{
    if (preindex >= 1 && preindex < frameCount()) {
        ++preindex;
        DrawprePNG();
    }
}

QByteArray TImzPNGeditForm::pickFrame()
{
    // An empty path or a failed open yields an empty array, which every caller treats as a cancel.
    const QString path = m_services.prompts.openFile(QString(), QString(), QStringLiteral("*.png|*.png|All files (*.*)|*.*"));
    QFile f(path);
    return !path.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TImzPNGeditForm::Button5Click()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    // With no frames (framenum -1), the new frame is inserted at index 0.
    if (framenum < 1)
        framenum = 1;
    // The frame is inserted before the current one, at 0-based index framenum-1, so the unchanged
    // framenum now points at the new frame.
    InsertImzFrame(tempimzPNG, framenum - 1, png);
    // Moves preindex from -1 to 1 when the first frame arrives.
    preindex = std::max(preindex, 1);
    afterFrameChange();
}

void TImzPNGeditForm::Button6Click()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    AppendImzFrame(tempimzPNG, png);
    // Selects the newly appended frame, which is the last one.
    framenum = frameCount();
    preindex = std::max(preindex, 1);
    afterFrameChange();
}

void TImzPNGeditForm::Button8Click()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    ReplaceImzFrame(tempimzPNG, framenum - 1, png);
    // Lifts -1 to 1 so that a frame is selected afterwards.
    framenum = std::max(framenum, 1);
    preindex = std::max(preindex, 1);
    afterFrameChange();
}

void TImzPNGeditForm::Button7Click()
{
    // Deleting is refused at one frame, so this button never empties the copy.
    if (frameCount() <= 1) {
        m_services.prompts.message(QStringLiteral("最后一帧了"));
        return;
    }
    DeleteImzFrame(tempimzPNG, framenum - 1);
    // Pulls both numbers back into range after deleting at the end; for example, deleting frame 4
    // of 4 selects frame 3.
    framenum = std::min(framenum, frameCount());
    preindex = std::min(preindex, frameCount());
    afterFrameChange();
}

void TImzPNGeditForm::Button1Click()
{
    // The only place where the working copy reaches the entry.
    CopyImzPNG(*imzPNG, tempimzPNG);
    accept();
}
