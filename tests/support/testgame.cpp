#include "support/testgame.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <map>
#include <tuple>

namespace {

// Generating the demo takes a while; every test copies one made once per
// process and options.
const QTemporaryDir* demoTemplate(const DemoOptions& options)
{
    static std::map<std::tuple<int, bool, int>, std::unique_ptr<QTemporaryDir>> made;
    auto& slot = made[{options.encoding, options.inverted, options.scale}];
    if (!slot) {
        auto dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !writeDemoGame(dir->path(), options))
            return nullptr;
        slot = std::move(dir);
    }
    return slot.get();
}

// A plain copy: QFile::copy syncs every file to disk, which costs more than
// generating the demo on a busy disk.
bool copyFolder(const QString& from, const QString& to)
{
    std::error_code failed;
    std::filesystem::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                          std::filesystem::copy_options::recursive, failed);
    return !failed;
}

// The copy's ini must name the copy as the game folder, not the template.
bool pointIniAt(const QString& dir)
{
    IniFile ini(dir + QStringLiteral("Vastor.ini"));
    if (!ini.exists())
        return false;
    ini.setValue(QStringLiteral("run"), QStringLiteral("gamepath"), dir);
    return ini.save();
}

} // namespace

TestGame::TestGame(const DemoOptions& options)
    : TestGame(options, QString())
{
}

TestGame::TestGame(const DemoOptions& options, const QString& folderName)
    : m_tmp(std::make_unique<QTemporaryDir>())
{
    m_dir = m_tmp->path() + QLatin1Char('/') + (folderName.isEmpty() ? QString() : folderName + QLatin1Char('/'));
    const QTemporaryDir* source = demoTemplate(options);
    m_ok = source && m_tmp->isValid() && QDir().mkpath(m_dir) && copyFolder(source->path(), m_dir) && pointIniAt(dir());
}

QString TestGame::dir() const
{
    return m_dir;
}

GameContext TestGame::load(ScriptedPrompts& prompts) const
{
    GameContext ctx;
    ctx.config.iniPath = iniPath();
    ctx.config.programDir = dir();
    loadEditorConfig(ctx, prompts);
    return ctx;
}
