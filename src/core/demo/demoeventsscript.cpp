// The demo game's event scripts: a few hundred small stories built from
// templates over the demo's people, things, scenes and battles, so that every
// instruction with a listing row appears, with forward and backward jumps.
#include "core/demo/demoevents.h"
#include "core/demo/demoimzpic.h"
#include "core/demo/demomaps.h"
#include "core/demo/demorecords.h"
#include "core/events/talkfile.h"

#include <QtEndian>
#include <functional>

namespace demoevents {
namespace {

// The number of events built, one per loop pass in buildScripts.
constexpr int kEventCount = 320;
// Equals the number of entries in the battle list, so Cast::battle always names an existing
// battle.
constexpr int kBattleCount = 12;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds one event at a time in m_w, while dialogues and speaker names go straight into the shared
// Scripts. finish() hands over the event and empties m_w, so talk and speaker indices keep growing
// across events.
class Builder {
public:
    explicit Builder(Scripts& s) : m_s(s) {}

    // Appends one instruction, its unlisted parameters 0; returns its code word index.
    size_t op(int code, std::initializer_list<int> params = {})
    {
        return op(code, std::vector<int>(params));
    }
    size_t op(int code, const std::vector<int>& params)
    {
        // Params beyond the instruction's word count are cut off, and missing ones are padded with
        // 0. `words` counts the code word itself, so op(10, {p}) with 2 words yields [10, p].
        const size_t at = m_w.size();
        m_w.push_back(int16_t(code));
        for (int p : params)
            m_w.push_back(int16_t(p));
        // Code -1, the end marker, takes a single word.
        const int words = code >= 0 ? instructions()[size_t(code)].words : 1;
        m_w.resize(at + size_t(words), 0);
        return at;
    }
    // A jump whose target comes later: land() fixes its offset.
    struct Pending { size_t offsetAt; size_t end; };
    Pending jump(int code, std::initializer_list<int> params, bool onMet)
    {
        const size_t at = op(code, params);
        const Instruction& i = instructions()[size_t(code)];
        // The offset word is `yes` or `no` words into the instruction, and the offset counts from
        // the word after it. Example: at 5 with 4 words and yes = 2 gives offsetAt 7, end 9.
        return {at + size_t(onMet ? i.yes : i.no), m_w.size()};
    }
    // An offset of 0 means falling straight through. land() must run before finish() clears the
    // words.
    void land(const Pending& p) { m_w[p.offsetAt] = int16_t(m_w.size() - p.end); }
    size_t mark() const { return m_w.size(); }
    // A jump back to `target` (a mark taken earlier).
    void jumpBack(int code, std::initializer_list<int> params, bool onMet, size_t target)
    {
        const Pending p = jump(code, params, onMet);
        // A target taken earlier by mark() gives a negative offset, for example mark 3 and end 15
        // give -12.
        m_w[p.offsetAt] = int16_t(int(target) - int(p.end));
    }
    void end() { op(-1); }

