// The main window's menu bar and the states of its entries.
#include "gui/app/editorkinds.h"
#include "gui/app/editorwindows.h"
#include "gui/app/quicklabel.h"
#include "gui/app/updatesettings.h"
#include "gui/app/mainwindow.h"
#include "core/config/editorconfig.h"
#include "core/update/updateserver.h"
#include "gui/common/editorundo.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

// Menus go on the bar in this order: program, then the four editor menus, whose titles must equal
// EditorKind::menu exactly to get entries, then the window menu, which buildWindowMenu adds
// itself, then help.
void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->addMenu(buildProgramMenu());
    for (const char* title : {"数据编辑", "贴图处理", "地图编辑", "其他MOD专用功能"})
        bar->addMenu(buildEditorMenu(QString::fromUtf8(title)));
    buildWindowMenu();
    bar->addMenu(buildHelpMenu());
}

QMenu* MainWindow::buildProgramMenu()
{
    auto* menu = new QMenu(QStringLiteral("程序"), this);
    connect(menu->addAction(QStringLiteral("设置游戏路径")), &QAction::triggered, this, [this] { setPath(); });
    connect(menu->addAction(QStringLiteral("设置编辑器配置")), &QAction::triggered, this,
            [this] { showSettingsDialog(); });
    QAction* association = menu->addAction(QStringLiteral("设置文件关联"));
    connect(association, &QAction::triggered, this, [this] { showKeptDialog(QStringLiteral("FileAssociationDialog")); });
    // Recorded so that updateEntryStates enables this entry only while its kept dialog is ready.
    m_keptActions.emplace_back(association, QStringLiteral("FileAssociationDialog"));
    menu->addSeparator();
    m_bulletinToggle = menu->addAction(QStringLiteral("显示公告栏"));
    m_bulletinToggle->setCheckable(true);
    // Flips the panel and stores the new state as 1 or 0 in run.topcolumn, then writes it to the
    // [run] section, which the constructor reads at the next start. isVisibleTo(this) judges the
    // panel against the main window alone, so the toggle still works while the window itself is
    // hidden in the tray.
    connect(m_bulletinToggle, &QAction::triggered, this, [this] {
        setBulletinVisible(!m_bulletinPanel->isVisibleTo(this));
        m_services.ctx.config.run.topcolumn = m_bulletinPanel->isVisibleTo(this) ? 1 : 0;
        writeSetting(m_services.ctx, QStringLiteral("run"), QStringLiteral("topcolumn"),
                     QString::number(m_services.ctx.config.run.topcolumn));
    });
    m_sideToggle = menu->addAction(QStringLiteral("显示侧边栏"));
    m_sideToggle->setCheckable(true);
    // Same scheme as the bulletin toggle, for the side panel and run.leftcolumn.
    connect(m_sideToggle, &QAction::triggered, this, [this] {
        setSidePanelVisible(!m_sidePanel->isVisibleTo(this));
        m_services.ctx.config.run.leftcolumn = m_sidePanel->isVisibleTo(this) ? 1 : 0;
        writeSetting(m_services.ctx, QStringLiteral("run"), QStringLiteral("leftcolumn"),
                     QString::number(m_services.ctx.config.run.leftcolumn));
    });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("退出")), &QAction::triggered, this, &QWidget::close);
    return menu;
}

QMenu* MainWindow::buildEditorMenu(const QString& title)
{
    auto* menu = new QMenu(title, this);
    // Each kind whose menu equals this title gets an action, stored by class name so
    // updateEntryStates can grey it when that editor is not available.
    for (const EditorKind& kind : editorKinds()) {
        if (kind.menu != title)
            continue;
        QAction* action = menu->addAction(kind.menuEntry);
        const QString className = kind.className;
        connect(action, &QAction::triggered, this, [this, className] { openEditor(className); });
        m_editorActions[className] = action;
    }
    return menu;
}

void MainWindow::buildWindowMenu()
{
    m_windowMenu = menuBar()->addMenu(QStringLiteral("窗口"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
}

// The menu is rebuilt each time it opens, so it lists the current subwindows in the MDI area's
// order with 1-based accelerators, e.g. "&1 " plus the first caption. The active subwindow's entry
// is checked.
void MainWindow::fillWindowMenu()
{
    m_windowMenu->clear();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        QAction* action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(EditorUndo::shownCaption(sub)));
        action->setCheckable(true);
        action->setChecked(sub == m_mdi->activeSubWindow());
        // The subwindow is the connection's context, so the connection goes when the subwindow is
        // destroyed; a minimised child is shown normally before it is activated.
        connect(action, &QAction::triggered, sub, [this, sub] {
            if (sub->isMinimized())
                sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
        });
    }
}

QMenu* MainWindow::buildHelpMenu()
{
    auto* menu = new QMenu(QStringLiteral("帮助"), this);
    // A greyed "自动更新" tells why in its tooltip.
    menu->setToolTipsVisible(true);
    QAction* forum = menu->addAction(QStringLiteral("意见建议及bug提交"));
    connect(forum, &QAction::triggered, this, [this] { openForum(); });
    m_forumActions.push_back(forum);
    QAction* update = menu->addAction(QStringLiteral("自动更新"));
    connect(update, &QAction::triggered, this, [this] { showKeptDialog(QStringLiteral("UpdateWindow")); });
    m_updateActions.push_back(update);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("关于...")), &QAction::triggered, this, [this] { showAbout(); });
    return menu;
}

// Recomputes every recorded entry from the current state, so it can run again after the registry,
// the kept forms or the addresses change. It only enables, disables and sets tooltips, and adds
// nothing.
void MainWindow::updateEntryStates()
{
    for (const auto& [className, action] : m_editorActions)
        action->setEnabled(m_editors->available(className));
    for (const auto& [action, className] : m_keptActions)
        action->setEnabled(keptDialogReady(className));
    for (QAction* action : m_forumActions)
        action->setEnabled(isWebAddress(m_addresses.forum));
    // The update dialog needs both its window and the server it talks to; a
    // missing server is a setting the user can mend, so the entry says which.
    QString iniName = QFileInfo(m_services.ctx.config.iniPath).fileName();
    // The tooltip names the ini file the user should edit; with no iniPath configured, the name
    // falls back to Vastor.ini. An empty problem string means the server is usable and also clears
    // the tooltip.
    if (iniName.isEmpty())
        iniName = QStringLiteral("Vastor.ini");
    const QString serverProblem = updateServerProblem(m_addresses.server, iniName);
    for (QAction* action : m_updateActions) {
        action->setEnabled(keptDialogReady(QStringLiteral("UpdateWindow")) && serverProblem.isEmpty());
        action->setToolTip(serverProblem);
    }
    // The picture label follows the game version as openPictureEditor does: version 1 uses
    // ImzEditor, any other version uses PictureGroupViewer.
    const QString picture = m_services.ctx.config.run.GameVersion == 1 ? QStringLiteral("ImzEditor") : QStringLiteral("PictureGroupViewer");
    const std::pair<const char*, QString> labels[] = {
        {"我要改存档", QStringLiteral("RecordEditor")}, {"我要改图片", picture},
        {"我要改场景", QStringLiteral("SceneMapEditor")}, {"我要改事件", QStringLiteral("EventEditor")}};
    // operator[] inserts a null entry for a text that has no label, which the if then skips.
    for (const auto& [text, className] : labels)
        if (QuickLabel* label = m_quickLabels[QString::fromUtf8(text)])
            label->setEnabled(m_editors->available(className));
}
