/*
 * Loads a pack file or a picture folder's index into m_pack, paints the entries into the
 * off-screen m_buffer as a grid of kPerRow numbered cells per row, and hands a copy with the hover
 * rectangle to the grid control. showEntries settles pending undo, bumps m_generation, reads,
 * checks damage, then records the shown path and mode and redraws. drawImz repaints every visible
 * cell, while animationTick repaints only multi-frame cells to advance their frame. The mouse
 * handlers turn grid pixels into entry numbers for dragging and the context menu.
 */
#include "gui/pictures/imzeditor.h"
#include "gui/common/dialogfolders.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/pictures/damagedmark.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picturehealth.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/imzentryeditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

ImzEditor::ImzEditor(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_drag(services, this, true)
{
    setObjectName(QStringLiteral("ImzEditor"));
    m_indexFile = imzIndexFileName(services.ctx.config.iniPath);
    execEditor = [](ImzEntryEditor& editor) { return editor.exec(); };
    popupMenu = [this](QPoint at) { m_menu->popup(at); };
    // The close question saves what is shown to where it came from, whatever the boxes say now.
    m_undo = new EditorUndo(this, services.prompts, [this] { return writeFiles(m_filePath, m_fileMode); });
    buildUi();
    // The window is a maximised child of the main window; the shell puts it
    // into its sub-window after construction.
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showMaximized();
    });
}

ImzEditor::~ImzEditor() = default;

void ImzEditor::setEditMode(ImzEditMode EMode)
{
    m_mode = EMode;
    // The radio button is found by the mode's integer id: 0 for a pack, 1 for a folder.
    m_modeChoice->button(int(EMode))->setChecked(true);
}

void ImzEditor::showPack(const QString& path, bool pack)
{
    setEditMode(pack ? ImzEditMode::ImzMode : ImzEditMode::PngMode);
    m_path->setText(path);
    showEntries();
}

void ImzEditor::openRoutedFile(const QString& path)
{
    showPack(path, true);
}

void ImzEditor::showEntries()
{
    if (!m_undo->settleBeforeReplacing()) {
        // Cancelled: the box and the mode name what is still shown again.
        m_path->setText(m_filePath);
        setEditMode(m_fileMode);
        return;
    }
    // View state starts over for every load, successful or not.
    m_firstEntry = 0;
    m_hovered = -1;
    m_lastRow = 0;
    ++m_generation;  // whatever a dialog still holds belongs to the pack that was shown
    bool ok = false;
    if (m_mode == ImzEditMode::PngMode) {
        ok = initialImzFromPath(m_pack, m_path->text());
    } else {
        QString reason;
        ok = readImzPackFile(localPath(m_path->text()), m_pack, &reason);
        if (!ok) {
            // A failed read leaves an empty pack, so the grid draws no cells.
            m_pack = Timz();
            qCWarning(lcPictures).noquote() << "opening" << m_path->text() << ":" << reason;
            m_services.prompts.message(QStringLiteral("读取失败！"));
        }
    }
    m_loadState.setLoaded(ok);
    if (ok)
        checkDamage();
    m_undo->resetAfterLoad();
    // Recorded even after a failed read, so a later cancel restores the box to this path.
    m_filePath = m_path->text();
    m_fileMode = m_mode;
    updateScrollMax();
    m_scroll->setValue(0);
    m_tick = 0;
    drawImz();
}

// What saving the pack (or the folder's index) unchanged would write.
void ImzEditor::checkDamage()
{
    // Collects the bytes a save would write right now: the folder's index in folder mode, the
    // whole pack otherwise.
    FileBatch save;
    if (m_mode == ImzEditMode::PngMode)
        save.add(imzFolderIndexPath(m_folderPath, m_indexFile), imzFolderIndexBytes(m_pack));
    else
        save.add(localPath(m_path->text()), imzPackBytes(m_pack));
    m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
}

