// Building BattleDataEditor's controls; opening and the commands live in battledataeditor.cpp.
#include "core/events/battlemarkers.h"
#include "gui/common/saveshortcut.h"
#include "gui/maps/battledataeditor.h"
#include "gui/common/columnvaluelist.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/pictures/flowlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Name is the object name the constructor and connectControls find each button by; renaming one
// here breaks that lookup.
struct ButtonSpec {
    const char* name;
    const char* text;
};

// Read, save, add, delete, then the two spreadsheet routes.
constexpr ButtonSpec kButtons[] = {
    {"readBattlesButton", "读取战斗文件"},         // Button1
    {"saveBattlesButton", "保存战斗文件"},         // Button2
    {"addBattleButton", "新增战斗到最后"},         // Button3
    {"deleteBattleButton", "删除最后一个战斗"},    // Button4
    {"findUsagesButton", "查找引用"},
    {"exportExcelButton", "导出Excel"},            // Button5
    {"importExcelButton", "导入Excel"},            // Button6
    {"quickExportExcelButton", "导出Excel(快速)"}, // Button11
    {"quickImportExcelButton", "导入Excel(快速)"}, // Button12
};

// Status bars without a size grip, in 10 point black text.
QStatusBar* statusBar(QWidget* parent, const char* name)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSizeGripEnabled(false);
    QFont f = bar->font();
    f.setPointSize(10);
    bar->setFont(f);
    bar->setStyleSheet(QStringLiteral("QStatusBar { color: black; }"));
    return bar;
}

} // namespace

QWidget* BattleDataEditor::buildTopBar()
{
    auto* bar = new QWidget(this);
    // The flow layout wraps the drop-down and buttons onto more rows when the window is narrow.
    auto* flow = new FlowLayout(bar);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QWidget(bar);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("选择战斗"), choice));
    m_battleChoice = new QComboBox(choice);
    m_battleChoice->setObjectName(QStringLiteral("battleChoice"));
    m_battleChoice->setMinimumWidth(180);
    m_battleChoice->setMaxVisibleItems(24);
    row->addWidget(m_battleChoice);
    flow->addWidget(choice);
    // Buttons are only created here; connectControls finds them by object name.
    for (const ButtonSpec& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), bar);
        button->setObjectName(QString::fromLatin1(b.name));
        flow->addWidget(button);
    }
    return bar;
}

QWidget* BattleDataEditor::buildThumbnailPanel()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_showThumbnail = new QCheckBox(QStringLiteral("显示缩略图"), panel);
    m_showThumbnail->setObjectName(QStringLiteral("showThumbnailCheck"));
    // Checked before any handler is connected, so the thumbnail starts shown without running
    // showThumbnail.
    m_showThumbnail->setChecked(true);
    m_keepSelection = new QCheckBox(QStringLiteral("使用鼠标设定位置后不取消选择"), panel);
    m_keepSelection->setObjectName(QStringLiteral("keepSelectionCheck"));
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QStringLiteral("比例："), panel));
    m_scale = new QSpinBox(panel);
    m_scale->setObjectName(QStringLiteral("scaleSpin"));
    // The same bounds readScale clamps to; formCreate replaces the default with the stored scale.
    m_scale->setRange(warthumb::MinScale, warthumb::MaxScale);
    m_scale->setValue(warthumb::DefaultScale);
    scaleRow->addWidget(m_scale);
    scaleRow->addStretch();
    // Made without a parent; the scroll area takes ownership in setWidget.
    m_image = new MapImageWidget;
    m_image->setObjectName(QStringLiteral("thumbnailImage"));
    m_image->setAcceptDrops(false);  // nothing is dragged onto a thumbnail
    m_scroll = new QScrollArea(panel);
    m_scroll->setObjectName(QStringLiteral("thumbnailScroll"));
    m_scroll->setWidget(m_image);
    // A picture smaller than the viewport sits at the top left, where the mouse-to-cell mapping
    // starts.
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setMinimumWidth(260);
    column->addWidget(m_showThumbnail);
    column->addWidget(m_keepSelection);
    column->addLayout(scaleRow);
    column->addWidget(m_scroll, 1);
    return panel;
}

void BattleDataEditor::buildControls()
{
    setObjectName(QStringLiteral("BattleDataEditor"));
    setWindowTitle(QStringLiteral("战斗数据编辑"));
    // Plain lines in a 15 pixel Tahoma, the font displayW measures its columns in.
    m_list = new ColumnValueList(ColumnValueList::Lines::Plain, this);
    m_list->setObjectName(QStringLiteral("valueList"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPixelSize(15);
    m_list->setFont(listFont);
    m_list->setMinimumWidth(240);
    auto* split = new QSplitter(Qt::Horizontal, this);
    // Neither pane can be dragged to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(m_list);
    split->addWidget(buildThumbnailPanel());
    // Both sides give and take room: with the list alone absorbing a smaller
    // window, a 1024 x 768 main window left it one and a half columns.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // The thumbnail side starts wide enough for the scale-3 picture and a scroll bar.
    split->setSizes({670, 410});
    m_hoverBar = statusBar(this, "hoverStatusBar");
    m_noteBar = statusBar(this, "noteStatusBar");
    auto* layout = new QVBoxLayout(this);
    // No bottom margin, so the status bars sit on the window's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(buildTopBar());
    layout->addWidget(split, 1);
    layout->addWidget(m_hoverBar);
    layout->addWidget(m_noteBar);
}

void BattleDataEditor::connectControls()
{
    // Every name must match one in kButtons, or findChild returns null and the connection fails.
    auto click = [this](const char* name, auto handler) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    click("readBattlesButton", [this] { readBattles(); });
    click("saveBattlesButton", [this] { saveBattles(); });
    // The save shortcut is tied to the save button.
    addSaveShortcut(this, findChild<QPushButton*>(QStringLiteral("saveBattlesButton")));
    click("addBattleButton", [this] { addBattle(); });
    click("deleteBattleButton", [this] { deleteLastBattle(); });
    click("findUsagesButton", [this] { findBattleUsages(); });
    click("exportExcelButton", [this] { exportSheetViaProgram(); });
    click("importExcelButton", [this] { importSheetViaProgram(); });
    click("quickExportExcelButton", [this] { exportSheetFile(); });
    click("quickImportExcelButton", [this] { importSheetFile(); });
    // activated is emitted only for a user's choice, not for setCurrentIndex, so refilling the
    // drop-down in code never reselects a battle.
    connect(m_battleChoice, &QComboBox::activated, this, [this](int n) { selectBattle(n); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { clickLine(m_list->row(it)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { editLine(m_list->row(it)); });
    connect(m_showThumbnail, &QCheckBox::toggled, this, [this](bool on) { showThumbnail(on); });
    connect(m_keepSelection, &QCheckBox::toggled, this, [this](bool on) { setKeepSelection(on); });
    // valueChanged fires on every step and keystroke, each one redrawing and writing the ini.
    connect(m_scale, &QSpinBox::valueChanged, this, [this](int s) { setScale(s); });
    connect(m_image, &MapImageWidget::pressed, this, [this](QPoint at, Qt::MouseButton b) { thumbnailPressed(at, b); });
    connect(m_image, &MapImageWidget::moved, this, [this](QPoint at) { thumbnailHovered(at); });
}
