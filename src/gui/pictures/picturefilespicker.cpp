/*
 * Builds a row, a flow or a grid of path boxes with open buttons for the palette, index and group
 * files, plus an optional combo box of configured groups. Options list which files appear, each
 * with a caption and an optional button name, filter and label; a missing name or filter falls
 * back to that file's kUsual entry. Widgets live in arrays indexed by File, so a file that is not
 * listed has null entries there. Picking a configured group fills the index and group boxes and
 * emits configuredGroupChosen, and takePalette can refuse a chosen palette file.
 */
#include "gui/pictures/picturefilespicker.h"
#include "core/pictures/picturelist.h"
#include "gui/common/dialogfolders.h"
#include "gui/pictures/flowlayout.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Default object names and open-dialog filter for one file kind.
struct Usual {
    const char* editName;
    const char* buttonName;
    const char* filter;
};

// By PictureFilesPicker::File.
constexpr Usual kUsual[3] = {
    {"paletteFileEdit", "openPaletteButton", "Col files (*.Col)|*.Col|All files (*.*)|*.*"},
    {"indexFileEdit", "openIndexButton", "Idx files (*.Idx)|*.Idx|All files (*.*)|*.*"},
    {"groupFileEdit", "openGroupButton", "Grp files (*.Grp)|*.Grp|All files (*.*)|*.*"},
};

// Fixed width of each path box in the flow arrangement.
constexpr int kFlowBoxWidth = 200;

// An empty given value falls back to the usual one.
QString orUsual(const QString& given, const char* usual)
{
    return given.isEmpty() ? QString::fromLatin1(usual) : given;
}

QLabel* choiceLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("选择常用grp文件"), parent);
    label->setObjectName(QStringLiteral("groupChoiceLabel"));
    return label;
}

} // namespace

PictureFilesPicker::PictureFilesPicker(AppServices& services, const Options& options, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    // Tab order is creation order: the flow has its choice before the
    // buttons, the grid after them.
    makeBoxes(options);
    if (options.groupChoice && options.arrangement == Arrangement::Flow)
        makeGroupChoice(this);
    makeButtons(options);
    // The !m_choice test keeps the flow arrangement's combo from being made a second time.
    if (options.groupChoice && !m_choice)
        makeGroupChoice(this);
    switch (options.arrangement) {
    case Arrangement::Line: arrangeLine(options); break;
    case Arrangement::Flow: arrangeFlow(options); break;
    case Arrangement::Grid: arrangeGrid(options); break;
    }
    const GameConfig& config = services.ctx.config;
    // The palette box is filled in only when it is listed, a palette is configured and that game
    // file exists as a file.
    if (m_edits[Palette] && !config.files.palette.isEmpty() && QFileInfo(config.gameFile(config.files.palette)).isFile())
        m_edits[Palette]->setText(config.gameFile(config.files.palette));
}

PictureFilesPicker::Options PictureFilesPicker::forImport(Arrangement arrangement)
{
    return {.arrangement = arrangement,
            .files = {{.file = Palette, .caption = QStringLiteral("读取col文件")},
                      {.file = Index, .caption = QStringLiteral("读取idx文件")},
                      {.file = Group, .caption = QStringLiteral("读取grp文件")}},
            .groupChoice = true};
}

void PictureFilesPicker::makeBoxes(const Options& options)
{
    for (const FileBox& box : options.files) {
        auto* edit = new QLineEdit(this);
        // Edits always take their kUsual name; only buttons and filters can be overridden.
        edit->setObjectName(QString::fromLatin1(kUsual[box.file].editName));
        m_edits[box.file] = edit;
    }
}

void PictureFilesPicker::makeButtons(const Options& options)
{
    for (const FileBox& box : options.files) {
        auto* button = new QPushButton(box.caption, this);
        button->setObjectName(orUsual(box.buttonName, kUsual[box.file].buttonName));
        connect(button, &QPushButton::clicked, this, [this, file = box.file] { chooseFile(file); });
        // Stored per file, for chooseFile to pass to the open dialog.
        m_filters[box.file] = orUsual(box.filter, kUsual[box.file].filter);
        m_buttons[box.file] = button;
    }
}

void PictureFilesPicker::arrangeLine(const Options& options)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    for (const FileBox& box : options.files) {
        // The path boxes share the spare width; the buttons keep their natural size.
        h->addWidget(m_edits[box.file], 1);
        h->addWidget(m_buttons[box.file]);
    }
}

