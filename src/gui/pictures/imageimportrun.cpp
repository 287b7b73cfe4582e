// ImageImportWindow's import ("导入GRP"): the job is prepared on the window thread from
// copies of the picture and the settings, encoded and saved on a worker
// thread, and reported back here. The group files change once, at the end.

#include "core/model/logging.h"
#include "core/pictures/picturegroup.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/pixeleditor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

ImageImportWindow::~ImageImportWindow()
{
    // A closed window writes nothing: the running import stops before its save.
    if (m_worker) {
        m_stopRequested->store(true);
        m_worker->wait();
        delete m_worker;
    }
}

void ImageImportWindow::importPictures()
{
    if (m_worker)
        return;
    if (!QFileInfo(m_idxPath->text()).isFile() || !QFileInfo(m_grpPath->text()).isFile()) {
        qCWarning(lcPictures).noquote() << "importing into" << m_grpPath->text() << ": it or" << m_idxPath->text()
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
    if (checkPictureGroupFiles(m_idxPath->text(), m_grpPath->text(), check)
        && !EditorLoadState::confirmSaveOver(check, m_services.prompts))
        return;
    ImportJob job;
    job.idxPath = m_idxPath->text();
    job.grpPath = m_grpPath->text();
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
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stopRequested = stop;
    m_worker = QThread::create([this, stop, job = std::move(job)] {
        ImportProgress progress;
        progress.stopRequested = [stop] { return stop->load(); };
        progress.frameDone = [this](int done) {
            QMetaObject::invokeMethod(this, [this, done] { m_progress->setValue(done); }, Qt::QueuedConnection);
        };
        QString reason;
        const bool ok = runImportJob(job, progress, &reason);
        QMetaObject::invokeMethod(this, [this, ok, reason] { importDone(ok, reason); }, Qt::QueuedConnection);
    });
    setImporting(true);
    m_worker->start();
}

void ImageImportWindow::importDone(bool ok, const QString& reason)
{
    const bool stopped = m_stopRequested && m_stopRequested->load();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    setImporting(false);
    m_progress->setValue(0);
    if (ok) {
        m_services.prompts.message(QStringLiteral("导入成功！"), QStringLiteral("成功！"));
    } else if (stopped) {
        qCInfo(lcPictures).noquote() << "importing into" << m_grpPath->text() << ":" << reason;
        m_services.prompts.message(QStringLiteral("导入已停止，没有写入任何图片。"), QStringLiteral("提示！"));
    } else {
        qCWarning(lcPictures).noquote() << "importing into" << m_grpPath->text() << ":" << reason;
        m_services.prompts.message(QStringLiteral("导入失败！"), QStringLiteral("提示！"));
    }
    emit importFinished(ok);
}

void ImageImportWindow::stopImport()
{
    if (m_worker)
        m_stopRequested->store(true);
}

void ImageImportWindow::setImporting(bool running)
{
    for (QWidget* w : m_lockedWhileImporting)
        w->setEnabled(!running);
    m_stopButton->setEnabled(running);
}
