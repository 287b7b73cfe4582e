/*
 * Builds the main window: an MDI area fills it, the title ends in the game path, and a minimum
 * size holds.
 */
#include "gui/app/vastormainform.h"

#include <QMdiArea>

TVastorMainForm::TVastorMainForm(GameContext& ctx, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_prompts(prompts)
{
    setObjectName(QStringLiteral("TVastorMainForm"));
    setWindowTitle(QStringLiteral("Vastor Formal Ver1.15 - ") + m_ctx.gamepath);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    setMinimumSize(620, 434);
}
