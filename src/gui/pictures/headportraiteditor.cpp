/*
 * Edits a head portrait group one portrait at a time. The idx/grp pair comes from a
 * PictureFilesPicker. openFiles reads the pair into m_group. The paging buttons move the 1-based
 * m_current and redraw the portrait onto the fixed 400x400 area through drawPNG, which takes a
 * 0-based index. A replacement goes through EditorUndo with a function that stores the picture and
 * pages to it. Saving is gated by the load state. m_fileIdx/m_fileGrp record the pair last read or
 * written, which the undo's close-save targets. Export hands the current group and palette to a
 * kept or editor-owned dialog.
 */
#include "gui/pictures/headportraiteditor.h"
#include "gui/common/dialogfolders.h"
#include "gui/common/saveshortcut.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/pictures/headportraitgroup.h"
#include "core/pictures/pictureinfo.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/clicklabel.h"
#include "gui/pictures/picturefilespicker.h"
#include "gui/pictures/portraitpngexportdialog.h"
#include "gui/common/undobuttons.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The portrait surface: portraits are drawn onto a white surface of this size.
const QSize kPortraitArea(400, 400);

} // namespace

HeadPortraitEditor::HeadPortraitEditor(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("HeadPortraitEditor"));
    setWindowTitle(QStringLiteral("zu头像编辑"));
    // The close question saves to the pair the portraits came from, not to what the boxes name now.
    m_undo = new EditorUndo(this, services.prompts, [this] { return writeFiles(m_fileIdx, m_fileGrp); });
    // The default runs the export dialog modally; tests can assign another function.
    execExport = [](PngExportDialog& dialog) { dialog.exec(); };
    buildUi();
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("saveButton")), *m_undo);
    fillConfiguredPaths();
    showNumber();
    // Index -1 is out of range, so the box starts with whatever drawHeadPortrait makes from empty
    // data.
    drawPNG(-1);
}

// Closing forgets the group.
HeadPortraitEditor::~HeadPortraitEditor() = default;

// Each button gets an object name, so findChild can locate it later, as the constructor does for
// "saveButton".
QPushButton* HeadPortraitEditor::button(const QString& text, const QString& name, void (HeadPortraitEditor::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// The image label is fixed to the portrait area and placed in a scroll area, which takes the spare
// height (stretch 1). A window smaller than 400x400 therefore scrolls the portrait instead of
// shrinking it.
void HeadPortraitEditor::buildUi()
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(buildFileRows());
    v->addWidget(buildCommandRow());
    v->addWidget(buildPagingRow());
    m_image = new ClickLabel(this);
    m_image->setObjectName(QStringLiteral("portrait"));  // Image1
    m_image->setFixedSize(kPortraitArea);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_image);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setMinimumSize(200, 200);
    v->addWidget(scroll, 1);
}

QSize HeadPortraitEditor::sizeHint() const
{
    // The hint is 700x640 unless the minimum size hint is larger in either direction.
    return QSize(700, 640).expandedTo(minimumSizeHint());
}

void HeadPortraitEditor::fillConfiguredPaths()
{
    // The game lists its portrait group among its pictures; start from it
    // rather than from empty boxes. The file name alone tells which entry it is.
    const GameConfig& config = m_services.ctx.config;
    // The first entry whose grp file name, after its last slash, equals hdgrp.grp ignoring case is
    // used. For example, "data\HdGrp.grp" becomes "data/HdGrp.grp", then "HdGrp.grp", which
    // matches. If no entry matches, the boxes stay empty.
    for (const PictureListEntry& entry : config.files.pictureList) {
        QString name = entry.grp;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.section(QLatin1Char('/'), -1).compare(QStringLiteral("hdgrp.grp"), Qt::CaseInsensitive) != 0)
            continue;
        // Both paths go through gameFile. The return stops at the first match, so later entries
        // are ignored.
        m_files->setPair(config.gameFile(entry.idx), config.gameFile(entry.grp));
        return;
    }
}

