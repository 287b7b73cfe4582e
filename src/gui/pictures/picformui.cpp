// Controls of TForm4: the top panel with the thumbnail strip, the left panel
// of offsets and commands, the large view.

#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picform.h"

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

// Offset boxes accept -10000 to 10000, which allows negative offsets.
QSpinBox* offsetBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(-10000, 10000);
    return box;
}

QToolButton* toolButton(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    // Qt's own exclusivity is off; the toggled handlers in buildLeftPanel make a checked tool
    // raise the other one.
    b->setAutoExclusive(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

void TForm4::buildUi()
{
    setWindowTitle(QStringLiteral("pic图片编辑"));
    resize(1000, 700);
    // Made without a parent; setWidget below hands it to the scroll area.
    Image2 = new ImzClickImage;
    Image2->fitImage = true;
    auto* Panel2 = new QScrollArea(this);
    Panel2->setWidget(Image2);
    Panel2->setBackgroundRole(QPalette::Dark);

    auto* body = new QHBoxLayout;
    body->addWidget(buildLeftPanel());
    // The view takes the spare width, while the left panel keeps its fixed width.
    body->addWidget(Panel2, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildTopPanel());
    root->addLayout(body, 1);

    connect(Image2, &ImzClickImage::moved, this, &TForm4::Image2MouseMove);
    connect(Image2, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { Image2Click(pos); });
}

QWidget* TForm4::buildTopPanel()
{
    auto* panel4 = new QWidget(this);
    Button1 = new QPushButton(QStringLiteral("打开文件"), panel4);
    SpinEdit1 = new QSpinBox(panel4);
    BitBtn1 = new QPushButton(QStringLiteral("<<"), panel4);
    BitBtn2 = new QPushButton(QStringLiteral(">>"), panel4);
    BitBtn1->setFixedWidth(40);
    BitBtn2->setFixedWidth(40);
    Image1 = new ImzClickImage(panel4);
    // A fixed 660x110 size, so each of the six strip slots is 110 pixels square.
    Image1->setFixedSize(660, 110);
    auto* layout = new QHBoxLayout(panel4);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(Button1);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("编号"), panel4));
    number->addWidget(SpinEdit1, 1);
    left->addLayout(number);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(BitBtn1);
    layout->addWidget(Image1);
    layout->addWidget(BitBtn2);
    layout->addStretch(1);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm4::BitBtn2Click);
    // The number box selects through selectPicture, which ignores the values set while the form
    // fills its controls.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm4::selectPicture);
    connect(Image1, &ImzClickImage::moved, this, &TForm4::Image1MouseMove);
    // Leaving the strip sends (-1, -1), which lies outside every slot and so clears the hover
    // frame.
    connect(Image1, &ImzClickImage::left, this, [this] { Image1MouseMove(QPoint(-1, -1)); });
    connect(Image1, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { Image1Click(pos); });
    return panel4;
}

QWidget* TForm4::buildLeftPanel()
{
    auto* Panel1 = new QWidget(this);
    // A fixed width keeps the command column steady while the view takes the rest of the width.
    Panel1->setFixedWidth(230);
    Edit1 = new QLineEdit(Panel1);
    Edit2 = new QLineEdit(Panel1);
    Button10 = new QPushButton(QStringLiteral("批量设置偏移"), Panel1);
    Button11 = new QPushButton(QStringLiteral("选择全部"), Panel1);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setTextVisible(false);
    SpinEdit2 = offsetBox(Panel1);
    SpinEdit3 = offsetBox(Panel1);
    CheckBox1 = new QCheckBox(QStringLiteral("黑色背景"), Panel1);
    Button2 = new QPushButton(QStringLiteral("复制到剪切板"), Panel1);
    Button3 = new QPushButton(QStringLiteral("从剪切板复制"), Panel1);
    Button4 = new QPushButton(QStringLiteral("插入图片"), Panel1);
    Button5 = new QPushButton(QStringLiteral("添加图片到最后"), Panel1);
    Button6 = new QPushButton(QStringLiteral("删除当前"), Panel1);
    Button7 = new QPushButton(QStringLiteral("当前图另存为"), Panel1);
    Button8 = new QPushButton(QStringLiteral("全部导出"), Panel1);
    Button9 = new QPushButton(QStringLiteral("保存文件"), Panel1);
    SpeedButton1 = toolButton(QStringLiteral("选择偏移点"), Panel1);
    SpeedButton2 = toolButton(QStringLiteral("选择透明色"), Panel1);
    Image4 = new QLabel(Panel1);
    Image4->setFixedSize(24, 24);
    Image4->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid gray;"));

    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("From"), Panel1), row, 0);
    // row advances only after the second widget of a row, so each label and its box share a row.
    g->addWidget(Edit1, row++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), Panel1), row, 0);
    g->addWidget(Edit2, row++, 1, 1, 2);
    // The batch button spans two columns and the select-all button takes the third column of the
    // same row.
    g->addWidget(Button10, row, 0, 1, 2);
    g->addWidget(Button11, row++, 2);
    g->addWidget(ProgressBar1, row++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("x偏移"), Panel1), row, 0);
    g->addWidget(SpinEdit2, row++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("y偏移"), Panel1), row, 0);
    g->addWidget(SpinEdit3, row++, 1, 1, 2);
    g->addWidget(CheckBox1, row++, 0, 1, 3);
    // Each command button gets its own row across all three columns.
    for (QPushButton* b : {Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9})
        g->addWidget(b, row++, 0, 1, 3);
    g->addWidget(SpeedButton1, row++, 0, 1, 3);
    g->addWidget(SpeedButton2, row, 0, 1, 2);
    g->addWidget(Image4, row++, 2, Qt::AlignCenter);
    // An empty row below the last one takes the spare height, which keeps the controls at the top.
    g->setRowStretch(row, 1);

    connect(Button10, &QPushButton::clicked, this, &TForm4::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm4::Button11Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm4::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm4::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm4::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm4::Button9Click);
    // The two view tools exclude each other; both may be up.
    connect(SpeedButton1, &QToolButton::toggled, this, [this](bool on) { if (on) SpeedButton2->setChecked(false); });
    connect(SpeedButton2, &QToolButton::toggled, this, [this](bool on) { if (on) SpeedButton1->setChecked(false); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int v) {
        // Changes the current picture directly and redraws only the view; the strip is left as it
        // is.
        if (!m_filling && hasCurrent()) { pics[size_t(nowpic)].xs = v; bmptoimage(); }
    });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_filling && hasCurrent()) { pics[size_t(nowpic)].ys = v; bmptoimage(); }
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        // The flag is stored as 1 or 0 and nothing is redrawn.
        if (!m_filling && hasCurrent()) pics[size_t(nowpic)].blackground = on ? 1 : 0;
    });
    return Panel1;
}
