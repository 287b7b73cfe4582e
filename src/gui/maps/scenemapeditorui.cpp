// The controls of TForm12: top bar, settings strip, side panels, map image.
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/scenemapeditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QPushButton* button(QLayout* layout, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption));
    layout->addWidget(b);
    return b;
}

QLabel* caption(const char* text)
{
    return new QLabel(QString::fromUtf8(text));
}

} // namespace

void TForm12::buildControls()
{
    setWindowTitle(QStringLiteral("场景地图编辑"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(buildTopBar());
    m_settingsStrip = buildSettingsStrip();
    m_settingsStrip->hide();
    root->addWidget(m_settingsStrip);

    auto* middle = new QHBoxLayout;
    auto* scroll = new QScrollArea;
    Image1 = new MapImageWidget;
    scroll->setWidget(Image1);
    scroll->setObjectName(QStringLiteral("mapScroll"));
    m_scroll = scroll;
    middle->addWidget(scroll, 1);
    middle->addWidget(buildSidePanel());
    root->addLayout(middle, 1);

    statusLabel = new QLabel;
    statusLabel->setFrameShape(QFrame::StyledPanel);
    statusLabel->setMinimumHeight(22);
    root->addWidget(statusLabel);
    resize(1100, 760);
}

QWidget* TForm12::buildTopBar()
{
    // Two rows: what is edited, then what can be done with it.
    auto* bar = new QWidget;
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(caption("进度"));
    ComboBox1 = new QComboBox;
    row->addWidget(ComboBox1);
    row->addWidget(caption("场景号"));
    ComboBox2 = new QComboBox;
    ComboBox2->setMinimumWidth(110);
    row->addWidget(ComboBox2);
    row->addWidget(caption("操作层"));
    ComboBox3 = new QComboBox;
    for (const char* item : {"未选择", "地面层", "建筑层", "空中层", "事件层", "建筑海拔", "空中海拔", "全部"})
        ComboBox3->addItem(QString::fromUtf8(item));
    row->addWidget(ComboBox3);
    deleteBox = new QCheckBox(QStringLiteral("删除模式"));
    row->addWidget(deleteBox);
    moreBox = new QCheckBox(QStringLiteral("更多设置"));
    row->addWidget(moreBox);
    row->addStretch(1);
    row = new QHBoxLayout;
    rows->addLayout(row);
    const std::pair<const char*, void (TForm12::*)()> buttons[] = {
        {"添加场景地图", &TForm12::addScene}, {"删除最后地图", &TForm12::deleteLastScene},
        {"选择贴图", &TForm12::choosePictures}, {"保存", &TForm12::save},
        {"导入场景", &TForm12::importScene}, {"导出场景", &TForm12::exportScene},
        {"导出当前图块", &TForm12::exportBlock}, {"导入图块", &TForm12::importBlock},
    };
    for (const auto& [text, handler] : buttons)
        connect(button(row, text), &QPushButton::clicked, this, handler);
    row->addStretch(1);
    return bar;
}

QWidget* TForm12::buildSettingsStrip()
{
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("显示网格"));
    CheckBox3 = new QCheckBox(QStringLiteral("只显示操作层"));
    row->addWidget(CheckBox2);
    row->addWidget(CheckBox3);
    row->addWidget(caption("撤销次数上限调整"));
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setRange(10, 100);
    row->addWidget(SpinEdit1);
    connect(button(row, "undo(ctrl+z)"), &QPushButton::clicked, this, &TForm12::undo);
    connect(button(row, "redo(ctrl+shift+z)"), &QPushButton::clicked, this, &TForm12::redo);
    auto* group = new QGroupBox(QStringLiteral("贴图模式选择"));
    auto* modes = new QHBoxLayout(group);
    RadioGroup1 = new QButtonGroup(this);
    int id = 0;
    for (const char* item : {"原始rle贴图", "PNG打包", "PNG文件夹"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(item));
        RadioGroup1->addButton(radio, id++);
        modes->addWidget(radio);
    }
    row->addWidget(group);
    row->addStretch(1);
    return strip;
}

QWidget* TForm12::buildSidePanel()
{
    auto* side = new QWidget;
    side->setFixedWidth(250);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("当前贴图"));
    auto* grid = new QGridLayout(group);
    const char* names[4] = {"当前地面", "当前建筑", "当前空中", "当前事件"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(caption(names[i]), (i / 2) * 3, i % 2);
        panelNumbers[size_t(i)] = new QLabel(QStringLiteral("0"));
        grid->addWidget(panelNumbers[size_t(i)], (i / 2) * 3 + 1, i % 2);
        panelImages[size_t(i)] = new QLabel;
        panelImages[size_t(i)]->setFixedSize(110, 110);
        panelImages[size_t(i)]->setFrameShape(QFrame::Box);
        grid->addWidget(panelImages[size_t(i)], (i / 2) * 3 + 2, i % 2);
    }
    column->addWidget(group);
    m_eventPanel = buildEventPanel();
    m_elevationPanel = buildElevationPanel();
    column->addWidget(m_eventPanel);
    column->addWidget(m_elevationPanel);
    column->addStretch(1);
    m_eventPanel->hide();
    m_elevationPanel->hide();
    return side;
}

