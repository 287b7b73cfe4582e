/*
 * Builds the update dialog's widgets and wires its buttons to an UpdateSession. The session's
 * progress, status, finish, reveal and restart signals drive the label, the bar and desktop
 * actions. The setup is adjusted before the session is built: a program folder owned by the
 * package manager marks it installed, which puts a tooltip on the two replacing buttons. The short
 * constructor reads the server from the ini and restarts by running the written script detached
 * and quitting; the long one lets callers supply both. Closing or rejecting the dialog first stops
 * a running download.
 */
#include "gui/update/updatewindow.h"
#include "gui/common/dialogfolders.h"
#include "core/model/logging.h"
#include "core/model/programplace.h"
#include "core/update/updateserver.h"
#include "core/update/versiontext.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The program's own folder says whether the package manager owns it.
UpdateSetup forProgramDir(UpdateSetup setup, const QString& programDir)
{
    // An installed flag the caller already set is kept; the folder check can only add one, never
    // clear it.
    setup.installedProgram = setup.installedProgram || isInstalledProgram(programDir);
    return setup;
}

} // namespace

// The script runs under /bin/sh with its own folder as working directory. If it cannot start, the
// program keeps running and only logs a warning.
void runScriptAndQuit(const QString& scriptPath)
{
    // The script waits for this process to end before it touches any file.
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {scriptPath}, QFileInfo(scriptPath).absolutePath())) {
        qCWarning(lcUpdate).noquote() << "cannot start" << scriptPath;
        return;
    }
    // Exit code 0 ends the event loop so the process can finish, which is what the waiting script
    // needs.
    QCoreApplication::exit(0);
}

UpdateWindow::UpdateWindow(AppServices& services, QWidget* parent)
    : UpdateWindow(services,
              UpdateSetup::runningProgram(readUpdateServer(services.ctx.config.iniPath), services.ctx.config.iniPath,
                                          services.ctx.config.run.updatapath),
              runScriptAndQuit, parent)
{
}

// The widgets must exist before connectSession wires them. resetProgress then hides the label
// until a transfer or a status arrives.
UpdateWindow::UpdateWindow(AppServices& services, const UpdateSetup& setup, RestartAction restart, QWidget* parent)
    : QDialog(parent), m_services(services), m_session(forProgramDir(setup, services.ctx.config.programDir), services.prompts),
      m_restart(std::move(restart))
{
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowTitle(QStringLiteral("下载更新"));
    buildWidgets();
    connectSession();
    resetProgress();
    // The tooltip goes only on the two buttons that replace program files, and only for an
    // installed program.
    if (m_session.setup().installedProgram)
        for (QPushButton* b : {m_updateProgram, m_updateAll})
            b->setToolTip(packagedUpdateText());
}

QPushButton* UpdateWindow::addButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without this, a focused button would become the default and Enter would press it.
    button->setAutoDefault(false);
    return button;
}

void UpdateWindow::buildWidgets()
{
    auto* column = new QVBoxLayout(this);
    auto* folderCaption = new QLabel(QStringLiteral("下载完整压缩包的保存路径，只有下载压缩包需要设置"), this);
    folderCaption->setObjectName(QStringLiteral("zipFolderLabel"));  // Label1
    column->addWidget(folderCaption);
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("zipFolderEdit"));
    // Read-only, so the folder changes only through chooseFolder, which also updates the config
    // and the session.
    m_folder->setReadOnly(true);
    m_chooseFolder = addButton(this, "chooseZipFolderButton", QStringLiteral("保存路径"));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_chooseFolder);
    column->addLayout(folderRow);
    m_check = addButton(this, "checkUpdateButton", QStringLiteral("检查更新"));
    column->addWidget(m_check, 0, Qt::AlignLeft);
    m_progressText = new QLabel(QStringLiteral("下载进度"), this);
    m_progressText->setObjectName(QStringLiteral("progressLabel"));
    // The label comes and goes with the transfers; the layout keeps its place.
    QSizePolicy keepPlace = m_progressText->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_progressText->setSizePolicy(keepPlace);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setTextVisible(false);
    column->addWidget(m_progressText);
    column->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    m_updateProgram = addButton(this, "updateProgramButton", QStringLiteral("更新主程序"));
    m_updateAll = addButton(this, "updateAllFilesButton", QStringLiteral("更新全部文件"));
    m_downloadZip = addButton(this, "downloadZipButton", QStringLiteral("下载完整压缩包"));
    m_close = addButton(this, "closeButton", QStringLiteral("关闭"));
    for (QPushButton* b : {m_updateProgram, m_updateAll, m_downloadZip, m_close})
        buttons->addWidget(b);
    column->addLayout(buttons);
    setMinimumWidth(520);
}

