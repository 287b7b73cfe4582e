// The demo piece of the maps: scene maps and scene events of every save slot,
// the five main map layer files, the battle fields and [D_Modify].
#include "core/demo/demoevents.h"
#include "core/demo/demomaps.h"
#include "core/demo/demoscale.h"
#include "core/demo/demopieces.h"
#include "core/maps/mapbytes.h"
#include "core/maps/sceneevents.h"

namespace {

// The slot files the records piece lists in SIDX, SGRP, DIDX and DGRP.
struct SlotFiles {
    // Paths as handed to DemoWriter::writeFile, with forward slashes, unlike the backslash paths
    // placed in the ini.
    const char* sidx;
    const char* sgrp;
    const char* didx;
    const char* dgrp;
};
// Entry s is built with scene variant s, so the two save slots differ slightly from the data
// files.
const SlotFiles kSlots[] = {
    {"data/allsin.idx", "data/allsin.grp", "data/alldef.idx", "data/alldef.grp"},
    {"save/s1.idx", "save/s1.grp", "save/d1.idx", "save/d1.grp"},
    {"save/s2.idx", "save/s2.grp", "save/d2.idx", "save/d2.grp"},
};

// The scene's events of copy `copy` run that copy's event scripts.
void shiftSceneEvents(Tmapevent& table, int copy)
{
    // All 200 event entries are visited, and each of the three script words is passed through
    // demoscale::shifted with the copy number.
    for (int e = 0; e < 200; ++e)
        for (int word : {eventword::Event1, eventword::Event2, eventword::Event3})
            setEventWord(table, e, word,
                         int16_t(demoscale::shifted(eventWord(table, e, word), copy, demoevents::eventCount(), 1)));
}

bool writeSlot(DemoWriter& w, const SlotFiles& f, int variant)
{
    // The scenes are built once and repeated options.scale times; with scale 0 all four files are
    // written empty.
    std::vector<demomaps::DemoScene> scenes;
    for (int i = 0; i < demomaps::demoSceneCount(); ++i)
        scenes.push_back(demomaps::demoScene(i, variant));
    QByteArray maps, mapIndex, events, eventIndex;
    for (int copy = 0; copy < w.options.scale; ++copy)
        for (const demomaps::DemoScene& s : scenes) {
            Tmapevent table = s.events;
            shiftSceneEvents(table, copy);
            appendMapCells(s.map, maps);
            // Each index entry is the running size after its scene, so entry i is where scene i
            // ends and the next begins; scene 0 starts at 0.
            appendInt32(mapIndex, int32_t(maps.size()));
            events.append(table.sceneevent);
            appendInt32(eventIndex, int32_t(events.size()));
        }
    // && stops at the first failing write and leaves the later files unwritten.
    return w.writeFile(QString::fromLatin1(f.sidx), mapIndex) && w.writeFile(QString::fromLatin1(f.sgrp), maps)
        && w.writeFile(QString::fromLatin1(f.didx), eventIndex) && w.writeFile(QString::fromLatin1(f.dgrp), events);
}

bool writeMainMap(DemoWriter& w)
{
    const Tmap m = demomaps::demoMainMap();
    const char* names[5] = {"earth", "surface", "building", "buildx", "buildy"};
    QStringList configured;
    for (int l = 0; l < 5; ++l) {
        QByteArray bytes;
        appendLayerCells(m.maplayer[size_t(l)], bytes);
        const QString name = QStringLiteral("data/%1.002").arg(QString::fromLatin1(names[l]));
        if (!w.writeFile(name, bytes))
            return false;
        configured << QStringLiteral("data\\%1.002").arg(QString::fromLatin1(names[l]));
    }
    // The ini lists the layers with backslashes, comma-joined in the order earth, surface,
    // building, buildx, buildy, and is set only after all five writes succeed.
    w.ini.set(QStringLiteral("file"), QStringLiteral("MMAPStruct"), configured.join(QLatin1Char(',')));
    return true;
}

bool writeWarFields(DemoWriter& w)
{
    QByteArray data, index;
    const std::vector<Tmap> fields = demomaps::demoWarFields();
    for (int copy = 0; copy < w.options.scale; ++copy)
        for (const Tmap& m : fields) {
            appendMapCells(m, data);
            // Uses the same running-end index as the slot files, repeated once per scale copy.
            appendInt32(index, int32_t(data.size()));
        }
    w.ini.set(QStringLiteral("file"), QStringLiteral("WarMAPDefIDX"), QStringLiteral("data\\warfld.idx"));
    w.ini.set(QStringLiteral("file"), QStringLiteral("WarMAPDefGRP"), QStringLiteral("data\\warfld.grp"));
    // Battle fields are drawn with the scene pictures.
    w.ini.set(QStringLiteral("file"), QStringLiteral("WarMAPIDX"), QStringLiteral("data\\smap.idx"));
    w.ini.set(QStringLiteral("file"), QStringLiteral("WarMAPGRP"), QStringLiteral("data\\smap.grp"));
    return w.writeFile(QStringLiteral("data/warfld.idx"), index) && w.writeFile(QStringLiteral("data/warfld.grp"), data);
}

void eventNames(DemoWriter& w)
{
    static const char* names[11] = {"能否通过", "编号", "对话事件", "物品事件", "经过事件", "开始贴图",
                                    "结束贴图", "起始贴图", "动画延迟", "X坐标", "Y坐标"};
    const QString section = QStringLiteral("D_Modify");
    // num gives the count, then attrib0..attrib10 take the names in array order.
    w.ini.set(section, QStringLiteral("num"), 11);
    for (int i = 0; i < 11; ++i)
        w.ini.set(section, QStringLiteral("attrib%1").arg(i), QString::fromUtf8(names[i]));
}

} // namespace

bool writeDemoMaps(DemoWriter& w)
{
    // Slot s gets variant s; the first failing slot stops everything before any ini key here is
    // set.
    for (int s = 0; s < 3; ++s)
        if (!writeSlot(w, kSlots[s], s))
            return false;
    eventNames(w);
    w.ini.set(QStringLiteral("Run"), QStringLiteral("undoAmount"), 10);
    // Main map, then battle fields, stopping at the first failure.
    return writeMainMap(w) && writeWarFields(w);
}
