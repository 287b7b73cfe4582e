// Building PixelEditor's controls. Every control carries the form designer's name
// as its object name.

#include "gui/pictures/clicklabel.h"
#include "gui/common/saveshortcut.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/pictures/pixeleditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The side panel's fixed width. holdHintHeights measures the wrapped hints at this same width, so
// the two stay in step when it changes.
constexpr int kSideWidth = 300;

// Gives a label its designer name and word wrap. Its minimum height is set afterwards by
// holdHintHeights, not here.
QLabel* wrappedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Wrapped labels report the height of their widest layout, so a dialog made
// short would lay the palette grid and the tools over each other: each label
// holds the height its text needs in the side panel's width.
void PixelEditor::holdHintHeights()
{
    // An empty label holds no height, so a cleared hint gives its rows back to the palette grid
    // and tools below it.
    for (QLabel* label : {m_hint, m_colourNote})
        label->setMinimumHeight(label->text().isEmpty() ? 0 : label->heightForWidth(kSideWidth));
}

// Makes a push button carrying the designer name and runs the member `slot` on each click. The
// button belongs to `parent`, so nothing here deletes it.
QPushButton* PixelEditor::button(const QString& text, const QString& name, void (PixelEditor::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// Puts the canvas in a scroll area on the left with stretch 1, so resizing the dialog grows only
// the picture area while the side panel keeps its fixed width. The canvas signals drive editing:
// strokeStarted and strokeEnded bracket one stroke into one undo step through beginStroke and
// endStroke. pixelPressed paints or picks each pixel in between.
void PixelEditor::buildUi()
{
    auto* layout = new QHBoxLayout(this);
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setBackgroundRole(QPalette::Dark);
    // Created without a parent; setWidget below gives it to the scroll area.
    m_canvas = new PixelCanvas;
    m_canvas->setObjectName(QStringLiteral("Image1"));
    m_scrollBox->setWidget(m_canvas);
    // A canvas smaller than the viewport sits in the top-left corner instead of being centred.
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_scrollBox, 1);
    layout->addWidget(buildSidePanel());
    connect(m_canvas, &PixelCanvas::strokeStarted, this, &PixelEditor::beginStroke);
    connect(m_canvas, &PixelCanvas::pixelPressed, this, &PixelEditor::pressPicture);
    connect(m_canvas, &PixelCanvas::strokeEnded, this, &PixelEditor::endStroke);
    connect(m_canvas, &PixelCanvas::wheelStep, this, &PixelEditor::wheelZoom);
    resize(900, 660);
}

// Stacks the command buttons, the size fields, the offset checkbox and the colour panel. The
// closing stretch takes any spare height, so these controls stay packed at the top.
QWidget* PixelEditor::buildSidePanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedWidth(kSideWidth);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(buildCommandButtons(panel));
    v->addWidget(buildSizePanel(panel));
    m_showOffset = new QCheckBox(QStringLiteral("显示偏移"), panel);
    m_showOffset->setObjectName(QStringLiteral("CheckBox1"));
    v->addWidget(m_showOffset);
    v->addWidget(buildColourPanel(panel));
    v->addStretch();
    // Toggling only redraws; the offsets themselves are left as they are.
    connect(m_showOffset, &QCheckBox::toggled, this, [this] { display(); });
    return panel;
}

QWidget* PixelEditor::buildCommandButtons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(button(QStringLiteral("复制到剪切板"), QStringLiteral("Button1"), &PixelEditor::copyToClipboard, box), 0, 0);
    g->addWidget(button(QStringLiteral("从剪切板复制"), QStringLiteral("Button2"), &PixelEditor::pasteFromClipboard, box), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("贴图放大倍数"), box), 1, 0);
    m_zoomChoice = new QComboBox(box);
    m_zoomChoice->setObjectName(QStringLiteral("ComboBox1"));
    // The item texts are the zoom factors themselves. The handler below reads the current text
    // with toInt, so choosing "8" sets m_zoom to 8.
    m_zoomChoice->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"),
                            QStringLiteral("16")});
    g->addWidget(m_zoomChoice, 1, 1);
    g->addWidget(button(QStringLiteral("逆时针转90"), QStringLiteral("Button8"), &PixelEditor::rotateCounterClockwise, box), 2, 0);
    g->addWidget(button(QStringLiteral("顺时针转90"), QStringLiteral("Button9"), &PixelEditor::rotateClockwise, box), 2, 1);
    g->addWidget(button(QStringLiteral("水平翻转"), QStringLiteral("Button6"), &PixelEditor::mirrorLeftRight, box), 3, 0);
    g->addWidget(button(QStringLiteral("上下翻转"), QStringLiteral("Button7"), &PixelEditor::mirrorTopBottom, box), 3, 1);
    QPushButton* store = button(QStringLiteral("保存当前贴图"), QStringLiteral("Button3"), &PixelEditor::storePicture, box);
    g->addWidget(store, 4, 0, 1, 2);
    addSaveShortcut(this, store);
    // Connected after the items were added. The index change that comes from filling the empty
    // list therefore does not run display() while the dialog is still being built.
    connect(m_zoomChoice, &QComboBox::currentIndexChanged, this, [this] {
        m_zoom = m_zoomChoice->currentText().toInt();
        display();
    });
    return box;
}

