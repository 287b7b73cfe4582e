// Controls of PicFileEditor: the top panel with the thumbnail strip, the left panel
// of offsets and commands, the large view. Every control carries the form
// designer's name as its object name.

#include "gui/pictures/imzclickimage.h"
#include "gui/common/saveshortcut.h"
#include "gui/pictures/picfileeditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QSpinBox* offsetBox(const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range lets anchors lie well outside the picture, negative ones included.
    box->setRange(-10000, 10000);
    return box;
}

QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    // With auto-exclusion off, Qt does not group the tools; the toggled handlers in buildLeftPanel
    // decide the exclusion.
    b->setAutoExclusive(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

QPushButton* PicFileEditor::button(const QString& text, const QString& name, void (PicFileEditor::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // clicked's bool argument is dropped, since each slot takes no arguments.
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void PicFileEditor::buildUi()
{
    setWindowTitle(QStringLiteral("pic图片编辑"));
    resize(1000, 700);
    m_viewImage = new ImzClickImage;
    m_viewImage->setObjectName(QStringLiteral("Image2"));
    m_viewImage->fitImage = true;
    auto* view = new QScrollArea(this);
    view->setObjectName(QStringLiteral("Panel2"));
    // The scroll area takes ownership of the parentless view.
    view->setWidget(m_viewImage);
    view->setBackgroundRole(QPalette::Dark);

    auto* body = new QHBoxLayout;
    body->addWidget(buildLeftPanel());
    // Stretch 1 gives the view all the width the fixed 230-pixel left panel leaves.
    body->addWidget(view, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildTopPanel());
    root->addLayout(body, 1);

    connect(m_viewImage, &ImzClickImage::moved, this, &PicFileEditor::hoverView);
    // The mouse button is ignored, so any button acts on the view.
    connect(m_viewImage, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { clickView(pos); });
}

QWidget* PicFileEditor::buildTopPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel4"));
    // Its range is set by showCurrent from the number of pictures.
    m_number = new QSpinBox(panel);
    m_number->setObjectName(QStringLiteral("SpinEdit1"));
    QPushButton* back = button(QStringLiteral("<<"), QStringLiteral("BitBtn1"), &PicFileEditor::stripBack, panel);
    QPushButton* forward = button(QStringLiteral(">>"), QStringLiteral("BitBtn2"), &PicFileEditor::stripForward, panel);
    back->setFixedWidth(40);
    forward->setFixedWidth(40);
    m_strip = new ImzClickImage(panel);
    m_strip->setObjectName(QStringLiteral("Image1"));
    // The strip takes the width the window has: six slots of at least 60 pixels.
    m_strip->setMinimumSize(360, 110);
    // Fixed at 110 pixels high, the strip grows only in width.
    m_strip->setMaximumHeight(110);
    m_strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(button(QStringLiteral("打开文件"), QStringLiteral("Button1"), &PicFileEditor::chooseFile, panel));
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("编号"), panel));
    number->addWidget(m_number, 1);
    left->addLayout(number);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(back);
    layout->addWidget(m_strip, 1);
    layout->addWidget(forward);

    // selectPicture ignores this signal while showCurrent is filling the box.
    connect(m_number, &QSpinBox::valueChanged, this, &PicFileEditor::selectPicture);
    // drawSmallimg sizes the strip image from the widget, so redrawing on resize keeps them
    // matched.
    connect(m_strip, &ImzClickImage::resized, this, &PicFileEditor::drawSmallimg);
    connect(m_strip, &ImzClickImage::moved, this, &PicFileEditor::hoverStrip);
    // Leaving sends (-1,-1), which hoverStrip maps to no slot, removing the frame.
    connect(m_strip, &ImzClickImage::left, this, [this] { hoverStrip(QPoint(-1, -1)); });
    connect(m_strip, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { clickStrip(pos); });
    return panel;
}

