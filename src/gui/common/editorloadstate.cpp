/*
 * Keeps an editor's load outcome and any damage found in what it read, and gates saving on both.
 * setLoaded and checkDamage record a load. allowSave refuses after a failed load and asks before
 * writing over damaged files.
 */
#include "gui/common/editorloadstate.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"

QString EditorLoadState::refusalText()
{
    return QStringLiteral("打开时读取文件失败，为免覆盖游戏文件，不能保存！");
}

QStringList EditorLoadState::damagedSaveButtons()
{
    return {QStringLiteral("仍然保存"), QStringLiteral("不保存")};
}

void EditorLoadState::setLoaded(bool ok)
{
    m_loaded = ok;
    // Forgets the previous load's damage, so its question is not carried into this load.
    m_damage = LoadCheck();
}

bool EditorLoadState::checkDamage(const FileBatch& save, const QString& gameFolder, Prompts& prompts)
{
    LoadCheck check(gameFolder);
    QString error;
    if (!check.compare(save, &error)) {
        // A file that was just read but cannot be read again is not one to save over.
        qCWarning(lcModel).noquote() << "checking the files just read:" << error;
        // Clearing the loaded flag makes the next allowSave refuse, just as after a failed load.
        m_loaded = false;
        return false;
    }
    setDamage(check, prompts);
    return true;
}

void EditorLoadState::setDamage(const LoadCheck& check, Prompts& prompts)
{
    m_damage = check;
    if (!m_damage.lossy())
        return;
    qCWarning(lcModel).noquote() << "damaged file:" << m_damage.reason();
    prompts.message(m_damage.message());
}

bool EditorLoadState::allowSave(Prompts& prompts)
{
    if (!m_loaded) {
        qCWarning(lcModel).noquote() << "save refused: the files were not read whole when the editor opened them";
        prompts.message(refusalText());
        return false;
    }
    if (!confirmSaveOver(m_damage, prompts))
        return false;
    // Once the user has agreed, later saves in this load are not asked about the same damage
    // again.
    m_damage = LoadCheck();
    return true;
}

bool EditorLoadState::confirmSaveOver(const LoadCheck& check, Prompts& prompts)
{
    if (!check.lossy())
        return true;
    const QStringList buttons = damagedSaveButtons();
    // The last button, "不保存", is the default. Only index 0, "仍然保存", lets the save go on, and any
    // other answer refuses it.
    if (prompts.askChoice(check.saveQuestion(), QString(), buttons, int(buttons.size()) - 1) != 0) {
        qCWarning(lcModel).noquote() << "save refused over damaged files:" << check.reason();
        return false;
    }
    qCWarning(lcModel).noquote() << "saving over damaged files at the user's word:" << check.reason();
    return true;
}
