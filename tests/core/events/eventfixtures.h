#pragma once
// Small hand-made instruction tables, events and name sources for the
// events tests.

#include "core/events/eventdecode.h"
#include "core/events/listingnames.h"
#include "core/config/gamecontext.h"
#include "core/model/textcodec.h"

#include <QtEndian>
#include <initializer_list>
#include <vector>

namespace fixtures {

inline TKDEFterm term(int words, bool jump = false, int yes = 0, int no = 0, const QString& note = QString())
{
    TKDEFterm t;
    t.paramount = int16_t(words);
    t.ifjump = jump ? 1 : 0;
    t.yesjump = int16_t(yes);
    t.nojump = int16_t(no);
    t.note = note;
    return t;
}

/// Codes: 0 one word, 1 two words, 2 four words, 3 jump (4 words, yes at 2,
/// no at 3), 4 three words, 5 jump (3 words, yes 1, no 2).
inline TKDEFini smallTable()
{
    TKDEFini t;
    t.KDEFterm = {term(1, false, 0, 0, QStringLiteral("空指令")), term(2), term(4), term(4, true, 2, 3),
                  term(3), term(3, true, 1, 2)};
    for (size_t i = 0; i < t.KDEFterm.size(); ++i)
        t.KDEFterm[i].index = int16_t(i);
    return t;
}

inline TEventData bytesOf(const std::vector<int>& words)
{
    TEventData e;
    for (int w : words) {
        char b[2];
        qToLittleEndian<int16_t>(int16_t(w), b);
        e.data.append(b, 2);
    }
    return e;
}

inline std::vector<int> wordsOf(const TEventData& e)
{
    std::vector<int> w;
    for (int i = 0; i + 1 < e.data.size(); i += 2)
        w.push_back(qFromLittleEndian<int16_t>(e.data.constData() + i));
    return w;
}

/// The labelled form of raw words.
inline Tevent labelled(std::initializer_list<int> words, const TKDEFini& table)
{
    Tevent ev;
    calEvent(parseEventData(bytesOf(words), table), ev, table);
    return ev;
}

/// Entry kinds as a compact string: 'L' label, 'J' jump, 'I' instruction.
inline std::string shape(const Tevent& ev)
{
    std::string s;
    for (const Tattrib& a : ev.attrib)
        s += isLabelEntry(a) ? 'L' : isJumpEntry(a) ? 'J' : 'I';
    return s;
}

/// A category whose items are named (one string field of 10 bytes, stored in
/// encoding `code`: 0 GBK, 1 BIG5, 2 UTF-16LE).
inline TRtype namedCategory(const QStringList& names, int code = 2)
{
    TRtype t;
    t.namepos = 0;
    for (const QString& name : names) {
        TRdatasingle v;
        v.datatype = 1;
        v.datalen = 10;
        v.data = QByteArray(10, '\0');
        encodeDataText(name, v.data.data(), 10, code);
        TRarray rep;
        rep.dataarray.push_back(v);
        TRdataline line;
        line.Rarray.push_back(rep);
        TRdata item;
        item.Rdataline.push_back(line);
        t.Rdata.push_back(item);
    }
    return t;
}

/// A context with characters, items, scenes, martial arts and battles named.
inline GameContext namedContext()
{
    GameContext ctx;
    ctx.config.run.datacode = 2;
    ctx.config.run.talkcode = 2;
    ctx.records.BaseRFile.Rtype = {namedCategory({QStringLiteral("基本")}),
                           namedCategory({QStringLiteral("小虾米"), QStringLiteral("胡斐"), QStringLiteral("程灵素")}),
                           namedCategory({QStringLiteral("金创药"), QStringLiteral("银子")}),
                           namedCategory({QStringLiteral("小村"), QStringLiteral("药王庄")}),
                           namedCategory({QStringLiteral("野球拳"), QStringLiteral("胡家刀法")})};
    ctx.events.BaseWarFile.Wtype = namedCategory({QStringLiteral("山洞"), QStringLiteral("药王庄")});
    return ctx;
}

inline TalkList talks(const QStringList& texts, int code = 2)
{
    TalkList list;
    for (const QString& t : texts) {
        TTalkStr s;
        encodeTalkText(s, t, code);
        list.push_back(s);
    }
    return list;
}

} // namespace fixtures
