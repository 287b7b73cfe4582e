/*
 * Runs the program's start-up as separate calls made in order: beginTitle, claimInstance,
 * loadConfig, createAllKeptForms, showMainWindow and routeCommandLine. The constructor fills
 * AppServices with placeholder callbacks. Creating the main window replaces openEditor and adds
 * the usages callbacks, and showing it replaces broadcastPicture when a channel exists. Paths from
 * other copies wait in m_handOvers until showMainWindow makes the main window their receiver.
 */
#include "gui/app/startupsequence.h"
#include "core/model/logging.h"
#include "core/config/editorconfig.h"
#include "gui/app/editorwindows.h"
#include "gui/app/firstrunstep.h"
#include "gui/app/instancechannel.h"
#include "gui/app/loadingdisplay.h"
#include "gui/app/registerapp.h"
#include "gui/app/shellconstants.h"
#include "gui/app/mainwindow.h"
#include "gui/common/usagequery.h"
#include "gui/refs/gamecheckwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

int keptFormPercent(int counter)
{
    // Rounded to the nearest percent, e.g. counter 42 gives 42 * 100 / 84 = 50, and counter 1
    // gives 1.19, shown as 1.
    return int(std::lround(counter * 100.0 / shell::keptFormCount));
}

StartupSequence::StartupSequence(GameContext& ctx, Prompts& prompts, WindowRegistry registry)
    : m_ctx(ctx), m_prompts(prompts), m_registry(std::move(registry)), m_services{ctx, prompts, {}, {}, {}},
      m_kept(m_registry, m_services)
{
    // The shell's own dialogs are always there, whatever registry the caller gives.
    registerAppWindows(m_registry);
    m_services.keptFormNamed = [this](const QString& className) { return m_kept.form(className); };
    // Until the main window exists, openEditor returns null and broadcastPicture does nothing.
    m_services.openEditor = [](const QString&) -> QWidget* { return nullptr; };
    m_services.broadcastPicture = [](const QByteArray&) {};
}

StartupSequence::~StartupSequence() = default;

QString StartupSequence::fileArgument(const QStringList& argumentsAfterProgram)
{
    // Only the last argument counts, e.g. {"x", "y"} gives "y"; no arguments give an empty string.
    return argumentsAfterProgram.isEmpty() ? QString() : argumentsAfterProgram.last();
}

void StartupSequence::beginTitle()
{
    QCoreApplication::setApplicationName(shell::applicationTitle() + shell::openingSuffix());
}

bool StartupSequence::claimInstance(const QString& file)
{
    if (!m_channel)
        return true;
    const InstanceChannel::Claim claim = m_channel->claimOrHandOver(file);
    // HandedOver means a running copy took the file, so this copy ends; NotAlone asks the user,
    // and Cancel ends it too.
    if (claim == InstanceChannel::Claim::HandedOver)
        return false;
    if (claim == InstanceChannel::Claim::NotAlone
        && !m_prompts.askOkCancel(
            QStringLiteral("检测到已经运行了同一路径下的Vastor编辑器程序，是否要运行多个？"),
            QStringLiteral("Vastor提示")))
        return false;
    // Connected before listen, so the first message already has a receiver; a received picture
    // goes straight into the context's picture clipboard.
    QObject::connect(m_channel, &InstanceChannel::pathReceived, &m_handOvers, &HandOverQueue::post);
    QObject::connect(m_channel, &InstanceChannel::pictureReceived, &m_handOvers,
                     [this](const QByteArray& picture) { m_ctx.pictures.PictureClipboard = picture; });
    m_channel->listen();
    return true;
}

void StartupSequence::loadConfig()
{
    QCoreApplication::setApplicationName(shell::applicationTitle());
    // No ini yet is a first start, not a failure: the first-run step says what to do.
    const bool iniMissing = !QFileInfo::exists(m_ctx.config.iniPath);
    ScriptedPrompts quiet;
    // With no ini, the loader's messages go to silent scripted prompts and the first-run step
    // speaks to the user instead.
    loadEditorConfig(m_ctx, iniMissing ? static_cast<Prompts&>(quiet) : m_prompts);
    FirstRunStep firstRun(m_ctx, m_prompts);
    if (firstRun.wanted(iniMissing))
        firstRun.run(iniMissing);
}

void StartupSequence::createAllKeptForms()
{
    // Restarting at zero makes the counter equal the number of entries after the loop.
    m_counter = 0;
    for (const KeptFormEntry& entry : keptFormList())
        createKeptForm(entry);
    if (m_main)
        m_main->updateEntryStates();
}

void StartupSequence::createKeptForm(const KeptFormEntry& entry)
{
    bool made = true;
    // The MainWindow entry is built here rather than by m_kept, and it switches openEditor and the
    // usages callbacks to the real window.
    if (entry.className == QLatin1String("MainWindow")) {
        m_main = std::make_unique<MainWindow>(m_services, m_registry);
        m_services.openEditor = [this](const QString& className) {
            return m_main->editors().openEditorWindow(className);
        };
        m_services.showUsages = [this](const UsageQuery& query) {
            if (GameCheckWindow* window = usagesWindow())
                window->showUsages(query);
        };
        m_services.showFoundUsages = [this](const UsageQuery& query, std::vector<Reference> found) {
            if (GameCheckWindow* window = usagesWindow())
                window->showFoundUsages(query, std::move(found));
        };
    } else {
        // Other entries receive m_main.get(), which is null for entries listed before the
        // MainWindow entry.
        made = m_kept.create(entry, m_main.get());
    }
    if (!made) {
        qCWarning(lcApp).noquote() << "creating the kept form" << entry.className << ": its window could not be made";
        m_prompts.message(QStringLiteral("创建第%1个窗体失败了，可能是ini文件没有配置正确！").arg(m_counter + 1),
                          QStringLiteral("错误！"));
    }
    // The counter advances even after a failure, so the banner still reaches its end and the next
    // message numbers the next form.
    ++m_counter;
    if (m_display)
        m_display->showProgress(m_counter, keptFormPercent(m_counter));
    // Let the splash and the banner repaint during the long start-up.
    QCoreApplication::processEvents();
}

GameCheckWindow* StartupSequence::usagesWindow()
{
    // Null when the window could not be opened or is not a GameCheckWindow; the callers then do
    // nothing.
    return qobject_cast<GameCheckWindow*>(m_main->editors().openEditorWindow(QStringLiteral("ReferenceUsagesWindow")));
}

void StartupSequence::showMainWindow()
{
    if (!m_main)
        return;
    if (m_channel)
        m_services.broadcastPicture = [this](const QByteArray& picture) { m_channel->broadcastPicture(picture); };
    m_main->showMaximized();
    MainWindow* main = m_main.get();
    // From here on handed-over paths go straight to the main window, which m_main keeps alive.
    m_handOvers.setReceiver([main](const QString& path) { main->handOverPath(path); });
    m_main->newThread();
}

void StartupSequence::routeCommandLine(const QString& file)
{
    if (m_main && !file.isEmpty())
        m_main->routeFileToEditor(file);
}
