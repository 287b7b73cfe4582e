/*
 * Registers two named window factories that both build a GameCheckWindow. The
 * "ReferenceUsagesWindow" entry opens it in Usages mode, and "GameCheckWindow" opens it in its
 * default mode.
 */
#include "gui/common/windowregistry.h"
#include "gui/refs/gamecheckwindow.h"

void registerRefsWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("GameCheckWindow")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new GameCheckWindow(app, parent);
    };
    registry.editors[QStringLiteral("ReferenceUsagesWindow")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new GameCheckWindow(app, parent, GameCheckWindow::Mode::Usages);
    };
}