QWidget* PicFileEditor::buildLeftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The fixed width leaves the remaining width to the view.
    panel->setFixedWidth(230);
    m_rangeFrom = lineEdit(QStringLiteral("Edit1"), panel);
    m_rangeTo = lineEdit(QStringLiteral("Edit2"), panel);
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    // An empty bar without a caption looked like a box to type in: it shows only while frames are read.
    m_progress->hide();
    m_xOffset = offsetBox(QStringLiteral("SpinEdit2"), panel);
    m_yOffset = offsetBox(QStringLiteral("SpinEdit3"), panel);
    m_blackBackground = new QCheckBox(QStringLiteral("黑色背景"), panel);
    m_blackBackground->setObjectName(QStringLiteral("CheckBox1"));
    m_offsetTool = toolButton(QStringLiteral("选择偏移点"), QStringLiteral("SpeedButton1"), panel);
    m_colourTool = toolButton(QStringLiteral("选择透明色"), QStringLiteral("SpeedButton2"), panel);
    m_colourSwatch = new QLabel(panel);
    m_colourSwatch->setObjectName(QStringLiteral("Image4"));
    m_colourSwatch->setFixedSize(24, 24);
    m_colourSwatch->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid gray;"));

    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("From"), panel), row, 0);
    g->addWidget(m_rangeFrom, row++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), panel), row, 0);
    g->addWidget(m_rangeTo, row++, 1, 1, 2);
    // The range button spans columns 0-1 and shares its row with the select-all button in column
    // 2.
    g->addWidget(button(QStringLiteral("批量设置偏移"), QStringLiteral("Button10"), &PicFileEditor::setRangeOffsets, panel), row, 0, 1, 2);
    g->addWidget(button(QStringLiteral("选择全部"), QStringLiteral("Button11"), &PicFileEditor::selectAll, panel), row++, 2);
    g->addWidget(m_progress, row++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("x偏移"), panel), row, 0);
    g->addWidget(m_xOffset, row++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("y偏移"), panel), row, 0);
    g->addWidget(m_yOffset, row++, 1, 1, 2);
    g->addWidget(m_blackBackground, row++, 0, 1, 3);
    g->addWidget(buildCommandButtons(panel), row++, 0, 1, 3);
    g->addWidget(m_offsetTool, row++, 0, 1, 3);
    g->addWidget(m_colourTool, row, 0, 1, 2);
    // The swatch sits beside the colour tool, centred in column 2.
    g->addWidget(m_colourSwatch, row++, 2, Qt::AlignCenter);
    // The stretch after the last row keeps the controls at the top.
    g->setRowStretch(row, 1);

    // The two view tools exclude each other; both may be up.
    connect(m_offsetTool, &QToolButton::toggled, this, [this](bool on) { if (on) m_colourTool->setChecked(false); });
    connect(m_colourTool, &QToolButton::toggled, this, [this](bool on) { if (on) m_offsetTool->setChecked(false); });
    // Spin box and checkbox changes become undo steps through changeField, which ignores them
    // while m_filling is set or no picture is current.
    connect(m_xOffset, &QSpinBox::valueChanged, this, [this](int v) { changeField(Field::XOffset, v); });
    connect(m_yOffset, &QSpinBox::valueChanged, this, [this](int v) { changeField(Field::YOffset, v); });
    connect(m_blackBackground, &QCheckBox::toggled, this,
            [this](bool on) { changeField(Field::BlackBackground, on ? 1 : 0); });
    return panel;
}

QWidget* PicFileEditor::buildCommandButtons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    // Each row pairs a label, a designer object name and the slot run on click.
    const struct {
        const char* text;
        const char* name;
        void (PicFileEditor::*slot)();
    } rows[] = {
        {"复制到剪切板", "Button2", &PicFileEditor::copyToClipboard},  {"从剪切板复制", "Button3", &PicFileEditor::pasteFromClipboard},
        {"插入图片", "Button4", &PicFileEditor::insertPictures},       {"添加图片到最后", "Button5", &PicFileEditor::appendPictures},
        {"删除当前", "Button6", &PicFileEditor::deleteCurrent},        {"当前图另存为", "Button7", &PicFileEditor::saveCurrentAs},
        {"全部导出", "Button8", &PicFileEditor::exportAll},            {"保存文件", "Button9", &PicFileEditor::saveFile},
    };
    for (const auto& r : rows) {
        // Labels are read as UTF-8, names as plain Latin-1.
        QPushButton* b = button(QString::fromUtf8(r.text), QString::fromLatin1(r.name), r.slot, box);
        v->addWidget(b);
        // Only the save button gets the save shortcut, found by comparing its slot.
        if (r.slot == &PicFileEditor::saveFile)
            addSaveShortcut(this, b);
    }
    return box;
}
