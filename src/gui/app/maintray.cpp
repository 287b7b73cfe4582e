// The tray icon of the main window and its menu.
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"
#include "gui/app/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

// Entries that open a window first call restoreAndRaise, because the main window may be hidden or
// minimised when the tray is used.
void MainWindow::buildTray()
{
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_trayMenu->setToolTipsVisible(true);
    QAction* update = m_trayMenu->addAction(QStringLiteral("升级更新"));
    connect(update, &QAction::triggered, this, [this] {
        restoreAndRaise();
        showKeptDialog(QStringLiteral("UpdateWindow"));
    });
    // Added to the same lists as the help-menu entries, so updateEntryStates enables both copies
    // and sets the same tooltip on them.
    m_updateActions.push_back(update);
    QAction* forum = m_trayMenu->addAction(QStringLiteral("意见建议及bug提交"));
    connect(forum, &QAction::triggered, this, [this] { openForum(); });
    m_forumActions.push_back(forum);
    m_trayMenu->addSeparator();
    // Kept in a member because setPath disables it while the folder dialog is open, which blocks a
    // second request from the tray.
    m_traySetPath = m_trayMenu->addAction(QStringLiteral("设置游戏路径"));
    connect(m_traySetPath, &QAction::triggered, this, [this] {
        restoreAndRaise();
        setPath();
    });
    connect(m_trayMenu->addAction(QStringLiteral("设置编辑器属性")), &QAction::triggered, this, [this] {
        restoreAndRaise();
        showSettingsDialog();
    });
    QAction* association = m_trayMenu->addAction(QStringLiteral("设置文件关联"));
    connect(association, &QAction::triggered, this, [this] {
        restoreAndRaise();
        showKeptDialog(QStringLiteral("FileAssociationDialog"));
    });
    m_keptActions.emplace_back(association, QStringLiteral("FileAssociationDialog"));
    connect(m_trayMenu->addAction(QStringLiteral("关于...")), &QAction::triggered, this, [this] { showAbout(); });
    m_trayMenu->addSeparator();
    // Ends the program as closing the window does: unsaved editors are asked about first.
    connect(m_trayMenu->addAction(QStringLiteral("退出")), &QAction::triggered, this, [this] { close(); });

    m_tray = new QSystemTrayIcon(applicationIcon(), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(shell::captionBase());
    m_tray->setContextMenu(m_trayMenu);
    // A single or double click brings the window back; a context click only opens the menu.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            restoreAndRaise();
    });
    // The icon is shown only when the platform has a tray; the menu and its actions exist either
    // way.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}
