/*
 * Renders event instructions as one-line text for an event listing. The Line helper chains text
 * pieces into a ListingLine, reads parameters from the instruction, and turns numbers into names
 * through ListingNames. bodyOf holds the wording for each known code and reports whether it knew
 * the code; for other codes, writeBody falls back to the instruction's name from the table.
 * attribBody returns just that body, attribText adds the code in decimal and hex or prints a label
 * line, and eventListing applies attribText to every instruction of an event.
 */
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/instructiontable.h"

namespace {

// Renders one instruction; pieces follow each other with nothing between.
struct Line {
    const Tattrib& a;
    const ListingNames& names;
    ListingLine& out;

    // Parameters past the end read as 0, so a short instruction still renders, showing 0 or the
    // name of number 0.
    int p(int k) const { return k < int(a.par.size()) ? a.par[size_t(k)] : 0; }
    Line& t(QStringView s) { out.text(s); return *this; }
    template <qsizetype N>
    Line& t(const char16_t (&s)[N]) { out.text(s); return *this; }
    Line& n(int k) { out.number(p(k)); return *this; }
    // category is 1 for characters, 2 for items, 3 for scenes and 4 for martial arts. k is the
    // index of the parameter holding the number.
    Line& item(int category, int k) { names.writeItem(out, category, p(k)); return *this; }
    Line& war(int k) { names.writeWar(out, p(k)); return *this; }
    Line& talk(int k) { names.writeTalk(out, p(k)); return *this; }
    // A labelway of 1 or more reads as the yes branch.
    Line& yn() { return t(a.labelway >= 1 ? u"是" : u"否"); }
    // Appends the jump target, taken from labelstatus.
    Line& jl() { out.text(u"则跳转Label").number(a.labelstatus); return *this; }
    Line& either(const char16_t* met, const char16_t* notMet) { return t(a.labelway >= 1 ? met : notMet); }
};

void speakerLine(Line& l)
{
    // Parameter 3 picks the speaker. -2 shows the character named by parameter 1; other negatives,
    // and numbers at or past speakerCount, give empty brackets.
    const int who = l.p(3);
    if (who == -2)
        l.t(u"[").item(1, 1).t(u"]");
    else if (who < 0 || who >= l.names.speakerCount())
        l.t(u"[]");
    else {
        l.t(u"[");
        l.names.writeSpeaker(l.out, who);
        l.t(u"]");
    }
    l.t(u":");
    // When writeTalk reports that it wrote nothing, a single space is written instead.
    if (!l.names.writeTalk(l.out, l.p(2)))
        l.t(u" ");
    // Parameter 7 is printed as the background number.
    l.t(u" 背景(").n(7).t(u")");
}

const char16_t* kindWord(int v)
{
    static const char16_t* words[] = {u"人物", u"物品", u"场景", u"武功"};
    // For example, kindWord(1) gives 物品. Values outside 0..3 give an empty string.
    return v >= 0 && v < 4 ? words[v] : u"";
}

bool bodyOf(Line& l, int code)
{
    switch (code) {
    case 1: l.t(u"[").item(1, 2).t(u"]:").talk(1); break;
    case 2: l.t(u"得到物品[").item(2, 1).t(u"]").n(2).t(u"个"); break;
    case 3:
        // A -2 in parameter 1 or 2 stands for the current scene or the current scene event instead
        // of a number.
        if (l.p(1) == -2) l.t(u"修改事件定义:当前场景");
        else l.t(u"修改事件定义:场景[").item(3, 1).t(u"]:");
        if (l.p(2) == -2) l.t(u"当前场景事件编号");
        else l.t(u"场景事件编号[").n(2).t(u"]");
        break;
    case 4: l.t(u"是否使用物品[").item(2, 1).t(u"]？").yn().jl(); break;
    case 5: l.t(u"是否选择战斗？").yn().jl(); break;
    case 6: l.t(u"战斗[").war(1).t(u"]").either(u" 胜", u" 负").jl(); break;
    case 8: l.t(u"改变大地图音乐(音乐编号").n(1).t(u")"); break;
    case 9: l.t(u"询问是否加入？").yn().jl(); break;
    case 10: l.t(u"加入队员[").item(1, 1).t(u"]"); break;
    case 11: l.t(u"询问是否住宿？").yn().jl(); break;
    case 16: l.t(u"判断队伍是否有[").item(1, 1).t(u"]?").yn().jl(); break;
    case 17:
        l.t(u"修改场景贴图:场景[").item(3, 1).t(u"]层:").n(2).t(u"坐标").n(3).t(u"-").n(4).t(u"贴图编号").n(5);
        break;
    case 18: l.t(u"判断是否有物品[").item(2, 1).t(u"]").either(u"有", u"没有").jl(); break;
    case 19: l.t(u"主角移动至").n(1).t(u"-").n(2); break;
    case 20: l.t(u"判断队伍是否已满").either(u"已满", u"不满").jl(); break;
    case 21: l.t(u"[").item(1, 1).t(u"]离队"); break;
    case 23: l.t(u"设置人物[").item(1, 1).t(u"]用毒能力[").n(2).t(u"]"); break;
    case 25: l.t(u"场景移动").n(1).t(u"-").n(2).t(u"--").n(3).t(u"-").n(4); break;
    case 28:
    case 29:
        // Codes 28 and 29 share one layout and differ only in the word 道德 or 武力.
        l.t(u"判断[").item(1, 1).t(code == 28 ? u"]道德" : u"]武力").n(2).t(u"-").n(3);
        l.either(u"在范围内", u"不在范围内").jl();
        break;
    case 30: l.t(u"主角走动").n(1).t(u"-").n(2).t(u"--").n(3).t(u"-").n(4); break;
    case 31: l.t(u"判断银子是否够[").n(1).t(u"]").yn().jl(); break;
    case 32: l.t(u"[").item(2, 1).t(u"]增加[").n(2).t(u"]个"); break;
    case 33: l.t(u"[").item(1, 1).t(u"]学会[").item(4, 2).t(u"]"); break;
    case 34: l.t(u"[").item(1, 1).t(u"]增加资质[").n(2).t(u"]"); break;
    case 35: l.t(u"设置[").item(1, 1).t(u"]武功[").n(2).t(u"]为[").item(4, 3).t(u"]经验为").n(4); break;
    case 36:
        // Parameters below 256 are printed as a gender test; 256 and above use the JMP wording.
        if (l.p(1) < 256) l.t(u"主角性别是否为[").n(1).t(u"]?").yn().jl();
        else l.t(u"JMP是否为0?").yn().jl();
        break;
    case 37: l.t(u"增加道德").n(1); break;
    case 38: l.t(u"修改场景[").item(3, 1).t(u"]层").n(2).t(u"原贴图").n(3).t(u"变为").n(4); break;
    case 39: l.t(u"打开场景[").item(3, 1).t(u"]"); break;
    case 40: l.t(u"主角站立方向").n(1); break;
    case 41: l.t(u"[").item(1, 1).t(u"]得到物品[").item(2, 2).t(u"]数量[").n(3).t(u"]"); break;
    case 42: l.t(u"队伍中是否有女性？").yn().jl(); break;
    case 43: l.t(u"是否有物品[").item(2, 1).t(u"]?").yn().jl(); break;
    case 45: l.t(u"[").item(1, 1).t(u"]增加轻功").n(2); break;
    case 46: l.t(u"[").item(1, 1).t(u"]增加内力").n(2); break;
    case 47: l.t(u"[").item(1, 1).t(u"]增加武功").n(2); break;
    case 48: l.t(u"[").item(1, 1).t(u"]增加生命").n(2); break;
    case 49: l.t(u"[").item(1, 1).t(u"]内力属性").n(2); break;
    // Code 50 has its own writer, which receives the same output, instruction and names.
    case 50: writeBody50(l.out, l.a, l.names); break;
    case 55: l.t(u"判断D*编号").n(1).t(u"是否为").n(2).yn().jl(); break;
    case 56: l.t(u"增加道德").n(1); break;
    case 60: l.t(u"判断场景").n(1).t(u"事件位置").n(2).t(u"是否有贴图").n(3).t(u"?").yn().jl(); break;
    case 63: l.t(u"设置[").item(1, 1).t(u"]性别").n(2); break;
    case 66: l.t(u"播放音乐").n(1); break;
    case 67: l.t(u"播放声音").n(1); break;
    case 68: speakerLine(l); break;
    case 69:
        l.t(u"替换名称 ").t(kindWord(l.p(1))).t(u"[");
        // Parameter 1 counts from 0 with characters first, while writeItem categories start at 1,
        // hence the +1. For example, parameter 1 = 1 writes an item name. The raw number follows
        // inside the brackets.
        l.names.writeItem(l.out, l.p(1) + 1, l.p(2));
        l.n(2).t(u"]=");
        l.names.writeSpeaker(l.out, l.p(3));
        break;
    case 70: l.t(u"显示字幕，对话").n(1).t(u" 颜色").n(2); break;
    case 71: l.t(u"跳转场景").item(3, 1).t(u" 位置(").n(2).t(u",").n(3).t(u")"); break;
    case 72: l.t(u"设置人物,指令不可用"); break;
    case 73: l.t(u"改变进门音乐").n(1); break;
    // Returning false sends the caller to the table-name fallback.
    default: return false;
    }
    return true;
}

// The body of an instruction: its listing row, or its name from the table.
void writeBody(ListingLine& out, const Tattrib& entry, const ListingNames& names)
{
    Line l{entry, names, out};
    if (bodyOf(l, entry.attribnum))
        return;
    // Without a table, an empty TKDEFini is passed so instructionName still receives a reference.
    static const TKDEFini kNoTable;
    out.text(instructionName(names.table ? *names.table : kNoTable, entry.attribnum));
}

} // namespace

QString attribBody(const Tattrib& entry, const ListingNames& names)
{
    ListingLine line;
    writeBody(line, entry, names);
    return line.toString();
}

QString attribText(const Tattrib& entry, const ListingNames& names)
{
    ListingLine line;
    // Label entries print only ;Label and their labelfrom number, with no code or body.
    if (isLabelEntry(entry)) {
        line.text(u";Label").number(entry.labelfrom);
        return line.toString();
    }
    // Three spaces indent instructions below label lines, and the code is shown both in decimal
    // and through hex16.
    line.text(u"   ").number(entry.attribnum).text(u"(").hex16(entry.attribnum).text(u"):");
    writeBody(line, entry, names);
    return line.toString();
}

QStringList eventListing(const Tevent& ev, const ListingNames& names)
{
    QStringList lines;
    // One line per instruction, in the event's order.
    lines.reserve(qsizetype(ev.attrib.size()));
    for (const Tattrib& a : ev.attrib)
        lines << attribText(a, names);
    return lines;
}
