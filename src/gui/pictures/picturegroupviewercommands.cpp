// PictureGroupViewer's context menu commands and bulk offsets, all on the menu picture.
// A command that waits on a dialog notes which group it works on: a group
// loaded meanwhile (a hand-over, a map editor's request) is never written by
// it.

#include "core/model/fileio.h"
#include "gui/common/dialogfolders.h"
#include "core/model/logging.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegroupedit.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/grouppngexportdialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace {

bool samePicture(const Tgrppic& a, const Tgrppic& b)
{
    return a.data.constData() == b.data.constData() || a.data == b.data;
}

} // namespace

// The group is changed as before; the step then keeps only the pictures that
// differ (a shared copy of the group costs no picture bytes).
void PictureGroupViewer::changeGroup(const QString& step, const std::function<void()>& change)
{
    const PictureGroup before = m_group;
    change();
    RangeChange<PictureGroup> changed = changedRange(before, m_group, samePicture);
    if (changed.empty())
        return;
    m_undo->push(new RangeStep<PictureGroup>(step, [this]() -> PictureGroup& { return m_group; }, std::move(changed),
                                             [this] { afterCountChange(); }));
}

QString PictureGroupViewer::choosePng()
{
    return DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("image"), QStringLiteral("选择一个PNG图片替换当前"), QStringLiteral("PNG files (*.Png)|*.Png|All files (*.*)|*.*"));
}

QByteArray PictureGroupViewer::pngAsRLE8(const QByteArray& png) const
{
    const QImage bitmap = bitmapFromPng(png);
    if (bitmap.isNull())
        return QByteArray();
    return encodeRLE8(bitmap, bitmap.rect(), RLE8Transparency::KeyColor, TransparentKeyColor, 0, 0, m_palette, 256);
}

bool PictureGroupViewer::storeIntoMenuPicture(quint64 generation, int picture, const QByteArray& bytes, const QString& step)
{
    if (generation != m_generation || picture < 0 || picture >= pictureCount())
        return false;
    changeGroup(step, [&] { m_group[size_t(picture)] = makePicture(bytes); });
    return true;
}

void PictureGroupViewer::replaceFromPng(bool asRLE8)
{
    if (!menuPictureValid())
        return;
    const quint64 generation = m_generation;
    const int picture = m_menuPicture;
    const QString path = choosePng();
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString reason = QStringLiteral("cannot read the file");
    const bool read = readWholeFile(path, bytes);
    const QByteArray converted = read && asRLE8 ? pngAsRLE8(bytes) : bytes;
    if (converted.isEmpty()) {
        // Not a readable picture: the old picture stays.
        if (read)
            reason = QStringLiteral("not a readable PNG");
        qCWarning(lcPictures).noquote() << "replacing picture" << picture << "from" << path << ":" << reason;
        m_services.prompts.message(QStringLiteral("错误！"));
        return;
    }
    if (storeIntoMenuPicture(generation, picture, converted, QStringLiteral("替换贴图")))
        display();
}

void PictureGroupViewer::replaceWithPng() { replaceFromPng(false); }
void PictureGroupViewer::replaceWithPngAsRle8() { replaceFromPng(true); }

void PictureGroupViewer::editPicture()
{
    if (!menuPictureValid())
        return;
    const QByteArray picture = m_group[size_t(m_menuPicture)].data;
    if (isPngPicture(picture)) {
        if (pngChoiceEndsCommand() || refusedAsDamaged(picture))
            return;
        const QImage bitmap = bitmapFromPng(picture);
        runPixelEditor(bitmap, !bitmap.isNull(), 0, 0);
        return;
    }
    if (refusedAsDamaged(picture))
        return;
    RLE8Header h;
    const QImage bitmap = bitmapFromRLE8(picture, m_palette);
    if (bitmap.isNull() || !readRLE8Header(picture, h)) {
        // A picture of no area shows nothing, so its empty bitmap is all of it;
        // one whose bitmap could not be made must not be stored back empty.
        const bool noArea = !readRLE8Header(picture, h) || h.width <= 0 || h.height <= 0;
        runPixelEditor(QImage(), noArea, 0, 0);
    } else {
        runPixelEditor(bitmap, true, h.xOffset, h.yOffset);
    }
}

