#include "gui/app/keptformlist.h"

namespace {

KeptFormEntry entry(const char* cls, const char* caption)
{
    return {QString::fromUtf8(cls), QString::fromUtf8(caption)};
}

// The instruction dialogs take their captions from their own windows; the
// placeholder of one that is not registered yet shows its class name.
std::vector<KeptFormEntry> buildList()
{
    std::vector<KeptFormEntry> list = {
        entry("MainWindow", "Vastor"), entry("AboutBox", "About"),
        entry("PixelEditor", "贴图编辑"),         entry("RecordPicker", "修改引用项数值"),
        entry("SettingsDialog", "设置编辑器配置"),   entry("AddInstructionDialog", "添加指令"),
    };
    for (int n = 14; n <= 85; ++n) {
        const QString cls = QStringLiteral("TForm%1").arg(n);
        list.push_back({cls, cls});
    }
    const std::vector<KeptFormEntry> tail = {
        entry("UpdateWindow", "下载更新"),   entry("GroupPngExportDialog", "导出PNG"),
        entry("PortraitPngExportDialog", "zu头像导出"), entry("FileAssociationDialog", "文件关联设置"),
        entry("WorldMapExportDialog", "导出大地图"), entry("OffsetDialog", "修改偏移"),
    };
    list.insert(list.end(), tail.begin(), tail.end());
    return list;
}

} // namespace

const std::vector<KeptFormEntry>& keptFormList()
{
    static const std::vector<KeptFormEntry> list = buildList();
    return list;
}
