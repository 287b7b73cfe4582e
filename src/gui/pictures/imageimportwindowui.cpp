// Building ImageImportWindow's controls. Every control carries the form designer's name
// as its object name; the rows wrap in a narrow main window.

#include "gui/pictures/flowlayout.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/imzclickimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPathWidth = 200;
constexpr int kNumberWidth = 56;

QLineEdit* lineEdit(const QString& name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QLabel* label(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A group of controls side by side that the flow keeps together.
QWidget* strip(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget* child : widgets) {
        child->setParent(w);
        h->addWidget(child);
    }
    return w;
}

} // namespace

QPushButton* ImageImportWindow::button(const QString& text, const QString& name, void (ImageImportWindow::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void ImageImportWindow::buildUi()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(buildFileRow());
    v->addWidget(buildSelectionRow());
    v->addWidget(buildTransparencyRow());
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_picture = new ImzClickImage(m_scrollBox);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->fitImage = true;
    m_picture->setMouseTracking(false);  // moves matter only while dragging
    m_scrollBox->setWidget(m_picture);
    m_scrollBox->setWidgetResizable(false);
    v->addWidget(m_scrollBox, 1);
    connect(m_picture, &ImzClickImage::pressed, this, &ImageImportWindow::pressPicture);
    connect(m_picture, &ImzClickImage::moved, this, &ImageImportWindow::movePicture);
    connect(m_picture, &ImzClickImage::released, this, &ImageImportWindow::releasePicture);

    m_frameTimer = new QTimer(this);
    m_frameTimer->setObjectName(QStringLiteral("Timer1"));
    m_frameTimer->setInterval(50);
    connect(m_frameTimer, &QTimer::timeout, this, [this] {
        if (m_frameStale)
            drawSquare();
    });
    resize(800, 600);
}

QWidget* ImageImportWindow::buildFileRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    m_colPath = lineEdit(QStringLiteral("Edit1"), row, kPathWidth);
    m_idxPath = lineEdit(QStringLiteral("Edit2"), row, kPathWidth);
    m_grpPath = lineEdit(QStringLiteral("Edit3"), row, kPathWidth);
    m_groupChoice = new QComboBox(row);
    m_groupChoice->setObjectName(QStringLiteral("ComboBox1"));
    m_groupChoice->setMinimumWidth(150);
    m_groupChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_groupChoice, &QComboBox::activated, this, &ImageImportWindow::chooseConfiguredGroup);
    QPushButton* col = button(QStringLiteral("读取col文件"), QStringLiteral("Button1"), &ImageImportWindow::openPaletteFile, row);
    QPushButton* idx = button(QStringLiteral("读取idx文件"), QStringLiteral("Button2"), &ImageImportWindow::chooseIndexFile, row);
    QPushButton* grp = button(QStringLiteral("读取grp文件"), QStringLiteral("Button3"), &ImageImportWindow::chooseGroupFile, row);
    flow->addWidget(strip(row, {m_colPath, col}));
    flow->addWidget(strip(row, {m_idxPath, idx}));
    flow->addWidget(strip(row, {m_grpPath, grp}));
    flow->addWidget(strip(row, {label(QStringLiteral("选择常用grp文件"), QStringLiteral("Label8"), row), m_groupChoice}));
    m_lockedWhileImporting << m_colPath << m_idxPath << m_grpPath << m_groupChoice << col << idx << grp;
    return row;
}

// Left and right (or up and down) arrows that move the rectangle by one pixel.
QWidget* ImageImportWindow::buildArrows(const QString& name, bool horizontal)
{
    auto* box = new QWidget(this);
    box->setObjectName(name);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const Qt::ArrowType arrows[2] = {horizontal ? Qt::LeftArrow : Qt::UpArrow,
                                     horizontal ? Qt::RightArrow : Qt::DownArrow};
    const QString suffixes[2] = {QStringLiteral("Prev"), QStringLiteral("Next")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(box);
        b->setObjectName(name + suffixes[i]);
        b->setArrowType(arrows[i]);
        b->setAutoRepeat(true);
        const int step = i == 0 ? -1 : 1;
        connect(b, &QToolButton::clicked, this, [this, horizontal, step] {
            stepSelection(horizontal ? step : 0, horizontal ? 0 : step);
        });
        h->addWidget(b);
    }
    return box;
}

