// ImzEditor's commands: the entry menu, saving and packing. A command that
// waits on a dialog notes which pack it works on: a pack shown meanwhile (a
// hand-over, a map editor's request) is never written by it.

#include "core/model/fileio.h"
#include "gui/common/dialogfolders.h"
#include "core/model/logging.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/imzentryeditor.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Offsets, the count an entry without frames was stored with, and frames;
// the length is worked out again at every save.
bool sameEntry(const TimzPng& a, const TimzPng& b)
{
    // Cheap fields are compared first; a different offset, stored empty count or number of frames
    // settles it without touching any frame bytes.
    if (a.x != b.x || a.y != b.y || a.storedEmptyCount != b.storedEmptyCount
        || a.framedata.size() != b.framedata.size())
        return false;
    // When both frames point at the same buffer, they still share bytes with the copy taken before
    // the change, so they are equal without a byte comparison. Only frames with separate buffers
    // are compared byte by byte.
    for (size_t i = 0; i < a.framedata.size(); ++i)
        if (a.framedata[i].data.constData() != b.framedata[i].data.constData()
            && a.framedata[i].data != b.framedata[i].data)
            return false;
    return true;
}

} // namespace

// The entries are changed as before; the step then keeps only the entries
// that differ (a copy of the list shares the frames' bytes).
void ImzEditor::changeEntries(const QString& step, const std::function<void()>& change)
{
    // Takes a snapshot of the whole entry list. After the change runs, changedRange compares the
    // snapshot with the list as it now stands, using sameEntry.
    const std::vector<TimzPng> before = m_pack.imzPNG;
    change();
    RangeChange<std::vector<TimzPng>> changed = changedRange(before, m_pack.imzPNG, sameEntry);
    // An empty range means the change left every entry equal to the snapshot, so no undo step is
    // pushed.
    if (changed.empty())
        return;
    using Step = RangeStep<std::vector<TimzPng>>;
    // The step reaches the list through a getter lambda rather than holding it directly. After the
    // step is restored it calls afterEntryChange, so the scroll range and grid follow an undo or
    // redo.
    m_undo->push(new Step(step, [this]() -> std::vector<TimzPng>& { return m_pack.imzPNG; }, std::move(changed),
                          [this] { afterEntryChange(); }));
}

// True only while the pack shown is still the one whose generation was captured, and entry is
// still an index in 0..entryCount()-1. For example, if generation 5 was captured and another pack
// has been shown since, m_generation differs and the result is false.
bool ImzEditor::samePack(quint64 generation, int entry) const
{
    return generation == m_generation && entry >= 0 && entry < entryCount();
}

// Returns false when the dialog is cancelled (empty path) or the file cannot be read; the read
// failure is also logged. Callers use png only when this returns true.
bool ImzEditor::pickPng(QByteArray& png)
{
    const QString path = DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("image"), QString(), QStringLiteral("*.png|*.png|All files (*.*)|*.*"));
    if (path.isEmpty())
        return false;
    if (readWholeFile(path, png))
        return true;
    qCWarning(lcPictures).noquote() << "reading" << path << ": the file cannot be read";
    return false;
}

void ImzEditor::editEntry()
{
    // The menu entry is read once into a local, so whatever happens to m_menuEntry while the modal
    // editor is open cannot redirect the write.
    const int entry = m_menuEntry;
    if (entry < 0 || entry >= entryCount())
        return;
    // The generation is captured before the dialog runs; samePack compares against it afterwards.
    const quint64 generation = m_generation;
    // The editor works on its own copy; it comes back only into the pack it was taken from.
    ImzEntryEditor editor(m_services, m_pack.imzPNG[size_t(entry)], this);
    editor.initial(m_mode == ImzEditMode::PngMode);
    execEditor(editor);
    // Write-back needs both conditions: the editor's save ran, and the pack and entry are still
    // the ones the copy was taken from. Otherwise the edited copy is dropped.
    if (editor.saved() && samePack(generation, entry))
        changeEntries(QStringLiteral("编辑贴图"), [&] { copyImzPNG(m_pack.imzPNG[size_t(entry)], editor.entry()); });
    // The grid is redrawn whether or not anything was written back.
    drawImz();
}

void ImzEditor::insertEntry()
{
    const quint64 generation = m_generation;
    const int entry = m_menuEntry;
    QByteArray png;
    // samePack is checked twice. The first check keeps the file dialog from opening for a stale
    // entry. The second catches a pack that was replaced while the dialog was open.
    if (!samePack(generation, entry) || !pickPng(png) || !samePack(generation, entry))
        return;
    changeEntries(QStringLiteral("插入贴图"), [&] { insertImzEntry(m_pack, entry, png); });
    // Runs even when changeEntries found no difference and pushed no step.
    afterEntryChange();
}

void ImzEditor::deleteEntry()
{
    // No dialog is waited on here, so the pack cannot change between the menu and the edit, and no
    // generation check is made.
    changeEntries(QStringLiteral("删除贴图"), [this] { deleteImzEntry(m_pack, m_menuEntry); });
    afterEntryChange();
}

void ImzEditor::appendEntry()
{
    const quint64 generation = m_generation;
    QByteArray png;
    // Appending needs no entry index, so only the generation is compared after the file dialog.
    if (!pickPng(png) || generation != m_generation)
        return;
    changeEntries(QStringLiteral("添加贴图"), [&] { appendImzEntry(m_pack, png); });
    afterEntryChange();
}

void ImzEditor::deleteLastEntry()
{
    // Like deleteEntry, this acts at once, with no dialog and no generation check.
    changeEntries(QStringLiteral("删除最后贴图"), [this] { deleteLastImzEntry(m_pack); });
    afterEntryChange();
}

