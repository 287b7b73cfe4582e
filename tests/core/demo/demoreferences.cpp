/*
 * Loads a demo game through the game's readers, then walks the loaded records, event scripts,
 * maps, battles and remake lists to collect each number that points outside what exists. The
 * constructor calls load, which fills the slot, scene and shared-file members and then the counts
 * in m_n. Any failing read leaves a message in m_error and returns before the counts are taken.
 * The problem methods read only these members and counts, so they assume loading succeeded and
 * that slot 0 exists. Each method returns its findings as text lines naming the place and the
 * value.
 */
#include "demoreferences.h"
#include "core/config/gamecontext.h"
#include "core/events/battledata.h"
#include "core/events/instructiontable.h"
#include "core/maps/mapfiles.h"
#include "core/records/values.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picturegroup.h"
#include "core/records/remakelists.h"
#include "core/records/rlayout.h"
#include "core/records/rslots.h"

namespace {

// Half-open range check [0, count); with count 0 nothing is within, so every reference into an
// empty category is reported.
bool within(int v, int count) { return v >= 0 && v < count; }

int itemCount(const TRFile& f, int category)
{
    // A category past the end of Rtype counts as empty instead of being indexed, so a reference to
    // it reports every value other than -1.
    return category < int(f.Rtype.size()) ? int(f.Rtype[size_t(category)].Rdata.size()) : 0;
}

QString at(const QString& where, int a, int b = -1)
{
    // b defaults to -1 for "no second number", so a second number shows only when it is
    // non-negative. Example: at("cell", 4, 7) gives "cell 4,7" and at("event", 12) gives "event
    // 12".
    return b < 0 ? QStringLiteral("%1 %2").arg(where).arg(a) : QStringLiteral("%1 %2,%3").arg(where).arg(a).arg(b);
}

// Field `name` (first repetition) of an item; -1 when the layout lacks it.
int fieldValue(const TRini& layout, const TRdata& item, const QString& name)
{
    // Lines and their members are searched in layout order; the first member with the name wins,
    // and only repetition 0 of that line is read.
    const std::vector<RLineShape> lines = rLineShapes(layout);
    for (size_t l = 0; l < lines.size(); ++l)
        for (int m = 0; m < lines[l].members; ++m)
            if (rMemberDefinition(layout, int(l), m)->name == name)
                return int(getValueNumber(item.Rdataline[l].Rarray[0].dataarray[size_t(m)]));
    return -1;
}

} // namespace

DemoReferences::DemoReferences(const TestGame& game)
{
    // A game that failed to write is reported without reading anything, so m_n keeps its zero
    // defaults.
    if (!game.ok())
        m_error = QStringLiteral("the demo was not written");
    else
        load(game);
}

int DemoReferences::fewestPictures(const QString& idx, const QString& grp, const QString& imz, const QString& folder) const
{
    // A map's pictures come from three sources (an idx/grp group, an imz pack and a png folder
    // index). The count that holds in every mode is the smallest of the three, e.g. 500, 500 and
    // 498 give 498. Any failing reader gives 0, which then flags every picture of that map.
    PictureGroup group;
    Timz pack, folderPack;
    if (!readPictureGroup(m_ctx.config.gameFile(idx), m_ctx.config.gameFile(grp), group)
        || !readImzPackFile(m_ctx.config.gameFile(imz), pack)
        || !readImzFolderIndex(m_ctx.config.gameFile(folder), imzIndexFileName(m_ctx.config.iniPath), folderPack))
        return 0;
    return std::min({int(group.size()), int(pack.imzPNG.size()), int(folderPack.imzPNG.size())});
}

