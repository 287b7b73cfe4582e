// The controls of SceneMapEditor: top bar, settings strip, side panels, map image.
#include "gui/maps/mapeditorparts.h"
#include "gui/common/editorundo.h"
#include "gui/common/saveshortcut.h"
#include "gui/maps/scenemapeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Reads UTF-8, the encoding of this source's Chinese literals.
QLabel* caption(const char* text)
{
    return new QLabel(QString::fromUtf8(text));
}

} // namespace

void SceneMapEditor::buildControls()
{
    setWindowTitle(QStringLiteral("场景地图编辑"));
    // The four parts are passed in the order the shared layout places them.
    layOut(buildTopBar(), buildSettingsStrip(), buildScrolledMap(), buildSidePanel());
    m_status->setMinimumHeight(22);
}

QWidget* SceneMapEditor::buildTopBar()
{
    // Two rows: what is edited, then what can be done with it.
    auto* bar = new QWidget;
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(caption("进度"));
    m_slotChoice = named(new QComboBox, "slotChoice");
    row->addWidget(m_slotChoice);
    row->addWidget(caption("场景号"));
    m_sceneChoice = named(new QComboBox, "sceneChoice");
    m_sceneChoice->setMinimumWidth(110);
    row->addWidget(m_sceneChoice);
    row->addWidget(caption("操作层"));
    m_layerChoice = named(new QComboBox, "layerChoice");
    // The order fixes the meaning of each index: an index minus one is the model's operating
    // layer, so "未选择" gives -1 and "全部" gives 6.
    for (const char* item : {"未选择", "地面层", "建筑层", "空中层", "事件层", "建筑海拔", "空中海拔", "全部"})
        m_layerChoice->addItem(QString::fromUtf8(item));
    row->addWidget(m_layerChoice);
    m_deleteMode = named(new QCheckBox(QStringLiteral("删除模式")), "deleteModeCheck");
    row->addWidget(m_deleteMode);
    m_moreSettings = named(new QCheckBox(QStringLiteral("更多设置")), "moreSettingsCheck");
    row->addWidget(m_moreSettings);
    row->addStretch(1);
    row = new QHBoxLayout;
    rows->addLayout(row);
    // Button1..Button8, in the order listed.
    const std::tuple<const char*, const char*, void (SceneMapEditor::*)()> buttons[] = {
        {"添加场景地图", "addSceneButton", &SceneMapEditor::addScene}, {"删除最后地图", "deleteLastSceneButton", &SceneMapEditor::deleteLastScene},
        {"选择贴图", "choosePicturesButton", &SceneMapEditor::choosePictures}, {"保存", "saveButton", &SceneMapEditor::save},
        {"导入场景", "importSceneButton", &SceneMapEditor::importScene}, {"导出场景", "exportSceneButton", &SceneMapEditor::exportScene},
        {"导出当前图块", "exportBlockButton", &SceneMapEditor::exportBlock}, {"导入图块", "importBlockButton", &SceneMapEditor::importBlock},
    };
    // Each entry gives a button text, an object name and a handler; the handler is connected
    // directly to the button's click.
    for (const auto& [text, name, handler] : buttons) {
        QPushButton* b = addButton(row, text, name);
        connect(b, &QPushButton::clicked, this, handler);
        // Member-pointer comparison picks out the save button, the only one that gets the save
        // shortcut.
        if (handler == &SceneMapEditor::save)
            addSaveShortcut(this, b);
    }
    row->addStretch(1);
    return bar;
}

// Two rows, the view and history settings and then the picture mode, so that
// the strip fits the width of the top bar.
QWidget* SceneMapEditor::buildSettingsStrip()
{
    auto* strip = new QWidget;
    auto* rows = new QVBoxLayout(strip);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    m_showGrid = named(new QCheckBox(QStringLiteral("显示网格")), "showGridCheck");
    m_onlyOperatingLayer = named(new QCheckBox(QStringLiteral("只显示操作层")), "onlyOperatingLayerCheck");
    row->addWidget(m_showGrid);
    row->addWidget(m_onlyOperatingLayer);
    row->addWidget(caption("撤销次数上限调整"));
    m_undoLimit = named(new QSpinBox, "undoLimitSpin");
    // The history limit can only be set from 10 to 100.
    m_undoLimit->setRange(10, 100);
    row->addWidget(m_undoLimit);
    m_undoButton = addButton(row, "undo(ctrl+z)", "stripUndoButton");
    m_redoButton = addButton(row, "redo(ctrl+shift+z)", "stripRedoButton");
    row->addStretch(1);
    // buildModeChoice also fills m_modeChoice, which applyMode later checks.
    QGroupBox* group = buildModeChoice(this, m_modeChoice);
    row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(group);
    row->addStretch(1);
    return strip;
}