void UpdateWindow::connectSession()
{
    connect(m_chooseFolder, &QPushButton::clicked, this, &UpdateWindow::chooseFolder);
    // The action buttons call the session's slots directly; the window only reacts to the signals
    // the session sends back.
    connect(m_check, &QPushButton::clicked, &m_session, &UpdateSession::checkForUpdate);
    connect(m_updateProgram, &QPushButton::clicked, &m_session, &UpdateSession::updateProgram);
    connect(m_updateAll, &QPushButton::clicked, &m_session, &UpdateSession::updateAllFiles);
    connect(m_downloadZip, &QPushButton::clicked, &m_session, &UpdateSession::downloadZip);
    connect(m_close, &QPushButton::clicked, this, &UpdateWindow::reject);
    connect(&m_session, &UpdateSession::transferProgress, this, &UpdateWindow::showProgress);
    // The end of a transfer fills the bar and hides the label; when finished arrives,
    // resetProgress sets the bar back to 0 of 100.
    connect(&m_session, &UpdateSession::transferEnded, this, [this] {
        m_progress->setValue(m_progress->maximum());
        m_progressText->hide();
    });
    connect(&m_session, &UpdateSession::statusText, this, &UpdateWindow::showStatus);
    connect(&m_session, &UpdateSession::finished, this, &UpdateWindow::resetProgress);
    connect(&m_session, &UpdateSession::revealRequested, this, &UpdateWindow::revealPackage);
    // With an empty RestartAction, a restart request does nothing.
    connect(&m_session, &UpdateSession::restartRequested, this, [this](const QString& script) {
        if (m_restart)
            m_restart(script);
    });
}

void UpdateWindow::showEvent(QShowEvent* event)
{
    // Refilled on every show, so the field follows the config even if it changed while the dialog
    // was hidden.
    m_folder->setText(localPath(m_services.ctx.config.run.updatapath));
    QDialog::showEvent(event);
}

void UpdateWindow::chooseFolder()
{
    const QString chosen = DialogFolders(m_services.prompts, m_services.ctx.config).chooseFolder(QStringLiteral("update"), QStringLiteral("选择更新保存地址"), m_folder->text());
    // On an empty result the config, the session and the field all stay as they were.
    if (chosen.isEmpty())
        return;
    // Written to the ini when the zip download starts.
    m_services.ctx.config.run.updatapath = withTrailingSeparator(chosen);
    // The config, the session and the field all get the same string.
    m_session.setUpdatapath(m_services.ctx.config.run.updatapath);
    m_folder->setText(m_services.ctx.config.run.updatapath);
}

void UpdateWindow::closeEvent(QCloseEvent* event)
{
    // Escape and the close button go through reject, the window frame through closeEvent.
    // stopDownload returns at once when nothing is downloading, so running it from both paths
    // stops only once.
    stopDownload();
    QDialog::closeEvent(event);
}

void UpdateWindow::reject()
{
    stopDownload();
    QDialog::reject();
}

void UpdateWindow::stopDownload()
{
    if (!m_session.downloading())
        return;
    showStatus(QStringLiteral("正在停止..."));
    m_session.stop();
}

void UpdateWindow::showProgress(qint64 received, qint64 total)
{
    // A total smaller than what has arrived is raised to the received count: received 3000 with
    // total 0 shows 3000 of 3000.
    const qint64 shownTotal = std::max(total, received);
    // The bar counts kilobytes: an int holds any size the update allows.
    m_progress->setRange(0, int(std::max<qint64>(shownTotal / 1024, 1)));
    m_progress->setValue(int(received / 1024));
    showStatus(transferProgressText(received, shownTotal));
}

void UpdateWindow::showStatus(const QString& text)
{
    m_progressText->setText(text);
    // Any status shows the label again, even after transferEnded or resetProgress hid it.
    m_progressText->show();
}

void UpdateWindow::resetProgress()
{
    // Back to a plain 0-to-100 scale after a transfer sized the bar in kilobytes.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progressText->setText(QStringLiteral("下载进度"));
    m_progressText->hide();
}

void UpdateWindow::revealPackage(const QString& path)
{
    // Opens the folder that holds the package, not the package itself.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
