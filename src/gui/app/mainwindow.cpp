/*
 * Runs the main window. It lays out the quick bar, the bulletin panel and a row of the side panel
 * and MDI area, then wires the menus, the tray and the dialogs. Dropped paths and paths from other
 * copies go through HandOverQueue to receiveHandedPath, which brings the window forward and opens
 * the file in the editor routedEditorClass picks. Closing asks about unsaved editors, stops
 * running jobs and exits the application. Panel visibility comes from the run settings, and
 * applyResizeRule runs after each resize or visibility change.
 */
#include "gui/app/mainwindow.h"
#include "gui/common/dialogfolders.h"
#include "core/model/logging.h"
#include "core/config/baseloaders.h"
#include "core/config/editorconfig.h"
#include "gui/app/editorkinds.h"
#include "gui/app/editorwindows.h"
#include "gui/app/handoverqueue.h"
#include "gui/app/quicklabel.h"
#include "gui/app/settingsdialog.h"
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"
#include "gui/app/unsavededitors.h"
#include "gui/app/vastormdiarea.h"
#include "gui/common/stoppablejob.h"
#include "gui/update/backgroundfetch.h"
#include "gui/update/sidepagebrowser.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

MainWindow::MainWindow(AppServices& services, const WindowRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_registry(registry),
      m_addresses(readUpdateAddresses(services.ctx))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(shell::captionBase() + QStringLiteral(" - ") + m_services.ctx.config.run.gamepath);
    setWindowIcon(applicationIcon());
    setCursor(customCursor());
    setMinimumSize(620, 434);
    setAcceptDrops(true);

    m_mdi = new VastorMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_editors = new EditorWindows(m_registry, m_services, m_mdi);
    // Qt sets the main caption's mark of a maximised child only when the
    // child's mark changes while maximised, and clears it when a maximised
    // child goes: the mark is made to follow the child in front here.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::followChildMark);
    // Each newly opened editor's subwindow also reports its state changes, so maximising or
    // restoring it updates the caption mark.
    connect(m_editors, &EditorWindows::editorOpened, this, [this](const QString& className) {
        if (QMdiSubWindow* sub = m_editors->subWindow(className))
            connect(sub, &QMdiSubWindow::windowStateChanged, this, &MainWindow::followChildMark);
    });
    // Once the closed child is gone (its clean-up clears the mark last).
    connect(m_editors, &EditorWindows::editorClosed, this,
            [this] { QTimer::singleShot(0, this, &MainWindow::followChildMark); });
    m_handOvers = new HandOverQueue(this);
    m_handOvers->setReceiver([this](const QString& path) { receiveHandedPath(path); });

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildQuickBar());
    column->addWidget(buildBulletinPanel());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(buildSidePanel());
    row->addWidget(m_mdi, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    // Menus and tray must exist before the two visibility calls, which set the check marks of the
    // toggle actions created there, and before updateEntryStates, which walks the actions they
    // record.
    buildMenus();
    buildTray();
    setBulletinVisible(m_services.ctx.config.run.topcolumn != 0);
    setSidePanelVisible(m_services.ctx.config.run.leftcolumn != 0);
    updateEntryStates();
}

MainWindow::~MainWindow() = default;

void MainWindow::applyResizeRule()
{
    m_sidePanel->setFixedWidth(shell::sidePanelWidth);
    // The bulletin text is as wide as the window minus the side panel width, but at least 300,
    // even while the side panel is hidden: with a 200-pixel side width, a 1000-pixel window gives
    // 800 and a 400-pixel window gives 300.
    m_bulletinText->setFixedWidth(std::max(width() - shell::sidePanelWidth, 300));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyResizeRule();
}

void MainWindow::followChildMark()
{
    const QMdiSubWindow* sub = m_mdi->activeSubWindow();
    // The main caption is marked modified only while the active child is maximised and modified
    // itself; any other state clears the mark.
    setWindowModified(sub && sub->isMaximized() && sub->isWindowModified());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // One question for every editor with unsaved changes, then the program ends.
    QList<QWidget*> open;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        open << sub->widget();
    if (!unsavedEditors(open).isEmpty())
        restoreAndRaise();  // from the tray the window may be hidden; the question needs it
    // Before each question, the callback brings that editor's subwindow to the front so the user
    // sees which editor is meant. A false result ignores the close and keeps the program running.
    const bool mayEnd = settleUnsavedEditors(open, m_services.prompts, [this](QWidget* editor) {
        restoreAndRaise();
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            if (sub->widget() == editor)
                m_mdi->setActiveSubWindow(sub);
    });
    if (!mayEnd) {
        event->ignore();
        return;
    }
    // Long jobs (also of hidden windows) stop and say what they left before the program ends.
    stopRunningJobs(this);
    event->accept();
    QCoreApplication::exit(0);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL decides: a drag whose first item is not a local file is not accepted.
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Only the first of several dropped files is routed.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    handOverPath(urls.first().toLocalFile());
}

