#pragma once
// A demo game in a temporary folder, with a context loaded from its ini.

#include "core/demo/demogame.h"
#include "core/config/gamecontext.h"
#include "core/model/prompts.h"
#include <QTemporaryDir>
#include <memory>

struct TestGame {
    explicit TestGame(const DemoOptions& options = DemoOptions());
    /// The game in a folder of that name inside the temporary folder.
    TestGame(const DemoOptions& options, const QString& folderName);
    bool ok() const { return m_ok; }
    QString dir() const;                        // ends in '/'
    QString file(const QString& relative) const { return dir() + relative; }
    QString iniPath() const { return file(QStringLiteral("Vastor.ini")); }
    /// A fresh context loaded from the ini; messages go to `prompts`.
    GameContext load(ScriptedPrompts& prompts) const;

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_dir;
    bool m_ok = false;
};
