/*
 * Shows a pack, or a folder of PNGs with its index file, as a grid of numbered cells painted into
 * the buffer imzBufbmp. Multi-frame entries are animated by a timer, and a right-click menu edits,
 * inserts, deletes and appends entries. Button5Click loads according to IMZeditMode and resets the
 * scroll and hover state, then DrawImz paints every visible row into the buffer. showBuffer copies
 * the buffer, adds the hover outline and hands the copy to Image1. resizeGrid must run before
 * anything is drawn, because DrawImz and Timer1Timer return while the buffer is null. Menu
 * commands act on popmenupic, captured when the right button is released, and change imz in place.
 */
#include "gui/pictures/imzform.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/imzpngeditform.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

TImzForm::TImzForm(AppServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    // The index file name is derived from the ini path here, and again each time a folder is read.
    indexfile = ImzIndexFileName(services.ctx.iniPath);
    // By default a drag carries the entry number as text and starts from Image1. runDrag and
    // execEditor are kept as callable members.
    runDrag = [this](int entry) {
        auto* drag = new QDrag(Image1);
        auto* mime = new QMimeData;
        mime->setText(QString::number(entry));
        drag->setMimeData(mime);
        // QDrag::exec blocks until the drag ends, which is why Image1MouseDown can clear
        // draggedFromImz right after it.
        drag->exec(Qt::CopyAction);
    };
    execEditor = [](TImzPNGeditForm& editor) { return editor.exec(); };
    buildUi();
}

TImzForm::~TImzForm() = default;

void TImzForm::SetEditMode(TIMZEditMode EMode)
{
    IMZeditMode = EMode;
    // The radio button id is taken from the mode's integer value.
    RadioGroup1->button(int(EMode))->setChecked(true);
}

void TImzForm::showPack(const QString& path, bool pack)
{
    // true shows a pack file; false shows a PNG folder.
    SetEditMode(pack ? TIMZEditMode::zIMZmode : TIMZEditMode::zPNGmode);
    Edit2->setText(path);
    Button5Click();
}

void TImzForm::openRoutedFile(const QString& path)
{
    showPack(path, true);
}

void TImzForm::Button5Click()
{
    // The first entry, the hover cell and the row count are reset before anything is read.
    firstpicnum = 0;
    nowpic = -1;
    linenum = 0;
    if (IMZeditMode == TIMZEditMode::zPNGmode) {
        InitialImzFromPath(imz, Edit2->text());
    } else if (!ReadImzPackFile(localPath(Edit2->text()), imz)) {
        imz = Timz();
        m_services.prompts.message(QStringLiteral("读取失败！"));
    }
    updateScrollMax();
    // Scrolls back to the top, and a zero Timercount restarts every animation at frame 0.
    ScrollBar1->setValue(0);
    Timercount = 0;
    DrawImz();
}

void TImzForm::InitialImzFromPath(Timz& tempimz, const QString& Path)
{
    indexfile = ImzIndexFileName(m_services.ctx.iniPath);
    // An empty path falls back to the program folder.
    const QString path = withTrailingSeparator(Path.isEmpty() ? m_services.ctx.programDir : Path);
    if (ReadImzFolderIndex(path, indexfile, tempimz)) {
        // The folder is remembered for DrawImz's frame reads and for Button4Click's index write.
        PNGEditPath = path;
        return;
    }
    // On failure the form switches to imz mode and the pack is emptied before the message is
    // shown.
    SetEditMode(TIMZEditMode::zIMZmode);
    tempimz = Timz();
    m_services.prompts.message(QStringLiteral("索引文件:") + path + indexfile + QStringLiteral("不存在！"));
}

void TImzForm::updateScrollMax()
{
    ScrollBar1->setMaximum(ImzScrollMax(imz.PNGnum));
}

void TImzForm::DrawimzPNGtoImage(QPainter& p, const TimzPng& e, int count, int x, int y)
{
    // Entries with no frames, and frame indices outside framedata, draw nothing.
    if (e.frame <= 0 || count < 0 || size_t(count) >= e.framedata.size())
        return;
    const QImage img = LoadPngFrame(e.framedata[size_t(count)].data);
    if (img.isNull())
        return;  // a frame that is not a PNG is skipped
    // The image is fitted into the cell minus the title strip at its top.
    const QSize size = FitImzThumbnail(img.size(), QSize(squareW, squareH - titleh));
    p.drawImage(QRect(QPoint(x, y), size), img);
}

