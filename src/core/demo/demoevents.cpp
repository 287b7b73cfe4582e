// The events piece of the demo game: instruction table, instruction-50 names
// and memory list, the event file pair, dialogue and speaker-name pairs in the
// configured encoding and inversion, and the battle data with its layout.
#include "core/demo/demoevents.h"
#include "core/demo/demoimzpic.h"
#include "core/demo/demoscale.h"
#include "core/demo/demopieces.h"
#include "core/demo/demorecords.h"
#include "core/events/talkfile.h"

#include <QtEndian>

namespace {

const QString kFile = QStringLiteral("file");

void appendInt32(QByteArray& out, int32_t v)
{
    char b[4];
    qToLittleEndian<int32_t>(v, b);
    out.append(b, 4);
}

void writeTableKeys(DemoWriter& w)
{
    const auto& table = demoevents::instructions();
    w.ini.set(QStringLiteral("KdefAttrib"), QStringLiteral("number"), int(table.size()));
    for (int code = 0; code < int(table.size()); ++code)
        w.ini.set(QStringLiteral("KdefAttrib"), QStringLiteral("attrib%1").arg(code), demoevents::attribValue(code));
    const auto& subs = demoevents::subCommandNames();
    w.ini.set(QStringLiteral("kdef50"), QStringLiteral("num"), int(subs.size()));
    w.ini.set(QStringLiteral("kdef50"), QStringLiteral("other"), QStringLiteral("未定义"));
    for (int i = 0; i < int(subs.size()); ++i)
        w.ini.set(QStringLiteral("kdef50"), QStringLiteral("sub%1").arg(i), QString::fromUtf8(subs[size_t(i)]));
    const auto& memory = demoevents::memoryEntries();
    w.ini.set(QStringLiteral("50memory"), QStringLiteral("memnum"), int(memory.size()));
    for (int i = 0; i < int(memory.size()); ++i)
        w.ini.set(QStringLiteral("50memory"), QStringLiteral("mem%1").arg(i),
                  QString::number(memory[size_t(i)].addr, 16).toUpper() + QLatin1Char(' ')
                      + QString::fromUtf8(memory[size_t(i)].note));
    w.ini.set(QStringLiteral("Kdef"), QStringLiteral("talkarrange"), 12);
}

bool writeEvents(DemoWriter& w, const std::vector<QByteArray>& events)
{
    QByteArray idx, grp;
    for (const QByteArray& e : events) {
        grp.append(e);
        appendInt32(idx, int32_t(grp.size()));
    }
    w.ini.set(kFile, QStringLiteral("kdefidx"), QStringLiteral("data\\kdef.idx"));
    w.ini.set(kFile, QStringLiteral("kdefgrp"), QStringLiteral("data\\kdef.grp"));
    return w.writeFile(QStringLiteral("data/kdef.idx"), idx) && w.writeFile(QStringLiteral("data/kdef.grp"), grp);
}

// Inversion cannot keep a byte 0xFF (it is stored as 0x00, the same as a
// zero byte), so UTF-16 dialogue stored inverted uses half-width punctuation
// in place of the full-width forms U+FF01..U+FF5E.
QString storableText(const QString& text, const DemoWriter& w)
{
    if (w.options.encoding < 2 || !w.options.inverted)
        return text;
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFF01 + 0x21);
    return out;
}

// A pair in dialogue format: texts encoded by the demo encoding, inverted when configured.
bool writeTalkPair(DemoWriter& w, const QStringList& texts, const QString& base)
{
    const int code = w.options.encoding;
    QByteArray idx, grp;
    for (const QString& text : texts) {
        QByteArray bytes = makeTalk(storableText(demoScript(text, code), w), code).str;
        if (w.options.inverted)
            invertTalkBytes(bytes);
        grp.append(bytes);
        appendInt32(idx, int32_t(grp.size()));
    }
    w.ini.set(kFile, base + QStringLiteral("idx"), QStringLiteral("data\\%1.idx").arg(base));
    w.ini.set(kFile, base + QStringLiteral("grp"), QStringLiteral("data\\%1.grp").arg(base));
    return w.writeFile(QStringLiteral("data/%1.idx").arg(base), idx)
        && w.writeFile(QStringLiteral("data/%1.grp").arg(base), grp);
}

bool writeBattles(DemoWriter& w)
{
    const QStringList values = demoevents::battleLayoutValues();
    const QString section = QStringLiteral("W_Modify");
    w.ini.set(section, QStringLiteral("typedataitem"), int(values.size()));
    for (int i = 0; i < values.size(); ++i)
        w.ini.set(section, QStringLiteral("data(%1)").arg(i), values[i]);
    w.ini.set(section, QStringLiteral("selectcontinue"), 0);
    w.ini.set(kFile, QStringLiteral("WarDefine"), QStringLiteral("data\\war.sta"));
    return w.writeFile(QStringLiteral("data/war.sta"), demoevents::battleFileBytes(w.options.encoding, w.options.scale));
}

// Copies 1..scale-1 of every event, dialogue line and speaker name follow the
// demo's own; each event copy speaks its copy's lines about its copy's people.
void growScripts(demoevents::Scripts& s, int scale)
{
    if (scale <= 1)
        return;
    demoscale::Counts n;
    n.people = int(demoPeople().size());
    n.things = int(demoThings().size());
    n.scenes = int(demoSceneNames().size());
    n.arts = int(demoArts().size());
    n.battles = demoevents::battleCount();
    n.events = int(s.events.size());
    n.talks = int(s.talks.size());
    n.speakers = int(s.speakers.size());
    n.portraits = int(demoHeadPortraits().size());
    const QStringList talks = s.talks, speakers = s.speakers;
    s.events.reserve(s.events.size() * size_t(scale));
    for (int copy = 1; copy < scale; ++copy) {
        for (int e = 0; e < n.events; ++e)
            s.events.push_back(demoscale::shiftedEvent(s.events[size_t(e)], copy, n));
        s.talks += talks;
        s.speakers += speakers;
    }
}

} // namespace

bool writeDemoEvents(DemoWriter& w)
{
    writeTableKeys(w);
    demoevents::Scripts scripts = demoevents::buildScripts();
    growScripts(scripts, w.options.scale);
    return writeEvents(w, scripts.events) && writeTalkPair(w, scripts.talks, QStringLiteral("talk"))
        && writeTalkPair(w, scripts.speakers, QStringLiteral("name")) && writeBattles(w);
}
