// The controls of WorldMapExportDialog, top to bottom: the name settings, the scale, the
// file, the layers, the memo, the progress with its stop button, and the
// two buttons of the dialog.
#include "gui/maps/worldmapexportdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the widget as its own type, so creating and naming fit in one
// expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Turns the UTF-8 literals of the Chinese captions into QStrings.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Installs a horizontal layout with no margins on `owner`, for the one-line rows.
QHBoxLayout* row(QWidget* owner)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The order of the addWidget calls sets the top-to-bottom order, and stretch 1 gives the memo any
// extra height.
void WorldMapExportDialog::buildControls()
{
    setWindowTitle(text("导出大地图"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTextGroup());
    layout->addWidget(buildScaleRow());
    layout->addWidget(buildFileRow());
    layout->addWidget(buildLayerRow());
    m_memo = named(new QPlainTextEdit, "logText");
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setMinimumHeight(160);
    layout->addWidget(m_memo, 1);
    layout->addWidget(buildProgressRow());
    layout->addWidget(buildButtonRow());
    setMinimumWidth(460);
}

QWidget* WorldMapExportDialog::buildTextGroup()
{
    auto* group = named(new QGroupBox(text("文字设置")), "textGroup");
    // The group is kept so that setWorking can disable it and all its controls at once.
    m_textGroup = group;
    auto* layout = new QHBoxLayout(group);
    m_drawNames = named(new QCheckBox(text("绘制场景名称")), "drawNamesCheck");
    // Names start checked, but readSettings still drops them when the building layer is off.
    m_drawNames->setChecked(true);
    m_fontButton = named(new QPushButton(text("修改字体")), "fontButton");
    m_colourButton = named(new QPushButton(text("更改字体色")), "colourButton");
    m_colourSample = named(new QLabel, "colourSample");
    m_colourSample->setFixedSize(24, 24);
    m_colourSample->setFrameShape(QFrame::Box);
    m_colourSample->setCursor(Qt::PointingHandCursor);
    // The filter lets eventFilter treat a press on the sample as the colour button.
    m_colourSample->installEventFilter(this);
    layout->addWidget(m_drawNames);
    layout->addStretch(1);
    layout->addWidget(m_fontButton);
    layout->addWidget(m_colourButton);
    layout->addWidget(m_colourSample);
    return group;
}

QWidget* WorldMapExportDialog::buildScaleRow()
{
    auto* box = new QWidget;
    auto* layout = row(box);
    // The export scale starts at 25.
    m_scale = named(new QLineEdit(QStringLiteral("25")), "scaleEdit");
    m_scale->setAlignment(Qt::AlignRight);
    m_scale->setMaximumWidth(60);
    // Whole numbers only; out-of-range values follow the scale rules.
    m_scale->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), m_scale));
    layout->addWidget(named(new QLabel(text("缩放比例")), "scaleLabel"));  // Label1
    layout->addWidget(m_scale);
    layout->addWidget(named(new QLabel(text("% (1~100)%")), "scaleRangeLabel"));  // Label2
    layout->addStretch(1);
    return box;
}

QWidget* WorldMapExportDialog::buildFileRow()
{
    auto* box = new QWidget;
    auto* layout = row(box);
    m_fileButton = named(new QPushButton(text("修改保存文件名")), "fileNameButton");
    // defaultFileName reads the remembered output through m_app, which the constructor sets before
    // buildControls runs.
    m_fileName = named(new QLineEdit(defaultFileName()), "fileNameEdit");
    layout->addWidget(m_fileButton);
    layout->addWidget(m_fileName, 1);
    return box;
}

QWidget* WorldMapExportDialog::buildLayerRow()
{
    auto* box = new QWidget;
    auto* layout = row(box);
    m_ground = named(new QCheckBox(text("绘制地面层")), "groundCheck");
    m_surface = named(new QCheckBox(text("绘制表面层")), "surfaceCheck");
    m_buildings = named(new QCheckBox(text("绘制建筑层")), "buildingsCheck");
    for (QCheckBox* c : {m_ground, m_surface, m_buildings}) {
        // All three layers start checked, so the no-layer check in readSettings passes until the
        // user clears them.
        c->setChecked(true);
        layout->addWidget(c);
    }
    layout->addStretch(1);
    return box;
}

QWidget* WorldMapExportDialog::buildProgressRow()
{
    auto* box = new QWidget;
    auto* layout = row(box);
    m_progress = named(new QProgressBar, "progressBar");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_stopButton = named(new QPushButton(text("停止")), "stopButton");
    // Stop stays disabled until setWorking(true) enables it for a running export.
    m_stopButton->setEnabled(false);
    layout->addWidget(m_progress, 1);
    layout->addWidget(m_stopButton);
    return box;
}

QWidget* WorldMapExportDialog::buildButtonRow()
{
    auto* box = new QWidget;
    auto* layout = row(box);
    m_exportButton = named(new QPushButton(text("导出")), "exportButton");
    m_closeButton = named(new QPushButton(text("关闭")), "closeButton");
    // As the dialog's default button, Export is pressed by Enter.
    m_exportButton->setDefault(true);
    layout->addStretch(1);
    layout->addWidget(m_exportButton);
    layout->addWidget(m_closeButton);
    return box;
}
