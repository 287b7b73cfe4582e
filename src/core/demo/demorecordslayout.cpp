/*
 * Builds the demo game's record layout from static tables, and converts Simplified text to
 * Traditional for the BIG5 demo. Four small helpers (n, str, group, member) pack each field into
 * the eight numbers of a DemoRField. The per-category functions list the fields in file order, and
 * demoRCategories collects them once into six categories. demoRFieldValue writes a field as its
 * ini line, and demoRLayout passes every such line back through parseRDefinition, so the demo uses
 * the same layout the editor would read from the ini. demoScript keeps one ICU transliterator for
 * the whole run.
 */
#include "core/demo/demorecords.h"
#include "core/records/rlayout.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <memory>

namespace {

// A plain 2-byte number, optionally a reference into another category.
DemoRField n(const char* name, const char* note, int quote = -1)
{
    // A plain number is one value (datanum 1, incnum 1), two bytes long, neither string nor name.
    // quote holds the category it refers to, as 队友 quotes 1 (characters) and 物品 quotes 2 (items).
    return {1, 1, 2, 0, 0, quote, name, note};
}

DemoRField str(int len, const char* name, const char* note, bool isName = false)
{
    // A string field takes len bytes and never quotes a category. isName is set on the first
    // string of the characters, items, scenes and martial arts categories (姓名, 物品名, 名称).
    return {1, 1, len, 1, isName ? 1 : 0, -1, name, note};
}

// The head of a group repeated `times` with `members` members; the rest follow with member().
DemoRField group(int times, int members, const char* name, const char* note, int quote = -1)
{
    // The head keeps the repetition count in datanum and the member count in incnum. For example,
    // group(60, 2, 物品, ...) followed by one member() gives 60 rows of (物品, 物品数量).
    return {times, members, 2, 0, 0, quote, name, note};
}

DemoRField member(const char* name, const char* note, int quote = -1)
{
    // Members carry 0 for both counts because the head already holds them. A head with M members
    // is followed directly by M-1 member() entries.
    return {0, 0, 2, 0, 0, quote, name, note};
}

std::vector<DemoRField> basics()
{
    // Position and ship state, then 6 party slots quoting characters and 60 item slots quoting
    // items, each item paired with its count.
    return {n("乘船", "是否在船上"), n("子场景", "所在场景编号,-1为大地图"),
            n("人X", "大地图坐标X"), n("人Y", "大地图坐标Y"), n("人X1", "场景内坐标X"),
            n("人Y1", "场景内坐标Y"), n("面对方向", "0上1右2左3下"), n("船X", "船的坐标X"),
            n("船Y", "船的坐标Y"), n("船X1", "船停泊坐标X"), n("船Y1", "船停泊坐标Y"),
            n("船方向", "船的方向"), group(6, 1, "队友", "队伍中的人物,-1为空", 1),
            group(60, 2, "物品", "身上的物品,-1为空", 2), member("物品数量", "该物品的数量")};
}

std::vector<DemoRField> characters()
{
    // The weapon, armour, practised-item and carried-item fields quote category 2, and the 10
    // martial art slots quote category 4. growRecords shifts only fields whose quote is 1..4.
    return {n("编号", "人物编号"), n("头像", "头像编号"), n("生命成长", "每升一级增加的生命"),
            n("无用", "未使用"), str(10, "姓名", "人物姓名", true), str(10, "外号", "人物外号"),
            n("性别", "0男1女"), n("等级", "当前等级"), n("经验", "当前经验值"),
            n("生命", "当前生命"), n("生命最大值", "生命上限"), n("受伤程度", "0-100"),
            n("中毒程度", "0-100"), n("体力", "0-100"), n("物品修炼点数", "修炼秘籍的点数"),
            n("武器", "装备的武器,-1为无", 2), n("防具", "装备的防具,-1为无", 2),
            group(5, 3, "出招帧数", "各攻击动作的帧数"), member("出招延迟", "各攻击动作的延迟"),
            member("音效延迟", "攻击音效的延迟"), n("内力性质", "0阴1阳2调和"), n("内力", "当前内力"),
            n("内力最大值", "内力上限"), n("攻击力", "攻击力"), n("轻功", "轻功"),
            n("防御力", "防御力"), n("医疗能力", "医疗"), n("用毒能力", "用毒"),
            n("解毒能力", "解毒"), n("抗毒能力", "抗毒"), n("拳掌功夫", "拳掌"),
            n("御剑能力", "御剑"), n("耍刀技巧", "耍刀"), n("特殊兵器", "特殊兵器"),
            n("暗器技巧", "暗器"), n("武学常识", "武学常识"), n("品德", "0-100"),
            n("攻击带毒", "攻击时令敌人中毒"), n("左右互搏", "1为会左右互搏"), n("声望", "江湖声望"),
            n("资质", "0-100,影响修炼"), n("修炼物品", "正在修炼的秘籍,-1为无", 2),
            n("修炼点数", "已修炼的点数"), group(10, 2, "武功", "所会的武功,-1为无", 4),
            member("武功等级", "0-999,每100为一级"), group(4, 2, "携带物品", "战斗中使用的物品,-1为无", 2),
            member("携带数量", "携带物品的数量")};
}

std::vector<DemoRField> items()
{
    // Three strings of 20, 20 and 30 bytes follow the number. 练出武功 quotes martial arts, while 使用人
    // and 仅修炼人物 quote characters.
    return {n("编号", "物品编号"), str(20, "物品名", "物品名称", true), str(20, "物品名2", "未使用的名称"),
            str(30, "物品说明", "物品的说明文字"), n("练出武功", "修炼后学会的武功,-1为无", 4),
            n("暗器动画", "暗器的动画编号,-1为无"), n("使用人", "正在使用的人物,-1为无", 1),
            n("装备类型", "0武器1防具,-1不可装备"), n("显示说明", "1为使用时显示说明"),
            n("物品类型", "0剧情1装备2秘籍3药品4暗器"), n("未知5", "未使用"), n("未知6", "未使用"),
            n("未知7", "未使用"), n("加生命", "使用后增加的生命"), n("加生命最大值", "增加生命上限"),
            n("加中毒解毒", "正数中毒负数解毒"), n("加体力", "增加体力"), n("改变内力性质", "0阴1阳2调和"),
            n("加内力", "增加内力"), n("加内力最大值", "增加内力上限"), n("加攻击力", "增加攻击力"),
            n("加轻功", "增加轻功"), n("加防御力", "增加防御力"), n("加医疗能力", "增加医疗"),
            n("加用毒能力", "增加用毒"), n("加解毒能力", "增加解毒"), n("加抗毒能力", "增加抗毒"),
            n("加拳掌功夫", "增加拳掌"), n("加御剑能力", "增加御剑"), n("加耍刀技巧", "增加耍刀"),
            n("加特殊兵器", "增加特殊兵器"), n("加暗器技巧", "增加暗器"), n("加武学常识", "增加武学常识"),
            n("加品德", "增加品德"), n("加左右互搏", "1为学会左右互搏"), n("加攻击带毒", "增加攻击带毒"),
            n("仅修炼人物", "只有此人可修炼,-1为任何人", 1), n("需内力性质", "0阴1阳2不限"),
            n("需内力", "修炼所需内力"), n("需攻击力", "修炼所需攻击力"), n("需轻功", "修炼所需轻功"),
            n("需用毒能力", "修炼所需用毒"), n("需医疗能力", "修炼所需医疗"), n("需解毒能力", "修炼所需解毒"),
            n("需拳掌功夫", "修炼所需拳掌"), n("需御剑能力", "修炼所需御剑"), n("需耍刀技巧", "修炼所需耍刀"),
            n("需特殊兵器", "修炼所需特殊兵器"), n("需暗器技巧", "修炼所需暗器"), n("需资质", "修炼所需资质"),
            n("需经验", "修炼所需点数"), n("练出物品需经验", "炼制物品所需点数"),
            n("需材料", "炼制物品的材料,-1为无", 2), group(5, 2, "练出物品", "炼制出的物品,-1为无", 2),
            member("需要数量", "所需材料的数量")};
}

std::vector<DemoRField> scenes()
{
    // 跳转场景 quotes category 3, the scenes themselves. The three exits form one group of X and Y
    // pairs.
    return {n("编号", "场景编号"), str(10, "名称", "场景名称", true), n("出门音乐", "离开时的音乐"),
            n("进门音乐", "进入时的音乐"), n("跳转场景", "相连的场景,-1为无", 3),
            n("进入条件", "0可进入1不可进入"), n("外景入口X1", "大地图入口X"), n("外景入口Y1", "大地图入口Y"),
            n("外景入口X2", "第二入口X"), n("外景入口Y2", "第二入口Y"), n("入口X", "场景内入口X"),
            n("入口Y", "场景内入口Y"), group(3, 2, "出口X", "场景内出口X"), member("出口Y", "场景内出口Y"),
            n("跳转口X", "跳转点X"), n("跳转口Y", "跳转点Y"), n("跳转返回X", "返回点X"),
            n("跳转返回Y", "返回点Y")};
}

std::vector<DemoRField> arts()
{
    // The five unused words form a one-member group. Each of the ten levels holds five numbers,
    // with attack first.
    return {n("编号", "武功编号"), str(10, "名称", "武功名称", true), group(5, 1, "未知", "未使用"),
            n("出招音效", "音效编号"), n("武功类型", "1拳2剑3刀4特殊"), n("武功动画", "动画编号"),
            n("伤害类型", "0伤生命1吸内力"), n("攻击范围", "0点1线2十字3面"), n("消耗内力", "每次消耗"),
            n("敌人中毒", "令敌人中毒的点数"), group(10, 5, "攻击力", "各级攻击力"),
            member("移动范围", "各级移动范围"), member("杀伤范围", "各级杀伤范围"),
            member("加内力", "各级增加内力"), member("杀内力", "各级减少敌人内力")};
}

std::vector<DemoRField> shops()
{
    // Shops hold no number field, only a group of 5 goods, each an item reference with its stock
    // and price.
    return {group(5, 3, "商品", "出售的物品,-1为无", 2), member("库存", "剩余数量"), member("价格", "银两")};
}

} // namespace