QWidget* HeadPortraitEditor::buildFileRows()
{
    // Label1, Edit1 and Button1; Label2, Edit2 and Button2. The dialogs
    // offer the portrait pair and the atm(b) pairs by name.
    m_files = new PictureFilesPicker(
        m_services,
        {.arrangement = PictureFilesPicker::Arrangement::Grid,
         .files = {{.file = PictureFilesPicker::Index, .caption = QStringLiteral("选择idx"),
                    .buttonName = QStringLiteral("chooseIndexButton"),
                    .filter = QStringLiteral("HDgrp.idx or atm(b).idx file|HDgrp.Idx;atm.idx;atmb.idx|All files (*.*)|*.*"),
                    .label = QStringLiteral("选择hdgrp.idx文件"), .labelName = QStringLiteral("indexFileLabel")},
                   {.file = PictureFilesPicker::Group, .caption = QStringLiteral("选择grp"),
                    .buttonName = QStringLiteral("chooseGroupButton"),
                    .filter = QStringLiteral("HDGrp.grp file or atm(b).grp|hdgrp.Grp;atm.grp;atmb.grp|All files (*.*)|*.*"),
                    .label = QStringLiteral("选择hdgrp.grp文件"), .labelName = QStringLiteral("groupFileLabel")}}},
        this);
    return m_files;
}

QWidget* HeadPortraitEditor::buildCommandRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(button(QStringLiteral("打开文件"), QStringLiteral("openFilesButton"), &HeadPortraitEditor::openFiles, row));  // Button3
    QPushButton* save = button(QStringLiteral("保存文件"), QStringLiteral("saveButton"), &HeadPortraitEditor::saveFiles, row);  // Button4
    h->addWidget(save);
    addSaveShortcut(this, save);
    h->addWidget(button(QStringLiteral("替换当前图片"), QStringLiteral("replacePortraitButton"), &HeadPortraitEditor::replacePortrait, row));  // Button7
    h->addWidget(button(QStringLiteral("导出头像到PNG"), QStringLiteral("exportButton"), &HeadPortraitEditor::exportPortraits, row));  // Button10
    h->addStretch(1);
    return row;
}

QWidget* HeadPortraitEditor::buildPagingRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(button(QStringLiteral("-10"), QStringLiteral("back10Button"), &HeadPortraitEditor::back10, row));  // Button9
    h->addWidget(button(QStringLiteral("<<"), QStringLiteral("previousButton"), &HeadPortraitEditor::previous, row));  // Button5
    m_number = new QLabel(row);
    m_number->setObjectName(QStringLiteral("numberLabel"));  // Label3
    m_number->setAlignment(Qt::AlignCenter);
    // The label is kept as wide as five-digit numbers need, so the paging row does not shift as
    // the numbers change.
    m_number->setMinimumWidth(m_number->fontMetrics().horizontalAdvance(QStringLiteral("当前编号：00000/00000")));
    h->addWidget(m_number);
    h->addWidget(button(QStringLiteral(">>"), QStringLiteral("nextButton"), &HeadPortraitEditor::next, row));  // Button6
    h->addWidget(button(QStringLiteral("+10"), QStringLiteral("forward10Button"), &HeadPortraitEditor::forward10, row));  // Button8
    h->addStretch(1);
    return row;
}

// A pair that cannot be read leaves nothing loaded (count 0) rather than a
// part of it, and the load state keeps "保存文件" from writing that over it.
void HeadPortraitEditor::openFiles()
{
    // If settling unsaved changes is refused, the current group and its history stay as they were.
    if (!m_undo->settleBeforeReplacing())
        return;
    // The paths are taken from the boxes at the moment of opening.
    const QString idx = m_files->indexPath(), grp = m_files->groupPath();
    QString reason;
    const bool ok = readHeadPortraitGroup(idx, grp, m_group, &reason);
    m_loadState.setLoaded(ok);
    if (ok) {
        // The damage check runs only for a pair that was read. It collects the pair's files into a
        // batch and checks it against the game path.
        FileBatch save;
        addPictureGroupFiles(save, idx, grp, m_group);
        m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
    }
    // The history is reset on success and on failure alike, since edits to the previous group no
    // longer apply.
    m_undo->resetAfterLoad();
    // The attempted pair is recorded even when reading failed, so the close-save targets it.
    m_fileIdx = idx;
    m_fileGrp = grp;
    if (!ok) {
        qCWarning(lcPictures).noquote() << "opening" << idx << "/" << grp << ":" << reason;
        // "Missing" is chosen when either path is not a regular file; any other failure is
        // reported as a grp error.
        const bool missing = !QFileInfo(idx).isFile() || !QFileInfo(grp).isFile();
        m_services.prompts.message(missing ? QStringLiteral("idx或grp文件不存在！") : QStringLiteral("grp文件错误！"));
    }
    // The view goes to portrait 1 for the new count, and that portrait is drawn at index m_current
    // - 1.
    m_current = pagedPortraitNumber(1, 0, portraitCount());
    showNumber();
    drawPNG(m_current - 1);
}

