/*
 * Runs a window where the user lists PNG files, each given offsets, a transparent colour and a
 * keep-as-PNG choice through the offset dialog. startImport then hands copies of that list, the
 * palette and the pair's paths to a worker thread. The worker encodes every entry and only then
 * appends the pictures to the index and group files, writing its result into a shared Outcome.
 * importEnded reads that Outcome back on the window's thread, re-enables the controls and reports
 * the step. Closing or destroying the window asks a running job to stop first.
 */
#include "gui/pictures/pngbatchimportwindow.h"
#include "gui/common/dialogfolders.h"
#include "core/model/jobthread.h"
#include "core/model/logging.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/offsetdialog.h"
#include "gui/pictures/picturefilespicker.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <utility>

// What the worker leaves for the window.
struct PngBatchImportWindow::Outcome {
    // Starts as Saved and is changed only when a step fails or a stop is seen, so a run that
    // appends everything leaves it as Saved.
    enum Step { Saved, EncodingFailed, PairMissing, SaveFailed, Stopped } step = Saved;
    QString reason;
    // Set before the job starts, for the stop message's total.
    int count = 0;  // the files of the list
};

PngBatchImportWindow::PngBatchImportWindow(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_job(new JobThread(this))
{
    setObjectName(QStringLiteral("PngBatchImportWindow"));
    setWindowTitle(QStringLiteral("PNG批量导入"));
    // By default these run the dialog modally and pop up the menu at the global position; both can
    // be replaced.
    execOffsetDialog = [](OffsetDialog& dialog) { return dialog.exec(); };
    popupMenu = [this](QPoint at) { m_menu->popup(at); };
    buildUi();
    // The add-files dialog starts in the game folder until files are added.
    m_addFolder = services.ctx.config.run.gamepath;
    if (!m_files->palettePath().isEmpty())  // the game's palette
        loadPalette(m_files->palettePath());
    // The job's percentage goes straight to the bar, narrowed to int.
    connect(m_job, &JobThread::progressed, m_progress, [this](qint64 percent) { m_progress->setValue(int(percent)); });
    connect(m_job, &JobThread::finished, this, &PngBatchImportWindow::importEnded);
}

// A running import is stopped and waited for; unless its save already began,
// nothing is written.
PngBatchImportWindow::~PngBatchImportWindow()
{
    // Disconnected first, so waiting for the job cannot run importEnded or progress updates on a
    // window that is being destroyed.
    disconnect(m_job, nullptr, this, nullptr);
    disconnect(m_job, nullptr, m_progress, nullptr);
    m_job->requestStop();
    m_job->waitForEnd();
}

bool PngBatchImportWindow::isImporting() const
{
    return m_job->isRunning();
}

// Colours the file lacks keep the values they had.
void PngBatchImportWindow::loadPalette(const QString& path)
{
    PaletteTable read;
    QString reason;
    if (!readPaletteFile(path, read, &reason)) {
        qCWarning(lcPictures).noquote() << "reading palette" << path << ":" << reason;
        return;
    }
    // Copies three bytes per colour for at most 256 colours. A file of 16 colours overwrites the
    // first 48 bytes and leaves the rest as they were.
    std::copy_n(read.rgb.begin(), size_t(std::clamp(read.count, 0, 256)) * 3, m_palette.rgb.begin());
}

void PngBatchImportWindow::chooseConfiguredGroup(int index)
{
    m_files->chooseConfiguredGroup(index);
}

OffsetDialog* PngBatchImportWindow::offsetDialog()
{
    // A kept OffsetDialog from the services is reused. Otherwise the window creates its own once
    // and owns it.
    if (auto* kept = m_services.keptForm<OffsetDialog>())
        return kept;
    if (!m_ownDialog)
        m_ownDialog = std::make_unique<OffsetDialog>(m_services, this);
    return m_ownDialog.get();
}

PngImportEntry PngBatchImportWindow::entryFromDialog(const QString& path, const OffsetDialog& dialog) const
{
    PngImportEntry e;
    e.path = path;
    e.keepPng = dialog.keepPng();
    // Narrowed to 16 bits, so only offsets from -32768 to 32767 keep their value.
    e.xOffset = int16_t(dialog.xoffset());  // stored as the picture's 16-bit fields
    e.yOffset = int16_t(dialog.yoffset());
    e.transparent = dialog.transparent();
    e.transparentColour = dialog.transparentColour().rgb();
    return e;
}

void PngBatchImportWindow::addEntry(const PngImportEntry& entry)
{
    m_entries.push_back(entry);
    m_list->addItem(pngImportListLine(entry));
}

// Each file gets the dialog, until one is confirmed with "apply to the rest":
// its settings then go to the remaining files of this batch without asking.
void PngBatchImportWindow::addFiles()
{
    // The next batch starts in the folder of the last file chosen; cancelling leaves the folder
    // unchanged.
    const QStringList paths = DialogFolders(m_services.prompts, m_services.ctx.config).openFiles(QStringLiteral("image"), QString(), QStringLiteral("PNG图片|*.png|所有文件|*.*"), m_addFolder);
    if (!paths.isEmpty())
        m_addFolder = QFileInfo(paths.last()).absolutePath();
    OffsetDialog* dialog = offsetDialog();
    dialog->setApplyToRestShown(true);
    dialog->setApplyToRest(false);
    dialog->setKeepPng(false);
    std::optional<PngImportEntry> remembered;
    for (const QString& path : paths) {
        // After a confirmed "apply to the rest", every setting of that entry is copied and only
        // the path changes, with no dialog.
        if (remembered) {
            PngImportEntry e = *remembered;
            e.path = path;
            addEntry(e);
            continue;
        }
        dialog->showPicture(path, 0, 0);
        PngImportEntry e;
        e.path = path;
        // A cancelled dialog still adds the file, with a default entry that has only its path set.
        if (execOffsetDialog(*dialog) == QDialog::Accepted) {
            e = entryFromDialog(path, *dialog);
            if (dialog->applyToRest())
                remembered = e;
        }
        addEntry(e);
    }
}

void PngBatchImportWindow::modifyEntry()
{
    const int row = m_list->currentRow();
    // Does nothing when no row is current.
    if (row < 0 || row >= int(m_entries.size()))
        return;
    PngImportEntry& e = m_entries[size_t(row)];
    OffsetDialog* dialog = offsetDialog();
    dialog->setApplyToRestShown(false);
    dialog->setKeepPng(e.keepPng);
    dialog->showPicture(e.path, e.xOffset, e.yOffset);
    // Only the offsets and keepPng are updated; the transparency settings stay as they were when
    // the file was added.
    if (execOffsetDialog(*dialog) != QDialog::Accepted)
        return;
    e.xOffset = int16_t(dialog->xoffset());
    e.yOffset = int16_t(dialog->yoffset());
    e.keepPng = dialog->keepPng();
    m_list->item(row)->setText(pngImportListLine(e));
}

void PngBatchImportWindow::removeEntries()
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->row(item));
    // Removing from the highest row down keeps the lower row numbers valid. With rows 1 and 3
    // selected, removing 3 first leaves row 1 on the same entry.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) {
        m_entries.erase(m_entries.begin() + row);
        delete m_list->takeItem(row);
    }
}