// A damaged picture never reaches the pixel editor: its header would size
// the canvas. True (after saying so) when the menu picture is damaged.
bool PictureGroupViewer::refusedAsDamaged(const QByteArray& picture)
{
    const PictureHealth health = groupPictureHealth(picture);
    if (!health.damaged())
        return false;
    qCWarning(lcPictures).noquote() << "not editing picture" << m_menuPicture << "of" << m_fileGrp << ":" << health.reason;
    m_services.prompts.message(damagedPictureText(m_menuPicture, health) + QStringLiteral("，不能编辑。"));
    return true;
}

// The PNG edit mode's choice; true when it ends the command (replaced, or cancelled).
bool PictureGroupViewer::pngChoiceEndsCommand()
{
    int choice = m_pngEditMode;
    if (choice == 0) {
        const quint64 generation = m_generation;
        const Prompts::Answer a = m_services.prompts.askYesNoCancel(
            QStringLiteral("此图片为PNG格式，是否想存为RLE8格式？选择“是”保存为RLE8格式；选择“否”用一个PNG替换；"
                           "选择“取消”结束当前操作。"),
            QStringLiteral("提示"));
        if (a == Prompts::Answer::Cancel || generation != m_generation)
            return true;
        choice = a == Prompts::Answer::Yes ? 2 : 1;
    }
    if (choice == 1) {
        replaceFromPng(false);
        return true;
    }
    return false;
}

void PictureGroupViewer::runPixelEditor(const QImage& bitmap, bool faithful, int xOffset, int yOffset)
{
    PixelEditor* editor = pixelEditor();
    const quint64 generation = m_generation;
    const int picture = m_menuPicture;
    editor->openForViewer(bitmap, xOffset, yOffset, m_palette, picture, faithful);
    execEditor(*editor);
    if (editor->pictureStored() && storeIntoMenuPicture(generation, picture, editor->storedPicture(), QStringLiteral("编辑贴图")))
        m_redrawAtNextMove = true;
    editor->endSession();
    display();
    m_hovered = -1;
}

void PictureGroupViewer::copyPicture()
{
    if (!menuPictureValid())
        return;
    const Tgrppic& p = m_group[size_t(m_menuPicture)];
    // A copied empty picture still counts as copied, so the clipboard is never null here.
    QByteArray bytes = p.data.isEmpty() ? QByteArray("", 0) : p.data;
    m_services.ctx.pictures.PictureClipboard = bytes;
    if (m_services.broadcastPicture)
        m_services.broadcastPicture(bytes);
}

void PictureGroupViewer::pastePicture()
{
    if (!menuPictureValid() || m_services.ctx.pictures.PictureClipboard.isNull())
        return;
    const int picture = m_menuPicture;
    changeGroup(QStringLiteral("粘贴贴图"),
                [&] { m_group[size_t(picture)] = makePicture(m_services.ctx.pictures.PictureClipboard); });
    display();
}

void PictureGroupViewer::insertBlankPicture()
{
    if (!menuPictureValid())
        return;
    changeGroup(QStringLiteral("插入贴图"), [this] { insertEmptyPicture(m_group, m_menuPicture); });
    afterCountChange();
}

void PictureGroupViewer::removePicture()
{
    if (!menuPictureValid())
        return;
    // Every picture after the deleted one moves down one number, so the
    // references to it and to all after it change what they show.
    const int count = int(m_group.size());
    if (count > 1) {
        if (const std::optional<UsageQuery> query = pictureQuery(m_menuPicture, count);
            query && !confirmRemovalWithUsages(m_services, *query, QString(), QStringLiteral("删除贴图")))
            return;
    }
    bool removed = false;
    changeGroup(QStringLiteral("删除贴图"), [&] { removed = deletePicture(m_group, m_menuPicture); });
    if (!removed) {
        m_services.prompts.message(QStringLiteral("只剩一张图片，不可以删除"));
        return;
    }
    afterCountChange();
}

