// The demo game's sample play script: two people at a ferry, a battle with
// a label for the lost fight, a black screen, a second battle expected to be
// lost, comments whole-line and inline. Stored as a modder's editor stores
// it: UTF-16LE with a byte-order mark and CR LF line ends.
#include "core/demo/demoevents.h"
#include "core/demo/demopieces.h"
#include "core/demo/demorecords.h"

namespace {

// Names and texts follow the demo's script (traditional for BIG5); the
// keywords stay as the converter's help gives them.
QStringList playScriptLines(int encoding)
{
    const auto person = [encoding](int n) { return demoScript(QString::fromUtf8(demoPeople()[size_t(n)].name), encoding); };
    const auto battle = [encoding](int n) { return demoScript(demoevents::battleName(n), encoding); };
    const QString hero = person(0), lady = person(3), priest = person(12);
    const QString colon = QStringLiteral("：");
    const auto say = [&](const QString& who, const char* text) {
        return who + colon + demoScript(QString::fromUtf8(text), encoding);
    };
    return {
        QStringLiteral("{剧本示例：用“剧本导入”把这个文件导入为一个新事件。}"),
        QStringLiteral("{大括号里是说明，不会导入。}"),
        say(hero, "天色已晚，江上起了雾，这渡口怎么一个人也没有？"),
        say(lady, "少侠留步。对岸落霞山上来了一伙山贼，渡船都被他们扣下了。"),
        say(hero, "岂有此理！姑娘可愿与我同去，夺回渡船？"),
        QStringLiteral("黑屏"),
        QStringLiteral("{两人连夜上山}"),
        QStringLiteral("战斗4：%1（胜）").arg(battle(4)),
        say(lady, "山贼已除，渡船也找回来了，多谢少侠仗义出手。"),
        say(hero, "举手之劳，何足挂齿。"),
        QStringLiteral("事件结束"),
        QStringLiteral("战斗标签4："),
        say(lady, "山贼人多势众，我们先下山，明日再来。"),
        QStringLiteral("{打输了也不要紧，再去青云观比一场}"),
        QStringLiteral("战斗3：%1（败）").arg(battle(3)),
        say(priest, "{笑}年轻人，输给老道不丢人。"),
        QStringLiteral("结束"),
        QStringLiteral("战斗标签3："),
        say(priest, "后生可畏，后生可畏！"),
    };
}

} // namespace

QString demoPlayScriptName()
{
    return QStringLiteral("剧本示例.txt");
}

bool writeDemoPlayScript(DemoWriter& w)
{
    const QString text = playScriptLines(w.options.encoding).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return w.writeFile(demoPlayScriptName(), bytes);
}