void MainWindow::routeFileToEditor(const QString& path)
{
    const QFileInfo info(path);
    // Empty paths, folders and missing files are ignored, and so is a path that routedEditorClass
    // maps to no class or to an editor that is not available.
    if (path.isEmpty() || !info.isFile())
        return;
    const QString className = routedEditorClass(path);
    if (className.isEmpty() || !m_editors->available(className))
        return;
    QWidget* editor = m_editors->openEditorWindow(className);
    // The absolute path is passed only to editors that implement FileRouteTarget; other editors
    // just open.
    if (auto* target = dynamic_cast<FileRouteTarget*>(editor))
        target->openRoutedFile(info.absoluteFilePath());
}

void MainWindow::openEditor(const QString& className)
{
    m_editors->openEditorWindow(className);
}

void MainWindow::openPictureEditor()
{
    openEditor(m_services.ctx.config.run.GameVersion == 1 ? QStringLiteral("ImzEditor") : QStringLiteral("PictureGroupViewer"));
}

void MainWindow::handOverPath(const QString& path)
{
    m_handOvers->post(path);
}

void MainWindow::receiveHandedPath(const QString& path)
{
    restoreAndRaise();
    routeFileToEditor(path);
}

void MainWindow::restoreAndRaise()
{
    // When minimised, only that flag is cleared and the other state bits are kept; when hidden in
    // the tray, the window is shown maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden())
        showMaximized();
    raise();
    activateWindow();
}

void MainWindow::setPath()
{
    // The tray entry stays disabled while the folder dialog runs and is re-enabled at the end,
    // whether or not a folder was chosen.
    m_traySetPath->setEnabled(false);
    GameContext& ctx = m_services.ctx;
    const QString chosen = DialogFolders(m_services.prompts, m_services.ctx.config).chooseFolder(QStringLiteral("game"), QStringLiteral("设置游戏路径"), localPath(ctx.config.run.gamepath));
    // An empty result means no folder was chosen, and nothing changes. Otherwise the folder gets a
    // trailing separator before it is shown and saved; a failed save is logged and reported, but
    // the in-memory path and the reload still go ahead.
    if (!chosen.isEmpty()) {
        ctx.config.run.gamepath = withTrailingSeparator(chosen);
        setWindowTitle(shell::captionBase() + QStringLiteral(" - ") + ctx.config.run.gamepath);
        QString reason;
        if (!writeSetting(ctx, QStringLiteral("run"), QStringLiteral("gamepath"), ctx.config.run.gamepath, &reason)) {
            qCWarning(lcConfig).noquote() << "saving [run] gamepath:" << reason;
            m_services.prompts.message(QStringLiteral("保存失败！"));
        }
        reloadGameFolderData(ctx);  // what cannot be read stays as it was, logged
        showLocalSidePage();
    }
    m_traySetPath->setEnabled(true);
}

void MainWindow::newThread()
{
    // Starts at most once. The refresh button also checks m_background to choose between a fetch
    // and the local page.
    if (m_background)
        return;
    BackgroundFetch::Targets targets;
    targets.bulletin = m_bulletinText;
    targets.sidePage = m_sidePage;
    targets.showLocalPage = [this] { showLocalSidePage(); };
    targets.showUpdateDialog = [this] { showKeptDialog(QStringLiteral("UpdateWindow")); };
    m_background = new BackgroundFetch(m_services, targets, this);
    m_background->start();
}

bool MainWindow::keptDialogReady(const QString& className) const
{
    // All three conditions are needed: a registered factory, a lookup function in services, and a
    // non-null dialog from that lookup. A class with no registered factory counts as not ready
    // even if the lookup returns a dialog for it.
    return m_registry.keptForms.count(className) > 0 && m_services.keptFormNamed
           && m_services.keptFormNamed(className) != nullptr;
}

void MainWindow::showKeptDialog(const QString& className)
{
    QDialog* dialog = m_services.keptFormNamed ? m_services.keptFormNamed(className) : nullptr;
    if (dialog && !dialog->isVisible())
        dialog->exec();
}

void MainWindow::showSettingsDialog()
{
    auto* dialog = m_services.keptForm<SettingsDialog>();
    if (!dialog || dialog->isVisible())
        return;
    // Refilled before every showing, so the dialog shows the current configuration rather than
    // whatever it held when it was last closed.
    dialog->fillFromSettings();
    dialog->exec();
}

void MainWindow::showAbout()
{
    restoreAndRaise();
    showKeptDialog(QStringLiteral("AboutBox"));
}

void MainWindow::openForum()
{
    openWebAddress(m_addresses.forum);
}

void MainWindow::setBulletinVisible(bool visible)
{
    // The menu check mark follows the panel, so both stay in step when the state comes from the
    // settings rather than from a click.
    m_bulletinPanel->setVisible(visible);
    m_bulletinToggle->setChecked(visible);
    applyResizeRule();
}

void MainWindow::setSidePanelVisible(bool visible)
{
    m_sidePanel->setVisible(visible);
    m_sideToggle->setChecked(visible);
    applyResizeRule();
}