void DemoReferences::load(const TestGame& game)
{
    // Collects any prompts the load would have shown; a non-empty list is treated as a load
    // failure below.
    ScriptedPrompts prompts;
    m_ctx = game.load(prompts);
    const GameContext& c = m_ctx;
    // Each of the three slot vectors gets one entry per save slot before reading, so their indexes
    // stay aligned even when a read fails. A later failing slot overwrites the message of an
    // earlier one.
    for (int s = 0; s < int(c.config.files.saveSlots.size()); ++s) {
        m_slots.emplace_back();
        m_sceneMaps.emplace_back();
        m_sceneEvents.emplace_back();
        if (!readRSlot(c.config, c.records.RLayout, s, m_slots.back()) || !loadSceneSlot(c.config, s, m_sceneMaps.back(), m_sceneEvents.back()))
            m_error = QStringLiteral("slot %1 does not load").arg(s);
    }
    Tkdef50 names50;
    std::vector<TPicdata> heads;
    PictureGroup faces;
    // The portrait group is looked up by its name in the configured picture list; if no entry has
    // that name, loading fails.
    const auto faceEntry = std::find_if(c.config.files.pictureList.begin(), c.config.files.pictureList.end(),
                                        [](const PictureListEntry& e) { return e.name == QStringLiteral("头像"); });
    // The reads are chained with ||, so evaluation stops at the first failure and later outputs
    // stay empty. The message is appended so that a slot error stays visible.
    if (!prompts.shown.isEmpty() || m_slots.empty() || !c.events.baseWarFileLoaded || !readKdefIni(c.config.iniPath, m_table, names50)
        || !readKdef(c.config.gameFile(c.config.files.kdefidx), c.config.gameFile(c.config.files.kdefgrp), m_events)
        || !readTalkFile(c.config.gameFile(c.config.files.talkidx), c.config.gameFile(c.config.files.talkgrp), c.config.run.talkinvert, m_talk)
        || !readTalkFile(c.config.gameFile(c.config.files.nameidx), c.config.gameFile(c.config.files.namegrp), c.config.run.talkinvert, m_speakers)
        || !readPicFile(c.config.gameFile(c.config.files.headpicname), heads) || faceEntry == c.config.files.pictureList.end()
        || !readPictureGroup(c.config.gameFile(faceEntry->idx), c.config.gameFile(faceEntry->grp), faces)
        || !loadMainMap(c.config, m_mainMap) || !loadWarFields(c.config, m_warFields))
        m_error += QStringLiteral(" the demo's shared files do not load");
    // The counts need every file, so after any error m_n stays at its defaults and the remake
    // lists stay unread.
    if (!m_error.isEmpty())
        return;
    readRemakeLists(c.config, m_lists);
    // Slot 0 sets the category sizes; recordProblems then holds the other slots to at least these
    // sizes.
    const TRFile& base = m_slots[0];
    // Brace order follows DemoCounts: people, things, scenes and arts from categories 1..4, then
    // battles, war fields, talks, speakers, head pictures, faces and events, then the scene, main
    // and war picture counts.
    m_n = {itemCount(base, 1), itemCount(base, 2), itemCount(base, 3), itemCount(base, 4),
           int(c.events.BaseWarFile.Wtype.Rdata.size()), int(m_warFields.map.size()),
           int(m_talk.size()), int(m_speakers.size()), int(heads.size()), int(faces.size()), int(m_events.size()),
           fewestPictures(c.config.files.SMAPIDX, c.config.files.SMAPGRP, c.config.files.SMAPIMZ, c.config.files.SMAPPNGPATH),
           fewestPictures(c.config.files.MMAPIDX, c.config.files.MMAPGRP, c.config.files.MMAPIMZ, c.config.files.MMAPPNGPATH),
           fewestPictures(c.config.files.WarMAPIDX, c.config.files.WarMAPGRP, c.config.files.WMAPIMZ, c.config.files.WMAPPNGPATH)};
}