void PngBatchImportWindow::startImport()
{
    if (m_entries.empty()) {
        m_services.prompts.message(QStringLiteral("没有可以导入的PNG文件！"));
        return;
    }
    // Appending keeps the pair's pictures as the reader takes them: a damaged
    // pair would lose what the reader skips, so the user decides first. A pair
    // that cannot be read at all is refused by the append itself.
    LoadCheck check(m_services.ctx.config.run.gamepath);
    // When the check returns true, the import goes on only if the user confirms saving over the
    // pair.
    if (checkPictureGroupFiles(m_files->indexPath(), m_files->groupPath(), check)
        && !EditorLoadState::confirmSaveOver(check, m_services.prompts))
        return;
    setImporting(true);
    // Shared between the worker lambda and m_outcome, so the worker always writes into an object
    // that is still alive, and importEnded reads that same object.
    auto outcome = std::make_shared<Outcome>();
    outcome->count = int(m_entries.size());
    m_outcome = outcome;
    m_stoppedByClose = false;
    // Entries, palette and paths are captured by value, so the worker never reads the window's
    // members.
    m_job->start([entries = m_entries, palette = m_palette, idx = m_files->indexPath(), grp = m_files->groupPath(),
                  outcome](JobControl& control) { runImport(entries, palette, idx, grp, control, *outcome); });
}

