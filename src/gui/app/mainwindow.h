#pragma once
// Designer name: TVastorMainForm.
// The main window: the MDI area holding every editor, the menus, the quick
// labels, the bulletin and side panels, the tray icon and the file routes.

#include "gui/app/updatesettings.h"
#include "gui/common/windowregistry.h"

#include <QMainWindow>
#include <map>

class EditorWindows;
class HandOverQueue;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSystemTrayIcon;
class QuickLabel;
class SidePageBrowser;
class BackgroundFetch;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppServices& services, const WindowRegistry& registry, QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorWindows& editors() const { return *m_editors; }

    /// Opens the file in the editor of its extension; unknown or missing files are ignored.
    void routeFileToEditor(const QString& path);
    /// Asks for the game folder and reloads what depends on it.
    void setPath();
    /// Starts the background work of a started program (bulletin, side page, update check).
    void newThread();
    /// A path handed over by another copy or dropped on the window: once no
    /// modal dialog is open, the window comes forward and the file is routed.
    void handOverPath(const QString& path);
    /// Brings the main window back from the tray or the task bar.
    void restoreAndRaise();
    /// Enables the entries whose window exists and whose address is configured.
    void updateEntryStates();

    void showSettingsDialog();
    void showAbout();
    void setBulletinVisible(bool visible);
    void setSidePanelVisible(bool visible);

signals:
    /// "刷新": the bulletin and the side page are fetched again.
    void refreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Builders, split over the files named after them.
    QWidget* buildQuickBar();
    QWidget* buildBulletinPanel();
    QWidget* buildSidePanel();
    void buildMenus();
    QMenu* buildProgramMenu();
    QMenu* buildEditorMenu(const QString& title);
    QMenu* buildHelpMenu();
    void buildWindowMenu();
    void buildTray();
    void fillWindowMenu();
    void followChildMark();

    void receiveHandedPath(const QString& path);
    void applyResizeRule();
    void openEditor(const QString& className);
    void openPictureEditor();
    void showKeptDialog(const QString& className);
    bool keptDialogReady(const QString& className) const;
    void openForum();
    void showLocalSidePage();

    AppServices& m_services;
    const WindowRegistry& m_registry;
    UpdateAddresses m_addresses;
    QMdiArea* m_mdi = nullptr;  // mdiArea: the editors' windows
    EditorWindows* m_editors = nullptr;
    HandOverQueue* m_handOvers = nullptr;

    QWidget* m_bulletinPanel = nullptr;  // bulletinPanel: "消息:" and the bulletin
    QLabel* m_bulletinText = nullptr;    // bulletinText
    QWidget* m_sidePanel = nullptr;      // sidePanel: "刷新" and the side page
    SidePageBrowser* m_sidePage = nullptr;  // sidePage
    BackgroundFetch* m_background = nullptr;    // bulletin, side page and update check, once started
    std::map<QString, QuickLabel*> m_quickLabels;  // the four labels of quickBar, by text

    QAction* m_bulletinToggle = nullptr;
    QAction* m_sideToggle = nullptr;
    QMenu* m_windowMenu = nullptr;
    std::map<QString, QAction*> m_editorActions;  // by class name
    std::vector<std::pair<QAction*, QString>> m_keptActions;  // entries that show a kept dialog
    std::vector<QAction*> m_forumActions;
    std::vector<QAction*> m_updateActions;

    QSystemTrayIcon* m_tray = nullptr;  // trayIcon
    QMenu* m_trayMenu = nullptr;        // trayMenu
    QAction* m_traySetPath = nullptr;
};