void PictureFilesPicker::arrangeFlow(const Options& options)
{
    auto* flow = new FlowLayout(this);
    for (const FileBox& box : options.files) {
        m_edits[box.file]->setFixedWidth(kFlowBoxWidth);
        flow->addWidget(flowStrip(this, {m_edits[box.file], m_buttons[box.file]}));
    }
    if (m_choice) {
        m_choice->setMinimumWidth(150);
        // The combo widens to its longest group name, and never goes below 150 pixels.
        m_choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        flow->addWidget(flowStrip(this, {choiceLabel(this), m_choice}));
    }
}

// The boxes stretch; a box without a label takes the label's column too.
void PictureFilesPicker::arrangeGrid(const Options& options)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const FileBox& box : options.files) {
        if (box.label.isEmpty()) {
            g->addWidget(m_edits[box.file], row, 0, 1, 2);
        } else {
            auto* label = new QLabel(box.label, this);
            label->setObjectName(box.labelName);
            g->addWidget(label, row, 0);
            g->addWidget(m_edits[box.file], row, 1);
        }
        g->addWidget(m_buttons[box.file], row, 2);
        ++row;
    }
    if (m_choice) {
        m_choice->setMinimumWidth(180);
        g->addWidget(choiceLabel(this), row, 0);
        g->addWidget(m_choice, row, 1, Qt::AlignLeft);
    }
    // Only the path-box column stretches.
    g->setColumnStretch(1, 1);
}

void PictureFilesPicker::chooseFile(File file)
{
    const QString chosen = DialogFolders(m_services.prompts, m_services.ctx.config)
                               .openFile(QStringLiteral("grp"), QString(), m_filters[file], m_edits[file]->text());
    // A cancelled dialog leaves the box as it was; for the palette, takePalette, when set, can
    // refuse the file and keep the old text.
    if (chosen.isEmpty() || (file == Palette && takePalette && !takePalette(chosen)))
        return;
    m_edits[file]->setText(chosen);
}

QString PictureFilesPicker::path(File file) const
{
    // Returns an empty string for a file that has no box.
    return m_edits[file] ? m_edits[file]->text() : QString();
}

void PictureFilesPicker::setPair(const QString& idxPath, const QString& grpPath)
{
    // Expects both the index box and the group box to exist.
    m_edits[Index]->setText(idxPath);
    m_edits[Group]->setText(grpPath);
}

QComboBox* PictureFilesPicker::makeGroupChoice(QWidget* parent)
{
    m_choice = new QComboBox(parent);
    m_choice->setObjectName(QStringLiteral("groupChoice"));
    // Signals are blocked while the list is filled, so adding items and clearing the selection
    // emit nothing.
    const QSignalBlocker quiet(m_choice);
    for (const ConfiguredPictureGroup& g : configuredPictureGroups(m_services.ctx.config))
        m_choice->addItem(g.name);
    // At first no group shows as chosen.
    m_choice->setCurrentIndex(-1);
    // activated fires only on a choice made by the user, not on setCurrentIndex.
    connect(m_choice, &QComboBox::activated, this, &PictureFilesPicker::chooseConfiguredGroup);
    return m_choice;
}

void PictureFilesPicker::clearGroupChoice()
{
    const QSignalBlocker quiet(m_choice);
    m_choice->setCurrentIndex(-1);
}

void PictureFilesPicker::chooseConfiguredGroup(int index)
{
    // Reads the configured groups again and checks the index against that list.
    const std::vector<ConfiguredPictureGroup> groups = configuredPictureGroups(m_services.ctx.config);
    if (index < 0 || index >= int(groups.size()))
        return;
    if (m_choice) {
        // Sets the combo with its signals blocked, because this can also be called directly rather
        // than from the combo.
        const QSignalBlocker quiet(m_choice);
        m_choice->setCurrentIndex(index);
    }
    const GameConfig& config = m_services.ctx.config;
    setPair(config.gameFile(groups[size_t(index)].idx), config.gameFile(groups[size_t(index)].grp));
    emit configuredGroupChosen(index);
}

QList<QWidget*> PictureFilesPicker::inputs() const
{
    QList<QWidget*> all;
    // Order is palette, index, group, with each box before its button, then the combo last.
    for (File file : {Palette, Index, Group})
        if (m_edits[file])
            all << m_edits[file] << m_buttons[file];
    if (m_choice)
        all << m_choice;
    return all;
}