void TImzForm::drawCell(QPainter& p, int entry, int column, int row)
{
    TimzPng& e = imz.imzPNG[size_t(entry)];
    // Entries with two or more frames cycle with the timer. For example, Timercount 7 with 3
    // frames gives frame 1. Others always show frame 0.
    const int frame = e.frame >= 2 ? Timercount % e.frame : 0;
    // The image sits below the cell's title strip, at y = row * squareH + titleh.
    DrawimzPNGtoImage(p, e, frame, column * squareW, row * squareH + titleh);
    p.setPen(squarecol);
    // The title is the entry's index in the whole pack, not in the visible grid.
    p.drawText(QRect(column * squareW + 1, row * squareH, squareW, titleh + 2), Qt::AlignLeft | Qt::AlignTop,
               QString::number(entry));
}

void TImzForm::DrawImz()
{
    if (imzBufbmp.isNull())
        return;
    // The whole buffer is cleared before each full redraw.
    imzBufbmp.fill(backcol);
    QPainter p(&imzBufbmp);
    QFont font = p.font();
    font.setPixelSize(titleh);
    p.setFont(font);
    int entry = firstpicnum;
    int row = 0;
    linenum = 0;
    // A row is painted while its top lies inside the buffer, so a last row that is only partly
    // visible is included.
    while (entry < imz.PNGnum && row * squareH < imzBufbmp.height()) {
        for (int column = 0; column < linepicnum && entry < imz.PNGnum; ++column, ++entry) {
            // The folder's files are read afresh, so frames added meanwhile show up.
            if (IMZeditMode == TIMZEditMode::zPNGmode)
                SetImzFrames(imz.imzPNG[size_t(entry)], ReadImzFolderFrames(PNGEditPath, entry));
            drawCell(p, entry, column, row);
        }
        // linenum ends as the 0-based index of the last painted row; for example, painting rows 0
        // to 3 leaves 3.
        linenum = row++;
    }
    p.end();
    // The page step is one row fewer than linenum, but at least 1.
    ScrollBar1->setPageStep(std::max(1, linenum - 1));
    showBuffer();
}

void TImzForm::Timer1Timer()
{
    // timerdraw keeps a tick from starting while another is still painting. A null buffer means
    // the grid has not been sized yet.
    if (timerdraw || imzBufbmp.isNull())
        return;
    timerdraw = true;
    ++Timercount;
    QPainter p(&imzBufbmp);
    QFont font = p.font();
    font.setPixelSize(titleh);
    p.setFont(font);
    // Covers the entries in the painted rows. For example, firstpicnum 8, linenum 3 and linepicnum
    // 4 give 8 + 16 = 24, capped at PNGnum.
    const int last = std::min(imz.PNGnum, firstpicnum + (linenum + 1) * linepicnum);
    for (int entry = firstpicnum; entry < last; ++entry) {
        // Only entries with two or more frames are repainted. Each cell is cleared first, so the
        // previous frame does not show through.
        if (imz.imzPNG[size_t(entry)].frame <= 1)
            continue;
        const int column = (entry - firstpicnum) % linepicnum, row = (entry - firstpicnum) / linepicnum;
        p.fillRect(column * squareW, row * squareH, squareW, squareH, backcol);
        drawCell(p, entry, column, row);
    }
    p.end();
    showBuffer();
    timerdraw = false;
}

void TImzForm::CheckBox1Click()
{
    // Either way the animation count restarts at 0.
    Timercount = 0;
    if (CheckBox1->isChecked()) {
        Timer1->start();
        return;
    }
    Timer1->stop();
    // With the timer stopped, a full redraw with Timercount 0 puts every animated cell back on
    // frame 0.
    DrawImz();
}

void TImzForm::showBuffer()
{
    // The outline is drawn on a copy, so it never lands in imzBufbmp and need not be erased.
    QImage shown = imzBufbmp;
    if (nowpic >= 0) {
        QPainter p(&shown);
        p.setPen(squarecol);
        // nowpic counts cells from the first visible entry, so its column and row come straight
        // from linepicnum.
        p.drawRect((nowpic % linepicnum) * squareW, (nowpic / linepicnum) * squareH, squareW - 1, squareH - 1);
    }
    Image1->setImage(shown);
}