// Every numeric field whose definition refers to a category holds -1 (none)
// or an item of that category; a character's portrait is a picture of the
// portrait group.
void DemoReferences::checkRecordFile(const TRFile& file, const QString& where, QStringList& out) const
{
    // Categories without a layout entry are skipped, since the layout is what tells which fields
    // are references.
    for (size_t c = 0; c < file.Rtype.size() && c < m_ctx.records.RLayout.size(); ++c) {
        const TRini& layout = m_ctx.records.RLayout[c];
        // Each item is walked over every line, every repetition of that line and every member in
        // it.
        const std::vector<RLineShape> lines = rLineShapes(layout);
        for (size_t i = 0; i < file.Rtype[c].Rdata.size(); ++i)
            for (size_t l = 0; l < lines.size(); ++l)
                for (int r = 0; r < lines[l].repetitions; ++r)
                    for (int m = 0; m < lines[l].members; ++m) {
                        const TRtermini* def = rMemberDefinition(layout, int(l), m);
                        const int v = int(getValueNumber(file.Rtype[c].Rdata[i].Rdataline[l].Rarray[size_t(r)].dataarray[size_t(m)]));
                        const QString field = QStringLiteral("%1 category %2 item %3 %4[%5] = %6")
                                                  .arg(where).arg(c).arg(i).arg(def->name).arg(r).arg(v);
                        // Only numeric members with quote >= 0 are references, and quote names the
                        // target category. Targets are counted in this same file, so each slot is
                        // judged against its own items; -1 means none.
                        if (def->isstr == 0 && def->quote >= 0 && v != -1 && !within(v, itemCount(file, def->quote)))
                            out << field;
                        // The portrait field of category 1 is checked against the portrait group
                        // whether or not it carries a quote. Here -1 also fails, because within
                        // rejects negatives.
                        if (c == 1 && def->name == QStringLiteral("头像") && !within(v, m_n.faces))
                            out << field + QStringLiteral(" (portrait group holds %1)").arg(m_n.faces);
                    }
    }
}

QStringList DemoReferences::recordProblems() const
{
    QStringList out;
    for (size_t s = 0; s < m_slots.size(); ++s) {
        checkRecordFile(m_slots[s], QStringLiteral("R slot %1").arg(s), out);
        // Categories 1..4 may be larger in later slots but not smaller, because the counts in m_n
        // come from slot 0.
        for (int c = 1; c <= 4; ++c)
            if (itemCount(m_slots[s], c) < itemCount(m_slots[0], c))
                out << QStringLiteral("R slot %1 category %2 has fewer items than slot 0").arg(s).arg(c);
    }
    return out;
}

QStringList DemoReferences::eventProblems() const
{
    return eventReferenceProblems(m_events, m_table, m_n);
}

