/*
 * Builds the read-only help text for the script import window from three fixed passages: the
 * script format, a table of callable functions with their descriptions, and the notes on file
 * names and record categories. The passages are joined in that order into one QString.
 */
#include "gui/records/scriptimporthelp.h"

namespace {

// The format part is a raw string, so its line breaks and indentation reach the help text
// unchanged. It ends in a blank line that separates it from the function list.
const char* kFormat = R"(一、剧本的写法（随Vastor提供的lua.txt按这个格式转换）

剧本是用记事本等编辑器写的文本文件，保存时编码选“Unicode”。导入时，整个剧本成为事件文件末尾的一个新事件，剧本里的对话依次加到对话文件末尾。只要有一行不能转换，就只报告出错的行号，什么都不写。

每行一条，可以是：
人名：对话内容
    一句对话。人名必须和R文件里某个人物的名称完全相同，对话框显示这个人物的头像；主角（0号人物）的对话框在下方，其他人在上方。对话里没有星号时，每12个字自动加一个星号*。
战斗4：落霞山剿匪（胜）
    “战斗”、战斗编号、“：”、战斗名称（须与战斗数据里的名称相同），最后用括号写期望的结果：胜，或败（也可写负）。
战斗标签4：
    标出4号战斗的结果与期望不同时从哪里接着运行。标签属于它上面最近的、还没有标签的4号战斗；没有标签的战斗，结果与期望不同时事件直接结束。
黑屏
    场景先变暗再变亮。
事件结束（或“结束”）
    事件到此结束。剧本最后会自动加上事件结束。
{说明}
    半角大括号里的文字不导入，可以放在行中，也可以跨行。

除大括号外，冒号和括号一律用全角的中文符号（：（）），关键字也可以写成繁体。lua.txt开头有几项设置（对话是否取反存放、星号间隔等），可以按自己的游戏修改；一个MOD可以把自己的lua.txt放在它的Vastor.ini旁边，Vastor会优先使用它。

二、lua.txt可以调用的函数

lua.txt里可以使用Lua 5.1的基本函数和table、math、string库（不能读写任意文件，也不能运行编译过的脚本）。导入时Vastor先运行整个lua.txt，再调用其中的全局函数TXTLeadIn；TXTLeadIn返回false表示导入失败。

下面“数据块”是这些函数创建的一段字节，偏移和长度都以字节计，从0开始；超出数据块的读写会中止运行并报告错误。“宽字符串”是数据块里以0结尾的UTF-16文字。“ANSI字符串”是GBK编码的Lua字符串。数值取整时向下取整。
)";

// Each row is a pair: the call as written in the script, then what it does. The rows are listed in
// help order, and each row becomes two lines of the help.
const char* kFunctions[][2] = {
    {"GBKtoUnicode(s)", "GBK字符串转为宽字符串"},
    {"BIG5toUnicode(s)", "BIG5字符串转为宽字符串"},
    {"UnicodetoGBK(w)", "宽字符串转为GBK字符串"},
    {"UnicodetoBIG5(w)", "宽字符串转为BIG5字符串"},
    {"getRname(类别, 编号)", "R文件（存档0）里这一项的名称（ANSI），没有时为空字符串"},
    {"getRnamepos(类别, 名称)", "这一类里名称完全相同的第一项的编号，没有时为-1"},
    {"getWname(编号)", "战斗数据里这场战斗的名称（ANSI）"},
    {"getWnamepos(名称)", "名称完全相同的第一场战斗的编号，没有时为-1"},
    {"createbyte(n)", "新建n+2个字节的数据块，全部为0"},
    {"createdata(块, 偏移, n)", "新建数据块：复制块里从偏移起的n个字节，后面再加两个0"},
    {"copydata(块1, 偏移1, 块2, 偏移2, n)", "把块2从偏移2起的n个字节复制到块1的偏移1处"},
    {"getU32 / get32(块, 偏移)", "读无符号 / 有符号的32位整数"},
    {"getU16 / get16(块, 偏移)", "读无符号 / 有符号的16位整数"},
    {"getU8 / get8(块, 偏移)", "读无符号 / 有符号的8位整数"},
    {"setU32 / set32(块, 偏移, 值)", "写入值的低32位"},
    {"setU16 / set16(块, 偏移, 值)", "写入值的低16位"},
    {"set8(块, 偏移, 值)", "写入值的低8位（300写入后是44）"},
    {"strlength(w)", "宽字符串的字数"},
    {"strsize(w)", "宽字符串的字节数（字数的两倍）"},
    {"Ansistrsize(s)", "字符串在第一个0字节之前的字节数"},
    {"cmpdata(块1, 偏移1, 块2, 偏移2, n)", "两段n个字节中不同的字节数"},
    {"getfilelen(文件名)", "文件的字节数，打不开时为-1"},
    {"loadfile(块, 文件名, 偏移, n)", "从文件的偏移处读n个字节到块的开头"},
    {"savefile(块, 文件名, 偏移, n)", "把块开头的n个字节写到已有文件的偏移处（文件不会新建，写过末尾时变长）"},
    {"gettalkname()", "对话文件的索引和数据文件名（含游戏目录）"},
    {"getkdefname()", "事件文件的索引和数据文件名（含游戏目录）"},
    {"showmessage(s)", "显示一条消息"},
    {"showinteger(n)", "显示一个整数"},
    {"getgamecode()", "游戏数据的编码：0 GBK，1 BIG5，2 Unicode"},
    {"gettxtname()", "选定的剧本文件名"},
    {"inttostr(n)", "整数的十进制文字"},
    {"strtoint(w)", "把宽字符串当作整数读出，不是整数时报告错误"},
    {"getxor(s)", "新建数据块，存放字符串每个字节取反后的值（对话文件取反存放时用）"},
};

// This part starts with a line break, so it stands apart from the last function entry.
const char* kCategories = R"(
文件名都用ANSI字符串，只能使用游戏目录里的文件和选定的剧本文件。

R文件的类别：0 基本数据，1 人物，2 物品，3 场景，4 武功，5 商店。
)";

} // namespace

QString scriptImportHelpText()
{
    // The passages are UTF-8 literals, so fromUtf8 is needed to keep the Chinese text intact in
    // the QString.
    QString text = QString::fromUtf8(kFormat) + QLatin1Char('\n');
    // Each function comes out as its call on one line and its description on the next, indented by
    // four spaces. For example, "strsize(w)" is followed by its description on an indented line.
    for (const auto& f : kFunctions)
        text += QString::fromUtf8(f[0]) + QStringLiteral("\n    ") + QString::fromUtf8(f[1]) + QLatin1Char('\n');
    return text + QString::fromUtf8(kCategories);
}
