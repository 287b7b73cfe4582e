// The dialogs of the instruction-50 sub-commands. p1 is the sub-command, p2
// the flag word whose bits mark the operands that are variable numbers.

#include "core/events/instructiondialogrows.h"

namespace {

using namespace InstructionRows;

// Setting sub50 makes findSpec match these codes against the instruction-50 sub-command, never an
// instruction code. That is why numbers such as 32, 39 and 40 can appear in both kinds of rows
// without clashing.
DialogSpec row50(const char* cls, const char* caption, std::vector<int> subs, std::vector<FieldSpec> fields)
{
    DialogSpec d;
    d.className = QLatin1String(cls);
    d.caption = QString::fromUtf8(caption);
    d.sub50 = true;
    d.codes = std::move(subs);
    d.fields = std::move(fields);
    return d;
}

// These are the two lines of the operand width list. Every use pairs them with Clamped, so a
// negative word shows the first line.
QStringList operandWidthLines()
{
    return {QStringLiteral("16位数"), QStringLiteral("8位字节")};
}

// The condition list holds lines numbered 0 to 7, then an empty line. With Clamped the line index
// equals the word, so word 2 shows the third test line.
QStringList compareLines()
{
    QStringList lines;
    const char* tests[] = {"A<B", "A<=B", "A=B", "A<>B", "A>=B", "A>B"};
    // The number printed on each line must be its index k, because that index is the value the
    // word stores.
    for (int k = 0; k < 6; ++k)
        lines << QStringLiteral("%1:%2 跳转变量JMP为0，否则为1").arg(k).arg(QLatin1String(tests[k]));
    lines << QStringLiteral("6:不管A、B的值，JMP设为0") << QStringLiteral("7:不管A、B的值，JMP设为1") << QString();
    return lines;
}

/// Five numbers on p3..p7 with the boxes 1, 2, 4, 8, 16.
std::vector<FieldSpec> fiveOperands(const char* const labels[5])
{
    std::vector<FieldSpec> f;
    // Bits double per operand: p3 gets 1, p4 gets 2, up to p7 with 16, so every operand owns a
    // separate bit of p2.
    for (int k = 0; k < 5; ++k)
        f.push_back(num(3 + k, labels[k], 1 << k));
    return f;
}

void addArrayAndStringRows(std::vector<DialogSpec>& t)
{
    // Sub-command 0 uses p2 as a plain variable number rather than a flag word, so neither field
    // has a box.
    t.push_back(row50("TForm43", "变量赋值", {0}, {num(2, "变量"), num(3, "数值")}));
    // The array and string rows share one layout: width on p3, the variable on p4, then p5 and p6
    // with boxes 1 and 2 in p2. Only the assignment row gives the value a box.
    t.push_back(row50("TForm45", "数组变量赋值", {1},
                      {fixed(3, "操作数位数", operandWidthLines(), ListMap::Clamped), num(4, "数组/字符串变量"),
                       num(5, "(下标)", 1), num(6, "值", 2)}));
    t.push_back(row50("TForm46", "去数组变量值", {2},
                      {fixed(3, "操作数位数", operandWidthLines(), ListMap::Clamped), num(4, "数组/字符串变量"),
                       num(5, "(下标)", 1), num(6, "值")}));
    // Screen order need not follow word order: the operation list on p3 stands after the two
    // variables on p4 and p5. The value on p6 uses the single-flag form, ticked whenever p2 is
    // non-zero.
    t.push_back(row50("TForm47", "四则运算", {3},
                      {num(4, "变量1"), num(5, "变量2"),
                       fixed(3, "运算",
                             {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                              QStringLiteral("mod")},
                             ListMap::Clamped),
                       flagNum(6, "数值")}));
    // The comparison on p3 sits between its two operands on screen, and only operand B can be
    // flagged as a variable.
    t.push_back(row50("TForm48", "变量判断", {4},
                      {num(4, "变量A"), fixed(3, "比较", compareLines(), ListMap::Clamped), flagNum(5, "变量B")}));
    // The quick pick's target 1 is the flagged dialogue number on p3, so choosing a dialogue
    // writes its number into that box.
    t.push_back(row50("TForm49", "读对话到字符串变量", {8},
                      {num(4, "字符串变量X"), flagNum(3, "对话编号"),
                       pick("快速选择对话", ListSource::Dialogues, 1, ListMap::Clamped)}));
    t.push_back(row50("TForm50", "把X按Format格式写入字符串S", {9},
                      {num(3, "字符串变量S"), num(4, "字符串Format"), flagNum(5, "X")}));
    // The suffix closes the text opened by the label, so the two boxes read as one assignment. p2
    // is a plain number here, not a flag word.
    t.push_back(row50("TForm51", "取字符串长度", {10}, {num(3, "变量"), withSuffix(num(2, "= length("), ")")}));
    t.push_back(row50("TForm52", "字符串合并", {11},
                      {num(2, "字符串变量S"), num(3, "字符串变量A"), num(4, "字符串变量B")}));
    t.push_back(row50("TForm53", "空格字符串", {12}, {num(3, "字符串变量"), flagNum(4, "N个空格")}));
}

// 保存属性 / 读取属性: category, item number with its name list, byte offset
// with the list of the category's values, and the value.
std::vector<FieldSpec> propertyFields(bool save)
{
    // Field indices matter here. Both dependent picks name field 0, the category list, as their
    // category. Their targets 1 and 3 are the item and offset number boxes just above them. Only
    // the save variant gives the value on p6 a box, bit 4.
    return {list(3, "类别名称", ListSource::AllCategoryNames, ListMap::Clamped),
            num(4, "编号", 1),
            dependent(pick("编号", ListSource::CategoryItems, 1), 0),
            num(5, "偏移", 2),
            dependent(pick("偏移", ListSource::CategoryOffsets, 3), 0),
            num(6, "属性值", save ? 4 : 0)};
}

// 保存D*数据 / 读取D*数据.
std::vector<FieldSpec> sceneEventDataFields(bool save)
{
    // The scene pick writes into field 0 (p3) and the field pick into field 3 (p5). When saving,
    // p6 has box 8; when reading, p6 names the variable that receives the value and has no box.
    return {num(3, "场景编号", 1),
            pick("场景", ListSource::Scenes, 0),
            num(4, "场景事件编号", 2),
            num(5, "属性编号", 4),
            pick("属性", ListSource::SceneEventFields, 3),
            save ? num(6, "数值", 8) : num(6, "变量编号")};
}

// 保存S*数据 / 读取S*数据.
std::vector<FieldSpec> sceneMapDataFields(bool save)
{
    // Bits 1, 2, 4 and 8 cover p3 to p6, and the value on p7 only gets box 16 in the save variant.
    return {num(3, "场景编号", 1),
            pick("场景", ListSource::Scenes, 0),
            num(4, "层", 2),
            num(5, "X", 4),
            num(6, "Y", 8),
            num(7, "值", save ? 16 : 0)};
}

// 保存给定地址数据 / 取内存地址数据.
std::vector<FieldSpec> memoryFields(bool save)
{
    // HexAddress spreads one 32-bit hexadecimal value over p4 and p5. The memory list pick targets
    // field 1, this address. The offset on p7 is listed before the value on p6.
    FieldSpec address = num(4, "内存地址");
    address.kind = FieldKind::HexAddress;
    return {fixed(3, "操作数位数", operandWidthLines(), ListMap::Clamped),
            address,
            pick("常用内存表", ListSource::MemoryList, 1),
            num(7, "偏移", 2),
            num(6, "值", save ? 1 : 0)};
}

std::vector<FieldSpec> menuFields()
{
    // This layout is shared by sub-commands 39 and 40. Its boxes use bits 1, 2 and 4 of p2, which
    // the scrolling variant leaves in p2's low byte.
    return {num(3, "菜单项个数", 1), num(4, "菜单显示数组变量"), num(5, "返回值到变量"), num(6, "X位置", 2),
            num(7, "Y位置", 4)};
}

void addRecordAndMemoryRows(std::vector<DialogSpec>& t)
{
    t.push_back(row50("TForm54", "保存属性", {16}, propertyFields(true)));
    t.push_back(row50("TForm55", "读取属性", {17}, propertyFields(false)));
    t.push_back(row50("TForm56", "保存队伍", {18}, {num(3, "队伍ID", 1), num(4, "值", 2)}));
    t.push_back(row50("TForm57", "读取队伍", {19}, {num(4, "变量X"), num(3, "队友ID", 1)}));
    t.push_back(row50("TForm58", "物品个数", {20},
                      {num(4, "变量"), flagNum(3, "物品"), pick("物品", ListSource::Items, 1)}));
    t.push_back(row50("TForm59", "保存D*数据", {21}, sceneEventDataFields(true)));
    t.push_back(row50("TForm60", "读取D*数据", {22}, sceneEventDataFields(false)));
    t.push_back(row50("TForm61", "保存S*数据", {23}, sceneMapDataFields(true)));
    t.push_back(row50("TForm62", "读取S*数据", {24}, sceneMapDataFields(false)));
    t.push_back(row50("TForm63", "保存给定地址数据", {25}, memoryFields(true)));
    t.push_back(row50("TForm64", "取内存地址数据", {26}, memoryFields(false)));
    // This row offers only the configured categories 1 to 4. The dependent name pick takes its
    // category from field 0 and writes into field 1, the flagged number on p4.
    t.push_back(row50("TForm65", "去属性名称", {27},
                      {list(3, "类别", ListSource::CategoryNames, ListMap::Clamped), flagNum(4, "Label3"),
                       dependent(pick("名称", ListSource::CategoryItems, 1), 0), num(5, "字符串变量")}));
}

void addBattleAndScreenRows(std::vector<DialogSpec>& t)
{
    t.push_back(row50("TForm66", "取当前战斗序号", {28}, {num(2, "变量")}));
    // With NonzeroFirst, any non-zero p6 shows the first radio line and saves as 1, while 0 shows
    // the second line.
    t.push_back(row50("TForm67", "选择攻击目标", {29},
                      {num(3, "战斗编号", 1), num(4, "步数", 2), num(5, "返回到变量的编号"),
                       radio(6, "显示动画", {QStringLiteral("不显示"), QStringLiteral("显示")}, ListMap::NonzeroFirst)}));
    t.push_back(row50("TForm68", "读取战斗属性", {30}, {num(3, "战斗序号", 1), num(4, "属性偏移", 2), num(5, "变量")}));
    t.push_back(row50("TForm69", "写入战斗属性", {31},
                      {num(3, "战斗序号", 1), num(4, "属性偏移", 2), num(5, "值", 4)}));
    t.push_back(row50("TForm70", "修改下一条指令", {32}, {num(4, "偏移", 1), num(3, "变量号")}));
    // One row serves both sub-commands 33 and 36, and findSpec returns it for either.
    t.push_back(row50("TForm71", "显示字符串", {33, 36},
                      {num(3, "字符串变量"), num(4, "X", 1), num(5, "Y", 2), colour(6, "颜色", 4)}));
    // fiveOperands takes these labels in word order, p3 to p7.
    const char* const shadow[5] = {"左上角点X", "左上角点Y", "宽", "高", "透明度（复刻版）"};
    t.push_back(row50("TForm72", "显示阴影矩形", {34}, fiveOperands(shadow)));
    t.push_back(row50("TForm73", "读取键盘值", {35},
                      {num(2, "键值返回后所存储的变量"), num(3, "鼠标X值返回变量"), num(4, "鼠标Y值返回变量")}));
    t.push_back(row50("TForm74", "延时", {37}, {num(3, "延时时间", 1)}));
    t.push_back(row50("TForm75", "随机数", {38}, {num(4, "变量"), withSuffix(num(3, "= Random（", 1), "）")}));
    t.push_back(row50("TForm76", "菜单选择", {39}, menuFields()));
    std::vector<FieldSpec> scrolling = menuFields();
    FieldSpec visible = num(2, "最大显示项数");
    // HighByte keeps the visible-item count in p2's high byte, so it cannot disturb the menu's
    // variable bits in the low byte.
    visible.kind = FieldKind::HighByte;
    scrolling.push_back(visible);
    t.push_back(row50("TForm77", "滚动菜单选择", {40}, scrolling));
    // No mapping is given, so Index applies and the line number is the stored word.
    t.push_back(row50("TForm78", "显示图片", {41},
                      {fixed(3, "类别",
                             {QStringLiteral("0:场景或大地图贴图"), QStringLiteral("1:头像"),
                              QStringLiteral("2:原版:(int).png   前传:物品贴图")}),
                       num(4, "X坐标", 1), num(5, "Y坐标", 2), num(6, "贴图编号", 4)}));
    t.push_back(row50("TForm79", "改变大地图坐标", {42}, {num(3, "x", 1), num(4, "y", 2)}));
    const char* const call[5] = {"事件编号", "参数0", "参数1", "参数2", "参数3"};
    t.push_back(row50("TForm80", "调用其他事件", {43}, fiveOperands(call)));
    t.push_back(row50("TForm81", "播放效果", {44},
                      {num(3, "人物战斗序号", 1), num(4, "动作类型", 2), num(5, "武功动画类型", 4)}));
    t.push_back(row50("TForm82", "显示数字", {45}, {num(3, "数字", 1)}));
    const char* const layer[5] = {"x起始点", "y起始点", "x长度", "y长度", "值"};
    t.push_back(row50("TForm83", "设置效果层", {46}, fiveOperands(layer)));
    t.push_back(row50("TForm84", "重置人物战斗贴图-恢复静止", {47}, {num(3, "战斗序号", 1)}));
    t.push_back(row50("TForm85", "调试时使用，显示变量", {48}, {num(2, "起始变量编号"), num(3, "变量个数")}));
}

}  // namespace

// The call order fixes the table order. findSpec returns the first row listing a sub-command, so a
// later duplicate would never be found.
void addSub50Rows(std::vector<DialogSpec>& table)
{
    addArrayAndStringRows(table);
    addRecordAndMemoryRows(table);
    addBattleAndScreenRows(table);
}
