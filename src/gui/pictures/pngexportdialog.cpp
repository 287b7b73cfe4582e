/*
 * Runs a PNG export of a picture group on a worker thread, in a frameless dialog whose subclasses
 * supply the naming. startExport copies the group, palette, folder and the subclass's Naming into
 * a job. A shared Outcome lets the worker record how many pictures it wrote and why it failed. The
 * JobThread's progressed signal drives the bar, and its finished signal reaches exportEnded, which
 * picks the message from the outcome and from the flags set by the stop button or by closing.
 * While m_running is set, a second start is refused.
 */
#include "gui/pictures/pngexportdialog.h"
#include "gui/common/dialogfolders.h"
#include "core/model/jobthread.h"
#include "core/model/logging.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Filled by the worker thread: done counts the pictures written, total is set from the group
// before the start, and reason holds the failure text once ok turns false.
struct PngExportDialog::Outcome {
    bool ok = true;
    int done = 0;
    int total = 0;
    QString reason;
};

PngExportDialog::PngExportDialog(AppServices& services, const QString& className, const QString& outputKey,
                                 const QString& caption, bool hideButton, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_services(services), m_job(new JobThread(this)),
      m_outputKey(outputKey)
{
    setObjectName(className);
    setWindowTitle(caption);
    buildUi(hideButton);
    // The offered folder is kept so that showEvent can tell whether the user has changed the field
    // since.
    m_offered = folders().outputDefault(m_outputKey);
    m_folder->setText(m_offered);
    connect(m_job, &JobThread::progressed, this, [this](qint64 done, qint64 total) { showProgress(int(done), int(total)); });
    connect(m_job, &JobThread::finished, this, &PngExportDialog::exportEnded);
}

// A running export is stopped and waited for; the kept window lives as long as the program.
PngExportDialog::~PngExportDialog()
{
    // Disconnecting first keeps a finished signal from reaching exportEnded and its prompts while
    // the dialog is being destroyed. The wait keeps the thread from outliving the dialog that owns
    // it.
    disconnect(m_job, nullptr, this, nullptr);
    m_job->requestStop();
    m_job->waitForEnd();
}

QPushButton* PngExportDialog::button(const QString& text, const QString& name, void (PngExportDialog::*slot)())
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press one. Turning that off keeps
    // Enter from starting, stopping or closing anything.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// No border of its own: a framed panel carries the caption and the controls.
void PngExportDialog::buildUi(bool hideButton)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    outer->addWidget(panel);
    auto* v = new QVBoxLayout(panel);
    // The title is read once here, so it must already be set when buildUi runs, as the constructor
    // does.
    auto* title = new QLabel(windowTitle(), panel);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* grid = new QGridLayout;
    m_folder = new QLineEdit(panel);
    m_folder->setObjectName(QStringLiteral("exportFolderEdit"));  // Edit1
    m_folder->setMinimumWidth(320);
    grid->addWidget(new QLabel(QStringLiteral("导出地址："), panel), 0, 0);
    grid->addWidget(m_folder, 0, 1);
    grid->addWidget(button(QStringLiteral("选择导出地址"), QStringLiteral("chooseFolderButton"), &PngExportDialog::chooseFolder), 0, 2);  // Button1
    m_progressLabel = new QLabel(QStringLiteral("进度"), panel);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));  // Label1
    // Sized for five-digit counts, so the label does not widen and shift the bar as the numbers
    // grow.
    m_progressLabel->setMinimumWidth(m_progressLabel->fontMetrics().horizontalAdvance(QStringLiteral("进度00000/00000")));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("exportProgress"));  // ProgressBar1
    // A range of 0 to 1 at value 0 shows an empty bar, where 0 to 0 would show Qt's busy
    // indicator.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    grid->addWidget(m_progressLabel, 1, 0);
    grid->addWidget(m_progress, 1, 1, 1, 2);
    v->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(QStringLiteral("开始"), QStringLiteral("startButton"), &PngExportDialog::startExport));  // Button3
    buttons->addWidget(button(QStringLiteral("停止"), QStringLiteral("stopButton"), &PngExportDialog::stopExport));  // Button4
    if (hideButton)
        buttons->addWidget(button(QStringLiteral("隐藏此窗口"), QStringLiteral("hideButton"), &PngExportDialog::hideWindow));  // Button5
    buttons->addWidget(button(QStringLiteral("关闭"), QStringLiteral("closeButton"), &PngExportDialog::closeWindow));  // Button2
    v->addLayout(buttons);
}

DialogFolders PngExportDialog::folders() const
{
    return DialogFolders(m_services.prompts, m_services.ctx.config);
}

