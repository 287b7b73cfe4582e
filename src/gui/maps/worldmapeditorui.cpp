// The controls of WorldMapEditor: top bar, settings strip, cell picture panel, the
// map image between its two scroll bars.
#include "gui/maps/worldmapeditor.h"
#include "gui/common/saveshortcut.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QScrollBar* mapScrollBar(Qt::Orientation orientation, const char* name)
{
    // 0 .. 479 from the middle; a large change moves ten cells.
    auto* bar = named(new QScrollBar(orientation), name);
    bar->setRange(0, 479);
    bar->setValue(239);
    bar->setPageStep(10);
    return bar;
}

} // namespace

void WorldMapEditor::buildControls()
{
    setWindowTitle(QStringLiteral("主地图编辑"));
    layOut(buildTopBar(), buildModeStrip(), buildMapArea(), buildPicturePanel());
    m_status->setMinimumHeight(22);
}

QWidget* WorldMapEditor::buildTopBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("操作层")));
    m_layerChoice = named(new QComboBox, "layerChoice");  // ComboBox1
    for (const char* item : {"未选择", "地面", "表面", "建筑", "引用建筑", "全部"})
        m_layerChoice->addItem(QString::fromUtf8(item));
    row->addWidget(m_layerChoice);
    const std::tuple<const char*, const char*, void (WorldMapEditor::*)()> buttons[] = {
        {"选择贴图", "choosePicturesButton", &WorldMapEditor::choosePictures},  // Button1
        {"保存文件", "saveButton", &WorldMapEditor::save},                      // Button2
        {"导出地图", "exportMapButton", &WorldMapEditor::exportMap},            // Button3
        {"导入图块", "importBlockButton", &WorldMapEditor::importBlock},        // Button5
        {"导出图块", "exportBlockButton", &WorldMapEditor::exportBlock},        // Button6
    };
    for (const auto& [text, name, handler] : buttons) {
        QPushButton* b = addButton(row, text, name);
        connect(b, &QPushButton::clicked, this, handler);
        if (handler == &WorldMapEditor::save)
            addSaveShortcut(this, b);
    }
    m_moreSettings = named(new QCheckBox(QStringLiteral("更多设置")), "moreSettingsCheck");  // CheckBox1
    row->addWidget(m_moreSettings);
    row->addStretch(1);
    return bar;
}

QWidget* WorldMapEditor::buildPicturePanel()
{
    QGroupBox* group = buildPictureGrid({"当前地面", "当前表面", "当前建筑", "引用建筑"},
                                        {"groundNumber", "surfaceNumber", "buildingNumber", "referenceNumber"},
                                        m_panelNumbers, m_panelImages);
    group->setFixedWidth(250);
    static_cast<QGridLayout*>(group->layout())->setRowStretch(6, 1);
    return group;
}

// The image fills what the panels leave; the horizontal bar runs below it,
// the vertical one at its right.
QWidget* WorldMapEditor::buildMapArea()
{
    auto* area = named(new QWidget, "mapArea");  // Panel9
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_mapImage = named(new MapImageWidget, "mapImage");  // Image1
    m_mapImage->setWindowed(QPoint(200, 0));
    m_mapImage->setMinimumSize(200, 150);
    m_mapImage->setFocusPolicy(Qt::StrongFocus);
    m_horizontal = mapScrollBar(Qt::Horizontal, "horizontalScroll");  // ScrollBar1
    m_vertical = mapScrollBar(Qt::Vertical, "verticalScroll");      // ScrollBar2
    grid->addWidget(m_mapImage, 0, 0);
    grid->addWidget(m_vertical, 0, 1);
    grid->addWidget(m_horizontal, 1, 0);
    return area;
}

void WorldMapEditor::connectControls()
{
    // A choice of the entry already shown starts over as a first choice does
    // ("全部" drops the held block, "引用建筑" the remembered reference).
    connect(m_layerChoice, &QComboBox::activated, this, &WorldMapEditor::layerChosen);
    connectMapControls();
    // Both bars only ask for a redraw.
    for (QScrollBar* bar : {m_horizontal, m_vertical})
        connect(bar, &QScrollBar::valueChanged, this, [this] { m_model.redrawRequested = true; });
    connect(m_mapImage, &MapImageWidget::wheelTurned, this, &WorldMapEditor::wheelTurned);
    connect(m_mapImage, &MapImageWidget::resized, this, &WorldMapEditor::formResize);
}