void HeadPortraitEditor::saveFiles()
{
    // This saves to the paths now in the boxes, unlike the close-save. writeFiles reports its own
    // failures, so only success is announced here.
    if (writeFiles(m_files->indexPath(), m_files->groupPath()))
        m_services.prompts.message(QStringLiteral("保存成功！"));
}

bool HeadPortraitEditor::writeFiles(const QString& idxPath, const QString& grpPath)
{
    // The load state can refuse the save, for example when nothing was loaded.
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    QString reason;
    if (!writePictureGroup(idxPath, grpPath, m_group, &reason)) {
        qCWarning(lcPictures).noquote() << "saving" << grpPath << ":" << reason;
        m_services.prompts.message(QStringLiteral("保存出错！"));
        return false;
    }
    // The pair is remembered only after a successful write, so a failed save leaves the close-save
    // target unchanged.
    m_fileIdx = idxPath;
    m_fileGrp = grpPath;
    m_undo->markSaved();
    return true;
}

void HeadPortraitEditor::previous() { page(-1); }
void HeadPortraitEditor::next() { page(1); }
void HeadPortraitEditor::back10() { page(-10); }
void HeadPortraitEditor::forward10() { page(10); }

void HeadPortraitEditor::page(int step)
{
    // With no portraits loaded, paging does nothing and the number and picture stay as they are.
    if (m_group.empty())
        return;
    m_current = pagedPortraitNumber(m_current, step, portraitCount());
    showNumber();
    drawPNG(m_current - 1);
}

void HeadPortraitEditor::showNumber()
{
    // The label shows "当前编号：m_current/count", for example "当前编号：3/120".
    m_number->setText(QStringLiteral("当前编号：%1/%2").arg(m_current).arg(portraitCount()));
}

void HeadPortraitEditor::drawPNG(int num)
{
    // An index outside 0..count-1 (such as -1 before loading) draws from an empty QByteArray.
    const QByteArray portrait = num >= 0 && num < portraitCount() ? m_group[size_t(num)].data : QByteArray();
    QString reason;
    if (!drawHeadPortrait(portrait, m_services.ctx.pictures.paletteTable, kPortraitArea, m_shown, &reason)) {
        qCWarning(lcPictures).noquote() << "drawing portrait" << num + 1 << "of" << m_files->groupPath() << ":" << reason;
        m_services.prompts.message(QStringLiteral("打开PNG图片出错了！"));
    }
    // The pixmap is set even after a failed draw, so the box shows whatever m_shown then holds.
    m_image->setPixmap(QPixmap::fromImage(m_shown));
}

void HeadPortraitEditor::replacePortrait()
{
    // This guard also covers an empty group: with a count of 0, both m_current 0 and m_current 1
    // fail it.
    if (m_current < 1 || m_current > portraitCount())
        return;
    const QString path = DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("image"), QString(), QStringLiteral("PNG files|*.png|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (!readWholeFile(path, bytes)) {
        qCWarning(lcPictures).noquote() << "replacing a portrait with" << path << ": cannot read the file";
        m_services.prompts.message(QStringLiteral("打开PNG图片出错了！"));
        return;
    }
    // The slot is captured by value, so undo and redo act on this portrait even after the user
    // pages elsewhere.
    const int num = m_current - 1;
    // change receives the portrait now in the slot and the new one made from the file bytes, plus
    // the function that puts either one into slot num and pages to it.
    m_undo->change<Tgrppic>(QStringLiteral("替换当前图片"), m_group[size_t(num)], makePicture(bytes),
                            [this, num](const Tgrppic& p) {
                                m_group[size_t(num)] = p;
                                showPortrait(num);
                            });
}

// Undo and redo page to the portrait they change.
void HeadPortraitEditor::showPortrait(int num)
{
    // The 0-based slot becomes the 1-based number the label shows.
    m_current = num + 1;
    showNumber();
    drawPNG(num);
}

PngExportDialog* HeadPortraitEditor::exportDialog()
{
    // A form kept by the services is preferred. Otherwise a dialog owned by this editor is created
    // once and reused for later exports.
    if (auto* kept = m_services.keptForm<PortraitPngExportDialog>())
        return kept;
    if (!m_ownExport)
        m_ownExport = std::make_unique<PortraitPngExportDialog>(m_services, this);
    return m_ownExport.get();
}

void HeadPortraitEditor::exportPortraits()
{
    // Exporting needs a successful load. The group and palette are passed on every export, so the
    // dialog sees the latest replacements.
    if (!m_loadState.loaded())
        return;
    PngExportDialog* dialog = exportDialog();
    dialog->setGroup(m_group, m_services.ctx.pictures.paletteTable);
    execExport(*dialog);
}