void PictureGroupViewer::appendPicture()
{
    if (!m_loaded)
        return;
    changeGroup(QStringLiteral("添加贴图"), [this] { appendBlankPicture(m_group); });
    afterCountChange();
}

void PictureGroupViewer::bulkOffsets(bool x, bool y)
{
    bool okFrom = false, okTo = false, okX = true, okY = true;
    const int from = m_offsetFrom->text().trimmed().toInt(&okFrom);
    const int to = m_offsetTo->text().trimmed().toInt(&okTo);
    const int dx = x ? m_offsetX->text().trimmed().toInt(&okX) : 0;
    const int dy = y ? m_offsetY->text().trimmed().toInt(&okY) : 0;
    const std::optional<OffsetOperator> op = offsetOperatorFromText(m_offsetOperator->currentText());
    if (!okFrom || !okTo || !okX || !okY || !op)
        return;  // a field that is not a number cancels silently
    QString error;
    bool applied = true;
    changeGroup(QStringLiteral("设置偏移"), [&] {
        applied = applyOffsets(m_group, from, to, *op, x ? std::optional<int>(dx) : std::nullopt,
                               y ? std::optional<int>(dy) : std::nullopt, &error);
    });
    if (!applied)
        m_services.prompts.message(error);
}

void PictureGroupViewer::setXOffsets() { bulkOffsets(true, false); }
void PictureGroupViewer::setBothOffsets() { bulkOffsets(true, true); }
void PictureGroupViewer::setYOffsets() { bulkOffsets(false, true); }

PngExportDialog* PictureGroupViewer::exportDialog()
{
    if (auto* kept = m_services.keptForm<GroupPngExportDialog>())
        return kept;
    if (!m_ownExport)
        m_ownExport = std::make_unique<GroupPngExportDialog>(m_services, this);
    return m_ownExport.get();
}

// The export takes a copy of the group: editing it meanwhile changes nothing
// in the files being written.
void PictureGroupViewer::exportAllToPng()
{
    if (!m_loaded)
        return;
    PngExportDialog* dialog = exportDialog();
    dialog->setGroup(m_group, m_palette);
    execExport(*dialog);
}

void PictureGroupViewer::findPictureUsages()
{
    if (!menuPictureValid() || !m_services.showUsages)
        return;
    if (const std::optional<UsageQuery> query = pictureQuery(m_menuPicture, m_menuPicture + 1))
        m_services.showUsages(*query);
    else
        m_services.prompts.message(QStringLiteral("只有场景、主地图和战斗地图的贴图会被地图引用。"));
}

std::optional<UsageQuery> PictureGroupViewer::pictureQuery(int first, int last) const
{
    const GameConfig& c = m_services.ctx.config;
    const QString shown = QFileInfo(m_fileIdx).absoluteFilePath();
    const std::pair<QString, PictureSet> sets[] = {
        {c.files.SMAPIDX, PictureSet::Scene}, {c.files.MMAPIDX, PictureSet::World}, {c.files.WarMAPIDX, PictureSet::Battle}};
    for (const auto& [idx, set] : sets) {
        if (idx.isEmpty() || QFileInfo(c.gameFile(idx)).absoluteFilePath() != shown)
            continue;
        UsageQuery query;
        query.target.kind = TargetKind::Picture;
        query.target.pictures = set;
        query.first = first;
        query.last = last;
        query.what = last - first == 1 ? QStringLiteral("贴图 %1").arg(first)
                                       : QStringLiteral("贴图 %1 及其后的贴图").arg(first);
        return query;
    }
    return std::nullopt;
}
