/*
 * Lets the user pick layers, scale, label font and colour and a bitmap path, then writes the main
 * map on a JobThread while the dialog runs modally. exportMap fills in the file name and lends the
 * map and pictures to the dialog until exec() returns. startExport turns the controls into a
 * MainMapExportJob and starts the thread. The job's noted, progressed and finished signals feed
 * the memo, the progress bar and threadEnded. The worker writes m_written and m_reason, which are
 * read once it has ended, and every close passes through done, which stops and waits for a running
 * export first.
 */
#include "gui/maps/worldmapexportdialog.h"
#include "core/model/jobthread.h"
#include "core/model/logging.h"
#include "gui/common/dialogfolders.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The window's last output in Vastor.ini.
QString outputKey() { return QStringLiteral("WorldMapExportDialog"); }  // kept as stored

} // namespace

WorldMapExportDialog::WorldMapExportDialog(AppServices& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("WorldMapExportDialog"));
    chooseFont = [this](const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        // getFont reports a cancel through `ok`, so a cancelled dialog gives nullopt and
        // changeFont keeps the current font.
        const QFont chosen = QFontDialog::getFont(&ok, initial, this);
        return ok ? std::optional<QFont>(chosen) : std::nullopt;
    };
    // getColor returns an invalid colour on cancel, and changeColour checks for that.
    chooseColour = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };
    buildControls();
    // showColour fills m_colourSample to its size, so it must follow buildControls.
    showColour();
    connect(m_exportButton, &QPushButton::clicked, this, &WorldMapExportDialog::startExport);
    connect(m_fontButton, &QPushButton::clicked, this, &WorldMapExportDialog::changeFont);
    connect(m_colourButton, &QPushButton::clicked, this, &WorldMapExportDialog::changeColour);
    connect(m_fileButton, &QPushButton::clicked, this, &WorldMapExportDialog::changeFileName);
    connect(m_fileName, &QLineEdit::editingFinished, this, &WorldMapExportDialog::settleFileName);
    connect(m_stopButton, &QPushButton::clicked, this, &WorldMapExportDialog::stopExport);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The export's lines and progress reach the window thread; lines of an
    // export that was closed meanwhile are dropped on the way.
    m_job = new JobThread(this);
    connect(m_job, &JobThread::noted, this, &WorldMapExportDialog::addMemoLine);
    connect(m_job, &JobThread::progressed, this, [this](qint64 percent) { m_progress->setValue(int(percent)); });
    connect(m_job, &JobThread::finished, this, &WorldMapExportDialog::threadEnded);
}

WorldMapExportDialog::~WorldMapExportDialog()
{
    waitForThread();
}

bool WorldMapExportDialog::exporting() const
{
    return m_job->isRunning();
}

void WorldMapExportDialog::exportMap(const Tmap& map, const MapPictures& pictures)
{
    // The game folder may have changed since start-up; the last output is offered again.
    m_fileName->setText(defaultFileName());
    setSource(&map, &pictures);
    exec();
    // The pointers are cleared once the modal loop ends, so nothing keeps the editor's map after
    // the dialog closes.
    setSource(nullptr, nullptr);
}

void WorldMapExportDialog::setSource(const Tmap* map, const MapPictures* pictures)
{
    m_map = map;
    m_pictures = pictures;
}

void WorldMapExportDialog::done(int result)
{
    // The bitmap is written whole or not at all: one file, written or not.
    if (exporting()) {
        // The wait comes before the message so that m_written is final; the message counts one
        // file, written or not.
        waitForThread();
        m_app.prompts.message(stoppedExportMessage(m_written ? 1 : 0, 1));
    }
    m_memo->clear();
    m_progress->setValue(0);
    QDialog::done(result);
}

