#include "gui/app/firstrunstep.h"
#include "core/config/editorconfig.h"
#include "core/demo/demogame.h"
#include "core/model/fileio.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"
#include "gui/common/dialogfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kRun = QStringLiteral("run");
const QString kCaption = QStringLiteral("Vastor提示");
const QString kIniName = QStringLiteral("Vastor.ini");

enum Choice { GameFolder, DemoGame, Later };

// The ini at `from` becomes the one at `to`, byte for byte, as one save.
bool copyIni(const QString& from, const QString& to, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(from, bytes, error))
        return false;
    FileBatch batch;
    batch.add(to, bytes);
    return batch.commit(error);
}

} // namespace

bool FirstRunStep::wanted(bool iniMissing) const
{
    return iniMissing || (m_ctx.config.run.gamepath.isEmpty() && m_ctx.config.run.firstrun != 0);
}

void FirstRunStep::run(bool iniMissing)
{
    const int choice = m_prompts.askChoice(
        QStringLiteral("还没有设置游戏。请选择游戏所在的文件夹，或者创建一个示例游戏来熟悉编辑器。"), kCaption,
        {QStringLiteral("选择游戏文件夹"), QStringLiteral("创建示例游戏"), QStringLiteral("以后再说")});
    bool answered = false;
    if (choice == GameFolder)
        answered = chooseGameFolder(iniMissing);
    else if (choice == DemoGame)
        answered = createDemoGame(iniMissing);
    // Left for later, or a folder dialog cancelled: asked once, as the folder
    // prompt always was; with no ini yet nothing is written, so the next start asks again.
    if (!answered && !iniMissing)
        markDone();
}

// A game folder that brings its own Vastor.ini (a mod's layout) lends it to a
// program that has none yet; otherwise only the folder is noted.
bool FirstRunStep::chooseGameFolder(bool iniMissing)
{
    const QString chosen = DialogFolders(m_prompts, m_ctx.config).chooseFolder(QStringLiteral("game"), QStringLiteral("设置游戏路径"), startFolder(iniMissing));
    if (chosen.isEmpty())
        return false;
    QString reason;
    const QString gameIni = QDir(chosen).filePath(kIniName);
    bool saved = true;
    if (iniMissing && QFileInfo(gameIni).isFile() && QFileInfo(gameIni) != QFileInfo(m_ctx.config.iniPath))
        saved = copyIni(gameIni, m_ctx.config.iniPath, &reason);
    saved = saved && writeSettings(m_ctx, kRun, {{QStringLiteral("gamepath"), withTrailingSeparator(chosen)}, {QStringLiteral("firstrun"), QStringLiteral("0")}}, &reason);
    if (!saved) {
        qCWarning(lcConfig).noquote() << "saving the game folder:" << reason;
        m_prompts.message(QStringLiteral("保存失败！"));
    }
    reloadConfig();
    return true;
}

// The demo's own ini names its files. A program without an ini takes it over,
// so the next start opens the demo again; an ini that exists keeps its mod's
// layout, and this session works on the demo's ini instead.
bool FirstRunStep::createDemoGame(bool iniMissing)
{
    const QString folder = askEmptyFolder(startFolder(iniMissing));
    if (folder.isEmpty())
        return false;
    QString reason;
    const QString demoIni = QDir(folder).filePath(kIniName);
    bool made = writeDemoGame(folder, DemoOptions{}, &reason);
    if (made && iniMissing)
        made = copyIni(demoIni, m_ctx.config.iniPath, &reason)
               && IniFile::writeKey(m_ctx.config.iniPath, kRun, QStringLiteral("firstrun"), QStringLiteral("0"), &reason);
    if (!made) {
        qCWarning(lcConfig).noquote() << "creating the demo game in" << folder << ":" << reason;
        m_prompts.message(QStringLiteral("创建示例游戏失败！"), kCaption);
        return true;  // answered; the failure is said and logged, and the next start asks again
    }
    if (!iniMissing) {
        markDone();
        m_ctx.config.iniPath = demoIni;
    }
    reloadConfig();
    m_prompts.message(QStringLiteral("示例游戏已创建在：%1").arg(QDir::toNativeSeparators(folder)), kCaption);
    return true;
}

// The demo writes many files; it goes only into an empty (or new) folder, so
// nothing of the user's is overwritten.
QString FirstRunStep::askEmptyFolder(const QString& start)
{
    DialogFolders folders(m_prompts, m_ctx.config);
    for (;;) {
        const QString folder = folders.chooseFolder(QStringLiteral("demo"), QStringLiteral("创建示例游戏"), start);
        if (folder.isEmpty())
            return QString();
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            return folder;
        m_prompts.message(QStringLiteral("所选文件夹不是空的，请选择一个空文件夹。"), kCaption);
    }
}

// Without an ini the game folder reads as "/", the root of the disk: the
// dialogs start in the home folder instead. With one they start as usual.
QString FirstRunStep::startFolder(bool iniMissing)
{
    return iniMissing ? QDir::homePath() : QString();
}

void FirstRunStep::reloadConfig()
{
    GameContext fresh;
    fresh.config.iniPath = m_ctx.config.iniPath;
    fresh.config.programDir = m_ctx.config.programDir;
    m_ctx = std::move(fresh);
    loadEditorConfig(m_ctx, m_prompts);
}

void FirstRunStep::markDone()
{
    m_ctx.config.run.firstrun = 0;
    writeSetting(m_ctx, kRun, QStringLiteral("firstrun"), QStringLiteral("0"));
}
