// PicFileEditor's file work: pictures added from image files (GIF frames with a
// progress bar), the current picture saved, all pictures exported, and the
// ".pic" file saved.

#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "gui/common/dialogfolders.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/picfileeditor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>

// Fills out with the pictures of one image file and returns false on failure; *cancelled separates
// a declined GIF prompt from a read error, so the caller can stay silent.
bool PicFileEditor::picturesFromFile(const QString& path, std::vector<TPicdata>& out, bool* cancelled)
{
    *cancelled = false;
    out.clear();
    QString reason;
    // The suffix alone decides: anything but gif, in any case, goes to picturesFromImageFile.
    if (QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0) {
        if (picturesFromImageFile(path, out, &reason))
            return true;
        qCWarning(lcPictures).noquote() << "adding pictures from" << path << ":" << reason;
        return false;
    }
    // The question appears only for more than ten frames; declining sets *cancelled and reads
    // nothing.
    if (gifFrameCount(path) > 10
        && !m_services.prompts.askOkCancel(QStringLiteral("GIF包含图片大于10张，导入会花一段很长时间。确实要导入吗？"),
                                           QStringLiteral("插入图片"))) {
        *cancelled = true;
        return false;
    }
    GifFrames gif;
    if (!readGifFrames(path, gif, &reason)) {
        qCWarning(lcPictures).noquote() << "adding pictures from" << path << ":" << reason;
        return false;
    }
    // The bar counts frames, running 1..25 for 25 frames, and shows only during the conversion.
    m_progress->setRange(0, int(gif.frames.size()));
    m_progress->show();
    for (const QImage& frame : gif.frames) {
        // Each frame becomes PNG bytes with the GIF's background as the transparent colour.
        out.push_back(newPicData(imageToPngBytes(frame, gif.background)));
        m_progress->setValue(int(out.size()));
        // Repaints the bar between frames while holding back user input, so no other command can
        // start in the middle of an import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Reset and hidden, so the bar never shows outside an import.
    m_progress->setValue(0);
    m_progress->hide();
    return true;
}

void PicFileEditor::addPictures(bool insert)
{
    if (!m_loadState.loaded())
        return;  // pictures are added to an open file only
    // Captured before the dialog and the GIF question, both of which let other events run
    // meanwhile.
    const quint64 generation = m_generation;
    const QString path = folders().openFile(
        QStringLiteral("image"), QString(), QStringLiteral("PNG,JPG,BMP,GIF|*.Png;*.jpg;*.jpeg;*.bmp;*.gif|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    bool cancelled = false;
    std::vector<TPicdata> added;
    // An empty result also counts as a failure; only a declined GIF question skips the message.
    if (!picturesFromFile(localPath(path), added, &cancelled) || added.empty()) {
        if (!cancelled)
            m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    if (generation != m_generation)
        return;  // another file was opened meanwhile
    // Insert goes before the current picture, append after the last, and insert with no current
    // picture appends: with current 2 of 5, insert lands at 2 and append at 5; either way the
    // first added picture becomes current.
    const int at = insert && hasCurrent() ? m_current : int(m_pics.size());
    changePictures(insert ? QStringLiteral("插入图片") : QStringLiteral("添加图片到最后"),
                   [&] { m_pics.insert(m_pics.begin() + at, added.begin(), added.end()); });
    m_current = at;
    showCurrent();
}

void PicFileEditor::insertPictures()
{
    addPictures(true);
}

void PicFileEditor::appendPictures()
{
    addPictures(false);
}

bool PicFileEditor::writeBytes(const QString& path, const QByteArray& bytes)
{
    QString reason;
    // Logs and tells the user on failure, so callers need not.
    if (writeWholeFile(path, bytes, &reason))
        return true;
    qCWarning(lcPictures).noquote() << "saving" << path << ":" << reason;
    m_services.prompts.message(QStringLiteral("保存失败！"));
    return false;
}

void PicFileEditor::saveCurrentAs()
{
    if (!hasCurrent())
        return;
    // A copy: the dialog may outlive the list it was opened on.
    const QByteArray data = m_pics[size_t(m_current)].data;
    // pictype 1 means PNG; every other type is treated as JPEG for the filter and the added
    // extension.
    const bool png = m_pics[size_t(m_current)].pictype == 1;
    QString path = localPath(folders().saveFile(QStringLiteral("image"), QString(),
                                                png ? QStringLiteral("*.PNG|*.Png") : QStringLiteral("*.JPG|*.JPG")));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A name already ending in a matching extension is kept, so a.jpeg stays for JPEG data while
    // a.bmp becomes a.bmp.jpg; the bytes are written unchanged.
    const bool named = png ? suffix == QLatin1String("png")
                           : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jepg");
    if (!named)
        path += png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    writeBytes(path, data);
}

void PicFileEditor::exportAll()
{
    const QString folder = folders().chooseFolder(QStringLiteral("export"), QStringLiteral("选择保存文件夹"));
    if (folder.isEmpty())
        return;
    // One save: a failure leaves none of the pictures half-exported.
    const QString dir = withTrailingSeparator(localPath(folder));
    // Each picture is named by picExportName from the picture and its index.
    FileBatch batch;
    for (size_t i = 0; i < m_pics.size(); ++i)
        batch.add(dir + picExportName(m_pics[i], int(i)), m_pics[i].data);
    QString reason;
    if (batch.commit(&reason))
        return;
    qCWarning(lcPictures).noquote() << "exporting to" << dir << ":" << reason;
    m_services.prompts.message(QStringLiteral("保存失败！"));
}

void PicFileEditor::saveFile()
{
    // writeFile's result matters only to the undo stack's close question.
    writeFile();
}

DialogFolders PicFileEditor::folders() const
{
    return DialogFolders(m_services.prompts, m_services.ctx.config);
}

// Also the close question's "保存": the file that was read is written back;
// only pictures that never came from a file are named in a save dialog.
bool PicFileEditor::writeFile()
{
    // allowSave is the gate of the load state, under which saving works only once a file was read.
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    QString path = m_filePath;
    if (path.isEmpty()) {
        path = localPath(folders().saveFile(QStringLiteral("pic"), QString(), QStringLiteral("*.pic|*.pic")));
        if (path.isEmpty())
            return false;
        // Adds .pic unless the name already ends in it in any case: out becomes out.pic, OUT.PIC
        // is kept.
        if (QFileInfo(path).suffix().compare(QLatin1String("pic"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".pic");
    }
    QString reason;
    if (!writePicFile(path, m_pics, &reason)) {
        qCWarning(lcPictures).noquote() << "saving" << path << ":" << reason;
        m_services.prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    // The path is kept only after a successful write, so later saves go to the same file;
    // markSaved records the saved point.
    m_filePath = path;
    m_undo->markSaved();
    return true;
}