// Ignores the cell it is given; the whole buffer is shown again.
void TImzForm::Drawsquare(int, int)
{
    showBuffer();
}

void TImzForm::Image1MouseMove(QPoint pos)
{
    // squareW is 0 until the first resize, so hover is ignored until then.
    if (squareW <= 0)
        return;
    const int column = pos.x() / squareW, row = pos.y() / squareH;
    // Gives the cell index relative to firstpicnum, or -1 left of or above the grid or past the
    // last column. For example, with 4 per line, column 1 of row 2 gives 9. Cells past the last
    // entry still get an index; validCell filters them.
    const int hovered = pos.x() >= 0 && pos.y() >= 0 && column < linepicnum ? column + linepicnum * row : -1;
    // Moving within the same cell does not repaint.
    if (hovered == nowpic)
        return;
    nowpic = hovered;
    Drawsquare(column, row);
}

void TImzForm::Image1MouseLeave()
{
    nowpic = -1;
    showBuffer();
}

bool TImzForm::validCell() const
{
    // True only when the hovered cell holds an entry of the pack.
    return nowpic >= 0 && firstpicnum + nowpic < imz.PNGnum;
}

void TImzForm::Image1MouseDown(QPoint pos, Qt::MouseButton button)
{
    // Updates the hover first, so the press acts on the cell under the pointer.
    Image1MouseMove(pos);
    if (button != Qt::LeftButton || !validCell())
        return;
    // The shared drag fields are set only while the blocking drag runs and are cleared once it
    // returns.
    m_services.draggedPicture = firstpicnum + nowpic;
    m_services.draggedFromImz = true;
    runDrag(m_services.draggedPicture);
    m_services.draggedFromImz = false;
}

void TImzForm::Image1MouseUp(QPoint pos, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    Image1MouseMove(pos);
    // With no cell hovered this becomes firstpicnum - 1; N1Click and N2Click check the range
    // before using it.
    popmenupic = firstpicnum + nowpic;
    enableMenu();
    PopupMenu1->popup(Image1->mapToGlobal(pos));
}

void TImzForm::enableMenu()
{
    const bool onEntry = validCell();
    const bool pack = IMZeditMode == TIMZEditMode::zIMZmode;
    // Edit works on any entry. Insert and delete need an entry and pack mode, append needs pack
    // mode, and delete-last needs pack mode and at least one entry.
    N1->setEnabled(onEntry);
    N2->setEnabled(pack && onEntry);
    N3->setEnabled(pack && onEntry);
    N4->setEnabled(pack);
    N5->setEnabled(pack && imz.PNGnum > 0);
}

void TImzForm::Image1Wheel(int steps)
{
    // The wheel's steps are subtracted, so a positive steps value moves the view toward the top.
    ScrollBar1->setValue(ScrollBar1->value() - steps);
}

void TImzForm::afterEntryChange()
{
    updateScrollMax();
    DrawImz();
    // The hover is cleared after the redraw, since entries may now sit under different cells.
    nowpic = -1;
    showBuffer();
}

QString TImzForm::pickPng()
{
    const QString path = m_services.prompts.openFile(QString(), QString(), QStringLiteral("*.png|*.png|All files (*.*)|*.*"));
    return path;
}

namespace {

bool readFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    // An empty path or a file that will not open gives false. An empty file still returns true
    // with empty bytes.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

} // namespace

void TImzForm::N1Click()
{
    if (popmenupic < 0 || popmenupic >= imz.PNGnum)
        return;
    // The editor gets the address of the entry inside imz, not a copy.
    TImzPNGeditForm editor(m_services, &imz.imzPNG[size_t(popmenupic)], this);
    editor.Initial(IMZeditMode == TIMZEditMode::zPNGmode);
    execEditor(editor);
    // The grid is redrawn after the dialog closes, whatever it returned.
    DrawImz();
}

void TImzForm::N2Click()
{
    QByteArray bytes;
    // The range is checked before the file dialog opens, so a bad menu cell never prompts for a
    // file.
    if (popmenupic < 0 || popmenupic >= imz.PNGnum || !readFile(pickPng(), bytes))
        return;
    InsertImzEntry(imz, popmenupic, bytes);
    afterEntryChange();
}