QWidget* PixelEditor::buildSizePanel(QWidget* parent)
{
    m_sizePanel = new QGroupBox(parent);
    m_sizePanel->setObjectName(QStringLiteral("Panel2"));
    auto* g = new QGridLayout(m_sizePanel);
    // Each pair is a label and the member that receives the new edit. The loop writes through that
    // pointer, so m_widthEdit to m_yOffsetEdit are set in this order as Edit1 to Edit4.
    const std::pair<const char*, QLineEdit**> fields[] = {
        {"宽", &m_widthEdit}, {"高", &m_heightEdit}, {"x偏移", &m_xOffsetEdit}, {"y偏移", &m_yOffsetEdit}};
    int i = 0;
    for (auto [label, edit] : fields) {
        *edit = new QLineEdit(m_sizePanel);
        (*edit)->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // Two fields per row, each with a label column and an edit column. For example, i = 3 (y
        // offset) lands on row 1, with its label in column 2 and its edit in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(label), m_sizePanel), i / 2, (i % 2) * 2);
        g->addWidget(*edit, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Spans all four columns on row 2, under both field rows.
    g->addWidget(button(QStringLiteral("确认宽高"), QStringLiteral("Button5"), &PixelEditor::applySize, m_sizePanel), 2, 0, 1, 4);
    return m_sizePanel;
}

// The hints, the custom colour, the swatch, the palette grid and the tools
// below it, each on rows of its own so nothing lies over the grid.
QWidget* PixelEditor::buildColourPanel(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    m_hint = wrappedLabel(QString(), QStringLiteral("Label7"), box);
    m_colourNote = wrappedLabel(QStringLiteral("自定义颜色会自动匹配到最接近的调色板中的颜色，所以可能掉色。"),
                                QStringLiteral("Label8"), box);
    v->addWidget(m_hint);
    v->addWidget(m_colourNote);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(button(QStringLiteral("自定义颜色"), QStringLiteral("Button4"), &PixelEditor::enterCustomColour, box));
    colorRow->addWidget(new QLabel(QStringLiteral("当前颜色"), box));
    m_swatch = new QLabel(box);
    m_swatch->setObjectName(QStringLiteral("Image3"));
    m_swatch->setFixedSize(40, 24);
    m_swatch->setFrameShape(QFrame::Box);
    colorRow->addWidget(m_swatch);
    colorRow->addStretch();
    v->addLayout(colorRow);
    m_paletteGrid = new ClickLabel(box);
    m_paletteGrid->setObjectName(QStringLiteral("Image2"));
    // Fixed at 192 by 192; clickPalette gets each click position in these grid pixels.
    m_paletteGrid->setFixedSize(192, 192);
    // The grid's click callback is assigned directly and passes the position to clickPalette
    // unchanged.
    m_paletteGrid->clicked = [this](QPoint at) { clickPalette(at); };
    v->addWidget(m_paletteGrid, 0, Qt::AlignHCenter);
    v->addWidget(buildToolButtons(box));
    return box;
}

// Builds four checkable tool buttons in a two-by-two grid, in the order of the Tool enum. The
// index in m_tools, the SpeedButton number minus one and the value passed to toolToggled therefore
// all name the same tool.
QWidget* PixelEditor::buildToolButtons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    // In order, these texts belong to Paint, Pick, PickOrPaint and MakeTransparent.
    const char* names[4] = {"以当前颜色绘图", "从图中选取颜色", "左键拾取右键绘图", "把颜色改为透明色"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(box);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setText(QString::fromUtf8(names[i]));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        g->addWidget(b, i / 2, i % 2);
        // Both presses and releases reach toolToggled with the button's index. The buttons are not
        // put in an exclusive group here.
        connect(b, &QToolButton::toggled, this, [this, i](bool down) { toolToggled(i, down); });
        m_tools[size_t(i)] = b;
    }
    return box;
}
