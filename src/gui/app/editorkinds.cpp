/*
 * Holds the fixed table of editor kinds, each with entry text, class name, caption, menu and a
 * maximize flag, built once on first use, plus two lookups: a kind by class name, and the class
 * that opens a file, chosen from the file's suffix.
 */
#include "gui/app/editorkinds.h"

#include <QFileInfo>

namespace {

// max defaults to false; three entries in the table pass true.
EditorKind kind(const char* entry, const char* cls, const char* caption, const char* menu, bool max = false)
{
    return {QString::fromUtf8(entry), QString::fromUtf8(cls), QString::fromUtf8(caption),
            QString::fromUtf8(menu), max};
}

} // namespace

const std::vector<EditorKind>& editorKinds()
{
    // A function-local static is built once, so pointers from findEditorKind stay valid for the
    // program's life.
    static const std::vector<EditorKind> kinds = {
        kind("R文件编辑", "RecordEditor", "R文件编辑", "数据编辑"),
        kind("事件编辑", "EventEditor", "对话事件编辑", "数据编辑"),
        kind("战斗数据编辑", "BattleDataEditor", "战斗数据编辑", "数据编辑", true),
        kind("复刻列表文件编辑", "RemakeListEditor", "复刻版列表文件编辑", "数据编辑"),
        kind("剧本导入", "ScriptImportWindow", "剧本导入", "数据编辑"),
        kind("检查游戏数据", "GameCheckWindow", "检查游戏数据", "数据编辑"),
        kind("图片导入GRP", "ImageImportWindow", "图片导入", "贴图处理", true),
        kind("Grp贴图查看", "PictureGroupViewer", "grp查看", "贴图处理", true),
        kind("PNG批量导入", "PngBatchImportWindow", "PNG批量导入", "贴图处理"),
        kind("IMZ编辑", "ImzEditor", "Imz文件编辑", "贴图处理"),
        kind("战斗地图编辑", "BattleMapEditor", "战斗地图编辑", "地图编辑"),
        kind("场景地图编辑", "SceneMapEditor", "场景地图编辑", "地图编辑"),
        kind("主地图编辑", "WorldMapEditor", "主地图编辑", "地图编辑"),
        kind("zu头像编辑", "HeadPortraitEditor", "zu头像编辑", "其他MOD专用功能"),
        kind("前传Pic图片编辑", "PicFileEditor", "pic图片编辑", "其他MOD专用功能"),
    };
    return kinds;
}

const EditorKind* findEditorKind(const QString& className)
{
    // Linear search over the table; the first match wins and an unknown name gives nullptr.
    for (const EditorKind& k : editorKinds())
        if (k.className == className)
            return &k;
    return nullptr;
}

QString routedEditorClass(const QString& path)
{
    // The suffix is after the last dot and lower-cased, so "A.TAR.PNG" routes as "png"; a file
    // without a matching suffix gives an empty class name.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pic"))
        return QStringLiteral("PicFileEditor");
    if (ext == QLatin1String("txt"))
        return QStringLiteral("ScriptImportWindow");
    if (ext == QLatin1String("grp") || ext == QLatin1String("idx"))
        return QStringLiteral("PictureGroupViewer");
    static const QStringList images = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                                       QStringLiteral("gif"), QStringLiteral("jpeg")};
    if (images.contains(ext))
        return QStringLiteral("ImageImportWindow");
    if (ext == QLatin1String("imz"))
        return QStringLiteral("ImzEditor");
    return QString();
}
