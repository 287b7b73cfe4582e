/*
 * Builds the picture group viewer, reads its settings and loads and saves a group. The settings
 * are the PNG edit mode, the list colours and the game's palette. displayGrpList settles unsaved
 * changes, reads the pair the picker's boxes name, checks it for damage and resets the undo stack.
 * It records the pair in m_fileIdx/m_fileGrp, which saving on close writes back to. It then fills
 * the section list from the first configured group with the same data file and sets the scroll
 * range; chooseSection and afterCountChange narrow or rework that range.
 */
#include "gui/pictures/picturegroupviewer.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegrid.h"
#include "core/pictures/picturelist.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picturefilespicker.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/pngexportdialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace {

const QString kFile = QStringLiteral("file");

} // namespace

PictureGroupViewer::PictureGroupViewer(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_drag(services, this, false)
{
    setObjectName(QStringLiteral("PictureGroupViewer"));
    setWindowTitle(QStringLiteral("grp查看"));
    // The close question saves to the pair the group came from, not to what the boxes name now.
    m_undo = new EditorUndo(this, services.prompts, [this] { return writeFiles(m_fileIdx, m_fileGrp); });
    // By default these runners show the real modal editor, colour dialog, menu and export dialog.
    execEditor = [](PixelEditor& editor) { return editor.exec(); };
    chooseColor = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    popupMenu = [this](QPoint at) { m_menu->popup(at); };
    execExport = [](PngExportDialog& dialog) { dialog.exec(); };
    // Settings are read before buildUi so the swatches and mode buttons made there can be set from
    // them just below.
    readSettings();
    buildUi();
    fillSwatch(m_backgroundSwatch, m_background);
    fillSwatch(m_textSwatch, m_textColour);
    // A mode with no matching button leaves every button unchecked.
    if (QAbstractButton* b = m_pngModeChoice->button(m_pngEditMode))
        b->setChecked(true);
    clearGrid();
}

PictureGroupViewer::~PictureGroupViewer()
{
    // Closing forgets the group and the copied picture.
    m_group.clear();
    // PictureClipboard is left null, so pastePicture in any window does nothing until something is
    // copied again.
    m_services.ctx.pictures.PictureClipboard = QByteArray();
}

void PictureGroupViewer::readSettings()
{
    const IniFile ini(m_services.ctx.config.iniPath);
    // The mode is kept within 0 to 2: a stored 5 becomes 2, and a missing key gives 0, the asking
    // mode.
    m_pngEditMode = std::clamp(ini.readInt(kFile, QStringLiteral("GRPselect"), 0), 0, 2);
    m_background = QColor(colorFromValue(uint32_t(ini.readInt(kFile, QStringLiteral("GRPListBackGround"), 16777215))));
    m_textColour = QColor(colorFromValue(uint32_t(ini.readInt(kFile, QStringLiteral("GRPListTextCol"), 255))));
    const GameContext& ctx = m_services.ctx;
    // Reset first, so a palette that is not configured or does not exist leaves the default table
    // rather than an earlier one.
    m_palette = PaletteTable{};
    QString reason;
    // A missing file is skipped without a word; only a failed read is logged.
    if (!ctx.config.files.palette.isEmpty() && QFileInfo(ctx.config.gameFile(ctx.config.files.palette)).isFile()
        && !readPaletteFile(ctx.config.gameFile(ctx.config.files.palette), m_palette, &reason))
        qCWarning(lcPictures).noquote() << "reading palette" << ctx.config.gameFile(ctx.config.files.palette) << ":" << reason;
}

void PictureGroupViewer::showGroup(const QString& idxPath, const QString& grpPath)
{
    // The choice is cleared before the boxes change; if displayGrpList is cancelled, it names the
    // old pair in the boxes again.
    m_files->clearGroupChoice();
    m_files->setPair(idxPath, grpPath);
    displayGrpList();
}

void PictureGroupViewer::openRoutedFile(const QString& path)
{
    const QString partner = pictureGroupPartner(path);
    // The suffix test ignores case, so "A.IDX" counts as the index; any other suffix is taken as
    // the data file.
    const bool isIndex = QFileInfo(path).suffix().compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0;
    showGroup(isIndex ? path : partner, isIndex ? partner : path);
}

// A palette chosen with "打开col" is shown from the next display on.
bool PictureGroupViewer::takePalette(const QString& path)
{
    QString reason;
    if (!readPaletteFile(path, m_palette, &reason))
        qCWarning(lcPictures).noquote() << "reading palette" << path << ":" << reason;
    // Always true: the picker's box takes the file even when reading it failed, and the failure is
    // only logged.
    return true;
}

void PictureGroupViewer::saveFiles()
{
    // Saves to whatever the boxes name now; on success that pair becomes the one the close
    // question saves to.
    writeFiles(m_files->indexPath(), m_files->groupPath());
}

bool PictureGroupViewer::writeFiles(const QString& idxPath, const QString& grpPath)
{
    // When the load state refuses, nothing is written and the recorded pair stays as it was.
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    QString reason;
    if (!writePictureGroup(idxPath, grpPath, m_group, &reason)) {
        qCWarning(lcPictures).noquote() << "saving" << grpPath << ":" << reason;
        m_services.prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    // The pair is recorded only after a successful write.
    m_fileIdx = idxPath;
    m_fileGrp = grpPath;
    m_undo->markSaved();
    return true;
}

void PictureGroupViewer::changeBackground()
{
    const QColor chosen = chooseColor(m_background);
    if (!chosen.isValid())
        return;
    m_background = chosen;
    fillSwatch(m_backgroundSwatch, chosen);
    // Without a loaded group, clearGrid repaints the empty grid in the new background.
    m_loaded ? display() : clearGrid();
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPListBackGround"), QString::number(colorValue(chosen.rgb())));
}

void PictureGroupViewer::changeTextColour()
{
    const QColor chosen = chooseColor(m_textColour);
    if (!chosen.isValid())
        return;
    m_textColour = chosen;
    fillSwatch(m_textSwatch, chosen);
    if (m_loaded)
        display();
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPlistTextCol"), QString::number(colorValue(chosen.rgb())));
}

void PictureGroupViewer::choosePngEditMode(int mode)
{
    // A negative mode becomes 0; larger values are stored as given.
    m_pngEditMode = std::max(0, mode);
    writeSetting(m_services.ctx, kFile, QStringLiteral("GRPselect"), QString::number(m_pngEditMode));
}

void PictureGroupViewer::chooseConfiguredGroup(int index)
{
    m_files->chooseConfiguredGroup(index);  // the pair is displayed on its signal
}

bool PictureGroupViewer::readGroup()
{
    const QString idx = m_files->indexPath(), grp = m_files->groupPath();
    // Both files must exist before either is read; m_group is already empty here, because
    // displayGrpList cleared it.
    if (!QFileInfo(idx).isFile() || !QFileInfo(grp).isFile()) {
        qCWarning(lcPictures).noquote() << "opening" << idx << "/" << grp << ": a file of the pair does not exist";
        m_services.prompts.message(QStringLiteral("idx或grp文件不存在！"));
        return false;
    }
    QByteArray index;
    QString reason;
    if (!readPictureIndex(idx, index, &reason)) {
        qCWarning(lcPictures).noquote() << "opening" << idx << ":" << reason;
        m_services.prompts.message(QStringLiteral("idx文件错误！"));
        return false;
    }
    if (!readPictureData(index, grp, m_group, &reason)) {
        qCWarning(lcPictures).noquote() << "opening" << grp << ":" << reason;
        m_services.prompts.message(QStringLiteral("grp文件错误！"));
        return false;
    }
    return true;
}

void PictureGroupViewer::displayGrpList()
{
    // Unsaved changes are settled first; on cancel the group, undo stack and recorded pair are
    // left untouched.
    if (!m_undo->settleBeforeReplacing()) {
        // Cancelled: the boxes name the pair still shown again.
        m_files->setPair(m_fileIdx, m_fileGrp);
        return;
    }
    m_group.clear();
    m_loaded = false;
    ++m_generation;  // whatever a dialog still holds belongs to the group that was shown
    const bool ok = readGroup();
    m_loadState.setLoaded(ok);
    if (ok) {
        FileBatch save;
        addPictureGroupFiles(save, m_files->indexPath(), m_files->groupPath(), m_group);
        // Only a group that was read is checked, using a batch of its files as they would be
        // written.
        m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
    }
    m_undo->resetAfterLoad();
    // The pair is recorded even when reading failed, so a later cancelled load names this failed
    // pair in the boxes again.
    m_fileIdx = m_files->indexPath();
    m_fileGrp = m_files->groupPath();
    if (!ok) {
        // Cleared again so a failed read leaves no pictures behind.
        m_group.clear();
        clearGrid();
        return;
    }
    fillSections();
    m_sectionFirst = 0;
    m_firstShown = 0;
    // A group read with no pictures gives -1 here; setScrollMax then clamps the range to 0.
    m_lastShown = pictureCount() - 1;
    setScrollMax(0, m_lastShown);
    m_loaded = true;
    display();
}

// "全部", then the tags of the first configured group whose data file is the one shown.
void PictureGroupViewer::fillSections()
{
    // Signals are blocked so refilling the list does not run chooseSection.
    m_sectionChoice->blockSignals(true);
    m_sectionChoice->clear();
    m_sectionChoice->addItem(QStringLiteral("全部"));
    m_sectionChoice->setCurrentIndex(0);
    m_sectionSet = -1;
    const GameContext& ctx = m_services.ctx;
    for (int i = 0; i < int(ctx.config.files.pictureList.size()); ++i)
        if (ctx.config.gameFile(ctx.config.files.pictureList[size_t(i)].grp) == m_files->groupPath()) {
            m_sectionSet = i;
            for (const PictureSection& section : ctx.config.files.pictureList[size_t(i)].sections)
                m_sectionChoice->addItem(section.tag);
            break;
        }
    m_sectionChoice->blockSignals(false);
}

const TGRPlistSection* PictureGroupViewer::chosenSection() const
{
    const int j = m_sectionChoice->currentIndex();
    const TGRPlistSection* s = m_sectionSet >= 0 ? &m_services.ctx.config.files.pictureList[size_t(m_sectionSet)].sections : nullptr;
    // Gives the section list only for an entry after "全部" that lies within the list: entry 3 with
    // two sections gives nullptr.
    return j > 0 && s && j <= int(s->size()) ? s : nullptr;
}

void PictureGroupViewer::chooseSection(int index)
{
    if (m_sectionChoice->currentIndex() != index) {
        m_sectionChoice->setCurrentIndex(index);  // runs this again through the list's signal
        return;
    }
    const TGRPlistSection* s = chosenSection();
    // Entry 0 is "全部", so entry i stands for section i-1.
    m_sectionFirst = s ? (*s)[size_t(index - 1)].begin : 0;
    const int end = s ? (*s)[size_t(index - 1)].end : kSectionToLast;
    // A section's end is exclusive: begin 10 and end 20 show pictures 10 to 19. kSectionToLast
    // runs to the group's last picture.
    m_lastShown = end == kSectionToLast ? pictureCount() - 1 : end - 1;
    m_firstShown = m_sectionFirst;
    setScrollMax(m_firstShown, m_lastShown);
    display();
}

void PictureGroupViewer::setScrollMax(int first, int last)
{
    m_scroll->blockSignals(true);
    // The maximum counts rows of kGridColumns pictures past the first row, and the view returns to
    // the top.
    m_scroll->setMaximum(std::max(last - first, 0) / kGridColumns);
    m_scroll->setValue(0);
    m_scroll->blockSignals(false);
}

void PictureGroupViewer::afterCountChange()
{
    const TGRPlistSection* s = chosenSection();
    const int j = m_sectionChoice->currentIndex();
    const int end = s ? (*s)[size_t(j - 1)].end : kSectionToLast;
    m_lastShown = end != kSectionToLast ? end : pictureCount() - 1;  // one more than choosing the section shows
    const int position = m_scroll->value();
    m_scroll->blockSignals(true);
    m_scroll->setMaximum(std::max(m_lastShown - m_sectionFirst, 0) / kGridColumns);
    // The old position is kept, so the view does not jump after an insert or delete; the slider
    // limits it to the new maximum.
    m_scroll->setValue(position);
    m_scroll->blockSignals(false);
    display();
}

void PictureGroupViewer::fillSwatch(QLabel* swatch, const QColor& color)
{
    // Before layout the swatch has no size, so a 40 by 20 pixmap is used.
    QPixmap pixmap(swatch->size().isEmpty() ? QSize(40, 20) : swatch->size());
    pixmap.fill(color);
    swatch->setPixmap(pixmap);
}

PixelEditor* PictureGroupViewer::pixelEditor()
{
    // A kept pixel editor form is preferred; otherwise the viewer makes its own once and reuses
    // it.
    if (auto* kept = m_services.keptForm<PixelEditor>())
        return kept;
    if (!m_ownEditor)
        m_ownEditor = std::make_unique<PixelEditor>(m_services, this);
    return m_ownEditor.get();
}
