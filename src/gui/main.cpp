#include "core/config/editorconfig.h"
#include "core/model/logfile.h"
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

int main(int argc, char* argv[])
{
    installLogFile(defaultLogFilePath());  // before anything can fail, so every reason is kept
    QApplication app(argc, argv);
    installChineseQtTranslation(app);
    GameContext ctx;
    WidgetPrompts prompts;
    StartupSequence startup(ctx, prompts, fullWindowRegistry());
    startup.beginTitle();

    ctx.config.programDir = withTrailingSeparator(QApplication::applicationDirPath());
    QStringList args = QApplication::arguments();
    ctx.config.iniPath = resolveIniPath(args, ctx.config.programDir);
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
    startup.askGameFolderOnFirstRun();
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
