#pragma once
// The first start with no game configured: no ini yet (an installed program's
// first run), or an ini whose game folder is empty with firstrun set. The user
// picks a game folder, has the demo game made in a folder of their choice and
// opened, or leaves it for later. It runs before any window is made from the
// configuration, so whatever it sets is what every window starts with.

#include "core/config/gamecontext.h"
#include "core/model/prompts.h"

#include <QString>

class FirstRunStep {
public:
    FirstRunStep(GameContext& ctx, Prompts& prompts) : m_ctx(ctx), m_prompts(prompts) {}

    /// Whether the start needs the step; `iniMissing` as found before loading.
    bool wanted(bool iniMissing) const;
    /// Asks and carries out the choice; the context is reloaded from the ini
    /// the choice leaves in use.
    void run(bool iniMissing);

private:
    // Each returns false when its folder dialog was cancelled.
    bool chooseGameFolder(bool iniMissing);
    bool createDemoGame(bool iniMissing);
    QString askEmptyFolder(const QString& start);
    static QString startFolder(bool iniMissing);
    void reloadConfig();
    void markDone();

    GameContext& m_ctx;
    Prompts& m_prompts;
};
