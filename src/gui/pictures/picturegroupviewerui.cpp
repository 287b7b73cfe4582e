// Building PictureGroupViewer's controls and menu. Each control's object name
// says what it does; the form designer's name stays in a comment beside it.

#include "gui/pictures/clicklabel.h"
#include "gui/common/saveshortcut.h"
#include "gui/pictures/flowlayout.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picturefilespicker.h"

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

// Width 0 leaves the edit free to size with its layout; a positive width fixes it.
QLineEdit* lineEdit(const QString& name, QWidget* parent, int width = 0)
{
    // Parented to the given widget, so Qt deletes it with that widget; the caller still has to
    // place it in a layout.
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

// Qt drops clicked's checked argument because the slot takes none; each button calls its slot on
// this viewer.
QPushButton* PictureGroupViewer::button(const QString& text, const QString& name, void (PictureGroupViewer::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// Order matters: buildChoiceRow uses m_files, made by buildFileRow, and buildMenu uses
// m_saveButton from the same row; m_undo must already exist when buildMenu runs.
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
    m_grid->setObjectName(QStringLiteral("pictureGrid"));  // Image1
    // Without mouse tracking Qt sends move events only while a button is held, and the hover frame
    // follows the grid's moved signal.
    m_grid->setMouseTracking(true);
    // The 200x200 minimum keeps the grid usable when the window shrinks; Expanding lets it take
    // the remaining space.
    m_grid->setMinimumSize(200, 200);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("gridScrollBar"));  // ScrollBar2
    // No range until a group is shown; display replaces this page step.
    m_scroll->setMaximum(0);
    m_scroll->setPageStep(5);
    // Stretch 1 gives the grid all spare width; the scroll bar keeps its own.
    gridRow->addWidget(m_grid, 1);
    gridRow->addWidget(m_scroll);
    v->addLayout(gridRow, 1);
    buildMenu();

    connect(m_grid, &ImzClickImage::moved, this, &PictureGroupViewer::hoverGrid);
    connect(m_grid, &ImzClickImage::pressed, this, &PictureGroupViewer::pressGrid);
    connect(m_grid, &ImzClickImage::released, this, &PictureGroupViewer::releaseGrid);
    connect(m_grid, &ImzClickImage::wheel, this, &PictureGroupViewer::wheelGrid);
    // Resizes come back through resizeGrid, which recomputes the cell width before redrawing;
    // without it hover positions would use the old width.
    connect(m_grid, &ImzClickImage::resized, this, &PictureGroupViewer::resizeGrid);
    // Each value change, whether from the bar, the wheel or code, redraws from the new row.
    connect(m_scroll, &QScrollBar::valueChanged, this, &PictureGroupViewer::scrollTo);
    resize(1100, 760);
}

QWidget* PictureGroupViewer::buildFileRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Edit3 with Button3, Edit1 with Button1, Edit2 with Button2; the choice stands in the next row.
    m_files = new PictureFilesPicker(m_services,
                                     {.arrangement = PictureFilesPicker::Arrangement::Line,
                                      .files = {{.file = PictureFilesPicker::Palette, .caption = QStringLiteral("打开col")},
                                                {.file = PictureFilesPicker::Index, .caption = QStringLiteral("打开idx")},
                                                {.file = PictureFilesPicker::Group, .caption = QStringLiteral("打开grp")}}},
                                     row);
    // The picker hands a chosen palette path back to the viewer and returns whatever takePalette
    // returns.
    m_files->takePalette = [this](const QString& path) { return takePalette(path); };
    h->addWidget(m_files, 1);
    h->addSpacing(8);
    h->addWidget(button(QStringLiteral("显示贴图"), QStringLiteral("showPicturesButton"), &PictureGroupViewer::displayGrpList, row));  // Button4
    // Kept as a member because buildMenu ties the save shortcut to it.
    m_saveButton = button(QStringLiteral("保存文件"), QStringLiteral("saveButton"), &PictureGroupViewer::saveFiles, row);  // Button5
    h->addWidget(m_saveButton);
    return row;
}

