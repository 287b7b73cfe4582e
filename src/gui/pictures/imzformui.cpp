// Controls of TImzForm: the file box, the pack box, the grid with its scroll
// bar, the context menu and the animation timer.

#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/imzform.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* text, QWidget* parent)
{
    return new QPushButton(QString::fromUtf8(text), parent);
}

} // namespace

// Builds the whole window: the file box and the pack box share the top row in a 3:2 width ratio,
// and the thumbnail grid with its vertical scroll bar takes all the spare height below. The
// context menu, the signal connections and the animation timer follow.
void TImzForm::buildUi()
{
    setWindowTitle(QStringLiteral("Imz文件编辑"));
    setMinimumSize(800, 570);
    auto* top = new QHBoxLayout;
    top->addWidget(buildFileBox(), 3);
    top->addWidget(buildPackBox(), 2);

    Image1 = new ImzClickImage(this);
    Image1->setMinimumSize(600, 300);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    // An empty range pins the bar at value 0, so firstpicnum stays 0 until something widens the
    // range.
    ScrollBar1->setRange(0, 0);
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(Image1, 1);
    grid->addWidget(ScrollBar1);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(grid, 1);

    Timer1 = new QTimer(this);
    // Timer1Timer runs every 100 ms, and the timer is started at the end of buildUi whatever the
    // checkbox state.
    Timer1->setInterval(100);
    buildMenu();

    // Every mouse, wheel and resize signal of the grid image goes to the matching TImzForm member,
    // which receives positions in grid pixels.
    connect(Image1, &ImzClickImage::resized, this, &TImzForm::resizeGrid);
    connect(Image1, &ImzClickImage::moved, this, &TImzForm::Image1MouseMove);
    connect(Image1, &ImzClickImage::left, this, &TImzForm::Image1MouseLeave);
    connect(Image1, &ImzClickImage::pressed, this, &TImzForm::Image1MouseDown);
    connect(Image1, &ImzClickImage::released, this, &TImzForm::Image1MouseUp);
    connect(Image1, &ImzClickImage::wheel, this, &TImzForm::Image1Wheel);
    // The bar counts rows, not entries, so the value is multiplied by linepicnum to get the first
    // entry shown. For example, value 3 with 10 pictures per row starts the grid at entry 30.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
        firstpicnum = value * linepicnum;
        DrawImz();
    });
    connect(Timer1, &QTimer::timeout, this, &TImzForm::Timer1Timer);
    Timer1->start();
}

QWidget* TImzForm::buildFileBox()
{
    auto* box = new QGroupBox(QStringLiteral("imz文件"), this);
    Edit2 = new QLineEdit(box);
    Button3 = button("读取文件", box);
    Button6 = button("读取目录", box);
    Button5 = button("显示", box);
    Button4 = button("保存", box);
    CheckBox1 = new QCheckBox(QStringLiteral("动画效果"), box);
    // Animation starts switched on.
    CheckBox1->setChecked(true);

    auto* modeBox = new QGroupBox(QStringLiteral("当前模式"), box);
    RadioGroup1 = new QButtonGroup(modeBox);
    auto* modes = new QHBoxLayout(modeBox);
    const char* names[] = {"imz模式", "PNG模式"};
    // Each button's id equals the integer value of TIMZEditMode: 0 is imz mode and 1 is PNG mode.
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[i]), modeBox);
        RadioGroup1->addButton(radio, i);
        modes->addWidget(radio);
    }
    // Imz mode is checked first, matching the zIMZmode default of IMZeditMode.
    RadioGroup1->button(0)->setChecked(true);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("imz文件名/目录名"), box));
    pathRow->addWidget(Edit2, 1);
    auto* buttons = new QHBoxLayout;
    // The casts give the initializer list one element type, since QPushButton and QCheckBox
    // pointers alone would not deduce a common type.
    for (QWidget* w : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button5),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(CheckBox1)})
        buttons->addWidget(w);
    buttons->addWidget(modeBox);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);

    connect(Button3, &QPushButton::clicked, this, &TImzForm::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TImzForm::Button6Click);
    connect(Button5, &QPushButton::clicked, this, &TImzForm::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TImzForm::Button4Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TImzForm::CheckBox1Click);
    // The radio group only shows the mode: a click puts the shown mode back.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int) { SetEditMode(IMZeditMode); });
    return box;
}

QWidget* TImzForm::buildPackBox()
{
    auto* box = new QGroupBox(QStringLiteral("打包"), this);
    Edit1 = new QLineEdit(box);
    Button1 = button("选择打包文件夹", box);
    Button2 = button("打包", box);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("打包文件夹目录"), box));
    pathRow->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TImzForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TImzForm::Button2Click);
    return box;
}

// Each action is kept in its N field and triggers the NxClick member with the same number.
void TImzForm::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("编辑贴图"), this, &TImzForm::N1Click);
    N2 = PopupMenu1->addAction(QStringLiteral("插入贴图"), this, &TImzForm::N2Click);
    N3 = PopupMenu1->addAction(QStringLiteral("删除贴图"), this, &TImzForm::N3Click);
    N4 = PopupMenu1->addAction(QStringLiteral("添加贴图到最后"), this, &TImzForm::N4Click);
    N5 = PopupMenu1->addAction(QStringLiteral("删除最后贴图"), this, &TImzForm::N5Click);
}
