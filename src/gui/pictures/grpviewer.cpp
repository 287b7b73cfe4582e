/*
 * Builds and runs the picture group viewer. The constructor reads the ini settings and palette,
 * builds the controls and shows a blank grid. displaygrplist loads the idx/grp pair into grppic
 * and fills the section list from the matching configured picture list entry. It then resets
 * firstpic, lastpic and the scroll range before drawing. ComboBox2Change and afterCountChange
 * recompute that range for a section or a changed count. Colour and PNG mode choices are written
 * to the ini as soon as they change.
 */
#include "gui/pictures/grpviewer.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegrid.h"
#include "core/pictures/picturelist.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/pixeleditor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

namespace {

const QString kFile = QStringLiteral("file");

} // namespace

TForm3::TForm3(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("grp查看"));
    // The dragged data is only the picture number as text. QDrag::exec blocks until the drop ends.
    runDrag = [this](int picture) {
        auto* drag = new QDrag(Image1);
        auto* mime = new QMimeData;
        mime->setText(QString::number(picture));
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
    };
    // These are defaults; tests may swap in their own hooks.
    execEditor = [](TForm2& editor) { return editor.exec(); };
    chooseColor = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    popupMenu = [this](QPoint at) { PopupMenu1->popup(at); };
    // Settings come first because the swatches, the checked radio button and the blank grid all
    // use them. Those later steps need the controls, so they run after buildUi.
    readSettings();
    buildUi();
    showPalettePath();
    fillGroupList();
    fillSwatch(Image2, backgroundColor);
    fillSwatch(Image3, textColor);
    if (QAbstractButton* b = RadioGroup1->button(pngEditMode))
        b->setChecked(true);
    clearGrid();
}

TForm3::~TForm3()
{
    // Closing forgets the group and the copied picture.
    grppic.clear();
    m_services.ctx.PictureClipboard = QByteArray();
}

void TForm3::readSettings()
{
    const IniFile ini(m_services.ctx.iniPath);
    // The mode is clamped to 0..2 because it is both a radio button id and the choice used in
    // N1Click.
    pngEditMode = std::clamp(ini.readInt(kFile, QStringLiteral("GRPselect"), 0), 0, 2);
    backgroundColor = QColor(colorFromValue(uint32_t(ini.readInt(kFile, QStringLiteral("GRPListBackGround"), 16777215))));
    textColor = QColor(colorFromValue(uint32_t(ini.readInt(kFile, QStringLiteral("GRPListTextCol"), 255))));
    const GameContext& ctx = m_services.ctx;
    palette = PaletteTable{};
    // When no palette file is configured or it is missing, the palette stays an empty table.
    if (!ctx.palette.isEmpty() && QFileInfo(ctx.gameFile(ctx.palette)).isFile())
        ReadPaletteFile(ctx.gameFile(ctx.palette), palette);
}

void TForm3::showPalettePath()
{
    const GameContext& ctx = m_services.ctx;
    if (!ctx.palette.isEmpty() && QFileInfo(ctx.gameFile(ctx.palette)).isFile())
        Edit3->setText(ctx.gameFile(ctx.palette));
}

void TForm3::fillGroupList()
{
    // Signals are blocked while the list is refilled. No entry is left selected, so nothing loads
    // until the user picks one.
    ComboBox1->blockSignals(true);
    ComboBox1->clear();
    for (const ConfiguredPictureGroup& g : configuredPictureGroups(m_services.ctx))
        ComboBox1->addItem(g.name);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->blockSignals(false);
}

void TForm3::showGroup(const QString& idxPath, const QString& grpPath)
{
    // Clears the list choice so it does not name a group other than the one being shown.
    ComboBox1->blockSignals(true);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->blockSignals(false);
    Edit1->setText(idxPath);
    Edit2->setText(grpPath);
    displaygrplist();
}