QWidget* ImageImportWindow::buildSelectionRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    m_leftEdit = lineEdit(QStringLiteral("Edit9"), row, kNumberWidth);
    m_topEdit = lineEdit(QStringLiteral("Edit10"), row, kNumberWidth);
    m_widthEdit = lineEdit(QStringLiteral("Edit6"), row, kNumberWidth);
    m_heightEdit = lineEdit(QStringLiteral("Edit5"), row, kNumberWidth);
    m_xOffsetEdit = lineEdit(QStringLiteral("Edit7"), row, kNumberWidth);
    m_yOffsetEdit = lineEdit(QStringLiteral("Edit8"), row, kNumberWidth);
    QWidget* leftArrows = buildArrows(QStringLiteral("UpDown1"), true);
    QWidget* topArrows = buildArrows(QStringLiteral("UpDown2"), false);
    flow->addWidget(strip(row, {label(QStringLiteral("左上角点x"), QString(), row), m_leftEdit, leftArrows}));
    flow->addWidget(strip(row, {label(QStringLiteral("左上角点y"), QString(), row), m_topEdit, topArrows}));
    flow->addWidget(strip(row, {label(QStringLiteral("宽度"), QString(), row), m_widthEdit,
                                label(QStringLiteral("高度"), QString(), row), m_heightEdit}));
    flow->addWidget(strip(row, {label(QStringLiteral("x偏移"), QString(), row), m_xOffsetEdit,
                                label(QStringLiteral("y偏移"), QString(), row), m_yOffsetEdit}));
    QPushButton* confirm = button(QStringLiteral("确认宽高和偏移"), QStringLiteral("Button6"),
                                  &ImageImportWindow::confirmSizeAndOffsets, row);
    QPushButton* edit = button(QStringLiteral("编辑当前区域"), QStringLiteral("Button7"), &ImageImportWindow::editSelection, row);
    flow->addWidget(strip(row, {confirm, edit}));
    m_lockedWhileImporting << leftArrows << topArrows << confirm << edit;
    return row;
}

QWidget* ImageImportWindow::buildTransparencyRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    QPushButton* open = button(QStringLiteral("打开图片"), QStringLiteral("Button4"), &ImageImportWindow::choosePicture, row);
    QPushButton* import = button(QStringLiteral("导入GRP"), QStringLiteral("Button5"), &ImageImportWindow::importPictures, row);
    m_transparent = new QCheckBox(QStringLiteral("是否有透明色"), row);
    m_transparent->setObjectName(QStringLiteral("CheckBox1"));
    flow->addWidget(strip(row, {open, import, m_transparent}));

    m_keyBox = new QGroupBox(QStringLiteral("透明色选择"), row);
    m_keyBox->setObjectName(QStringLiteral("GroupBox1"));
    auto* keyLayout = new QHBoxLayout(m_keyBox);
    keyLayout->setContentsMargins(6, 2, 6, 2);
    m_keyText = lineEdit(QStringLiteral("Edit4"), m_keyBox, 70);
    m_keyText->setReadOnly(true);
    m_pickKey = new QToolButton(m_keyBox);
    m_pickKey->setObjectName(QStringLiteral("SpeedButton1"));
    m_pickKey->setText(QStringLiteral("拾取颜色"));
    m_pickKey->setCheckable(true);
    keyLayout->addWidget(label(QStringLiteral("透明色"), QStringLiteral("Label1"), m_keyBox));
    keyLayout->addWidget(m_keyText);
    keyLayout->addWidget(m_pickKey);
    m_keyBox->setVisible(false);
    flow->addWidget(m_keyBox);
    connect(m_transparent, &QCheckBox::toggled, m_keyBox, &QWidget::setVisible);

    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setFixedWidth(200);
    m_progress->setValue(0);
    m_stopButton = button(QStringLiteral("停止"), QStringLiteral("ButtonStop"), &ImageImportWindow::stopImport, row);
    m_stopButton->setEnabled(false);
    flow->addWidget(strip(row, {label(QStringLiteral("进度条"), QStringLiteral("Label9"), row), m_progress, m_stopButton}));
    m_lockedWhileImporting << open << import << m_transparent << m_keyBox;
    return row;
}