QWidget* SceneMapEditor::buildSidePanel()
{
    auto* side = new QWidget;
    // A fixed width keeps the map area the only part that grows with the window.
    side->setFixedWidth(250);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    m_eventPanel = buildEventPanel();
    m_elevationPanel = buildElevationPanel();
    // The event fields come first while the event layer is worked on: below
    // the four pictures they fell under the fold of a 1024 x 768 main window.
    column->addWidget(m_eventPanel);
    column->addWidget(buildPicturePanel());
    column->addWidget(m_elevationPanel);
    column->addStretch(1);
    // Both panels start hidden; syncOperatingLayerPanels shows them once a matching layer is
    // chosen.
    m_eventPanel->hide();
    m_elevationPanel->hide();
    return side;
}

QWidget* SceneMapEditor::buildPicturePanel()
{
    // The label order must match m_panelNumbers and m_panelImages: ground, building, air, event.
    return buildPictureGrid({"当前地面", "当前建筑", "当前空中", "当前事件"},
                            {"groundNumber", "buildingNumber", "airNumber", "eventNumber"}, m_panelNumbers,
                            m_panelImages);
}

QWidget* SceneMapEditor::buildEventPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("事件"));
    auto* grid = new QGridLayout(panel);
    // Index i in both tables, and in m_eventWords, is event word i.
    const char* names[11] = {"能否通过", "编号", "事件1", "事件2", "事件3", "开始贴图",
                             "结束贴图", "开始贴图", "动画延迟", "X坐标", "Y坐标"};
    // Edit1..Edit11
    const char* wordNames[11] = {"passableEdit", "eventNumberEdit", "event1Edit", "event2Edit",
                                 "event3Edit", "startPictureEdit", "endPictureEdit", "secondStartPictureEdit",
                                 "animationDelayEdit", "eventXEdit", "eventYEdit"};
    // Two fields a row: one field a row pushed "Y坐标" and "确认修改" below
    // the picture panel's fold in a 1024 x 768 main window.
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 11; ++i) {
        // Field i goes to row i / 2, columns 0-1 for even i and 2-3 for odd i: field 1 sits at row
        // 0, columns 2-3, and field 10 at row 5, columns 0-1.
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(caption(names[i]), row, column);
        m_eventWords[size_t(i)] = new QLineEdit;
        m_eventWords[size_t(i)]->setObjectName(QString::fromLatin1(wordNames[i]));
        m_eventWords[size_t(i)]->setMinimumWidth(40);
        grid->addWidget(m_eventWords[size_t(i)], row, column + 1);
    }
    auto* confirm = named(new QPushButton(QStringLiteral("确认修改")), "confirmEventButton");
    // The confirm button takes the free right half of row 5, beside field 10.
    grid->addWidget(confirm, 5, 2, 1, 2);
    connect(confirm, &QPushButton::clicked, this, &SceneMapEditor::confirmEvent);
    return panel;
}

QWidget* SceneMapEditor::buildElevationPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("海拔"));
    auto* row = new QHBoxLayout(panel);
    m_elevation = named(new QLineEdit(QStringLiteral("0")), "elevationEdit");
    row->addWidget(m_elevation);
    connect(addButton(row, "赋值", "assignElevationButton"), &QPushButton::clicked, this, &SceneMapEditor::assignElevation);
    // Return in the box does the same as the "赋值" button.
    connect(m_elevation, &QLineEdit::returnPressed, this, &SceneMapEditor::assignElevation);
    return panel;
}

void SceneMapEditor::connectControls()
{
    connect(m_slotChoice, &QComboBox::currentIndexChanged, this, &SceneMapEditor::slotChosen);
    connect(m_sceneChoice, &QComboBox::currentIndexChanged, this, &SceneMapEditor::sceneChosen);
    connect(m_layerChoice, &QComboBox::currentIndexChanged, this, &SceneMapEditor::layerChosen);
    // No redraw is requested here, unlike the grid and layer toggles below.
    connect(m_deleteMode, &QCheckBox::toggled, this, [this](bool on) { m_model.deleteMode = on; });
    connect(m_showGrid, &QCheckBox::toggled, this, [this](bool on) {
        m_model.showGrid = on;
        m_model.redrawRequested = true;
    });
    connect(m_onlyOperatingLayer, &QCheckBox::toggled, this, [this](bool on) {
        m_model.onlyOperatingLayer = on;
        m_model.redrawRequested = true;
    });
    // Each change is written to the ini file at once by undoLimitChanged.
    connect(m_undoLimit, &QSpinBox::valueChanged, this, &SceneMapEditor::undoLimitChanged);
    connectMapControls();
}

// The settings strip's own pair of buttons runs the history's actions too.
void SceneMapEditor::followUndoActions()
{
    // Each strip button is paired with the history action it copies.
    const std::pair<QPushButton*, QAction*> pairs[] = {{m_undoButton, m_undo->undoAction()},
                                                       {m_redoButton, m_undo->redoAction()}};
    for (const auto& [button, action] : pairs) {
        // The button starts in the action's enabled state and follows every later change.
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
}
