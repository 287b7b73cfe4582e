#include "gui/common/editorloadstate.h"

QString EditorLoadState::refusalText()
{
    return QStringLiteral("打开时读取文件失败，为免覆盖游戏文件，不能保存！");
}

bool EditorLoadState::allowSave(Prompts& prompts) const
{
    if (m_loaded)
        return true;
    prompts.message(refusalText());
    return false;
}