// The lists, the PNG mode, the colours and the bulk offsets: one line in a
// wide window, wrapped onto two in a narrow one.
QWidget* PictureGroupViewer::buildChoiceRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    // The two lists sit in their own grid widget, so the flow layout moves labels and lists as one
    // block.
    auto* lists = new QWidget(row);
    auto* listGrid = new QGridLayout(lists);
    listGrid->setContentsMargins(0, 0, 0, 0);
    // The group list is built and handled by the picker, which reports a choice through
    // configuredGroupChosen, connected below to displayGrpList.
    QComboBox* groupChoice = m_files->makeGroupChoice(lists);            // ComboBox1
    m_sectionChoice = comboBox(QStringLiteral("sectionChoice"), lists);  // ComboBox2
    listGrid->addWidget(new QLabel(QStringLiteral("选择常用grp文件"), lists), 0, 0);
    listGrid->addWidget(groupChoice, 0, 1);
    listGrid->addWidget(new QLabel(QStringLiteral("选择贴图部分"), lists), 1, 0);
    listGrid->addWidget(m_sectionChoice, 1, 1);
    // Both lists widen to their longest entry but never below 150 pixels.
    for (QComboBox* c : {groupChoice, m_sectionChoice}) {
        c->setMinimumWidth(150);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    flow->addWidget(lists);

    auto* radio = new QGroupBox(QStringLiteral("PNG图片编辑方式"), row);
    auto* rv = new QVBoxLayout(radio);
    rv->setContentsMargins(6, 2, 6, 2);
    rv->setSpacing(0);
    // A QButtonGroup is not a widget, so it is parented to the viewer rather than the box; it
    // keeps at most one button checked.
    m_pngModeChoice = new QButtonGroup(this);
    m_pngModeChoice->setObjectName(QStringLiteral("pngModeChoice"));  // RadioGroup1
    const char* modes[3] = {"总是询问", "总是替换PNG", "总是存为RLE8"};
    for (int i = 0; i < 3; ++i) {
        // The captions are UTF-8 literals, hence fromUtf8.
        auto* b = new QRadioButton(QString::fromUtf8(modes[i]), radio);
        // Ids 0, 1 and 2 follow the order of modes, and idClicked passes that id to
        // choosePngEditMode.
        m_pngModeChoice->addButton(b, i);
        rv->addWidget(b);
    }
    flow->addWidget(radio);
    flow->addWidget(buildColorBox());
    flow->addWidget(buildOffsetBox());
    connect(m_files, &PictureFilesPicker::configuredGroupChosen, this, &PictureGroupViewer::displayGrpList);
    // Picking a section runs chooseSection with the new index.
    connect(m_sectionChoice, &QComboBox::currentIndexChanged, this, &PictureGroupViewer::chooseSection);
    connect(m_pngModeChoice, &QButtonGroup::idClicked, this, &PictureGroupViewer::choosePngEditMode);
    return row;
}

