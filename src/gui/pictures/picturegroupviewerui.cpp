// Building PictureGroupViewer's controls and menu. Every control carries the form
// designer's name as its object name.

#include "gui/pictures/clicklabel.h"
#include "gui/common/saveshortcut.h"
#include "gui/pictures/flowlayout.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QLineEdit* lineEdit(const QString& name, QWidget* parent, int width = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

QComboBox* comboBox(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

} // namespace

QPushButton* PictureGroupViewer::button(const QString& text, const QString& name, void (PictureGroupViewer::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void PictureGroupViewer::buildUi()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(buildFileRow());
    v->addWidget(buildChoiceRow());
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    m_grid = new ImzClickImage(this);
    m_grid->setObjectName(QStringLiteral("Image1"));
    m_grid->setMouseTracking(true);
    m_grid->setMinimumSize(200, 200);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar2"));
    m_scroll->setMaximum(0);
    m_scroll->setPageStep(5);
    gridRow->addWidget(m_grid, 1);
    gridRow->addWidget(m_scroll);
    v->addLayout(gridRow, 1);
    buildMenu();

    connect(m_grid, &ImzClickImage::moved, this, &PictureGroupViewer::hoverGrid);
    connect(m_grid, &ImzClickImage::pressed, this, &PictureGroupViewer::pressGrid);
    connect(m_grid, &ImzClickImage::released, this, &PictureGroupViewer::releaseGrid);
    connect(m_grid, &ImzClickImage::wheel, this, &PictureGroupViewer::wheelGrid);
    connect(m_grid, &ImzClickImage::resized, this, &PictureGroupViewer::resizeGrid);
    connect(m_scroll, &QScrollBar::valueChanged, this, &PictureGroupViewer::scrollTo);
    resize(1100, 760);
}

QWidget* PictureGroupViewer::buildFileRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_colPath = lineEdit(QStringLiteral("Edit3"), row);
    m_idxPath = lineEdit(QStringLiteral("Edit1"), row);
    m_grpPath = lineEdit(QStringLiteral("Edit2"), row);
    h->addWidget(m_colPath, 1);
    h->addWidget(button(QStringLiteral("打开col"), QStringLiteral("Button3"), &PictureGroupViewer::openPaletteFile, row));
    h->addWidget(m_idxPath, 1);
    h->addWidget(button(QStringLiteral("打开idx"), QStringLiteral("Button1"), &PictureGroupViewer::openIndexFile, row));
    h->addWidget(m_grpPath, 1);
    h->addWidget(button(QStringLiteral("打开grp"), QStringLiteral("Button2"), &PictureGroupViewer::openGroupFile, row));
    h->addSpacing(8);
    h->addWidget(button(QStringLiteral("显示贴图"), QStringLiteral("Button4"), &PictureGroupViewer::displayGrpList, row));
    m_saveButton = button(QStringLiteral("保存文件"), QStringLiteral("Button5"), &PictureGroupViewer::saveFiles, row);
    h->addWidget(m_saveButton);
    return row;
}

// The lists, the PNG mode, the colours and the bulk offsets: one line in a
// wide window, wrapped onto two in a narrow one.
QWidget* PictureGroupViewer::buildChoiceRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    auto* lists = new QWidget(row);
    auto* listGrid = new QGridLayout(lists);
    listGrid->setContentsMargins(0, 0, 0, 0);
    m_groupChoice = comboBox(QStringLiteral("ComboBox1"), lists);
    m_sectionChoice = comboBox(QStringLiteral("ComboBox2"), lists);
    listGrid->addWidget(new QLabel(QStringLiteral("选择常用grp文件"), lists), 0, 0);
    listGrid->addWidget(m_groupChoice, 0, 1);
    listGrid->addWidget(new QLabel(QStringLiteral("选择贴图部分"), lists), 1, 0);
    listGrid->addWidget(m_sectionChoice, 1, 1);
    for (QComboBox* c : {m_groupChoice, m_sectionChoice}) {
        c->setMinimumWidth(150);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    flow->addWidget(lists);

    auto* radio = new QGroupBox(QStringLiteral("PNG图片编辑方式"), row);
    auto* rv = new QVBoxLayout(radio);
    rv->setContentsMargins(6, 2, 6, 2);
    rv->setSpacing(0);
    m_pngModeChoice = new QButtonGroup(this);
    m_pngModeChoice->setObjectName(QStringLiteral("RadioGroup1"));
    const char* modes[3] = {"总是询问", "总是替换PNG", "总是存为RLE8"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(modes[i]), radio);
        m_pngModeChoice->addButton(b, i);
        rv->addWidget(b);
    }
    flow->addWidget(radio);
    flow->addWidget(buildColorBox());
    flow->addWidget(buildOffsetBox());
    connect(m_groupChoice, &QComboBox::activated, this, &PictureGroupViewer::chooseConfiguredGroup);
    connect(m_sectionChoice, &QComboBox::currentIndexChanged, this, &PictureGroupViewer::chooseSection);
    connect(m_pngModeChoice, &QButtonGroup::idClicked, this, &PictureGroupViewer::choosePngEditMode);
    return row;
}