QWidget* TForm12::buildEventPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("事件"));
    auto* grid = new QGridLayout(panel);
    const char* names[11] = {"能否通过", "编号", "事件1", "事件2", "事件3", "开始贴图",
                             "结束贴图", "开始贴图", "动画延迟", "X坐标", "Y坐标"};
    for (int i = 0; i < 11; ++i) {
        grid->addWidget(caption(names[i]), i, 0);
        eventEdits[size_t(i)] = new QLineEdit;
        grid->addWidget(eventEdits[size_t(i)], i, 1);
    }
    auto* confirm = new QPushButton(QStringLiteral("确认修改"));
    grid->addWidget(confirm, 11, 0, 1, 2);
    connect(confirm, &QPushButton::clicked, this, &TForm12::confirmEvent);
    return panel;
}

QWidget* TForm12::buildElevationPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("海拔"));
    auto* row = new QHBoxLayout(panel);
    Edit12 = new QLineEdit(QStringLiteral("0"));
    row->addWidget(Edit12);
    connect(button(row, "赋值"), &QPushButton::clicked, this, &TForm12::assignElevation);
    connect(Edit12, &QLineEdit::returnPressed, this, &TForm12::assignElevation);
    return panel;
}

void TForm12::connectControls()
{
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm12::ComboBox1Select);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm12::ComboBox2Select);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TForm12::ComboBox3Select);
    connect(deleteBox, &QCheckBox::toggled, this, [this](bool on) { m_model.deleteMode = on; });
    connect(moreBox, &QCheckBox::toggled, this, [this](bool on) {
        m_settingsStrip->setVisible(on);
        if (on)
            m_model.redrawRequested = true;
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        m_model.showGrid = on;
        m_model.redrawRequested = true;
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
        m_model.onlyOperatingLayer = on;
        m_model.redrawRequested = true;
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm12::SpinEdit1Change);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { SetEditMode(modeFromValue(id)); });
    connect(Image1, &MapImageWidget::pressed, this, &TForm12::Image1MouseDown);
    connect(Image1, &MapImageWidget::released, this, &TForm12::Image1MouseUp);
    connect(Image1, &MapImageWidget::moved, this, &TForm12::Image1MouseMove);
    connect(Image1, &MapImageWidget::dropped, this, &TForm12::Image1DragDrop);
    // Ctrl+Z without Shift undoes, Ctrl+Shift+Z redoes; Alt combinations do neither.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, &TForm12::undo);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redoKey, &QShortcut::activated, this, &TForm12::redo);
}