    int talk(const QString& text)
    {
        // Returns an index into talks counted over all events built so far, not just this one.
        m_s.talks << rearrangeStars(text, 12);
        return int(m_s.talks.size()) - 1;
    }
    // Old-style dialogue: speaker portrait p, text, position.
    void say(int person, const QString& text, int position = 0)
    {
        op(1, {talk(text), person, position});
    }
    // New-style dialogue: the person's face from the head portrait pack and a
    // speaker name from the name file.
    void sayAs(int person, const QString& speaker, const QString& text, int background = 0)
    {
        // The speaker list is deduplicated, so a repeated name reuses its index and only a new one
        // is appended.
        const int portrait = demoHeadPortraitFor(person, demoPeople()[size_t(person)].female != 0);
        int n = int(m_s.speakers.indexOf(speaker));
        if (n < 0) {
            m_s.speakers << speaker;
            n = int(m_s.speakers.size()) - 1;
        }
        op(68, {portrait, talk(text), n, portrait % 2, 0, 0x0F00 | (portrait % 16), background});
    }
    QByteArray finish()
    {
        // Two little-endian bytes per word, in the order the words were appended.
        QByteArray bytes(qsizetype(m_w.size()) * 2, '\0');
        for (size_t i = 0; i < m_w.size(); ++i)
            qToLittleEndian<int16_t>(m_w[i], bytes.data() + 2 * i);
        m_w.clear();
        return bytes;
    }

private:
    Scripts& m_s;
    std::vector<int16_t> m_w;
};

// Stable picks from the demo tables by event number.
struct Cast {
    int n;
    // 1 + …% (count−1) never yields person 0; person 0 is used only for the lines of 萧远航. Example:
    // n = 3, k = 1 gives 1 + 32 % (count−1).
    int person(int k = 0) const { return 1 + (n * 7 + k * 11) % (int(demoPeople().size()) - 1); }
    QString name(int k = 0) const { return u(demoPeople()[size_t(person(k))].name); }
    QString nick(int k = 0) const { return u(demoPeople()[size_t(person(k))].nick); }
    int thing(int k = 0) const { return (n * 3 + k * 5) % int(demoThings().size()); }
    QString thingName(int k = 0) const { return u(demoThings()[size_t(thing(k))].name); }
    // Prices are at least 10, so shop events never charge less.
    int price(int k = 0) const { return std::max(10, demoThings()[size_t(thing(k))].price); }
    int art(int k = 0) const { return (n + k * 3) % int(demoArts().size()); }
    QString artName(int k = 0) const { return u(demoArts()[size_t(art(k))].name); }
    int scene(int k = 0) const { return (n + k) % int(demoSceneNames().size()); }
    QString sceneName(int k = 0) const { return demoSceneNames()[scene(k)]; }
    int battle() const { return n % kBattleCount; }
};

// A straight run of dialogue with no jumps.
void greeting(Builder& b, const Cast& c)
{
    b.say(c.person(), c.name() + u("：这位少侠看着面生，可是头一回来") + c.sceneName() + u("？"));
    b.say(0, u("萧远航：正是。在下初入江湖，还望前辈多多指点。"), 1);
    b.sayAs(c.person(1), c.nick(1), u("听说") + c.sceneName(1) + u("近来不太平，少侠若是路过，千万小心。"));
    b.end();
}

void recruit(Builder& b, const Cast& c)
{
    b.say(c.person(), c.name() + u("：久闻少侠侠义之名，不知可愿让在下同行？"));
    // Two forward jumps taken in turn. The accepting path ends first; `full` lands before
    // `refuse`, and each branch ends on its own.
    const auto refuse = b.jump(9, {0, 0}, false);
    const auto full = b.jump(20, {0, 0}, true);
    b.op(10, {c.person()});
    b.say(c.person(), c.name() + u("：多谢少侠！从今往后，但凭差遣。"));
    b.op(3, {-2, -2, 0, -1, 0, 0, 0, 0, 0, 0, 0, -1, -1});
    b.end();
    b.land(full);
    b.say(c.person(), c.name() + u("：你的队伍已经满了，等有空位再来找我吧。"));
    b.end();
    b.land(refuse);
    b.say(c.person(), c.name() + u("：人各有志，那就后会有期。"));
    b.end();
}

void shop(Builder& b, const Cast& c)
{
    b.sayAs(c.person(), u("店小二"), u("客官，上好的") + c.thingName() + u("，只要") + QString::number(c.price()) + u("两银子！"));
    // When the instruction 31 test fails, control skips the purchase to the refusal line.
    const auto poor = b.jump(31, {c.price(), 0, 0}, false);
    b.op(32, {40, -c.price()});
    b.op(2, {c.thing(), 1});
    b.say(0, u("萧远航：好，这") + c.thingName() + u("我要了。"), 1);
    b.end();
    b.land(poor);
    b.sayAs(c.person(), u("店小二"), u("没钱？没钱就别在这儿碍事！"));
    b.end();
}

void battle(Builder& b, const Cast& c)
{
    b.say(c.person(2), c.name(2) + u("：此路是我开，此树是我栽，要想过此路，留下买路财！"));
    // Failing instruction 5 skips the fight; after a lost battle (instruction 6 failing), control
    // goes to the taunt.
    const auto coward = b.jump(5, {0, 0}, false);
    const auto lose = b.jump(6, {c.battle(), 0, 0, 1}, false);
    b.op(2, {c.thing(1), 2});
    b.op(37, {3});
    b.op(56, {5});
    b.op(3, {-2, -2, 0, -1, 0, 0, 0, 0, 0, 0, 0, -1, -1});
    b.say(0, u("萧远航：哼，这点本事也敢拦路。"), 1);
    b.end();
    b.land(lose);
    b.op(14);
    b.say(c.person(2), c.name(2) + u("：就凭你这两下子？回去再练几年吧！"));
    b.op(13);
    b.end();
    b.land(coward);
    b.say(0, u("萧远航：好汉不吃眼前亏，先走为妙。"), 1);
    b.end();
}

void counting(Builder& b, const Cast& c)
{
    // A loop: count X1 up to a limit, jumping back while the JMP flag is 0.
    b.op(50, {0, 1, 0});
    // The loop limit is 3 + n % 5, that is 3..7.
    b.op(50, {0, 2, 3 + c.n % 5});
    // The loop's first instruction; jumpBack below returns here.
    const size_t loop = b.mark();
    b.op(50, {3, 0, 0, 1, 1, 1});
    b.op(50, {38, 0, 100, 3});
    b.op(50, {4, 1, 0, 1, 2});
    b.jumpBack(36, {256, 0, 0}, true, loop);
    b.op(50, {33, 0, 0, 20, 40, 0x0F});
    b.say(c.person(), c.name() + u("：练了这许多遍，总算有些模样了。"));
    b.end();
}

// A straight-line sequence of scene and movement instructions, with no branches.
void travel(Builder& b, const Cast& c)
{
    b.op(14);
    b.op(17, {c.scene(), 1, 20 + c.n % 10, 22, 2 * (40 + c.n % 8)});
    b.op(38, {c.scene(), 1, 2 * 40, 2 * 41});
    b.op(19, {30, 31});
    b.op(25, {30, 31, 28, 29});
    b.op(30, {28, 29, 26, 27});
    b.op(40, {c.n % 4});
    b.op(13);
    b.op(39, {c.scene(1)});
    b.say(0, u("萧远航：前面就是") + c.sceneName(1) + u("了，天色已晚，赶紧赶路。"), 1);
    b.op(71, {c.scene(1), 31, 55});
    b.end();
}

void teach(Builder& b, const Cast& c)
{
    b.say(c.person(), c.name() + u("：我这套") + c.artName() + u("，只传心地纯良之人。"));
    // Chained tests: if the first fails, a second one at `unworthy` decides between the rejection
    // and the poison gift.
    const auto unworthy = b.jump(28, {0, 60, 100, 0, 0}, false);
    b.op(33, {0, c.art(), 1});
    b.op(35, {0, 1, c.art(), 100});
    b.op(34, {0, 2});
    b.op(45, {0, 3});
    b.op(46, {0, 50});
    b.op(47, {0, 2});
    b.op(48, {0, 20});
    b.op(49, {0, 2});
    b.end();
    b.land(unworthy);
    const auto strong = b.jump(29, {0, 80, 999, 0, 0}, true);
    b.say(c.person(), c.name() + u("：你心术不正，武功又差，还是请回吧。"));
    b.end();
    b.land(strong);
    b.say(c.person(), c.name() + u("：心术虽差，武功倒还过得去。这瓶毒药你拿去防身。"));
    b.op(23, {0, 20});
    b.op(41, {0, c.thing(2), 1});
    b.end();
}

void inn(Builder& b, const Cast& c)
{
    b.sayAs(c.person(), u("掌柜"), u("客官要住店吗？上房一晚只要十两银子。"));
    const auto leave = b.jump(11, {0, 0}, false);
    b.op(12);
    b.op(14);
    b.op(13);
    b.sayAs(c.person(), u("掌柜"), u("客官睡得可好？"));
    // Landing before end() lets both the stay and the refusal share one end.
    b.land(leave);
    b.end();
}

void quest(Builder& b, const Cast& c)
{
    // Three chained tests give four outcomes, each closed by its own end().
    const auto without = b.jump(18, {c.thing(), 0, 0}, false);
    b.say(c.person(), c.name() + u("：你把") + c.thingName() + u("带来了？太好了！"));
    b.op(32, {c.thing(), -1});
    b.op(41, {c.person(), c.thing(), 1});
    b.op(63, {c.person(), demoPeople()[size_t(c.person())].female});
    b.end();
    b.land(without);
    const auto other = b.jump(43, {c.thing(1), 0, 0}, true);
    b.say(c.person(), c.name() + u("：听说") + c.sceneName() + u("一带有") + c.thingName() + u("的下落。"));
    b.end();
    b.land(other);
    const auto use = b.jump(4, {c.thing(1), 0, 0}, true);
    b.say(c.person(), c.name() + u("：你身上的") + c.thingName(1) + u("倒是件好东西。"));
    b.end();
    b.land(use);
    b.say(c.person(), c.name() + u("：多谢你的") + c.thingName(1) + u("！"));
    b.end();
}

void party(Builder& b, const Cast& c)
{
    const auto has = b.jump(16, {c.person(), 0, 0}, true);
    b.say(c.person(1), c.name(1) + u("：你可曾见过") + c.name() + u("？他欠我一个人情。"));
    b.end();
    b.land(has);
    const auto noWoman = b.jump(42, {0, 0}, false);
    b.say(c.person(1), c.name(1) + u("：几位姑娘一路辛苦，先歇歇脚吧。"));
    // Landing before the farewell means both paths say it and remove the person.
    b.land(noWoman);
    b.say(c.person(), c.name() + u("：我有要事在身，先行一步。"));
    b.op(21, {c.person()});
    b.end();
}

// Collects the instructions no other story uses, so that every listed code appears somewhere.
void ceremony(Builder& b, const Cast& c)
{
    b.op(8, {c.n % 20});
    b.op(66, {c.n % 20});
    b.op(67, {c.n % 30});
    b.op(73, {c.n % 20});
    // The walker on the road, then the old man and the girl at the well, turn about.
    b.op(27, {2, 2 * demotile::HeroWalk, 2 * (demotile::HeroWalk + 2)});
    b.op(44, {0, 2 * demotile::Townsfolk, 2 * (demotile::Townsfolk + 1), 1, 2 * (demotile::Townsfolk + 2),
              2 * (demotile::Townsfolk + 3)});
    b.op(70, {b.talk(u("数年之后，") + c.sceneName() + u("又恢复了往日的平静。")), 0x0005});
    b.op(26, {-2, 20 + c.n % 10, c.n % kEventCount, -1, -1});
    b.op(69, {0, c.person(), 0});
    b.op(72);
    b.op(74);
    b.op(0);
    b.op(22);
    b.op(24);
    // These codes take no params, so op pads their words with zeros.
    for (int code : {51, 52, 53, 54, 57, 58, 62, 64, 65})
        b.op(code);
    // Each forward test skips exactly one instruction when it fails, or in 55's case when it
    // succeeds.
    const auto noBook = b.jump(61, {0, 0}, false);
    b.op(59);
    b.land(noBook);
    const auto noPicture = b.jump(60, {c.scene(), 5, 2 * 40, 0, 0}, false);
    b.op(54);
    b.land(noPicture);
    const auto otherEvent = b.jump(55, {5, 1, 0, 0}, true);
    b.op(7);
    b.land(otherEvent);
    b.op(36, {demoPeople()[size_t(c.person())].female, 0, 0});  // no jump: both offsets 0
    b.op(15);
    b.end();
}

// Instruction 50: ten sub-commands per event, with variables and constants mixed.
void extended(Builder& b, const Cast& c, int first)
{
    const int f = c.n;
    // Row s is sub-command s, 0..49; only sub 8 varies by event, through f % 50.
    const std::vector<std::vector<int>> subs = {
        {0, 5, 100},          {1, 3, 1, 10, 2, 7},     {2, 1, 0, 10, 2, 8},   {3, 1, 2, 8, 8, 3},
        {4, 0, 1, 8, 50},     {5, 3},                   {6, 3, 0},             {7, 3, 1, 0},
        {8, 0, f % 50, 4},    {9, 4, 3, 0},             {10, 4, 9},            {11, 4, 5, 6},
        {12, 0, 7, 10},       {13},                     {14},                  {15},
        {16, 0, 0, 1, 30, 5}, {17, 1, 1, 8, 22, 9},     {18, 0, 1, 3},         {19, 0, 0, 4},
        {20, 0, 40, 4},       {21, 0, 3, 5, 0, 1},     {22, 4, 3, 5, 2, 6},   {23, 12, 3, 1, 5, 6, 2},
        {24, 0, 3, 0, 20, 21, 9}, {25, 2, 0, 0x6A6C, 0x1E, 5, 1}, {26, 0, 0, 0x6B20, 0x1E, 6, 0},
        {27, 1, 0, 7, 2},     {28, 3},                  {29, 1, 5, 6, 7, 0},   {30, 3, 2, 10, 4},
        {31, 4, 3, 10, 99},   {32, 1, 2, 5},            {33, 1, 2, 20, 30, 0x1F}, {34, 0, 0, 0, 320, 200, 60},
        {35, 1, 2, 3},        {36, 0, 2, 40, 60, 0x0F}, {37, 0, 50},          {38, 0, 6, 7},
        {39, 6, 3, 5, 8, 9, 10}, {40, 0x0503, 6, 5, 8, 100, 12}, {41, 4, 1, 30, 40, 12},
        {42, 0, 220, 300},    {43, 1, 10, 2, 3, 4, 5},  {44, 0, 0, 2, 17},     {45, 0, 0x0C, 1, 99},
        {46, 0, 10, 10, 5, 5, 1}, {47, 0, 2},           {48, 1, 5},            {49},
    };
    // `first` is a multiple of 10 from 0 to 40, so five kinds of extended event cover all fifty
    // sub-commands.
    for (int s = first; s < first + 10 && s < int(subs.size()); ++s)
        b.op(50, subs[size_t(s)]);
    b.say(0, u("萧远航：这机关果然精巧。"), 1);
    b.end();
}

} // namespace

int eventCount()
{
    return kEventCount;
}

Scripts buildScripts()
{
    Scripts s;
    // Pre-seeded names keep indices 0..4 fixed, so sayAs with 店小二 or 掌柜 reuses them.
    s.speakers << u("店小二") << u("掌柜") << u("神秘人") << u("老渔翁") << u("说书先生");
    Builder b(s);
    using Story = void (*)(Builder&, const Cast&);
    const Story stories[] = {greeting, recruit, shop, battle, counting, travel,
                             teach, inn, quest, party, ceremony};
    constexpr int kStories = int(std::size(stories));
    for (int n = 0; n < kEventCount; ++n) {
        const Cast c{n};
        // With eleven stories, kind = n % 12, and kind 11 takes the extended event. Example: n =
        // 23 gives kind 11 and first = (23/12) % 5 × 10 = 10.
        const int kind = n % (kStories + 1);
        if (kind == kStories)
            extended(b, c, (n / (kStories + 1)) % 5 * 10);
        else
            stories[kind](b, c);
        // Finishing after every story makes events[n] the bytes of event n.
        s.events.push_back(b.finish());
    }
    return s;
}

} // namespace demoevents