void TImzForm::N3Click()
{
    DeleteImzEntry(imz, popmenupic);
    afterEntryChange();
}

void TImzForm::N4Click()
{
    QByteArray bytes;
    if (!readFile(pickPng(), bytes))
        return;
    AppendImzEntry(imz, bytes);
    afterEntryChange();
}

void TImzForm::N5Click()
{
    DeleteLastImzEntry(imz);
    afterEntryChange();
}

void TImzForm::Button4Click()
{
    Prompts& prompts = m_services.prompts;
    if (IMZeditMode == TIMZEditMode::zPNGmode) {
        // Folder mode writes only the index, into the folder that was read last.
        if (!WriteImzFolderIndex(imz, PNGEditPath, indexfile))
            prompts.message(QStringLiteral("保存失败！"));
        return;
    }
    // The box text is resolved against the program folder; an empty result means the name is
    // rejected.
    const QString path = ResolveImzSavePath(Edit2->text(), m_services.ctx.programDir);
    if (path.isEmpty()) {
        prompts.message(QStringLiteral("保存的文件名无效！"));
        return;
    }
    // Pack lengths are recalculated just before a pack write; folder mode skips this.
    CalImzLen(imz);
    if (!WriteImzPackFile(imz, path))
        prompts.message(QStringLiteral("保存失败！"));
}

void TImzForm::Button2Click()
{
    Prompts& prompts = m_services.prompts;
    // An empty box packs the program folder.
    const QString folder = withTrailingSeparator(Edit1->text().isEmpty() ? m_services.ctx.programDir : localPath(Edit1->text()));
    if (!QDir(folder).exists()) {
        prompts.message(QStringLiteral("目录不存在！"));
        return;
    }
    // The target is asked for before the index file is checked, as in the editor's packing
    // command.
    QString target = prompts.saveFile(QStringLiteral("保存imz文件名"), QString(), QStringLiteral("*.imz|*.imz"));
    if (target.isEmpty())
        return;
    target = localPath(target);
    // The suffix check ignores case; any other name gets ".imz" added.
    if (QFileInfo(target).suffix().compare(QLatin1String("imz"), Qt::CaseInsensitive) != 0)
        target += QStringLiteral(".imz");
    const QString indexName = ImzIndexFileName(m_services.ctx.iniPath);
    if (!QFileInfo::exists(folder + indexName)) {
        prompts.message(QStringLiteral("偏移文件不存在！"));
        return;
    }
    Timz packed;
    // Packs into a separate Timz, so the pack shown is left alone. The write runs only if the read
    // succeeded.
    if (ReadImzFolder(folder, indexName, packed) && WriteImzPackFile(packed, target))
        prompts.message(QStringLiteral("IMZ文件打包成功！"));
    else
        prompts.message(QStringLiteral("保存失败！"));
}

void TImzForm::Button1Click()
{
    // Cancelling keeps the box as it was.
    const QString folder = m_services.prompts.chooseFolder(QStringLiteral("设置打包目录"), Edit1->text());
    if (!folder.isEmpty())
        Edit1->setText(withTrailingSeparator(folder));
}

void TImzForm::Button3Click()
{
    const QString path = m_services.prompts.openFile(QString(), Edit2->text(), QStringLiteral("*.imz|*.imz|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    SetEditMode(TIMZEditMode::zIMZmode);
    Edit2->setText(path);
    Button5Click();
}

void TImzForm::Button6Click()
{
    const QString current = localPath(Edit2->text());
    // The folder dialog starts at the current path's parent, or at the program folder when the box
    // is empty.
    const QString start = current.isEmpty() ? m_services.ctx.programDir : QFileInfo(current).path();
    const QString folder = m_services.prompts.chooseFolder(QStringLiteral("读取PNG目录"), start);
    if (folder.isEmpty())
        return;
    SetEditMode(TIMZEditMode::zPNGmode);
    Edit2->setText(withTrailingSeparator(folder));
    Button5Click();
}

void TImzForm::resizeGrid(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // The cell width is the grid width divided by linepicnum, at least 1. For example, 500 pixels
    // with 5 per line gives 100.
    squareW = std::max(1, size.width() / linepicnum);
    // The buffer is recreated at the new size, which drops its old contents, and is then fully
    // redrawn.
    imzBufbmp = QImage(size, QImage::Format_RGB32);
    DrawImz();
}
