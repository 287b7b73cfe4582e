// Building TForm3's controls and menu.

#include "gui/pictures/grpviewer.h"
#include "gui/pictures/imzclickimage.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A swatch that acts as its button when clicked.
class SwatchLabel : public QLabel {
public:
    // Runs on a press of any mouse button, not only the left one.
    std::function<void()> clicked;
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (clicked)
            clicked();
    }
};

QLineEdit* shortEdit(QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    // A fixed width keeps the offset box compact inside the choice row.
    e->setFixedWidth(width);
    return e;
}

} // namespace

void TForm3::buildUi()
{
    // From top to bottom: the file row, the choice row, then the grid row, which takes all the
    // extra height.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(buildFileRow());
    v->addWidget(buildChoiceRow());
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    Image1 = new ImzClickImage(this);
    // Tracking sends moved without a button held, which the hover frame needs.
    Image1->setMouseTracking(true);
    Image1->setMinimumSize(200, 200);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    ScrollBar2->setMaximum(0);
    // This page step lasts only until the first display sets one from the grid.
    ScrollBar2->setPageStep(5);
    gridRow->addWidget(Image1, 1);
    gridRow->addWidget(ScrollBar2);
    v->addLayout(gridRow, 1);
    // The menu is built here, so its actions exist before enableMenu or any click uses them.
    buildMenu();

    connect(Image1, &ImzClickImage::moved, this, &TForm3::Image1MouseMove);
    connect(Image1, &ImzClickImage::pressed, this, &TForm3::Image1MouseDown);
    connect(Image1, &ImzClickImage::released, this, &TForm3::Image1MouseUp);
    connect(Image1, &ImzClickImage::wheel, this, &TForm3::Image1Wheel);
    // A resize redraws the grid with the new cell width, or repaints it blank.
    connect(Image1, &ImzClickImage::resized, this, &TForm3::resizeGrid);
    // Every value change recomputes firstpic and redraws, including the wheel's setValue.
    // setScrollMax and afterCountChange block it.
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm3::ScrollBar2Change);
    resize(1100, 760);
}

QWidget* TForm3::buildFileRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    Edit3 = new QLineEdit(row);
    Edit1 = new QLineEdit(row);
    Edit2 = new QLineEdit(row);
    Button3 = new QPushButton(QStringLiteral("打开col"), row);
    Button1 = new QPushButton(QStringLiteral("打开idx"), row);
    Button2 = new QPushButton(QStringLiteral("打开grp"), row);
    Button4 = new QPushButton(QStringLiteral("显示贴图"), row);
    Button5 = new QPushButton(QStringLiteral("保存文件"), row);
    // The col, idx and grp edits each sit before their open button, and only the edits stretch.
    for (auto [edit, button] : {std::pair{Edit3, Button3}, {Edit1, Button1}, {Edit2, Button2}}) {
        h->addWidget(edit, 1);
        h->addWidget(button);
    }
    h->addSpacing(8);
    h->addWidget(Button4);
    h->addWidget(Button5);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
    return row;
}

QWidget* TForm3::buildChoiceRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* lists = new QVBoxLayout;
    ComboBox1 = new QComboBox(row);
    ComboBox2 = new QComboBox(row);
    ComboBox1->setMinimumWidth(150);
    ComboBox2->setMinimumWidth(150);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(QStringLiteral("选择常用grp文件"), row));
    l1->addWidget(ComboBox1, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(new QLabel(QStringLiteral("选择贴图部分"), row));
    l2->addWidget(ComboBox2, 1);
    lists->addLayout(l1);
    lists->addLayout(l2);
    h->addLayout(lists);

    auto* radio = new QGroupBox(QStringLiteral("PNG图片编辑方式"), row);
    auto* rv = new QVBoxLayout(radio);
    rv->setContentsMargins(6, 2, 6, 2);
    rv->setSpacing(0);
    // The button ids 0..2 are the same values as pngEditMode.
    RadioGroup1 = new QButtonGroup(this);
    const char* modes[3] = {"总是询问", "总是替换PNG", "总是存为RLE8"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(modes[i]), radio);
        RadioGroup1->addButton(b, i);
        rv->addWidget(b);
    }
    h->addWidget(radio);
    h->addWidget(buildColorBox());
    h->addWidget(buildOffsetBox());
    h->addStretch();
    // activated fires only on a user choice, so the setCurrentIndex calls elsewhere do not load a
    // group. ComboBox2's currentIndexChanged also fires on code changes, which is why
    // displaygrplist blocks it.
    connect(ComboBox1, &QComboBox::activated, this, &TForm3::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm3::ComboBox2Change);
    // idClicked fires only on a click, so the constructor's setChecked writes nothing to the ini.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TForm3::RadioGroup1Click);
    return row;
}