bool ImzEditor::initialImzFromPath(Timz& tempimz, const QString& Path)
{
    m_indexFile = imzIndexFileName(m_services.ctx.config.iniPath);
    // An empty path falls back to the game folder; the trailing separator lets the index file name
    // be appended directly, as the message below does.
    const QString path = withTrailingSeparator(Path.isEmpty() ? DialogFolders(m_services.prompts, m_services.ctx.config).gameFolder() : Path);
    QString reason;
    if (readImzFolderIndex(path, m_indexFile, tempimz, &reason)) {
        m_folderPath = path;
        return true;
    }
    // A folder without a readable index switches the editor back to pack mode with an empty pack.
    setEditMode(ImzEditMode::ImzMode);
    tempimz = Timz();
    qCWarning(lcPictures).noquote() << "opening" << path << ":" << reason;
    m_services.prompts.message(QStringLiteral("索引文件:") + path + m_indexFile + QStringLiteral("不存在！"));
    return false;
}

void ImzEditor::updateScrollMax()
{
    m_scroll->setMaximum(imzScrollMax(entryCount()));
}

void ImzEditor::scrollTo(int position)
{
    // The scroll value counts rows: position 3 starts the grid at entry 30.
    m_firstEntry = position * kPerRow;
    drawImz();
}

void ImzEditor::drawImzPNGToImage(QPainter& p, const TimzPng& e, int count, int x, int y)
{
    // An out-of-range frame index draws nothing.
    if (count < 0 || size_t(count) >= e.framedata.size())
        return;
    if (pngDataHealth(e.framedata[size_t(count)].data).damaged()) {
        drawDamagedMark(p, QRect(x, y, m_cellWidth, kCellHeight - kTitleHeight), m_frameColour, m_background);
        return;
    }
    const QImage img = loadPngFrame(e.framedata[size_t(count)].data);
    if (img.isNull())
        return;  // a frame that is not a PNG is skipped
    // Thumbnails fit the cell below its number strip, m_cellWidth by 90 pixels.
    const QSize size = fitImzThumbnail(img.size(), QSize(m_cellWidth, kCellHeight - kTitleHeight));
    p.drawImage(QRect(QPoint(x, y), size), img);
}

void ImzEditor::drawCell(QPainter& p, int entry, int column, int row)
{
    const TimzPng& e = m_pack.imzPNG[size_t(entry)];
    const int frames = int(e.framedata.size());
    // The frame follows the tick: tick 7 with 3 frames shows frame 1; an entry with 0 or 1 frame
    // always uses index 0.
    const int frame = frames >= 2 ? m_tick % frames : 0;
    drawImzPNGToImage(p, e, frame, column * m_cellWidth, row * kCellHeight + kTitleHeight);
    p.setPen(m_frameColour);
    p.drawText(QRect(column * m_cellWidth + 1, row * kCellHeight, m_cellWidth, kTitleHeight + 2),
               Qt::AlignLeft | Qt::AlignTop, QString::number(entry));
}

// The folder's files are read afresh at every draw, so frames added meanwhile show up.
void ImzEditor::refreshFolderFrames(int entry)
{
    std::vector<QByteArray> frames;
    QString reason;
    if (!readImzFolderFrames(m_folderPath, entry, frames, &reason))
        qCWarning(lcPictures).noquote() << "reading the frames of entry" << entry << ":" << reason;
    setImzFrames(m_pack.imzPNG[size_t(entry)], frames);
}

void ImzEditor::drawImz()
{
    if (m_buffer.isNull())
        return;
    m_buffer.fill(m_background);
    QPainter p(&m_buffer);
    QFont font = p.font();
    font.setPixelSize(kTitleHeight);
    p.setFont(font);
    int entry = m_firstEntry;
    int row = 0;
    m_lastRow = 0;
    // Rows are drawn while their top lies inside the buffer, so a partly visible last row is drawn
    // too: a buffer 450 pixels high gets rows 0 to 4.
    while (entry < entryCount() && row * kCellHeight < m_buffer.height()) {
        for (int column = 0; column < kPerRow && entry < entryCount(); ++column, ++entry) {
            if (m_mode == ImzEditMode::PngMode)
                refreshFolderFrames(entry);
            drawCell(p, entry, column, row);
        }
        m_lastRow = row++;
    }
    p.end();
    // With rows 0 to 4 drawn, the page step is 3; it never drops below 1.
    m_scroll->setPageStep(std::max(1, m_lastRow - 1));
    showBuffer();
}

