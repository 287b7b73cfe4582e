// ImageImportWindow's import ("导入GRP"): the job is prepared on the window thread from
// copies of the picture and the settings, encoded and saved on a worker
// thread, and reported back here. The group files change once, at the end.

#include "core/model/jobthread.h"
#include "core/model/logging.h"
#include "core/pictures/picturegroup.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/picturefilespicker.h"
#include "gui/pictures/pixeleditor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

ImageImportWindow::~ImageImportWindow()
{
    // A closed window writes nothing: the running import stops before its save.
    disconnect(m_import, nullptr, this, nullptr);
    m_import->requestStop();
    m_import->waitForEnd();
}

bool ImageImportWindow::importing() const
{
    return m_import->isRunning();
}

void ImageImportWindow::importPictures()
{
    if (importing())
        return;
    if (!QFileInfo(m_files->indexPath()).isFile() || !QFileInfo(m_files->groupPath()).isFile()) {
        qCWarning(lcPictures).noquote() << "importing into" << m_files->groupPath() << ": it or" << m_files->indexPath()
                                        << "is not a file";
        m_services.prompts.message(QStringLiteral("GRP或IDX文件不存在！"));
        return;
    }
    if (m_working.isNull()) {
        m_services.prompts.message(QStringLiteral("请先打开图片！"));
        return;
    }
    // The pictures are appended to the pair as its reader takes it.
    LoadCheck check(m_services.ctx.config.run.gamepath);
    if (checkPictureGroupFiles(m_files->indexPath(), m_files->groupPath(), check)
        && !EditorLoadState::confirmSaveOver(check, m_services.prompts))
        return;
    ImportJob job;
    job.idxPath = m_files->indexPath();
    job.grpPath = m_files->groupPath();
    job.settings = {m_selection.rect(), m_xOffset, m_yOffset, m_transparent->isChecked()};
    job.palette = m_palette;
    job.paletteCount = m_paletteCount;
    if (m_gifLoaded) {
        job.frames = m_gifFrames;
        job.keys = m_frameKeys;
    } else {
        uint32_t key = m_keyColour;
        parseKeyColourText(m_keyText->text(), key);  // the key as shown is the key used
        job.frames = {m_working};
        job.keys = {key};
    }
    startImport(std::move(job));
}

void ImageImportWindow::startImport(ImportJob job)
{
    m_progress->setRange(0, int(job.frames.size()));
    m_progress->setValue(0);
    auto result = std::make_shared<ImportResult>();
    m_importResult = result;
    setImporting(true);
    m_import->start([result, job = std::move(job)](JobControl& control) {
        result->ok = runImportJob(job, control, &result->reason);
    });
}

void ImageImportWindow::importDone()
{
    const bool stopped = m_import->stopRequested();
    const bool ok = m_importResult->ok;
    const QString reason = m_importResult->reason;
    setImporting(false);
    m_progress->setValue(0);
    if (ok) {
        m_services.prompts.message(QStringLiteral("导入成功！"), QStringLiteral("成功！"));
    } else if (stopped) {
        qCInfo(lcPictures).noquote() << "importing into" << m_files->groupPath() << ":" << reason;
        m_services.prompts.message(QStringLiteral("导入已停止，没有写入任何图片。"), QStringLiteral("提示！"));
    } else {
        qCWarning(lcPictures).noquote() << "importing into" << m_files->groupPath() << ":" << reason;
        m_services.prompts.message(QStringLiteral("导入失败！"), QStringLiteral("提示！"));
    }
    emit importFinished(ok);
}

void ImageImportWindow::stopImport()
{
    if (importing())
        m_import->requestStop();
}

void ImageImportWindow::setImporting(bool running)
{
    for (QWidget* w : m_lockedWhileImporting)
        w->setEnabled(!running);
    m_stopButton->setEnabled(running);
}