bool WorldMapExportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the sample acts as the colour button only while enabled, and returning true
    // consumes it. setWorking disables the sample together with its group.
    if (watched == m_colourSample && event->type() == QEvent::MouseButtonPress && m_colourSample->isEnabled()) {
        changeColour();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WorldMapExportDialog::changeFont()
{
    if (const std::optional<QFont> chosen = chooseFont(m_font))
        m_font = *chosen;
}

void WorldMapExportDialog::changeColour()
{
    const QColor chosen = chooseColour(QColor::fromRgb(m_colour));
    if (!chosen.isValid())
        return;
    m_colour = chosen.rgb();
    showColour();
}

void WorldMapExportDialog::showColour()
{
    QPixmap sample(m_colourSample->size());
    sample.fill(QColor::fromRgb(m_colour));
    m_colourSample->setPixmap(sample);
}

void WorldMapExportDialog::changeFileName()
{
    const QString chosen = DialogFolders(m_app.prompts, m_app.ctx.config)
                               .saveFile(QStringLiteral("bitmap"), QString(), QStringLiteral("bmp图片|*.bmp"), m_fileName->text());
    // An empty result means the save dialog was cancelled, and the box keeps its text.
    if (chosen.isEmpty())
        return;
    m_fileName->setText(chosen);
    settleFileName();
}

QString WorldMapExportDialog::defaultFileName() const
{
    return DialogFolders(m_app.prompts, m_app.ctx.config).outputDefault(outputKey(), QStringLiteral("map.bmp"));
}

// The box always shows the file an export writes: a name without ".bmp" gets
// it, a name without a folder lies in the game folder, an empty box the default.
void WorldMapExportDialog::settleFileName()
{
    const DialogFolders folders(m_app.prompts, m_app.ctx.config);
    QString name = localPath(m_fileName->text().trimmed());
    if (name.isEmpty()) {
        name = defaultFileName();
    } else {
        // For example, "out" becomes "out.bmp", while "out.BMP" stays as it is because the
        // comparison ignores case.
        if (QFileInfo(name).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
            name += QStringLiteral(".bmp");
        // The folder is joined by plain concatenation: gameFolder() + "out.bmp".
        if (QFileInfo(name).isRelative())
            name = folders.gameFolder() + name;
    }
    if (name != m_fileName->text())
        m_fileName->setText(name);
    // The settled name becomes the remembered output, which defaultFileName offers next time.
    folders.rememberOutput(outputKey(), name, QStringLiteral("map.bmp"));
}

QString WorldMapExportDialog::outputPath()
{
    settleFileName();
    return m_fileName->text();
}

bool WorldMapExportDialog::readSettings(MainMapExportSettings& s)
{
    s.ground = m_ground->isChecked();
    s.surface = m_surface->isChecked();
    s.buildings = m_buildings->isChecked();
    // When buildings are unchecked, no names are drawn, whatever the names box says.
    s.names = m_drawNames->isChecked() && s.buildings;
    if (!s.anyLayer()) {
        m_app.prompts.message(noLayerMessage());
        return false;
    }
    // In pack mode the export goes ahead only after OK; Cancel stops it before anything starts.
    if (m_pictures && m_pictures->packMode() && !m_app.prompts.askOkCancel(packModeQuestion(), packModeQuestionCaption()))
        return false;
    // The validator lets through text such as "-5" or an empty box, and exportScaleFromText
    // applies the range rules.
    s.scale = exportScaleFromText(m_scale->text());
    s.font = m_font;
    s.colour = m_colour;
    return true;
}

MainMapExportJob WorldMapExportDialog::jobFor(const MainMapExportSettings& settings)
{
    MainMapExportJob job;
    job.map = m_map;
    job.pictures = m_pictures;
    job.palette = m_app.ctx.pictures.paletteTable;
    // The scene labels are built only when names are drawn.
    if (settings.drawsNames())
        job.labels = sceneEntranceLabels(m_app.ctx.records.BaseRFile, m_app.ctx.config.run.datacode);
    job.settings = settings;
    // outputPath settles the box first, so the job writes exactly the path shown.
    job.path = outputPath();
    return job;
}

void WorldMapExportDialog::startExport()
{
    MainMapExportSettings settings;
    // A click while an export is running is ignored.
    if (exporting() || !readSettings(settings))
        return;
    m_memo->clear();
    // The pack-mode warning goes into the freshly cleared memo, ahead of the job's own lines.
    if (m_pictures && m_pictures->packMode())
        addMemoLine(packModeWarningLine());
    setWorking(true);
    runThread(jobFor(settings));
}

// The results are read on the window thread once the thread has ended.
void WorldMapExportDialog::runThread(MainMapExportJob job)
{
    // This reset keeps a true result from an earlier run from showing up in this one.
    m_written = false;
    m_path = job.path;
    // The job is moved into the lambda, so the thread has its own copy; m_written and m_reason are
    // written from the worker thread.
    m_job->start([this, job = std::move(job)](JobControl& control) { m_written = exportMainMap(job, control, &m_reason); },
                 QStringLiteral("OutMAPThread"));
}

void WorldMapExportDialog::stopExport()
{
    // This only asks the job to stop; the run ends through the finished signal and threadEnded.
    m_job->requestStop();
}

void WorldMapExportDialog::waitForThread()
{
    if (!exporting())
        return;
    // The stop request comes before finishNow, which blocks until the thread has ended.
    m_job->requestStop();
    m_job->finishNow();
}

void WorldMapExportDialog::threadEnded()
{
    setWorking(false);
    if (!m_written)
        qCWarning(lcMaps).noquote() << "exporting" << m_path << ":" << m_reason;
    emit exportFinished(m_written);
}

void WorldMapExportDialog::addMemoLine(const QString& line)
{
    m_memo->appendPlainText(line);
}

void WorldMapExportDialog::setWorking(bool working)
{
    // Everything that changes settings, starts an export or closes the dialog is disabled while
    // working; disabling m_textGroup also disables its check box, buttons and sample.
    for (QWidget* w : std::initializer_list<QWidget*>{m_textGroup, m_scale, m_fileButton, m_fileName, m_ground, m_surface,
                                                      m_buildings, m_exportButton, m_closeButton})
        w->setEnabled(!working);
    m_stopButton->setEnabled(working);
    if (working)
        m_progress->setValue(0);
}