// Layers 0-2 hold doubled pictures of the scene set; the event layer names an
// event of the scene that sits on that very cell.
void DemoReferences::checkScene(const Tmap& scene, const Tmapevent& events, const QString& where, QStringList& out) const
{
    // Reads word w of event e from the raw bytes as a signed little-endian 16-bit value; each
    // event takes 11 words. Example: event 3, word 9 starts at byte (3*11+9)*2 = 84.
    auto word = [&](int e, int w) { return int(int16_t(uint8_t(events.sceneevent[(e * 11 + w) * 2])
                                                       | uint8_t(events.sceneevent[(e * 11 + w) * 2 + 1]) << 8)); };
    for (int y = 0; y < scene.y; ++y)
        for (int x = 0; x < scene.x; ++x) {
            for (int layer = 0; layer < 3; ++layer) {
                const int v = scene.maplayer[size_t(layer)].pic[size_t(y)][size_t(x)];
                // Layer values hold twice the picture number, so halves are compared. A negative
                // value never reaches the count after halving.
                if (v / 2 >= m_n.scenePictures)
                    out << QStringLiteral("%1 layer %2 cell %3,%4 picture %5").arg(where).arg(layer).arg(x).arg(y).arg(v / 2);
            }
            const int e = scene.maplayer[3].pic[size_t(y)][size_t(x)];
            // A negative value on layer 3 means no event. A named event must be below 200, carry
            // its own number in word 1, and record this cell in words 9 and 10. The e >= 200 test
            // short-circuits, so word() never reads past the table.
            if (e >= 0 && (e >= 200 || word(e, 1) != e || word(e, 9) != x || word(e, 10) != y))
                out << QStringLiteral("%1 event layer cell %2,%3 names event %4").arg(where).arg(x).arg(y).arg(e);
        }
    // A negative word 1 marks an unused entry of the 200 and skips it.
    for (int e = 0; e < 200; ++e) {
        if (word(e, 1) < 0)
            continue;
        // Words 2 to 4 name event scripts, with -1 for none.
        for (int w = 2; w <= 4; ++w)
            if (word(e, w) != -1 && !within(word(e, w), m_n.events))
                out << at(where + QStringLiteral(" event word"), e, w);
        // Words 5 to 7 are doubled scene pictures, halved as on the layers; -1 is not set apart
        // here.
        for (int w = 5; w <= 7; ++w)
            if (!within(word(e, w) / 2, m_n.scenePictures))
                out << at(where + QStringLiteral(" event picture word"), e, w);
        // Bounds are tested first, and || keeps the cell lookup from running out of range. This is
        // the reverse of the layer check: an event in use must sit on the cell it records.
        if (!within(word(e, 9), scene.x) || !within(word(e, 10), scene.y)
            || scene.maplayer[3].pic[size_t(word(e, 10))][size_t(word(e, 9))] != e)
            out << at(where + QStringLiteral(" event not on its cell"), e);
    }
}

QStringList DemoReferences::mapProblems() const
{
    QStringList out;
    for (size_t s = 0; s < m_sceneMaps.size(); ++s) {
        // Each slot needs one map and one event table per scene item of slot 0.
        if (int(m_sceneMaps[s].map.size()) != m_n.scenes || int(m_sceneEvents[s].mapevent.size()) != m_n.scenes)
            out << QStringLiteral("slot %1: %2 scene maps and %3 event tables for %4 scenes")
                       .arg(s).arg(int(m_sceneMaps[s].map.size())).arg(int(m_sceneEvents[s].mapevent.size())).arg(m_n.scenes);
        // Only scenes present in both vectors are checked, so a count mismatch is reported once
        // above and neither vector is indexed past its end.
        for (int k = 0; k < std::min(int(m_sceneMaps[s].map.size()), int(m_sceneEvents[s].mapevent.size())); ++k)
            checkScene(m_sceneMaps[s].map[size_t(k)], m_sceneEvents[s].mapevent[size_t(k)],
                       QStringLiteral("slot %1 scene %2").arg(s).arg(k), out);
    }
    const Tmap& m = m_mainMap;
    for (int y = 0; y < m.y; ++y)
        for (int x = 0; x < m.x; ++x) {
            for (int layer = 0; layer < 3; ++layer)
                if (m.maplayer[size_t(layer)].pic[size_t(y)][size_t(x)] / 2 >= m_n.mainPictures)
                    out << at(QStringLiteral("main map layer %1 cell").arg(layer), x, y);
            // Layers 3 and 4 of the main map hold the x and y of the building cell this cell
            // belongs to; 0,0 means no reference.
            const int rx = m.maplayer[3].pic[size_t(y)][size_t(x)], ry = m.maplayer[4].pic[size_t(y)][size_t(x)];
            // A reference must lie inside the map and reach a cell whose layer-2 value halves to
            // more than 0, so raw values 0 and 1 fail.
            if ((rx || ry) && (!within(rx, m.x) || !within(ry, m.y) || m.maplayer[2].pic[size_t(ry)][size_t(rx)] / 2 <= 0))
                out << at(QStringLiteral("main map building reference of cell"), x, y);
        }
    // A scene's entrance on the main map is a town standing there.
    const TRini& sceneLayout = m_ctx.records.RLayout[3];
    for (size_t k = 0; k < m_slots[0].Rtype[3].Rdata.size(); ++k) {
        const TRdata& item = m_slots[0].Rtype[3].Rdata[k];
        // fieldValue gives -1 when the layout lacks the field, and within rejects -1, so a missing
        // field reports every scene.
        const int x = fieldValue(sceneLayout, item, QStringLiteral("外景入口X1"));
        const int y = fieldValue(sceneLayout, item, QStringLiteral("外景入口Y1"));
        if (!within(x, m.x) || !within(y, m.y) || m.maplayer[3].pic[size_t(y)][size_t(x)] == 0)
            out << QStringLiteral("scene %1 entrance %2,%3 has no town").arg(k).arg(x).arg(y);
    }
    // Battle fields are checked on two layers against the war picture count, halving values as on
    // the other maps.
    for (int f = 0; f < int(m_warFields.map.size()); ++f)
        for (int layer = 0; layer < 2; ++layer)
            for (const auto& row : m_warFields.map[size_t(f)].maplayer[size_t(layer)].pic)
                for (int16_t v : row)
                    if (v / 2 >= m_n.warPictures)
                        out << QStringLiteral("battle field %1 layer %2 picture %3").arg(f).arg(layer).arg(v / 2);
    return out;
}