void ImzEditor::animationTick()
{
    // m_drawingTick keeps a tick from starting while another is still painting.
    if (m_drawingTick || m_buffer.isNull())
        return;
    m_drawingTick = true;
    ++m_tick;
    QPainter p(&m_buffer);
    QFont font = p.font();
    font.setPixelSize(kTitleHeight);
    p.setFont(font);
    // Only entries in the rows drawInz last reached are animated, capped at the entry count.
    const int last = std::min(entryCount(), m_firstEntry + (m_lastRow + 1) * kPerRow);
    for (int entry = m_firstEntry; entry < last; ++entry) {
        if (m_pack.imzPNG[size_t(entry)].framedata.size() <= 1)
            continue;
        const int column = (entry - m_firstEntry) % kPerRow, row = (entry - m_firstEntry) / kPerRow;
        // The cell is cleared first because the new frame may be smaller than the old one.
        p.fillRect(column * m_cellWidth, row * kCellHeight, m_cellWidth, kCellHeight, m_background);
        drawCell(p, entry, column, row);
    }
    p.end();
    showBuffer();
    m_drawingTick = false;
}

void ImzEditor::toggleAnimation()
{
    m_tick = 0;
    // Unchecking redraws the whole grid with the tick at 0, so every cell shows its first frame.
    if (m_animate->isChecked()) {
        m_timer->start();
        return;
    }
    m_timer->stop();
    drawImz();
}

// The buffer with the hover frame (drawSquare) around the hovered cell.
void ImzEditor::showBuffer()
{
    // The hover rectangle goes on a copy, keeping m_buffer clean for animationTick's partial
    // repaints.
    QImage shown = m_buffer;
    if (m_hovered >= 0) {
        QPainter p(&shown);
        p.setPen(m_frameColour);
        p.drawRect((m_hovered % kPerRow) * m_cellWidth, (m_hovered / kPerRow) * kCellHeight, m_cellWidth - 1,
                   kCellHeight - 1);
    }
    m_grid->setImage(shown);
}

void ImzEditor::hoverGrid(QPoint pos)
{
    if (m_cellWidth <= 0)
        return;
    const int column = pos.x() / m_cellWidth, row = pos.y() / kCellHeight;
    // The index is relative to m_firstEntry; negative coordinates are rejected first because
    // integer division would round -50 to row 0, and x past the tenth column gives -1.
    const int hovered = pos.x() >= 0 && pos.y() >= 0 && column < kPerRow ? column + kPerRow * row : -1;
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    showBuffer();
}

void ImzEditor::leaveGrid()
{
    m_hovered = -1;
    showBuffer();
}

bool ImzEditor::validCell() const
{
    return m_hovered >= 0 && m_firstEntry + m_hovered < entryCount();
}

void ImzEditor::pressGrid(QPoint pos, Qt::MouseButton button)
{
    hoverGrid(pos);
    // A drag starts only from a left press on a cell that holds an entry.
    if (button == Qt::LeftButton && validCell())
        m_drag.start(m_firstEntry + m_hovered);
}

void ImzEditor::releaseGrid(QPoint pos, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    hoverGrid(pos);
    // enableMenu checks validCell, so a right click off any entry leaves only the actions that
    // need no entry.
    m_menuEntry = m_firstEntry + m_hovered;
    enableMenu();
    popupMenu(m_grid->mapToGlobal(pos));
}

void ImzEditor::enableMenu()
{
    const bool onEntry = validCell();
    // In folder mode only editing is offered; inserting, deleting and appending need a pack.
    const bool pack = m_mode == ImzEditMode::ImzMode;
    m_editAction->setEnabled(onEntry);
    m_insertAction->setEnabled(pack && onEntry);
    m_deleteAction->setEnabled(pack && onEntry);
    m_appendAction->setEnabled(pack);
    m_deleteLastAction->setEnabled(pack && entryCount() > 0);
}

void ImzEditor::wheelGrid(int steps)
{
    // A wheel turned away from the user gives positive steps and scrolls toward the first rows.
    m_scroll->setValue(m_scroll->value() - steps);
}

void ImzEditor::afterEntryChange()
{
    updateScrollMax();
    drawImz();
    // The hover is dropped because the cell under the mouse may now hold another entry.
    m_hovered = -1;
    showBuffer();
}

void ImzEditor::resizeGrid(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // An 805-pixel-wide grid gives cells 80 pixels wide; the buffer is remade at the new size and
    // fully redrawn.
    m_cellWidth = std::max(1, size.width() / kPerRow);
    m_buffer = QImage(size, QImage::Format_RGB32);
    drawImz();
}