void TForm3::openRoutedFile(const QString& path)
{
    const QFileInfo info(path);
    // base keeps the dot. For example, "D:/g/MAP.GRP" has the suffix "GRP", giving the base
    // "D:/g/MAP." and the pair "MAP.IDX"/"MAP.GRP". A mixed-case suffix such as "Grp" counts as
    // not upper and gives lower-case extensions.
    const QString base = path.left(path.size() - info.suffix().size());
    const bool upper = info.suffix() == info.suffix().toUpper();
    showGroup(base + (upper ? QStringLiteral("IDX") : QStringLiteral("idx")),
              base + (upper ? QStringLiteral("GRP") : QStringLiteral("grp")));
}

void TForm3::Button1Click()
{
    const QString path = m_services.prompts.openFile(QString(), Edit1->text(),
                                                     QStringLiteral("Idx files (*.Idx)|*.Idx|All files (*.*)|*.*"));
    if (!path.isEmpty())
        Edit1->setText(path);
}

void TForm3::Button2Click()
{
    const QString path = m_services.prompts.openFile(QString(), Edit2->text(),
                                                     QStringLiteral("Grp files (*.Grp)|*.Grp|All files (*.*)|*.*"));
    if (!path.isEmpty())
        Edit2->setText(path);
}

void TForm3::Button3Click()
{
    const QString path = m_services.prompts.openFile(QString(), Edit3->text(),
                                                     QStringLiteral("Col files (*.Col)|*.Col|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    Edit3->setText(path);
    // Only the table changes here; the grid keeps its old colours until the next display.
    ReadPaletteFile(path, palette);  // shown from the next display on
}

void TForm3::Button4Click() { displaygrplist(); }

void TForm3::Button5Click()
{
    QString error;
    // The error text from WritePictureGroup is not shown; the user sees a generic failure message.
    if (!WritePictureGroup(Edit1->text(), Edit2->text(), grppic, &error))
        m_services.prompts.message(QStringLiteral("保存失败！"));
}

void TForm3::Button6Click()
{
    const QColor chosen = chooseColor(backgroundColor);
    if (!chosen.isValid())
        return;
    backgroundColor = chosen;
    fillSwatch(Image2, chosen);
    // A new background needs a full redraw, or a blank repaint when no group is loaded.
    loaded ? display() : clearGrid();
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPListBackGround"), QString::number(colorValue(chosen.rgb())));
}

void TForm3::Button7Click()
{
    const QColor chosen = chooseColor(textColor);
    if (!chosen.isValid())
        return;
    textColor = chosen;
    fillSwatch(Image3, chosen);
    if (loaded)
        display();
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPlistTextCol"), QString::number(colorValue(chosen.rgb())));
}

void TForm3::RadioGroup1Click()
{
    // checkedId is -1 when no button is checked, so the mode falls back to 0.
    pngEditMode = std::max(0, RadioGroup1->checkedId());
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPselect"), QString::number(pngEditMode));
}

void TForm3::ComboBox1Change()
{
    const int k = ComboBox1->currentIndex();
    const std::vector<ConfiguredPictureGroup> groups = configuredPictureGroups(m_services.ctx);
    // An index outside the configured groups, such as -1 for no selection, is ignored.
    if (k < 0 || k >= int(groups.size()))
        return;
    Edit1->setText(m_services.ctx.gameFile(groups[size_t(k)].idx));
    Edit2->setText(m_services.ctx.gameFile(groups[size_t(k)].grp));
    displaygrplist();
}

void TForm3::displaygrplist()
{
    // State is cleared before the files are checked. A failed load then leaves loaded false, and
    // the grid's mouse handlers and N6 ignore input.
    grppic.clear();
    loaded = false;
    if (!QFileInfo(Edit1->text()).isFile() || !QFileInfo(Edit2->text()).isFile()) {
        clearGrid();
        m_services.prompts.message(QStringLiteral("idx或grp文件不存在！"));
        return;
    }
    const PictureGroupError error = ReadPictureGroup(Edit1->text(), Edit2->text(), grppic);
    if (error != PictureGroupError::None) {
        clearGrid();
        m_services.prompts.message(pictureGroupErrorText(error));
        return;
    }
    ComboBox2->blockSignals(true);
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("全部"));
    ComboBox2->setCurrentIndex(0);
    sectionSet = -1;
    const GameContext& ctx = m_services.ctx;
    // Takes the first of at most filenumber picture list entries whose grp resolves to exactly
    // Edit2's text. Its section tags follow "全部", so combo index j stands for section j-1.
    for (int i = 0; i < int(ctx.pictureList.size()) && i < ctx.filenumber; ++i)
        if (ctx.gameFile(ctx.pictureList[size_t(i)].grp) == Edit2->text()) {
            sectionSet = i;
            ComboBox2->addItems(ctx.pictureList[size_t(i)].sections.tag);
            break;
        }
    ComboBox2->blockSignals(false);
    sectionFirst = 0;
    firstpic = 0;
    // An empty group gives lastpic -1, and display then has nothing to draw.
    lastpic = grppicnum() - 1;
    setScrollMax(0, lastpic);
    loaded = true;
    display();
}

void TForm3::ComboBox2Change()
{
    const int j = ComboBox2->currentIndex();
    const TGRPlistSection* s =
        sectionSet >= 0 ? &m_services.ctx.pictureList[size_t(sectionSet)].sections : nullptr;
    // Index 0, no matching list entry, or an index past the section count shows the whole group.
    if (j <= 0 || !s || j > s->num) {
        sectionFirst = 0;
        lastpic = grppicnum() - 1;
    } else {
        sectionFirst = s->beginnum[size_t(j - 1)];
        const int end = s->endnum[size_t(j - 1)];
        // An endnum of -2 runs to the last picture. Otherwise endnum is one past the section here:
        // beginnum 10 and endnum 20 show pictures 10 to 19.
        lastpic = end == -2 ? grppicnum() - 1 : end - 1;
    }
    firstpic = sectionFirst;
    setScrollMax(firstpic, lastpic);
    display();
}

void TForm3::setScrollMax(int first, int last)
{
    ScrollBar2->blockSignals(true);
    // The maximum counts rows after the first, and the value goes back to 0. Signals are blocked
    // so ScrollBar2Change does not redraw before the caller does.
    ScrollBar2->setMaximum(std::max(last - first, 0) / kGridColumns);
    ScrollBar2->setValue(0);
    ScrollBar2->blockSignals(false);
}

void TForm3::afterCountChange()
{
    const int j = ComboBox2->currentIndex();
    const TGRPlistSection* s =
        sectionSet >= 0 ? &m_services.ctx.pictureList[size_t(sectionSet)].sections : nullptr;
    // This recomputes lastpic for the current section after an insert, delete or append, using
    // endnum as it stands.
    if (j > 0 && s && j <= s->num && s->endnum[size_t(j - 1)] != -2)
        lastpic = s->endnum[size_t(j - 1)];
    else
        lastpic = grppicnum() - 1;
    // The old scroll position is kept so an edit does not jump back to the top; setValue clamps it
    // to the new maximum.
    const int position = ScrollBar2->value();
    ScrollBar2->blockSignals(true);
    ScrollBar2->setMaximum(std::max(lastpic - sectionFirst, 0) / kGridColumns);
    ScrollBar2->setValue(position);
    ScrollBar2->blockSignals(false);
    display();
}

void TForm3::fillSwatch(QLabel* swatch, const QColor& color)
{
    // A swatch that has no size yet gets a 40×20 pixmap, the same as the fixed size buildColorBox
    // gives it.
    QPixmap pixmap(swatch->size().isEmpty() ? QSize(40, 20) : swatch->size());
    pixmap.fill(color);
    swatch->setPixmap(pixmap);
}

TForm2* TForm3::pixelEditor()
{
    // A kept editor registered as "TForm2" is used first. Otherwise one editor is created on first
    // use, owned by this window and reused after that.
    if (m_services.keptForm)
        if (auto* kept = dynamic_cast<TForm2*>(m_services.keptForm(QStringLiteral("TForm2"))))
            return kept;
    if (!m_ownEditor)
        m_ownEditor = std::make_unique<TForm2>(m_services, this);
    return m_ownEditor.get();
}