QWidget* TForm3::buildColorBox()
{
    auto* box = new QGroupBox(QStringLiteral("背景和字体颜色"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    Button6 = new QPushButton(QStringLiteral("更改背景色"), box);
    Button7 = new QPushButton(QStringLiteral("更改字体色"), box);
    auto* background = new SwatchLabel(box);
    auto* text = new SwatchLabel(box);
    for (SwatchLabel* s : {background, text}) {
        s->setFixedSize(40, 20);
        s->setFrameShape(QFrame::Box);
    }
    // Clicking a swatch does the same as its button next to it.
    background->clicked = [this] { Button6Click(); };
    text->clicked = [this] { Button7Click(); };
    Image2 = background;
    Image3 = text;
    g->addWidget(Button6, 0, 0);
    g->addWidget(Image2, 0, 1);
    g->addWidget(Button7, 1, 0);
    g->addWidget(Image3, 1, 1);
    connect(Button6, &QPushButton::clicked, this, &TForm3::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm3::Button7Click);
    return box;
}

QWidget* TForm3::buildOffsetBox()
{
    auto* box = new QGroupBox(QStringLiteral("批量设置偏移"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    Edit4 = shortEdit(box, 56);
    Edit5 = shortEdit(box, 56);
    Edit6 = shortEdit(box, 56);
    Edit7 = shortEdit(box, 56);
    ComboBox3 = new QComboBox(box);
    // These texts are parsed back into an operator by bulkOffsets.
    ComboBox3->addItems({QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                         QStringLiteral("/")});
    Button9 = new QPushButton(QStringLiteral("设置偏移"), box);
    Button8 = new QPushButton(QStringLiteral("设置x偏移"), box);
    Button10 = new QPushButton(QStringLiteral("设置y偏移"), box);
    g->addWidget(new QLabel(QStringLiteral("From："), box), 0, 0);
    g->addWidget(Edit4, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("To："), box), 0, 2);
    g->addWidget(Edit5, 0, 3);
    g->addWidget(ComboBox3, 0, 4);
    g->addWidget(Button9, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("X偏移"), box), 1, 0);
    g->addWidget(Edit6, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Y偏移"), box), 1, 2);
    g->addWidget(Edit7, 1, 3);
    g->addWidget(Button8, 1, 4);
    g->addWidget(Button10, 1, 5);
    connect(Button8, &QPushButton::clicked, this, &TForm3::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm3::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm3::Button10Click);
    return box;
}

void TForm3::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    // A null slot leaves the action unconnected.
    auto add = [this](const char* text, void (TForm3::*slot)()) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(text));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    N1 = add("编辑贴图", &TForm3::N1Click);
    PNG2 = add("用PNG图片替换当前(保持PNG格式)", &TForm3::PNG2Click);
    PNGRLE81 = add("用PNG替换,并且直接存为RLE8格式", &TForm3::PNGRLE81Click);
    N3 = add("复制当前贴图", &TForm3::N3Click);
    N4 = add("粘贴贴图", &TForm3::N4Click);
    // Saving from the menu runs the same code as the save button.
    N5 = add("保存文件", &TForm3::Button5Click);
    N7 = add("插入贴图", &TForm3::N7Click);
    N2 = add("删除贴图", &TForm3::N2Click);
    N6 = add("添加贴图到最后", &TForm3::N6Click);
    // This action has no handler; it is disabled here and again by enableMenu.
    PNG1 = add("全部导出到PNG", nullptr);
    PNG1->setEnabled(false);
}
