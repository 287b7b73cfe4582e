// Controls of ImzEditor: the file box, the pack box, the grid with its scroll
// bar, the context menu and the animation timer. Every control carries the
// form designer's name as its object name.

#include "gui/pictures/imzclickimage.h"
#include "gui/common/saveshortcut.h"
#include "gui/pictures/imzeditor.h"
#include "gui/common/editorundo.h"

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

// Creates a push button with UTF-8 text and the given object name, owned by parent, whose clicked
// signal runs slot on this editor.
QPushButton* ImzEditor::button(const char* text, const QString& name, void (ImzEditor::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void ImzEditor::buildUi()
{
    setWindowTitle(QStringLiteral("Imz文件编辑"));
    // No fixed minimum width: in a 1024 x 768 main window the MDI area is narrower than 800.
    setMinimumHeight(570);
    auto* top = new QHBoxLayout;
    // Stretch factors 3 and 2 give the file box three fifths of the top row's width and the pack
    // box two fifths.
    top->addWidget(buildFileBox(), 3);
    top->addWidget(buildPackBox(), 2);

    m_grid = new ImzClickImage(this);
    m_grid->setObjectName(QStringLiteral("Image1"));
    m_grid->setMinimumSize(400, 300);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar1"));
    // The scroll range stays 0..0 until a pack is shown and the range is set elsewhere.
    m_scroll->setRange(0, 0);
    auto* grid = new QHBoxLayout;
    // Zero spacing puts the scroll bar flush against the grid.
    grid->setSpacing(0);
    grid->addWidget(m_grid, 1);
    grid->addWidget(m_scroll);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    // Only the grid row has stretch 1, so extra height goes to the grid and not to the two boxes.
    root->addLayout(grid, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Each tick, every 100 ms, runs animationTick.
    m_timer->setInterval(100);
    // buildMenu calls m_undo->addActionsTo, so m_undo has to exist before buildUi runs.
    buildMenu();

    // Mouse, wheel and size events from the grid widget are routed to the editor's grid handlers.
    connect(m_grid, &ImzClickImage::resized, this, &ImzEditor::resizeGrid);
    connect(m_grid, &ImzClickImage::moved, this, &ImzEditor::hoverGrid);
    connect(m_grid, &ImzClickImage::left, this, &ImzEditor::leaveGrid);
    connect(m_grid, &ImzClickImage::pressed, this, &ImzEditor::pressGrid);
    connect(m_grid, &ImzClickImage::released, this, &ImzEditor::releaseGrid);
    connect(m_grid, &ImzClickImage::wheel, this, &ImzEditor::wheelGrid);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ImzEditor::scrollTo);
    connect(m_timer, &QTimer::timeout, this, &ImzEditor::animationTick);
    // The timer starts at once, which matches the animation box being checked by default.
    m_timer->start();
}

QWidget* ImzEditor::buildFileBox()
{
    auto* box = new QGroupBox(QStringLiteral("imz文件"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    m_path = new QLineEdit(box);
    m_path->setObjectName(QStringLiteral("Edit2"));
    m_animate = new QCheckBox(QStringLiteral("动画效果"), box);
    m_animate->setObjectName(QStringLiteral("CheckBox1"));
    // Checked at start, in step with the timer that buildUi starts.
    m_animate->setChecked(true);

    auto* modeBox = new QGroupBox(QStringLiteral("当前模式"), box);
    m_modeChoice = new QButtonGroup(modeBox);
    m_modeChoice->setObjectName(QStringLiteral("RadioGroup1"));
    auto* modes = new QHBoxLayout(modeBox);
    const char* names[] = {"imz模式", "PNG模式"};
    // The two radio buttons get ids 0 and 1 in the order of names.
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[i]), modeBox);
        m_modeChoice->addButton(radio, i);
        modes->addWidget(radio);
    }
    // The first button, "imz模式", starts checked.
    m_modeChoice->button(0)->setChecked(true);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("imz文件名/目录名"), box));
    pathRow->addWidget(m_path, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("读取文件", QStringLiteral("Button3"), &ImzEditor::openPackFile, box));
    buttons->addWidget(button("读取目录", QStringLiteral("Button6"), &ImzEditor::openFolder, box));
    buttons->addWidget(button("显示", QStringLiteral("Button5"), &ImzEditor::showEntries, box));
    QPushButton* save = button("保存", QStringLiteral("Button4"), &ImzEditor::save, box);
    buttons->addWidget(save);
    // Ties the save shortcut to this button for the editor window.
    addSaveShortcut(this, save);
    buttons->addStretch(1);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_animate);
    modeRow->addWidget(modeBox);
    modeRow->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    layout->addLayout(modeRow);

    // clicked fires only on user clicks, not when setChecked is called from code, so
    // toggleAnimation runs only for the user's choice.
    connect(m_animate, &QCheckBox::clicked, this, &ImzEditor::toggleAnimation);
    // The radio group only shows the mode: a click puts the shown mode back.
    connect(m_modeChoice, &QButtonGroup::idClicked, this, [this](int) { setEditMode(m_mode); });
    return box;
}

QWidget* ImzEditor::buildPackBox()
{
    auto* box = new QGroupBox(QStringLiteral("打包"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    m_folderToPack = new QLineEdit(box);
    m_folderToPack->setObjectName(QStringLiteral("Edit1"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("打包文件夹目录"), box));
    pathRow->addWidget(m_folderToPack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("选择打包文件夹", QStringLiteral("Button1"), &ImzEditor::choosePackFolder, box));
    buttons->addWidget(button("打包", QStringLiteral("Button2"), &ImzEditor::packFolder, box));
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    return box;
}

void ImzEditor::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds a context-menu action that runs slot on this editor and carries a Latin-1 object name.
    auto add = [this](const char* text, const char* name, void (ImzEditor::*slot)()) {
        QAction* a = m_menu->addAction(QString::fromUtf8(text), this, slot);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_editAction = add("编辑贴图", "N1", &ImzEditor::editEntry);
    m_insertAction = add("插入贴图", "N2", &ImzEditor::insertEntry);
    m_deleteAction = add("删除贴图", "N3", &ImzEditor::deleteEntry);
    m_appendAction = add("添加贴图到最后", "N4", &ImzEditor::appendEntry);
    m_deleteLastAction = add("删除最后贴图", "N5", &ImzEditor::deleteLastEntry);
    // The undo actions come after the five entry actions in the same menu.
    m_undo->addActionsTo(m_menu);
}
