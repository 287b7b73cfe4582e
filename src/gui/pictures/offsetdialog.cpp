/*
 * Lets the user pick an x/y offset on a PNG picture by clicking the picture or the margin around
 * it, or by typing, and shows the offset as a red crosshair. m_x and m_y hold the offset.
 * setOffsets writes both the fields and the edit boxes, while typeOffset reads the boxes back;
 * both redraw through drawOffset over m_picture. The checkbox getters and setters expose the
 * options to the caller, and chooseColor picks the transparent colour.
 */
#include "gui/pictures/offsetdialog.h"
#include "gui/pictures/clicklabel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Room around the picture, so offsets left of and above it can be clicked.
constexpr int kMargin = 24;

// Creates a checkbox carrying the given Latin-1 object name.
QCheckBox* checkBox(const QString& text, const char* name, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

OffsetDialog::OffsetDialog(AppServices&, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OffsetDialog"));
    setWindowTitle(QStringLiteral("修改偏移"));
    // The default hook opens a modal QColorDialog; because it is a member, it can be replaced. A
    // cancelled dialog returns an invalid colour.
    chooseColor = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    buildUi();
    // Starts with no picture and offsets 0,0, so the edit boxes show "0" and the image label is
    // cleared.
    showPicture(QString(), 0, 0);
}

void OffsetDialog::buildUi()
{
    auto* v = new QVBoxLayout(this);
    auto* offsets = new QHBoxLayout;
    m_xEdit = new QLineEdit(this);
    m_yEdit = new QLineEdit(this);
    m_xEdit->setObjectName(QStringLiteral("Edit1"));
    m_yEdit->setObjectName(QStringLiteral("Edit2"));
    offsets->addWidget(new QLabel(QStringLiteral("X偏移"), this));
    offsets->addWidget(m_xEdit);
    offsets->addWidget(new QLabel(QStringLiteral("y偏移"), this));
    offsets->addWidget(m_yEdit);
    offsets->addStretch(1);
    v->addLayout(offsets);
    v->addWidget(buildPicturePane(), 1);
    m_keepPng = checkBox(QStringLiteral("是否保留原PNG格式(若保留则偏移信息无效)"), "CheckBox3", this);
    m_applyToRest = checkBox(QStringLiteral("后面的选项全部应用此偏移设置与图像格式设置"), "CheckBox1", this);
    m_transparent = checkBox(QStringLiteral("是否设置透明色"), "CheckBox2", this);
    auto* colour = new QPushButton(QStringLiteral("选择透明色"), this);
    colour->setObjectName(QStringLiteral("Button3"));
    connect(colour, &QPushButton::clicked, this, &OffsetDialog::chooseTransparentColour);
    v->addWidget(m_keepPng);
    v->addWidget(m_applyToRest);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(m_transparent);
    transparency->addWidget(colour);
    transparency->addStretch(1);
    v->addLayout(transparency);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // One loop builds both buttons: OK accepts the dialog and Cancel rejects it.
    for (const auto& [text, name, accepts] : {std::tuple{"确定", "Button1", true}, std::tuple{"取消", "Button2", false}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, accepts ? &QDialog::accept : &QDialog::reject);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // textEdited fires only when the user types, not on the setText calls in setOffsets, so typing
    // and clicking do not trigger each other.
    connect(m_xEdit, &QLineEdit::textEdited, this, &OffsetDialog::typeOffset);
    connect(m_yEdit, &QLineEdit::textEdited, this, &OffsetDialog::typeOffset);
    resize(560, 480);
}

QWidget* OffsetDialog::buildPicturePane()
{
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setMinimumSize(320, 220);
    m_scrollBox->setWidgetResizable(true);  // the surface fills the box, so any click beside the picture counts
    // The pane has no parent here; setWidget hands it to the scroll area, which then owns it.
    m_pane = new ClickLabel;
    m_pane->setAutoFillBackground(true);
    m_image = new ClickLabel(m_pane);
    m_image->setObjectName(QStringLiteral("Image1"));
    // The picture sits kMargin px inside the pane, so pane coordinates minus the picture's
    // position give picture coordinates. For example, a pane click at (10,30) gives the offset
    // (-14,6).
    m_image->move(kMargin, kMargin);
    // Clicks on the picture arrive already in picture coordinates.
    m_image->clicked = [this](QPoint at) { setOffsets(at.x(), at.y()); };
    m_pane->clicked = [this](QPoint at) { clickPane(at); };
    m_scrollBox->setWidget(m_pane);
    return m_scrollBox;
}

void OffsetDialog::showPicture(const QString& pngPath, int xOffset, int yOffset)
{
    m_picture = QImage();
    const QImage png = pngPath.isEmpty() ? QImage() : QImage(pngPath);
    if (!png.isNull()) {
        // The PNG is drawn over opaque white, so its transparent areas show as white.
        m_picture = QImage(png.size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        QPainter(&m_picture).drawImage(0, 0, png);
    }
    // A null picture gives a zero-size label and a pane of just the 48x48 margin.
    m_image->resize(m_picture.size());
    m_pane->setMinimumSize(m_picture.size() + QSize(2 * kMargin, 2 * kMargin));
    setOffsets(xOffset, yOffset);
}

void OffsetDialog::setOffsets(int x, int y)
{
    m_x = x;
    m_y = y;
    m_xEdit->setText(QString::number(x));
    m_yEdit->setText(QString::number(y));
    drawOffset();
}

void OffsetDialog::clickPane(QPoint at)
{
    setOffsets(at.x() - m_image->x(), at.y() - m_image->y());
}

void OffsetDialog::typeOffset()
{
    bool okX = false, okY = false;
    const int x = m_xEdit->text().toInt(&okX), y = m_yEdit->text().toInt(&okY);
    // An unparsable box, such as a lone "-" while a negative number is being typed, keeps the
    // previous value.
    m_x = okX ? x : m_x;
    m_y = okY ? y : m_y;
    drawOffset();
}

// One red line across the whole width at row yoffset and one down the whole
// height at column xoffset, over a fresh copy of the picture.
void OffsetDialog::drawOffset()
{
    if (m_picture.isNull()) {
        m_image->clear();
        return;
    }
    // Drawing on a copy keeps the lines from piling up on m_picture.
    QImage shown = m_picture;
    QPainter p(&shown);
    p.setPen(Qt::red);
    p.drawLine(0, m_y, shown.width() - 1, m_y);
    p.drawLine(m_x, 0, m_x, shown.height() - 1);
    p.end();
    m_image->setPixmap(QPixmap::fromImage(shown));
}

bool OffsetDialog::keepPng() const { return m_keepPng->isChecked(); }
void OffsetDialog::setKeepPng(bool keep) { m_keepPng->setChecked(keep); }
bool OffsetDialog::applyToRest() const { return m_applyToRest->isChecked(); }
void OffsetDialog::setApplyToRest(bool apply) { m_applyToRest->setChecked(apply); }
void OffsetDialog::setApplyToRestShown(bool shown) { m_applyToRest->setVisible(shown); }
bool OffsetDialog::transparent() const { return m_transparent->isChecked(); }

void OffsetDialog::chooseTransparentColour()
{
    // A cancelled choice (invalid colour) keeps the previous colour.
    const QColor chosen = chooseColor(m_colour);
    if (chosen.isValid())
        m_colour = chosen;
}
