#include "core/config/editorconfig.h"
#include "gui/app/vastormainform.h"
#include "gui/common/widgetprompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vastor Formal"));
    GameContext ctx;
    ctx.programDir = withTrailingSeparator(QApplication::applicationDirPath());
    QStringList args = QApplication::arguments();
    ctx.iniPath = resolveIniPath(args, ctx.programDir);
    WidgetPrompts prompts;
    LoadEditorConfig(ctx, prompts);
    TVastorMainForm main(ctx, prompts);
    prompts.setParent(&main);
    main.show();
    return app.exec();
}
