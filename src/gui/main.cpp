#include "core/config/editorconfig.h"
#include "core/model/logfile.h"
#include "core/model/runtimefolder.h"
#include "gui/app/instancechannel.h"
#include "gui/app/qttranslation.h"
#include "gui/app/registerapp.h"
#include "gui/app/shellartwork.h"
#include "gui/app/startupdisplay.h"
#include "gui/app/startupsequence.h"
#include "gui/app/terminationsignals.h"
#include "gui/app/mainwindow.h"
#include "gui/common/widgetprompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// Answered before any window system is touched, so they work without a
// display; the man page is made from this text at build time.
bool answerInformationRequest(int argc, char* argv[], int& code)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("vastor %s\n", VASTOR_VERSION);
    } else if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs("Usage: vastor [--ini PATH] [FILE]\n"
                   "\n"
                   "The Vastor editor for the data files of the game and mods a Vastor.ini describes.\n"
                   "A FILE (.grp, .idx, .pic, .imz, a play script .txt, or a picture) opens in its\n"
                   "editor; when a copy of the program is already running, it opens there.\n"
                   "\n"
                   "Options:\n"
                   "  --ini PATH     the Vastor.ini to use (default: the one beside the program;\n"
                   "                 an installed program uses ~/.config/vastor/Vastor.ini)\n"
                   "  --help         print this help and exit\n"
                   "  --version      print the version and exit\n"
                   "\n"
                   "Environment:\n"
                   "  VASTOR_INI       the Vastor.ini to use when --ini is not given\n"
                   "  XDG_CONFIG_HOME  an installed program keeps its Vastor.ini in\n"
                   "                   $XDG_CONFIG_HOME/vastor/ (~/.config/vastor/ when it is not set)\n"
                   "  XDG_STATE_HOME   the log goes to $XDG_STATE_HOME/vastor/vastor.log\n"
                   "                   (~/.local/state/vastor/vastor.log when it is not set)\n"
                   "\n"
                   "The command-line tool vastor-cli works on the same game folder without a window.\n",
                   stdout);
    } else {
        return false;
    }
    code = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
}

// Without a window system Qt would print its plugin list and abort; one line
// says what is missing instead.
bool displayAvailable(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (int code = 0; answerInformationRequest(argc, argv, code))
        return code;
    if (!displayAvailable(argc, argv)) {
        std::fputs("vastor: no display; start it in a desktop session, or set DISPLAY, WAYLAND_DISPLAY\n"
                   "or QT_QPA_PLATFORM (offscreen runs it without a screen). vastor-cli works without one.\n",
                   stderr);
        return 1;
    }
    installLogFile(defaultLogFilePath());  // before anything can fail, so every reason is kept
    adoptRuntimeFolder();                  // before Qt looks for it, so a session without one starts quietly
    QApplication app(argc, argv);
    installChineseQtTranslation(app);
    GameContext ctx;
    WidgetPrompts prompts;
    StartupSequence startup(ctx, prompts, fullWindowRegistry());
    startup.beginTitle();

    ctx.config.programDir = withTrailingSeparator(QApplication::applicationDirPath());
    QStringList args = QApplication::arguments();
    ctx.config.iniPath = resolveIniPath(args, ctx.config.programDir);
    QDir().mkpath(QFileInfo(ctx.config.iniPath).absolutePath());  // ~/.config/vastor may not exist yet; saves need it
    const QString file = StartupSequence::fileArgument(args.mid(1));

    QApplication::setWindowIcon(applicationIcon());
    InstanceChannel channel(InstanceChannel::defaultDirectory(), ctx.config.programDir);
    startup.setInstanceChannel(&channel);
    if (!startup.claimInstance(file))
        return 0;

    QApplication::setQuitOnLastWindowClosed(false);
    StartupDisplay display;
    display.show();
    startup.loadConfig();
    display.beginProgress();
    startup.setLoadingDisplay(&display);
    startup.createAllKeptForms();
    display.close();
    prompts.setParent(startup.mainForm());
    startup.showMainWindow();
    startup.routeCommandLine(file);
    // A termination signal quits as the user does: unsaved editors are asked
    // about, running jobs stop and say what they left.
    TerminationSignals terminations;
    QObject::connect(&terminations, &TerminationSignals::quitRequested, &app, [&startup] {
        if (MainWindow* main = startup.mainForm())
            main->close();
    });
    return app.exec();
}