const std::vector<DemoRCategory>& demoRCategories()
{
    // Built once on first call. A category's position here is the number that quote values use: 0
    // basics, 1 characters, 2 items, 3 scenes, 4 martial arts, 5 shops.
    static const std::vector<DemoRCategory> all = {
        {"基本数据", basics()}, {"人物", characters()}, {"物品", items()},
        {"场景", scenes()},     {"武功", arts()},       {"商店", shops()},
    };
    return all;
}

QString demoRFieldValue(const DemoRField& f)
{
    // Eight values separated by single spaces. For example, str(10, 姓名, 人物姓名, true) gives "1 1 10
    // 1 1 -1 姓名 人物姓名". Name and note go into one arg call, so a % marker inside the name is not
    // filled with the note.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(f.datanum).arg(f.incnum).arg(f.datalen).arg(f.isstr).arg(f.isname).arg(f.quote)
        .arg(QString::fromUtf8(f.name), QString::fromUtf8(f.note));
}

std::vector<TRini> demoRLayout()
{
    std::vector<TRini> layout;
    // One TRini per category, in category order, so layout[c] describes category c.
    for (const DemoRCategory& c : demoRCategories()) {
        TRini ini;
        for (const DemoRField& f : c.fields) {
            TRtermini def;
            parseRDefinition(demoRFieldValue(f), def);  // the demo's own fields are always well formed
            // Definitions keep field order, so group members stay directly after their head.
            ini.Rterm.push_back(def);
        }
        layout.push_back(ini);
    }
    return layout;
}

QString demoScript(const QString& text, int encoding)
{
    // Only encoding 1 is converted; any other encoding returns the text unchanged.
    if (encoding != 1)
        return text;
    // Building a transliterator is slow; the one instance is never changed after.
    static const std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, status));
        // If ICU cannot create the transliterator, a null pointer is kept, and every later call
        // returns the text unchanged.
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    if (!t)
        return text;
    // QString and icu::UnicodeString both hold UTF-16, so the buffer is passed over directly, with
    // its length in code units.
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    t->transliterate(u);
    // The result is built from the buffer plus an explicit length rather than a terminator.
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}