void ImzEditor::save()
{
    // Saves to whatever the path box holds now, in the current mode.
    writeFiles(m_path->text(), m_mode);
}

bool ImzEditor::writeFiles(const QString& packPath, ImzEditMode mode)
{
    // m_loadState may refuse the save; in that case nothing is written and the saved path and mode
    // stay as they were.
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    // Imz mode writes a pack file at packPath. Folder mode writes the index at m_folderPath +
    // m_indexFile and does not use packPath for the write.
    if (!(mode == ImzEditMode::ImzMode ? savePack(packPath) : saveFolderIndex()))
        return false;
    // Only after a successful write are the path and mode remembered and the undo stack marked
    // clean. A failed save leaves the changes counted as unsaved.
    m_filePath = packPath;
    m_fileMode = mode;
    m_undo->markSaved();
    return true;
}

bool ImzEditor::saveFolderIndex()
{
    QString reason;
    if (writeImzFolderIndex(m_pack, m_folderPath, m_indexFile, &reason))
        return true;
    // The log shows the joined index path and the reason; the user sees only a short message.
    qCWarning(lcPictures).noquote() << "saving" << m_folderPath + m_indexFile << ":" << reason;
    m_services.prompts.message(QStringLiteral("保存失败！"));
    return false;
}

bool ImzEditor::savePack(const QString& packPath)
{
    // The box text is resolved against the game folder. An empty result means the name cannot be
    // saved to, and nothing is written.
    const QString path = resolveImzSavePath(packPath, DialogFolders(m_services.prompts, m_services.ctx.config).gameFolder());
    if (path.isEmpty()) {
        qCWarning(lcPictures).noquote() << "saving" << packPath << ": not a file name a pack can be saved to";
        m_services.prompts.message(QStringLiteral("保存的文件名无效！"));
        return false;
    }
    QString reason;
    if (!writeImzPackFile(m_pack, path, &reason)) {
        qCWarning(lcPictures).noquote() << "saving" << path << ":" << reason;
        m_services.prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    return true;
}

void ImzEditor::packFolder()
{
    Prompts& prompts = m_services.prompts;
    // An empty pack-folder box falls back to the game folder. The trailing separator lets folder +
    // indexName form a path.
    const QString folder =
        withTrailingSeparator(m_folderToPack->text().isEmpty() ? DialogFolders(m_services.prompts, m_services.ctx.config).gameFolder() : localPath(m_folderToPack->text()));
    if (!QDir(folder).exists()) {
        qCWarning(lcPictures).noquote() << "packing" << folder << ": no such folder";
        prompts.message(QStringLiteral("目录不存在！"));
        return;
    }
    // The checks run in this order: the folder exists, then a target is chosen, then the index
    // file exists. So a missing index file is reported only after the save dialog.
    QString target = DialogFolders(prompts, m_services.ctx.config)
                         .saveFile(QStringLiteral("imz"), QStringLiteral("保存imz文件名"), QStringLiteral("*.imz|*.imz"));
    if (target.isEmpty())
        return;
    target = localPath(target);
    // The suffix check ignores case. For example, "a.IMZ" is kept as it is, "a" becomes "a.imz"
    // and "a.png" becomes "a.png.imz".
    if (QFileInfo(target).suffix().compare(QLatin1String("imz"), Qt::CaseInsensitive) != 0)
        target += QStringLiteral(".imz");
    // The index file name comes from the configured ini path, not from the editor's m_indexFile.
    const QString indexName = imzIndexFileName(m_services.ctx.config.iniPath);
    if (!QFileInfo::exists(folder + indexName)) {
        qCWarning(lcPictures).noquote() << "packing" << folder << ":" << folder + indexName << "does not exist";
        prompts.message(QStringLiteral("偏移文件不存在！"));
        return;
    }
    Timz packed;
    QString reason;
    // Packs into a fresh Timz, so the pack being edited is neither read nor changed. The write is
    // attempted only if the read succeeds, and reason holds the message of whichever step failed.
    if (readImzFolder(folder, indexName, packed, &reason) && writeImzPackFile(packed, target, &reason)) {
        prompts.message(QStringLiteral("IMZ文件打包成功！"));
        return;
    }
    qCWarning(lcPictures).noquote() << "packing" << folder << "into" << target << ":" << reason;
    prompts.message(QStringLiteral("保存失败！"));
}

void ImzEditor::choosePackFolder()
{
    const QString folder = DialogFolders(m_services.prompts, m_services.ctx.config).chooseFolder(QStringLiteral("imzfolder"), QStringLiteral("设置打包目录"), m_folderToPack->text());
    // A cancelled folder dialog leaves the box as it was.
    if (!folder.isEmpty())
        m_folderToPack->setText(withTrailingSeparator(folder));
}

void ImzEditor::openPackFile()
{
    const QString path =
        DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("imz"), QString(), QStringLiteral("*.imz|*.imz|All files (*.*)|*.*"), m_path->text());
    if (path.isEmpty())
        return;
    // The mode is set before the path is filled in and showEntries runs, so the file is read as a
    // pack.
    setEditMode(ImzEditMode::ImzMode);
    m_path->setText(path);
    showEntries();
}

void ImzEditor::openFolder()
{
    const QString current = localPath(m_path->text());
    // The folder dialog starts at the parent folder of the current path, or with no start folder
    // when the box is empty.
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).path();
    const QString folder = DialogFolders(m_services.prompts, m_services.ctx.config).chooseFolder(QStringLiteral("image"), QStringLiteral("读取PNG目录"), start);
    if (folder.isEmpty())
        return;
    setEditMode(ImzEditMode::PngMode);
    // The trailing separator is added so the box holds a folder path the same way choosePackFolder
    // stores one.
    m_path->setText(withTrailingSeparator(folder));
    showEntries();
}