// On the worker thread: every entry is encoded before the pair is touched.
void PngBatchImportWindow::runImport(const std::vector<PngImportEntry>& entries, const PaletteTable& palette, const QString& idx,
                        const QString& grp, JobControl& control, Outcome& outcome)
{
    std::vector<QByteArray> pictures;
    if (!encodePngImportEntries(entries, palette, control, pictures, &outcome.reason)) {
        // A failed encode counts as Stopped when a stop was requested, so stopping during encoding
        // is not reported as an error.
        outcome.step = control.stopRequested() ? Outcome::Stopped : Outcome::EncodingFailed;
    } else if (control.stopRequested()) {
        outcome.step = Outcome::Stopped;
    } else if (!QFileInfo(idx).isFile() || !QFileInfo(grp).isFile()) {  // never a new pair
        outcome.step = Outcome::PairMissing;
        outcome.reason = QStringLiteral("%1 or %2 does not exist").arg(idx, grp);
    } else if (!appendPicturesToGroup(idx, grp, pictures, &outcome.reason)) {
        outcome.step = Outcome::SaveFailed;
    }
}

void PngBatchImportWindow::stopImport()
{
    m_job->requestStop();
}

void PngBatchImportWindow::setImporting(bool importing)
{
    m_controls->setEnabled(!importing);
    m_stop->setEnabled(importing);
    if (importing)
        m_progress->setValue(0);
}

void PngBatchImportWindow::importEnded()
{
    const Outcome outcome = m_outcome ? *m_outcome : Outcome();
    m_progress->setValue(0);
    setImporting(false);
    // Only failures are logged, never a save or a stop.
    if (outcome.step != Outcome::Saved && outcome.step != Outcome::Stopped)
        qCWarning(lcPictures).noquote() << "importing into" << m_files->groupPath() << ":" << outcome.reason;
    switch (outcome.step) {
    case Outcome::Saved: m_services.prompts.message(QStringLiteral("成功！")); break;
    case Outcome::EncodingFailed: m_services.prompts.message(QStringLiteral("出现错误！")); break;
    case Outcome::PairMissing: m_services.prompts.message(QStringLiteral("原IDX或GRP文件不存在！无法保存！")); break;
    case Outcome::SaveFailed: m_services.prompts.message(QStringLiteral("保存失败！")); break;
    case Outcome::Stopped:
        // Only a stop caused by closing or quitting is reported; a stop from the stop button ends
        // silently.
        if (std::exchange(m_stoppedByClose, false))
            m_services.prompts.message(QStringLiteral("已停止：导入了 0/%1").arg(outcome.count));
        break;
    }
    // Cleared for the next run, whatever the step was.
    m_stoppedByClose = false;
}

void PngBatchImportWindow::stopJobAndReport()
{
    // Without a running import there is nothing to stop, and no message is shown.
    if (!isImporting())
        return;
    // Set before the stop request, so importEnded knows this stop should be reported.
    m_stoppedByClose = true;
    m_job->requestStop();
    m_job->finishNow();
}

// Closing the window (or its sub-window) during an import stops it first.
void PngBatchImportWindow::closeEvent(QCloseEvent* event)
{
    stopJobAndReport();
    QWidget::closeEvent(event);
}

void PngBatchImportWindow::closeWindow()
{
    // Inside an MDI area, the sub-window holding this widget is closed instead of only the widget.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
