#include "support/testgame.h"
#include "core/config/editorconfig.h"

TestGame::TestGame(const DemoOptions& options)
    : m_tmp(std::make_unique<QTemporaryDir>())
{
    m_ok = m_tmp->isValid() && writeDemoGame(m_tmp->path(), options);
}

QString TestGame::dir() const
{
    return m_tmp->path() + QLatin1Char('/');
}

GameContext TestGame::load(ScriptedPrompts& prompts) const
{
    GameContext ctx;
    ctx.iniPath = iniPath();
    ctx.programDir = dir();
    LoadEditorConfig(ctx, prompts);
    return ctx;
}
