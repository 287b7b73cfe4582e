/*
 * Builds the one table of instruction dialog rows and answers lookups on it. buildTable appends
 * the rows for ordinary instruction codes first, then the instruction-50 sub-command rows.
 * instructionDialogSpecs keeps the result in a function-local static, and every lookup scans that
 * table in order. The pointers they return point into the static table and stay valid for the rest
 * of the run.
 */
#include "core/events/instructiondialogspec.h"
#include "core/events/instructiondialogrows.h"

#include <map>

namespace {

using namespace InstructionRows;

QStringList directionLines()
{
    return {QStringLiteral("0-向上"), QStringLiteral("1-向右"), QStringLiteral("2-向左"), QStringLiteral("3-向下")};
}

QStringList layerLines()
{
    return {QStringLiteral("0地面"), QStringLiteral("1建筑"), QStringLiteral("2空中物品"),
            QStringLiteral("3事件"), QStringLiteral("4建筑海拔"), QStringLiteral("5空中物品海拔")};
}

QStringList talkPlaceLines()
{
    return {QStringLiteral("0对话框上，头像左上"), QStringLiteral("1对话框下，头像右下"),
            QStringLiteral("2对话框上，不显示头像"), QStringLiteral("3对话框下，不显示头像"),
            QStringLiteral("4对话框上，头像右上"), QStringLiteral("5对话框下，头像左下")};
}

QStringList sceneEventNumberLabels()
{
    return {QStringLiteral("事件编号"), QStringLiteral("使用空格触发事件"), QStringLiteral("使用物品触发事件"),
            QStringLiteral("主角经过触发事件")};
}

// Regular rows leave sub50 false, so their codes only ever match instruction codes.
DialogSpec row(const char* cls, const char* caption, std::vector<int> codes, std::vector<FieldSpec> fields)
{
    DialogSpec d;
    d.className = QLatin1String(cls);
    d.caption = QString::fromUtf8(caption);
    d.codes = std::move(codes);
    d.fields = std::move(fields);
    return d;
}

// Instructions other than 50. The order of the fields is the order on screen.
void addRegularRows(std::vector<DialogSpec>& t)
{
    t.push_back(row("TForm14", "指令编辑", {1},
                    {list(2, "人名", ListSource::Characters), list(1, "对话", ListSource::Dialogues),
                     fixed(3, "对话位置", talkPlaceLines())}));
    t.push_back(row("TForm15", "修改指令", {2, 32}, {list(1, "物品", ListSource::Items), num(2, "数量")}));

    std::vector<FieldSpec> f16 = {
        list(1, "场景", ListSource::Scenes, ListMap::MinusTwo, {QStringLiteral("当前场景")}),
        num(2, "事件编号"),
        fixed(3, "可否通过", {QStringLiteral("保持不变"), QStringLiteral("0可以通过"), QStringLiteral("1不可通过")},
              ListMap::MinusTwo)};
    const char* labels16[] = {"编号", "使用空格触发事件", "使用物品触发事件", "主角经过触发事件", "贴图1（编号2倍）",
                              "贴图2", "贴图3", "贴图速度", "x坐标", "y坐标"};
    // p5..p7 are the three event scripts the scene event runs.
    for (int k = 0; k < 10; ++k)
        f16.push_back(k >= 1 && k <= 3 ? eventNumber(num(4 + k, labels16[k])) : num(4 + k, labels16[k]));
    t.push_back(row("TForm16", "场景事件指令修改", {3}, f16));

    t.push_back(row("TForm17", "判断指令", {4, 43}, {list(1, "项目", ListSource::Items), cond()}));
    t.push_back(row("TForm18", "跳转条件", {5, 9, 11, 20, 42}, {cond()}));
    // The battle row replaces the usual pair with its own condLines. cond() has word -1, so it
    // stands outside the par words.
    DialogSpec battle = row("TForm19", "战斗", {6},
                            {list(1, "战斗编号", ListSource::Battles), cond(),
                             fixed(4, "战败经验", {QStringLiteral("战败后无经验"), QStringLiteral("战败后有经验")})});
    battle.condLines = {QStringLiteral("胜利跳转"), QStringLiteral("失败跳转")};
    t.push_back(battle);
    t.push_back(row("TForm20", "选择编号", {8}, {num(1, "编号")}));
    // TForm21 and TForm22 each appear on several rows with different lists. Code lookups pick the
    // matching row, while the window is built from the first row of the class.
    t.push_back(row("TForm21", "选择项目值", {10, 21}, {list(1, "人物", ListSource::Characters)}));
    t.push_back(row("TForm21", "选择项目值", {39}, {list(1, "场景", ListSource::Scenes, ListMap::Clamped)}));
    t.push_back(row("TForm21", "选择项目值", {40}, {fixed(1, "方向", directionLines(), ListMap::Clamped)}));
    t.push_back(row("TForm22", "编辑指令", {16}, {list(1, "人物", ListSource::Characters), cond()}));
    t.push_back(row("TForm22", "编辑指令", {18}, {list(1, "物品", ListSource::Items), cond()}));
    t.push_back(row("TForm23", "场景贴图修改", {17},
                    {list(1, "场景", ListSource::Scenes), fixed(2, "层", layerLines()), num(3, "x坐标"),
                     num(4, "y坐标"), num(5, "贴图编号")}));
    t.push_back(row("TForm24", "主角移动至", {19}, {num(1, "X坐标"), num(2, "Y坐标")}));
    t.push_back(row("TForm25", "修改项目值", {23, 34, 45, 46, 47, 48, 49, 63},
                    {list(1, "项目编号", ListSource::Characters), num(2, "项目值")}));
    t.push_back(row("TForm26", "坐标移动编辑", {25, 30},
                    {num(1, "原始X"), num(2, "原始Y"), num(3, "目标X"), num(4, "目标Y")}));

    std::vector<FieldSpec> f27 = {list(1, "场景", ListSource::Scenes, ListMap::PlusTwo,
                                       {QStringLiteral("-2当前场景"), QStringLiteral("-1无")})};
    const QStringList labels27 = sceneEventNumberLabels();
    for (int k = 0; k < 4; ++k)
        f27.push_back(k >= 1 ? eventNumber(numText(2 + k, labels27[k])) : numText(2 + k, labels27[k]));
    t.push_back(row("TForm27", "增加场景3个触发事件", {26}, f27));

    t.push_back(row("TForm28", "播放动画", {27}, {num(1, "场景事件编号"), num(2, "起始贴图编号"), num(3, "结束贴图编号")}));
    t.push_back(row("TForm29", "判断数值范围", {28, 29},
                    {list(1, "选择项目", ListSource::Characters), num(2, "数值下限"), num(3, "数值上限"), cond()}));
    t.push_back(row("TForm30", "项目值是否够", {31}, {num(1, "是否达到数值"), cond()}));
    t.push_back(row("TForm31", "人物学会武功", {33},
                    {list(1, "人物", ListSource::Characters), list(2, "物品", ListSource::MartialArts),
                     check(3, "是否显示提示")}));
    t.push_back(row("TForm32", "设置人物武功", {35},
                    {list(1, "人物", ListSource::Characters), num(2, "武功栏编号"),
                     list(3, "武功", ListSource::MartialArts), num(4, "经验")}));
    t.push_back(row("TForm33", "判断主角性别 or JMP变量是否为零", {36},
                    {fixed(1, "条件",
                           {QStringLiteral("性别为0"), QStringLiteral("性别为1"), QStringLiteral("性别为2"),
                            QStringLiteral("JMP变量为0")},
                           ListMap::Sex),
                     cond()}));
    t.push_back(row("TForm34", "设置项目值", {37, 56, 66, 67, 73}, {num(1, "项目值")}));
    t.push_back(row("TForm35", "修改场景贴图", {38},
                    {list(1, "场景", ListSource::Scenes, ListMap::Clamped), num(2, "层数"), num(3, "原有贴图编号"),
                     num(4, "替换的新贴图")}));
    t.push_back(row("TForm36", "人物携带物品", {41},
                    {list(1, "人物", ListSource::Characters, ListMap::Clamped),
                     list(2, "物品", ListSource::Items, ListMap::Clamped), num(3, "数量")}));

    std::vector<FieldSpec> f37;
    const char* labels37[] = {"显示位置，场景事件编号", "开始贴图", "结束贴图"};
    for (int k = 0; k < 6; ++k)
        f37.push_back(inGroup(num(1 + k, labels37[k % 3]), k < 3 ? "动画1" : "动画2"));
    t.push_back(row("TForm37", "播放动画", {44}, f37));

    // On screen the show-portrait list on p5 follows the portrait list on p1, ahead of the words
    // p2 to p4.
    t.push_back(row("TForm38", "新对话", {68},
                    {list(1, "说话人头像", ListSource::Portraits), list(5, "是否显示头像", ListSource::Fixed,
                                                                       ListMap::Index, {QStringLiteral("是"), QStringLiteral("否")}),
                     list(2, "对话", ListSource::Dialogues),
                     list(3, "显示名字(0不显示)", ListSource::Names, ListMap::MinusTwo, {QStringLiteral("-2默认值")}),
                     fixed(4, "显示位置", {QStringLiteral("左"), QStringLiteral("右")}), colour(6, "颜色"),
                     num(7, "对话框颜色")}));
    t.push_back(row("TForm39", "判断场景贴图", {60},
                    {list(1, "场景", ListSource::Scenes, ListMap::Clamped), num(2, "位置事件编号"), num(3, "贴图编号"),
                     cond()}));
    t.push_back(row("TForm40", "替换名称", {69},
                    {list(1, "类别", ListSource::CategoryNames, ListMap::Clamped),
                     dependent(list(2, "项目", ListSource::CategoryItems, ListMap::Clamped), 0),
                     list(3, "名字", ListSource::Names)}));
    FieldSpec subtitleColour = colour(2, "颜色");
    // The subtitle colour is displayed but cannot be edited.
    subtitleColour.readOnly = true;
    t.push_back(row("TForm41", "显示字幕", {70}, {list(1, "对话", ListSource::Dialogues), subtitleColour}));
    t.push_back(row("TForm42", "场景跳转", {71},
                    {list(1, "场景", ListSource::Scenes, ListMap::Clamped), num(2, "X坐标"), num(3, "Y坐标")}));
}

std::vector<DialogSpec> buildTable()
{
    std::vector<DialogSpec> t;
    addRegularRows(t);
    addSub50Rows(t);
    return t;
}

}  // namespace