QStringList DemoReferences::battleProblems() const
{
    QStringList out;
    const TRtype& war = m_ctx.events.BaseWarFile.Wtype;
    for (size_t b = 0; b < war.Rdata.size(); ++b) {
        // A battle's field number is member 0, repetition 0, of the line at mappos.
        const int field = int(getValueNumber(war.Rdata[b].Rdataline[size_t(war.mappos)].Rarray[0].dataarray[0]));
        if (!within(field, m_n.warFields))
            out << QStringLiteral("battle %1 fought on field %2").arg(b).arg(field);
    }
    // Battle people refer to R categories as record fields do.
    TRini warLayout;
    // The war layout's terms are copied into a record layout so that rLineShapes and
    // rMemberDefinition can walk battle entries like record items.
    for (const TWtermini& t : m_ctx.events.WarLayout.Wterm)
        warLayout.Rterm.push_back(t);
    const std::vector<RLineShape> lines = rLineShapes(warLayout);
    for (size_t i = 0; i < war.Rdata.size(); ++i)
        for (size_t l = 0; l < lines.size(); ++l)
            for (int r = 0; r < lines[l].repetitions; ++r)
                for (int m = 0; m < lines[l].members; ++m) {
                    const TRtermini* def = rMemberDefinition(warLayout, int(l), m);
                    const int v = int(getValueNumber(war.Rdata[i].Rdataline[l].Rarray[size_t(r)].dataarray[size_t(m)]));
                    // Unlike record fields, isstr is not consulted here, and targets are counted
                    // in slot 0's categories.
                    if (def->quote >= 0 && v != -1 && !within(v, itemCount(m_slots[0], def->quote)))
                        out << QStringLiteral("battle %1 %2[%3] = %4").arg(i).arg(def->name).arg(r).arg(v);
                }
    // Leave list entries name people, with -1 for an empty entry.
    for (size_t e = 0; e < m_lists.Leave.size(); ++e)
        if (m_lists.Leave[e] != -1 && !within(m_lists.Leave[e], m_n.people))
            out << QStringLiteral("leave list entry %1 = %2").arg(e).arg(m_lists.Leave[e]);
    // The match list is read in threes, and only the first two of each triple are checked. e + 2 <
    // size skips an incomplete tail. Both -1 marks an empty entry, while one -1 next to a real
    // number is reported.
    for (size_t e = 0; e + 2 < m_lists.Match.size(); e += 3) {
        const int weapon = m_lists.Match[e], art = m_lists.Match[e + 1];
        if ((weapon != -1 || art != -1) && (!within(weapon, m_n.things) || !within(art, m_n.arts)))
            out << QStringLiteral("match list entry %1 = %2, %3").arg(e / 3).arg(weapon).arg(art);
    }
    return out;
}
