#pragma once
// The program's start-up in its fixed order, as steps a test can drive
// without the real event loop: title, single instance, configuration, the
// configuration (with the first-run step when no game is configured), the
// kept forms behind the loading banner, the main window and the command-line file.

#include "gui/app/handoverqueue.h"
#include "gui/app/keptforms.h"
#include "gui/common/windowregistry.h"

#include <QString>
#include <QStringList>
#include <memory>

class GameCheckWindow;
class InstanceChannel;
class LoadingDisplay;
class MainWindow;

class StartupSequence {
public:
    StartupSequence(GameContext& ctx, Prompts& prompts, WindowRegistry registry);
    ~StartupSequence();

    void setLoadingDisplay(LoadingDisplay* display) { m_display = display; }
    /// The link to other running copies; without one every copy runs alone.
    void setInstanceChannel(InstanceChannel* channel) { m_channel = channel; }

    /// The file named by the command line: its last argument, if any.
    static QString fileArgument(const QStringList& argumentsAfterProgram);

    /// The application title while starting: "Vastor Formal Opening".
    void beginTitle();
    /// Hands `file` to a running copy or asks about a second copy of this
    /// folder; false when this copy must end now. A copy that goes on listens
    /// from here: files handed over before the main window shows wait for it.
    bool claimInstance(const QString& file);
    /// Reads the ini into the context; the title becomes "Vastor Formal". A
    /// start with no game configured (no ini yet, or an empty game folder
    /// with firstrun set) asks for a game folder or makes the demo game first.
    void loadConfig();
    /// Creates the 84 kept forms, main window first, advancing the banner.
    void createAllKeptForms();
    /// Shows the main window, hands it the files that arrived while starting
    /// and starts its background work.
    void showMainWindow();
    /// Opens the command-line file in its editor.
    void routeCommandLine(const QString& file);

    MainWindow* mainForm() const { return m_main.get(); }
    QDialog* keptForm(const QString& className) const { return m_kept.form(className); }
    const KeptForms& keptForms() const { return m_kept; }
    int keptFormCounter() const { return m_counter; }
    /// Files handed over that wait for the main window.
    QStringList waitingHandOvers() const { return m_handOvers.pending(); }
    AppServices& services() { return m_services; }
    const WindowRegistry& registry() const { return m_registry; }

private:
    void createKeptForm(const KeptFormEntry& entry);
    /// The window that lists a query's references, opened (or raised) for it.
    GameCheckWindow* usagesWindow();

    GameContext& m_ctx;
    Prompts& m_prompts;
    WindowRegistry m_registry;
    AppServices m_services;
    KeptForms m_kept;
    LoadingDisplay* m_display = nullptr;
    InstanceChannel* m_channel = nullptr;
    HandOverQueue m_handOvers;
    std::unique_ptr<MainWindow> m_main;
    int m_counter = 0;
};