// Each opening offers the folder of the last export, else the game folder
// (which may have changed since start-up); a folder typed or chosen and not
// yet used stays.
void PngExportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Comparing with m_offered is how a typed or chosen folder is told apart from the one the
    // window put there.
    if (!isExporting() && m_folder->text() == m_offered) {
        m_offered = folders().outputDefault(m_outputKey);
        m_folder->setText(m_offered);
    }
    // Centres the frameless window on the available area of its screen each time it opens.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void PngExportDialog::setGroup(const PictureGroup& group, const PaletteTable& palette)
{
    m_group = group;
    m_palette = palette;
}

bool PngExportDialog::isExporting() const
{
    return m_job->isRunning();
}

void PngExportDialog::chooseFolder()
{
    const QString folder = DialogFolders(m_services.prompts, m_services.ctx.config).chooseFolder(QStringLiteral("export"), QStringLiteral("选择保存文件夹"), m_folder->text());
    // On an empty result the field keeps its text.
    if (!folder.isEmpty())
        m_folder->setText(withTrailingSeparator(folder));
}

void PngExportDialog::startExport()
{
    if (m_running) {
        m_services.prompts.message(QStringLiteral("正在导出PNG图片中！请耐心等待，稍后再进行操作！"));
        return;
    }
    // The flags are cleared before the new run, so a stop or close of an earlier run cannot change
    // this run's end message.
    m_running = true;
    m_stoppedByUser = false;
    m_stoppedByClose = false;
    const Naming n = naming();
    // The folder started with becomes the offered one and is stored under the output key, so the
    // next opening offers it again.
    m_offered = m_folder->text();
    folders().rememberOutput(m_outputKey, m_offered);
    PngExportJob job{m_group, m_palette, m_folder->text(), n.indexName, n.namePrefix, n.firstNumber, n.createFolder};
    // The worker holds its own share of the Outcome, so that run's counts stay valid even after
    // m_outcome points at a later run's.
    auto outcome = std::make_shared<Outcome>();
    outcome->total = int(m_group.size());
    m_outcome = outcome;
    m_job->start([job = std::move(job), outcome](JobControl& control) {
        // done is counted inside exportPicturesToPng on the worker thread; ok and reason are set
        // when it returns.
        outcome->ok = exportPicturesToPng(job, control, outcome->done, &outcome->reason);
    });
}

void PngExportDialog::stopExport()
{
    // Stopping only asks the thread to stop; the end is reported later by exportEnded when
    // finished arrives.
    if (!m_running)
        return;
    m_stoppedByUser = true;
    m_running = false;
    m_job->requestStop();
}

void PngExportDialog::hideWindow()
{
    hide();
}

void PngExportDialog::closeWindow()
{
    stopJobAndReport();
    hide();
}

// The export ends after the picture it is writing, so the wait is short, and
// the report comes before anything else can start an export.
void PngExportDialog::stopJobAndReport()
{
    if (!isExporting())
        return;
    // The flags are set before the stop is requested, so exportEnded treats the end as a close and
    // reports the count written.
    m_stoppedByUser = false;
    m_stoppedByClose = true;
    m_running = false;
    m_job->requestStop();
    m_job->finishNow();
}

void PngExportDialog::showProgress(int done, int total)
{
    // The max with 1 keeps an empty group from giving a 0-to-0 range, which Qt shows as a busy
    // bar.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    m_progressLabel->setText(QStringLiteral("进度%1/%2").arg(done).arg(total));
}

void PngExportDialog::resetProgress()
{
    m_progress->setValue(0);
    m_progressLabel->setText(QStringLiteral("进度"));
}

void PngExportDialog::exportEnded()
{
    // With no outcome, a default one (ok, 0 of 0) counts as complete.
    const Outcome outcome = m_outcome ? *m_outcome : Outcome();
    // A stop that came after the last picture changes nothing: the export is complete.
    const bool stopped = outcome.done < outcome.total;
    // The close flag is read and cleared at once, so it applies only to this end.
    const bool byClose = std::exchange(m_stoppedByClose, false);
    m_running = false;
    resetProgress();
    if (!outcome.ok) {
        qCWarning(lcPictures).noquote() << "exporting to" << m_folder->text() << ":" << outcome.reason;
        m_services.prompts.message(QStringLiteral("导出失败！"));
    } else if (stopped) {
        // A stop by the button gets the short message and a stop by closing gets the written
        // count; a stop with neither flag shows nothing.
        if (std::exchange(m_stoppedByUser, false))
            m_services.prompts.message(QStringLiteral("终止导出！"));
        else if (byClose)
            m_services.prompts.message(stoppedExportMessage(outcome.done, outcome.total));
    } else {
        m_services.prompts.message(QStringLiteral("导出完成！"));
    }
}
