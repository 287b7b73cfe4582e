// TForm4's file work: pictures added from image files (GIF frames with a
// progress bar), the current picture saved, all pictures exported, and the
// ".pic" file saved.

#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "gui/pictures/picform.h"
#include "core/model/fileio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>

namespace {

// Returns false when writeWholeFile fails, so callers can report the failure.
bool saveBytes(const QString& path, const QByteArray& bytes)
{
    return writeWholeFile(path, bytes);
}

} // namespace

std::vector<TPicdata> TForm4::picturesFromFile(const QString& path, bool* cancelled)
{
    *cancelled = false;
    // Any suffix other than gif, in any letter case, goes to the single-image reader.
    if (QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
        return PicturesFromImageFile(path);
    // For more than 10 frames the user is asked first; declining sets *cancelled and returns an
    // empty list.
    if (GifFrameCount(path) > 10
        && !m_services.prompts.askOkCancel(QStringLiteral("GIF包含图片大于10张，导入会花一段很长时间。确实要导入吗？"),
                                           QStringLiteral("插入图片"))) {
        *cancelled = true;
        return {};
    }
    const GifFrames gif = ReadGifFrames(path);
    std::vector<TPicdata> out;
    // The bar counts frames; processEvents without user input repaints the bar while keeping
    // clicks from running during the import.
    ProgressBar1->setRange(0, int(gif.frames.size()));
    for (const QImage& frame : gif.frames) {
        // Each frame becomes PNG data, with gif.background passed as the colour to make
        // transparent.
        out.push_back(NewPicData(ImageToPngBytes(frame, gif.background)));
        ProgressBar1->setValue(int(out.size()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ProgressBar1->setValue(0);
    return out;
}

void TForm4::addPictures(bool insert)
{
    // Pictures can be added only after a file has been loaded.
    if (!fileOpen)
        return;
    const QString path = m_services.prompts.openFile(
        QString(), QString(), QStringLiteral("PNG,JPG,BMP,GIF|*.Png;*.jpg;*.jpeg;*.bmp;*.gif|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    bool cancelled = false;
    const std::vector<TPicdata> added = picturesFromFile(localPath(path), &cancelled);
    // An empty result counts as a failure, unless the user declined the GIF import.
    if (added.empty()) {
        if (!cancelled)
            m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    // Insert puts the new pictures before the current one; otherwise, or with no current picture,
    // they go after the last. The first added picture becomes current.
    const int at = insert && hasCurrent() ? nowpic : int(pics.size());
    pics.insert(pics.begin() + at, added.begin(), added.end());
    nowpic = at;
    showCurrent();
}

void TForm4::Button4Click()
{
    addPictures(true);
}

void TForm4::Button5Click()
{
    addPictures(false);
}

void TForm4::Button7Click()
{
    if (!hasCurrent())
        return;
    const TPicdata& p = pics[size_t(nowpic)];
    const bool png = p.pictype == 1;
    QString path = localPath(m_services.prompts.saveFile(QString(), QString(), png ? QStringLiteral("*.PNG|*.Png") : QStringLiteral("*.JPG|*.JPG")));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Any listed suffix counts as already named; otherwise the extension is added, so "a.txt"
    // becomes "a.txt.jpg".
    const bool named = png ? suffix == QLatin1String("png")
                           : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jepg");
    if (!named)
        path += png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    if (!saveBytes(path, p.data))
        m_services.prompts.message(QStringLiteral("保存失败！"));
}

void TForm4::Button8Click()
{
    const QString folder = m_services.prompts.chooseFolder(QStringLiteral("选择保存文件夹"), QString());
    if (folder.isEmpty())
        return;
    const QString dir = withTrailingSeparator(localPath(folder));
    // Stops at the first failed write; the files written before it stay on disk.
    for (size_t i = 0; i < pics.size(); ++i)
        if (!saveBytes(dir + PicExportName(pics[i], int(i)), pics[i].data)) {
            m_services.prompts.message(QStringLiteral("保存失败！"));
            return;
        }
}

void TForm4::Button9Click()
{
    QString path = localPath(m_services.prompts.saveFile(QString(), QString(), QStringLiteral("*.pic|*.pic")));
    if (path.isEmpty())
        return;
    // Adds ".pic" unless the path already ends with that suffix, in any letter case.
    if (QFileInfo(path).suffix().compare(QLatin1String("pic"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pic");
    if (!WritePicFile(path, pics))
        m_services.prompts.message(QStringLiteral("保存失败！"));
}
