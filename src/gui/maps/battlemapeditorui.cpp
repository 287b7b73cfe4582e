// The controls of BattleMapEditor: top bar, settings strip, cell picture panel, the
// map image in its scroll box.
#include "gui/maps/battlemapeditor.h"
#include "gui/common/saveshortcut.h"
#include "gui/maps/mapeditorparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void BattleMapEditor::buildControls()
{
    setWindowTitle(QStringLiteral("战斗地图编辑"));
    layOut(buildTopBar(), buildModeStrip(), buildScrolledMap(), buildPicturePanel());
    // The status label gets a 12-point black font.
    QFont font = m_status->font();
    font.setPointSize(12);
    m_status->setFont(font);
    m_status->setStyleSheet(QStringLiteral("color: black"));
}

QWidget* BattleMapEditor::buildTopBar()
{
    // Two rows: what is edited, then what can be done with it.
    auto* bar = new QWidget;
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("地图编号")));
    m_fieldChoice = named(new QComboBox, "fieldChoice");  // ComboBox1
    m_fieldChoice->setMinimumWidth(80);
    row->addWidget(m_fieldChoice);
    row->addWidget(new QLabel(QStringLiteral("操作层")));
    m_layerChoice = named(new QComboBox, "layerChoice");  // ComboBox2
    // The item order fixes the layer numbers: layerChosen subtracts one, so "未选择" is -1 and "全部"
    // is AllOp.
    for (const char* item : {"未选择", "地面", "建筑", "全部"})
        m_layerChoice->addItem(QString::fromUtf8(item));
    row->addWidget(m_layerChoice);
    m_moreSettings = named(new QCheckBox(QStringLiteral("更多设置")), "moreSettingsCheck");  // CheckBox1
    row->addWidget(m_moreSettings);
    row->addStretch(1);
    row = new QHBoxLayout;
    rows->addLayout(row);
    // Each entry holds a caption, an object name by which tests find the button, and a handler.
    // The order here is the order on screen.
    const std::tuple<const char*, const char*, void (BattleMapEditor::*)()> buttons[] = {
        {"选择贴图", "choosePicturesButton", &BattleMapEditor::choosePictures},           // Button1
        {"添加地图到最后", "addFieldButton", &BattleMapEditor::addField},                 // Button2
        {"删除最后一个地图", "deleteLastFieldButton", &BattleMapEditor::deleteLastField},  // Button3
        {"导入图块", "importBlockButton", &BattleMapEditor::importBlock},                 // Button4
        {"导出图块", "exportBlockButton", &BattleMapEditor::exportBlock},                 // Button5
        {"保存文件", "saveButton", &BattleMapEditor::save},                               // Button6
    };
    for (const auto& [text, name, handler] : buttons) {
        QPushButton* b = addButton(row, text, name);
        connect(b, &QPushButton::clicked, this, handler);
        // Only the save button also gets the save shortcut.
        if (handler == &BattleMapEditor::save)
            addSaveShortcut(this, b);
    }
    row->addStretch(1);
    return bar;
}

QWidget* BattleMapEditor::buildPicturePanel()
{
    auto* side = new QWidget;
    // A fixed 140-pixel column with ground first and building second. These match indices 0 and 1
    // in updateWarSmallImg.
    side->setFixedWidth(140);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    const char* captions[2] = {"当前地面贴图", "当前建筑"};
    const char* numberNames[2] = {"groundNumber", "buildingNumber"};
    // Both arrays are filled by index here, so the panel pairs stay in step.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QGroupBox(QString::fromUtf8(captions[i]));
        auto* box = new QVBoxLayout(panel);
        m_panelNumbers[size_t(i)] = named(new QLabel(QStringLiteral("0")), numberNames[i]);
        box->addWidget(m_panelNumbers[size_t(i)]);
        m_panelImages[size_t(i)] = buildPanelImage();
        box->addWidget(m_panelImages[size_t(i)]);
        column->addWidget(panel);
    }
    column->addStretch(1);
    return side;
}

void BattleMapEditor::connectControls()
{
    // currentIndexChanged passes the new index, so fieldChosen gets a field number and layerChosen
    // gets a list item.
    connect(m_fieldChoice, &QComboBox::currentIndexChanged, this, &BattleMapEditor::fieldChosen);
    connect(m_layerChoice, &QComboBox::currentIndexChanged, this, &BattleMapEditor::layerChosen);
    connectMapControls();
}
