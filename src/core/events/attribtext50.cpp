/*
 * Renders the listing text of an instruction-50 entry by its sub-command p1, writing pieces into a
 * ListingLine through the Line50 helper. writeBody50 tries four grouped switch functions in turn,
 * and each returns false for a sub-command it does not handle, so the first that returns true has
 * written the whole body. Sub-commands that no group knows take their text from the name table in
 * names.names50, or a fixed unknown-instruction text. attribBody50 runs writeBody50 on a fresh
 * line and returns its string.
 */
#include "core/events/attribtext.h"
#include "core/events/instructiontable.h"

namespace {

// Renders one sub-command of instruction 50. Most operands are either a
// constant or, when their bit of the flag word p2 is set, a variable "[Xn]".
struct Line50 {
    const Tattrib& a;
    const ListingNames& names;
    ListingLine& out;

    // An index past the end of par reads as 0, so a short entry renders zeros and its flag bits
    // read as clear.
    int p(int k) const { return k < int(a.par.size()) ? a.par[size_t(k)] : 0; }
    // p2 is taken as unsigned 16-bit, so p2 = 5 (binary 101) makes bit(0) and bit(2) true and
    // bit(1) false, and p2 = -1 sets all sixteen bits.
    bool bit(int k) const { return (uint16_t(p(2)) >> k) & 1; }
    // Every writer returns *this so that pieces chain, as in l.t(...).n(4).t(...).
    Line50& t(QStringView s) { out.text(s); return *this; }
    template <qsizetype N>
    Line50& t(const char16_t (&s)[N]) { out.text(s); return *this; }
    Line50& n(int k) { out.number(p(k)); return *this; }
    Line50& num(int v) { out.number(v); return *this; }
    // Writes a variable reference, so x(7) gives "[X7]".
    Line50& x(int v) { out.text(u"[X").number(v).text(u"]"); return *this; }
    Line50& xp(int k) { return x(p(k)); }
    // V(k, pj): a variable when bit k of p2 is set.
    Line50& v(int k, int j) { return bit(k) ? xp(j) : n(j); }
    // V'(k, pj): only the low byte of p2 holds flags.
    Line50& vLow(int k, int j) { return ((uint16_t(p(2)) & 0xFF) >> k) & 1 ? xp(j) : n(j); }
    Line50& hex(int k) { out.hex16(p(k)); return *this; }
    // Values 0 to 3 pick one of the four category words; any other value writes nothing.
    Line50& kind(int k)
    {
        static const char16_t* words[] = {u"人物", u"物品", u"场景", u"武功"};
        const int w = p(k);
        if (w >= 0 && w < 4)
            t(words[w]);
        return *this;
    }
    // A piece "label[Xv]" or "label v" by one flag bit.
    Line50& flagged(int k, const char16_t* label, int j) { t(label); return bit(k) ? xp(j) : n(j); }
    // Any nonzero p3 selects the byte form; zero selects the integer form.
    Line50& byteOrInt() { return t(p(3) != 0 ? u"(byte)" : u"(Int)"); }
    // The name is written by ListingNames::writeItem from the category and number given.
    Line50& item(int category, int n) { names.writeItem(out, category, n); return *this; }
};

// With bit 0 of p2 set the record is the variable [X p4]; otherwise it is named by writeItem in
// category p3 + 1, so category word 0 maps to item category 1. The offset piece follows, from p5
// by bit 1.
void recordItem(Line50& l)
{
    if (l.bit(0))
        l.xp(4);
    else
        l.t(u"[").item(l.p(3) + 1, l.p(4)).t(u"]");
    l.flagged(1, u"属性偏移", 5);
}

void scenePieces(Line50& l)
{
    l.flagged(0, u"场景", 3).flagged(1, u"场景事件", 4).flagged(2, u"属性", 5);
}

// Bits 2 and 3 choose independently whether the coordinates p5 and p6 are variables, so p2 = 4
// gives "坐标([X p5],p6)".
void layerPieces(Line50& l)
{
    l.flagged(0, u"场景", 3).flagged(1, u"层", 4);
    if (l.bit(2)) l.t(u"坐标(").xp(5);
    else l.t(u"坐标(").n(5);
    if (l.bit(3)) l.t(u",").xp(6).t(u")");
    else l.t(u",").n(6).t(u")");
}

// Operators 0 to 5 build a conditional whose right side is a variable whenever p2 is nonzero at
// all, not by one bit. Operators 6 and 7 write a fixed jump, and any other value leaves only the
// prefix.
void compare(Line50& l)
{
    static const char16_t* ops[] = {u"]<", u"]<=", u"]=", u"]<>", u"]>=", u"]>"};
    l.t(u"变量判断 ");
    const int op = l.p(3);
    if (op >= 0 && op <= 5) {
        l.t(u"if [X").n(4).t(ops[op]);
        if (l.p(2) != 0) l.xp(5);
        else l.n(5);
        l.t(u" then JMP=0，else JMP=1");
    } else if (op == 6) {
        l.t(u" JMP=0");
    } else if (op == 7) {
        l.t(u" JMP=1");
    }
}

// Operators 0 to 4 pick the symbol, other values write none; the right operand p6 is a variable by
// bit 0.
void arithmetic(Line50& l)
{
    static const char16_t* ops[] = {u"+", u"-", u"*", u"/", u"mod"};
    l.t(u"四则运算 [X").n(4).t(u"]=[X").n(5).t(u"]");
    if (l.p(3) >= 0 && l.p(3) <= 4)
        l.t(ops[l.p(3)]);
    l.v(0, 6);
}

// True when the sub-command belongs to this group; false sends writeBody50 on to the next group.
bool variablesAndStrings(Line50& l, int sub)
{
    switch (sub) {
    case 0: l.t(u"变量赋值[x").n(2).t(u"]=").n(3); break;
    case 1:
        l.t(u"数组变量赋值 数组").n(4);
        if (l.bit(0)) l.t(u"([X").n(5).t(u"])=");
        else l.t(u"(").n(5).t(u")=");
        l.v(1, 6).byteOrInt();
        break;
    case 2:
        l.t(u"数组变量取值[X").n(6).t(u"]=数组").n(4);
        if (l.bit(0)) l.t(u"([X").n(5).t(u"])");
        else l.t(u"(").n(5).t(u")");
        l.byteOrInt();
        break;
    case 3: arithmetic(l); break;
    case 4: compare(l); break;
    // Whether the closing text has the extra bracket depends on p2 being nonzero.
    case 8: l.t(u"读对话到字符串 str([X").n(4).t(u"]=talk(").n(3).t(l.p(2) != 0 ? u"])" : u")"); break;
    case 10: l.t(u"取字符串长度 [X").n(3).t(u"]=len(Str[X").n(2).t(u"]"); break;
    case 11: l.t(u"字符串合并 Str[X").n(2).t(u"]=Str[X").n(3).t(u"]+Str[X").n(4).t(u"]"); break;
    case 12:
        l.t(u"空格字符串 Str[X").n(3).t(u"]=");
        if (l.p(2) != 0) l.t(u"[X").n(4).t(u"]个空格");
        else l.n(4).t(u"个空格");
        break;
    default: return false;
    }
    return true;
}

bool recordsAndData(Line50& l, int sub)
{
    switch (sub) {
    case 16:
        l.t(u"保存属性 ").kind(3);
        recordItem(l);
        if (l.bit(2)) l.t(u"=[X").n(6).t(u"]");
        else l.t(u"=").n(6);
        break;
    case 17: l.t(u"读取属性 ").kind(3).t(u"[X").n(6).t(u"]="); recordItem(l); break;
    case 18:
        l.t(u"保存队伍 队友").v(0, 3);
        if (l.bit(1)) l.t(u"=[X").n(4).t(u"]");
        else l.t(u"=").n(4).item(1, l.p(4));
        break;
    case 19:
        l.t(u"读取队伍 [X").n(4).t(u"]=");
        if (l.p(2) != 0) l.t(u"队友[X").n(3).t(u"]");
        else l.t(u"队友").n(3);
        break;
    case 20:
        l.t(u"主角物品个数 [X").n(4).t(u"]");
        if (l.p(2) != 0) l.t(u"=物品编号[X").n(3).t(u"]数量");
        else l.t(u"=").item(2, l.p(3)).t(u"数量");
        break;
    case 21: l.t(u"保存D*数据 "); scenePieces(l); l.t(u"=").v(3, 6); break;
    case 22: l.t(u"读取D*数据 [X").n(6).t(u"]="); scenePieces(l); break;
    case 23: l.t(u"保存S*数据 "); layerPieces(l); l.t(u"=").v(4, 7); break;
    case 24: l.t(u"读取S*数据 [X").n(7).t(u"]="); layerPieces(l); break;
    // The address is hex p5, "-", hex p4, then p7 as a constant or variable by bit 1.
    case 25: l.t(u"保存给定地址数据[").hex(5).t(u"-").hex(4).v(1, 7).t(u"]=").v(0, 6); break;
    case 26: l.t(u"读取给定地址数据[X").n(6).t(u"]=[").hex(5).t(u"-").hex(4).v(1, 7).t(u"]"); break;
    case 27: l.t(u"读取名称到字符串 Str").n(5).t(u"=").kind(3).v(0, 4); break;
    default: return false;
    }
    return true;
}

bool battleAndScreen(Line50& l, int sub)
{
    switch (sub) {
    case 28: l.t(u"取当前人物战斗编号到[X").n(2).t(u"]"); break;
    case 29:
        l.t(u"选择攻击目标 战斗序号").v(0, 3).t(u"步数").v(1, 4).t(u"返回值[X").n(5).t(u"]");
        l.t(l.p(6) != 0 ? u"(不显示)" : u"(显示)");
        break;
    case 30: l.t(u"读取人物战斗属性[X").n(5).t(u"]=战斗序号").v(0, 3).t(u"偏移").v(1, 4); break;
    case 31: l.t(u"保存人物战斗属性 战斗序号").v(0, 3).t(u"偏移").v(1, 4).t(u"=").v(2, 5); break;
    // The new value p3 is always written as a variable.
    case 32: l.t(u"修改下一条指令 参数").v(0, 4).t(u"=").xp(3); break;
    case 33: l.t(u"显示字符串 Str").n(3).t(u"(").v(0, 4).t(u",").v(1, 5).t(u")Color").v(2, 6); break;
    case 34:
        l.t(u"处理背景 位置(").v(0, 3).t(u",").v(1, 4).t(u") 宽").v(2, 5).t(u" 高").v(3, 6);
        l.t(u"(透明度").v(4, 7).t(u")");
        break;
    case 35: l.t(u"读取键值 ").xp(2).t(u"=键值 ").xp(3).t(u"=鼠标X ").xp(4).t(u"=鼠标Y "); break;
    case 36: l.t(u"显示字符串并等待击键 Str").n(3).t(u"(").v(0, 4).t(u",").v(1, 5).t(u")Color").v(2, 6); break;
    case 37: l.t(u"延时").v(0, 3); break;
    case 38: l.t(u"随机数 ").xp(4).t(u"=Random(").v(0, 3).t(u")"); break;
    default: return false;
    }
    return true;
}

bool menusAndEffects(Line50& l, int sub)
{
    switch (sub) {
    case 39:
        l.t(u"菜单选择 菜单个数").v(0, 3).t(u"字符串数组").n(4).t(u" 返回到").xp(5);
        l.t(u" 显示位置(").v(1, 6).t(u",").v(2, 7).t(u")");
        break;
    case 40:
        // Only the low byte of p2 holds flags, and the high byte is the maximum shown count: p2 =
        // 0x0503 sets bits 0 and 1 and gives a count of 5.
        l.t(u"菜单选择 菜单个数").vLow(0, 3).t(u"最大显示个数").num((uint16_t(l.p(2)) >> 8) & 0xFF);
        l.t(u" 字符串数组").n(4).t(u" 返回到").xp(5);
        l.t(u" 显示位置(").vLow(1, 6).t(u",").vLow(2, 7).t(u")");
        break;
    case 41: {
        static const char16_t* kinds[] = {u"场景", u"头像", u"物品"};
        l.t(u"显示贴图");
        if (l.p(3) >= 0 && l.p(3) <= 2)
            l.t(kinds[l.p(3)]);
        l.v(2, 6).t(u" 位置(").v(0, 4).t(u",").v(1, 5).t(u")");
        break;
    }
    case 42: l.t(u"改变主地图坐标(").v(0, 3).t(u",").v(1, 4).t(u")"); break;
    case 43:
        l.t(u"调用其他事件 Call Sub").v(0, 3).t(u"(").v(1, 4).t(u",").v(2, 5).t(u",").v(3, 6);
        l.t(u",").v(4, 7).t(u")");
        break;
    case 44: l.t(u"播放效果 序号").v(0, 3).t(u" 动作类型").v(1, 4).t(u" 效果编号").v(2, 5); break;
    case 45: l.t(u"显示数字 颜色").v(0, 3).t(l.p(4) != 0 ? u" 不闪烁" : u" 闪烁").v(1, 5); break;
    case 46:
        l.t(u"设定效果层 起始点(").v(0, 3).t(u",").v(1, 4).t(u") 长度(").v(2, 5).t(u",").v(3, 6).t(u")");
        l.t(l.p(7) != 0 ? u" 有效果" : u" 无效果");
        break;
    case 47: l.t(u"重置战场贴图 序号=").v(0, 3); break;
    // Shows the range from [X p2] to [X p2+p3-1], so p2 = 10 and p3 = 3 gives [X10]--[X12].
    case 48: l.t(u"调试指令 显示变量").xp(2).t(u"--").x(l.p(2) + l.p(3) - 1); break;
    case 49: l.t(u"调用任意子程(复刻版不可用)"); break;
    default: return false;
    }
    return true;
}

} // namespace

void writeBody50(ListingLine& line, const Tattrib& entry, const ListingNames& names)
{
    // Line50 holds references only, so it lives no longer than this call.
    Line50 l{entry, names, line};
    const int sub = l.p(1);
    // The groups cover 0–4, 8, 10–12, 16–27, 28–38 and 39–49 with no overlap. Sub-commands 5–7, 9,
    // 13–15, negative ones and those of 50 or more reach the name table.
    if (variablesAndStrings(l, sub) || recordsAndData(l, sub) || battleAndScreen(l, sub) || menusAndEffects(l, sub))
        return;
    const Tkdef50* n50 = names.names50;
    // The table name is used only when the table exists, sub is within it, and its entry is not
    // empty.
    if (n50 && sub >= 0 && sub < n50->sub.size() && !n50->sub[sub].isEmpty())
        line.text(n50->sub[sub]);
    else
        line.text(u"未知指令");
}

QString attribBody50(const Tattrib& entry, const ListingNames& names)
{
    ListingLine line;
    writeBody50(line, entry, names);
    return line.toString();
}
