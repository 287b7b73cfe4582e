// The demo game's battle data: a dozen battles on the demo battle fields,
// laid out by a [W_Modify] of the classic shape (name, field, experience,
// music, chosen and fixed allies, enemies, and their starting cells).
#include "core/demo/demoevents.h"
#include "core/demo/demomaps.h"
#include "core/demo/demoscale.h"
#include "core/demo/demorecords.h"
#include "core/model/textcodec.h"

#include <QtEndian>

namespace demoevents {
namespace {

// One row of the [W_Modify] layout. It describes `datanum` values of `datalen` bytes each; the
// name row's width is kNameBytes so that it matches the buffer battleBytes writes.
struct WarField {
    int datanum, datalen, isstr, isname, quote;
    const char* name;
    const char* note;
    int ismapnum, labeltype, labelnum;
};

// Slot counts shared by the layout rows and by the loops in battleBytes. Changing one without the
// other misaligns every record.
constexpr int kAllies = 6;
constexpr int kEnemies = 20;
constexpr int kNameBytes = 20;

// Row order must match the order in which battleBytes appends fields. Each record comes to
// 2+20+2+2+2 + 4×6×2 + 3×20×2 = 196 bytes.
const std::vector<WarField>& warFields()
{
    static const std::vector<WarField> fields = {
        {1, 2, 0, 0, -1, "编号", "战斗编号", 0, 0, 0},
        {1, kNameBytes, 1, 1, -1, "名称", "战斗名称", 0, 0, 0},
        {1, 2, 0, 0, -1, "地图", "战场地图编号", 1, 0, 0},
        {1, 2, 0, 0, -1, "经验", "胜利后获得的经验", 0, 0, 0},
        {1, 2, 0, 0, -1, "音乐", "战斗音乐编号", 0, 0, 0},
        {kAllies, 2, 0, 0, 1, "手动人物", "玩家选择的参战人物,-1为无", 0, 0, 5},
        {kAllies, 2, 0, 0, 1, "自动人物", "必定参战的人物,-1为无", 0, 0, 7},
        {kAllies, 2, 0, 0, -1, "我方X", "我方人物的X坐标", 0, 1, 1},
        {kAllies, 2, 0, 0, -1, "我方Y", "我方人物的Y坐标", 0, 1, 2},
        {kEnemies, 2, 0, 0, 1, "敌人", "敌方人物,-1为无", 0, 0, 6},
        {kEnemies, 2, 0, 0, -1, "敌方X", "敌方人物的X坐标", 0, 2, 3},
        {kEnemies, 2, 0, 0, -1, "敌方Y", "敌方人物的Y坐标", 0, 2, 4},
    };
    return fields;
}

// `field` is a demo war field index; `enemies` is how many of the kEnemies slots are filled, so it
// must stay at or below 20.
struct Battle {
    const char* name;
    int field;
    int exp;
    int enemies;
};

// The position in this list is the battle number `n` that battleBytes receives.
const std::vector<Battle>& battles()
{
    static const std::vector<Battle> list = {
        {"村口恶犬", 0, 20, 3},   {"临安街头", 4, 60, 4},   {"醉仙楼闹事", 1, 80, 5},
        {"青云观比剑", 6, 150, 2}, {"落霞山剿匪", 5, 300, 12}, {"寒江夜战", 8, 260, 6},
        {"唐家堡试毒", 7, 350, 8}, {"铁剑门擂台", 4, 400, 4}, {"白云寺伏魔", 2, 500, 10},
        {"黑风寨决战", 3, 800, 20}, {"紫霞宫论剑", 9, 900, 5}, {"无名洞寻宝", 2, 1000, 9},
    };
    return list;
}

// Writes the low 16 bits little-endian; values outside int16 wrap.
void appendWord(QByteArray& out, int value)
{
    char b[2];
    qToLittleEndian<int16_t>(int16_t(value), b);
    out.append(b, 2);
}

// Battle n of copy `copy`: its number, field and fighters point into that copy.
QByteArray battleBytes(int n, int encoding, int copy)
{
    const Battle& b = battles()[size_t(n)];
    const int people = int(demoPeople().size());
    // Every person number, including the -1 empty markers, passes through demoscale::shifted with
    // this copy.
    const auto person = [&](int p) { return demoscale::shifted(p, copy, people); };
    QByteArray out;
    // Battles are numbered across copies: copy 1, battle 3 gives 3 + 1×12 = 15.
    appendWord(out, n + copy * battleCount());
    // A zero-filled fixed buffer, so the record length does not depend on how long the encoded
    // name is.
    QByteArray name(kNameBytes, '\0');
    encodeDataText(demoScript(QString::fromUtf8(b.name), encoding), name.data(), kNameBytes, encoding);
    out.append(name);
    appendWord(out, demoscale::shifted(b.field, copy, demomaps::demoWarFieldCount()));
    appendWord(out, b.exp);
    // Music cycles through 10..17; battle 9 gets 11.
    appendWord(out, 10 + n % 8);
    for (int k = 0; k < kAllies; ++k)  // the player chooses up to six
        appendWord(out, person(k == 0 ? 0 : -1));
    for (int k = 0; k < kAllies; ++k)  // fixed companions in the later battles
        appendWord(out, person(k < n / 4 ? 1 + (n + k * 5) % (people - 1) : -1));
    // All six ally cells are written even for empty slots: X runs 24, 26, 28 and Y is 38 for slots
    // 0–2 and 40 for 3–5.
    for (int k = 0; k < kAllies; ++k)
        appendWord(out, 24 + k % 3 * 2);
    for (int k = 0; k < kAllies; ++k)
        appendWord(out, 38 + k / 3 * 2);
    for (int k = 0; k < kEnemies; ++k)
        appendWord(out, person(k < b.enemies ? 1 + (n * 3 + k * 7) % (people - 1) : -1));
    for (int k = 0; k < kEnemies; ++k)
        appendWord(out, k < b.enemies ? 22 + k % 5 * 3 : 0);
    for (int k = 0; k < kEnemies; ++k)
        appendWord(out, k < b.enemies ? 20 + k / 5 * 2 : 0);
    return out;
}

} // namespace

// The second value is always 1. The two-string arg() fills %6 and %7 in one call.
QStringList battleLayoutValues()
{
    QStringList values;
    for (const WarField& f : warFields())
        values << QStringLiteral("%1 1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                      .arg(f.datanum).arg(f.datalen).arg(f.isstr).arg(f.isname).arg(f.quote)
                      .arg(QString::fromUtf8(f.name), QString::fromUtf8(f.note))
                      .arg(f.ismapnum).arg(f.labeltype).arg(f.labelnum);
    return values;
}

QString battleName(int n)
{
    // Out-of-range numbers give a null QString.
    return n >= 0 && n < int(battles().size()) ? QString::fromUtf8(battles()[size_t(n)].name) : QString();
}

int battleCount()
{
    return int(battles().size());
}

// Copies are laid out one after another, so copy c's battle n sits at record c×12+n.
QByteArray battleFileBytes(int encoding, int scale)
{
    QByteArray out;
    for (int copy = 0; copy < scale; ++copy)
        for (int n = 0; n < battleCount(); ++n)
            out.append(battleBytes(n, encoding, copy));
    return out;
}

} // namespace demoevents