const std::vector<DialogSpec>& instructionDialogSpecs()
{
    // The table is built on the first call and never rebuilt, which is why the lookup pointers
    // stay valid.
    static const std::vector<DialogSpec> table = buildTable();
    return table;
}

QStringList defaultCondLines()
{
    return {QStringLiteral("满足条件跳转"), QStringLiteral("不满足跳转")};
}

namespace {

// This is a linear scan in table order. It returns the first row whose sub50 flag matches and
// whose codes contain key, or nullptr.
const DialogSpec* findSpec(int key, bool sub50)
{
    for (const DialogSpec& d : instructionDialogSpecs()) {
        if (d.sub50 != sub50)
            continue;
        for (int c : d.codes)
            if (c == key)
                return &d;
    }
    return nullptr;
}

}  // namespace

const DialogSpec* dialogSpecForCode(int code)
{
    // Code 50 never maps to a regular row; its dialogs are chosen by sub-command.
    return code == 50 ? nullptr : findSpec(code, false);
}

const DialogSpec* dialogSpecForSub50(int sub)
{
    return findSpec(sub, true);
}

const DialogSpec* dialogSpecForClass(const QString& className)
{
    // The first match wins, so for TForm21 this returns the row for codes 10 and 21.
    for (const DialogSpec& d : instructionDialogSpecs())
        if (d.className == className)
            return &d;
    return nullptr;
}

QStringList instructionDialogClasses()
{
    std::map<int, QString> byNumber;
    for (const DialogSpec& d : instructionDialogSpecs())
        byNumber[d.className.mid(5).toInt()] = d.className;
    // No row names TForm44, so it is inserted here to appear between 43 and 45.
    byNumber[44] = QStringLiteral("TForm44");
    QStringList out;
    for (const auto& [n, name] : byNumber)
        out << name;
    return out;
}