// Two rows, each a button and a clickable swatch, one for the background and one for the text
// colour.
QWidget* PictureGroupViewer::buildColorBox()
{
    auto* box = new QGroupBox(QStringLiteral("背景和字体颜色"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    auto* background = new ClickLabel(box);
    auto* text = new ClickLabel(box);
    background->setObjectName(QStringLiteral("backgroundSwatch"));  // Image2
    text->setObjectName(QStringLiteral("textColourSwatch"));  // Image3
    for (ClickLabel* s : {background, text}) {
        s->setFixedSize(40, 20);
        s->setFrameShape(QFrame::Box);
    }
    // The click position is ignored; any click on a swatch opens the same change as the button
    // beside it.
    background->clicked = [this](QPoint) { changeBackground(); };
    text->clicked = [this](QPoint) { changeTextColour(); };
    m_backgroundSwatch = background;
    m_textSwatch = text;
    g->addWidget(button(QStringLiteral("更改背景色"), QStringLiteral("backgroundColourButton"), &PictureGroupViewer::changeBackground, box), 0, 0);  // Button6
    g->addWidget(m_backgroundSwatch, 0, 1);
    g->addWidget(button(QStringLiteral("更改字体色"), QStringLiteral("textColourButton"), &PictureGroupViewer::changeTextColour, box), 1, 0);  // Button7
    g->addWidget(m_textSwatch, 1, 1);
    return box;
}

// Three buttons, one for both offsets and one each for X and Y, share the range, operator and
// value fields.
QWidget* PictureGroupViewer::buildOffsetBox()
{
    auto* box = new QGroupBox(QStringLiteral("批量设置偏移"), this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 2, 6, 2);
    m_offsetFrom = lineEdit(QStringLiteral("offsetFromEdit"), box, 56);  // Edit4
    m_offsetTo = lineEdit(QStringLiteral("offsetToEdit"), box, 56);      // Edit5
    m_offsetX = lineEdit(QStringLiteral("xOffsetEdit"), box, 56);        // Edit6
    m_offsetY = lineEdit(QStringLiteral("yOffsetEdit"), box, 56);        // Edit7
    m_offsetOperator = comboBox(QStringLiteral("offsetOperatorChoice"), box);  // ComboBox3
    // Operators sit at indices 0 to 4 in this order: =, +, -, *, /.
    m_offsetOperator->addItems({QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                QStringLiteral("/")});
    g->addWidget(new QLabel(QStringLiteral("From："), box), 0, 0);
    g->addWidget(m_offsetFrom, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("To："), box), 0, 2);
    g->addWidget(m_offsetTo, 0, 3);
    g->addWidget(m_offsetOperator, 0, 4);
    g->addWidget(button(QStringLiteral("设置偏移"), QStringLiteral("setOffsetsButton"), &PictureGroupViewer::setBothOffsets, box), 0, 5);  // Button9
    g->addWidget(new QLabel(QStringLiteral("X偏移"), box), 1, 0);
    g->addWidget(m_offsetX, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Y偏移"), box), 1, 2);
    g->addWidget(m_offsetY, 1, 3);
    g->addWidget(button(QStringLiteral("设置x偏移"), QStringLiteral("setXOffsetsButton"), &PictureGroupViewer::setXOffsets, box), 1, 4);  // Button8
    g->addWidget(button(QStringLiteral("设置y偏移"), QStringLiteral("setYOffsetsButton"), &PictureGroupViewer::setYOffsets, box), 1, 5);  // Button10
    return box;
}

void PictureGroupViewer::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pictureMenu"));  // PopupMenu1
    // add returns the action so enableMenu can toggle it later; a null slot would leave the action
    // unconnected.
    auto add = [this](const char* text, const char* name, void (PictureGroupViewer::*slot)()) {
        QAction* a = m_menu->addAction(QString::fromUtf8(text));
        // fromUtf8 for the menu text, fromLatin1 for the ASCII object name.
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_editAction = add("编辑贴图", "editAction", &PictureGroupViewer::editPicture);  // N1
    m_replaceAction = add("用PNG图片替换当前(保持PNG格式)", "replaceWithPngAction", &PictureGroupViewer::replaceWithPng);  // PNG2
    m_replaceRle8Action = add("用PNG替换,并且直接存为RLE8格式", "replaceAsRle8Action", &PictureGroupViewer::replaceWithPngAsRle8);  // PNGRLE81
    m_copyAction = add("复制当前贴图", "copyAction", &PictureGroupViewer::copyPicture);  // N3
    m_pasteAction = add("粘贴贴图", "pasteAction", &PictureGroupViewer::pastePicture);  // N4
    m_saveAction = add("保存文件", "saveAction", &PictureGroupViewer::saveFiles);  // N5
    addSaveShortcut(this, m_saveAction, m_saveButton);
    m_insertAction = add("插入贴图", "insertAction", &PictureGroupViewer::insertBlankPicture);  // N7
    m_deleteAction = add("删除贴图", "deleteAction", &PictureGroupViewer::removePicture);  // N2
    m_appendAction = add("添加贴图到最后", "appendAction", &PictureGroupViewer::appendPicture);  // N6
    m_exportAction = add("全部导出到PNG", "exportAllAction", &PictureGroupViewer::exportAllToPng);  // PNG1
    m_findUsagesAction = add("查找引用", "findUsagesAction", &PictureGroupViewer::findPictureUsages);
    // The undo helper's actions are appended after the viewer's own.
    m_undo->addActionsTo(m_menu);
}