QWidget* PictureGroupViewer::buildColorBox()
{
    auto* box = new QGroupBox(QStringLiteral("背景和字体颜色"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    auto* background = new ClickLabel(box);
    auto* text = new ClickLabel(box);
    background->setObjectName(QStringLiteral("Image2"));
    text->setObjectName(QStringLiteral("Image3"));
    for (ClickLabel* s : {background, text}) {
        s->setFixedSize(40, 20);
        s->setFrameShape(QFrame::Box);
    }
    background->clicked = [this](QPoint) { changeBackground(); };
    text->clicked = [this](QPoint) { changeTextColour(); };
    m_backgroundSwatch = background;
    m_textSwatch = text;
    g->addWidget(button(QStringLiteral("更改背景色"), QStringLiteral("Button6"), &PictureGroupViewer::changeBackground, box), 0, 0);
    g->addWidget(m_backgroundSwatch, 0, 1);
    g->addWidget(button(QStringLiteral("更改字体色"), QStringLiteral("Button7"), &PictureGroupViewer::changeTextColour, box), 1, 0);
    g->addWidget(m_textSwatch, 1, 1);
    return box;
}

QWidget* PictureGroupViewer::buildOffsetBox()
{
    auto* box = new QGroupBox(QStringLiteral("批量设置偏移"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    m_offsetFrom = lineEdit(QStringLiteral("Edit4"), box, 56);
    m_offsetTo = lineEdit(QStringLiteral("Edit5"), box, 56);
    m_offsetX = lineEdit(QStringLiteral("Edit6"), box, 56);
    m_offsetY = lineEdit(QStringLiteral("Edit7"), box, 56);
    m_offsetOperator = comboBox(QStringLiteral("ComboBox3"), box);
    m_offsetOperator->addItems({QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                QStringLiteral("/")});
    g->addWidget(new QLabel(QStringLiteral("From："), box), 0, 0);
    g->addWidget(m_offsetFrom, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("To："), box), 0, 2);
    g->addWidget(m_offsetTo, 0, 3);
    g->addWidget(m_offsetOperator, 0, 4);
    g->addWidget(button(QStringLiteral("设置偏移"), QStringLiteral("Button9"), &PictureGroupViewer::setBothOffsets, box), 0, 5);
    g->addWidget(new QLabel(QStringLiteral("X偏移"), box), 1, 0);
    g->addWidget(m_offsetX, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Y偏移"), box), 1, 2);
    g->addWidget(m_offsetY, 1, 3);
    g->addWidget(button(QStringLiteral("设置x偏移"), QStringLiteral("Button8"), &PictureGroupViewer::setXOffsets, box), 1, 4);
    g->addWidget(button(QStringLiteral("设置y偏移"), QStringLiteral("Button10"), &PictureGroupViewer::setYOffsets, box), 1, 5);
    return box;
}

void PictureGroupViewer::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const char* text, const char* name, void (PictureGroupViewer::*slot)()) {
        QAction* a = m_menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_editAction = add("编辑贴图", "N1", &PictureGroupViewer::editPicture);
    m_replaceAction = add("用PNG图片替换当前(保持PNG格式)", "PNG2", &PictureGroupViewer::replaceWithPng);
    m_replaceRle8Action = add("用PNG替换,并且直接存为RLE8格式", "PNGRLE81", &PictureGroupViewer::replaceWithPngAsRle8);
    m_copyAction = add("复制当前贴图", "N3", &PictureGroupViewer::copyPicture);
    m_pasteAction = add("粘贴贴图", "N4", &PictureGroupViewer::pastePicture);
    m_saveAction = add("保存文件", "N5", &PictureGroupViewer::saveFiles);
    addSaveShortcut(this, m_saveAction, m_saveButton);
    m_insertAction = add("插入贴图", "N7", &PictureGroupViewer::insertBlankPicture);
    m_deleteAction = add("删除贴图", "N2", &PictureGroupViewer::removePicture);
    m_appendAction = add("添加贴图到最后", "N6", &PictureGroupViewer::appendPicture);
    m_exportAction = add("全部导出到PNG", "PNG1", &PictureGroupViewer::exportAllToPng);
    m_undo->addActionsTo(m_menu);
}
