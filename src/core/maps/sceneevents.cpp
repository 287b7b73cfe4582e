/*
 * Reads and writes the little-endian 16-bit words of a scene's event table, which holds 200 events
 * of 11 words each. It also finds the smallest event index the event layer does not use. Every
 * access goes through wordOffset, so an out-of-range event or word is ignored on write and reads
 * as 0.
 */
#include "core/maps/sceneevents.h"
#include "core/maps/mapshapes.h"

#include <QtEndian>
#include <array>

namespace {

qsizetype wordOffset(int event, int word)
{
    if (event < 0 || event >= mapshape::EventCount || word < 0 || word >= mapshape::EventWords)
        return -1;
    // For example, event 3, word 2 is at byte (3*11 + 2) * 2 = 70.
    return qsizetype(event * mapshape::EventWords + word) * 2;
}

} // namespace

int16_t eventWord(const Tmapevent& table, int event, int word)
{
    const qsizetype at = wordOffset(event, word);
    // A word past the end of a short table reads as 0.
    if (at < 0 || at + 2 > table.sceneevent.size())
        return 0;
    return qFromLittleEndian<int16_t>(table.sceneevent.constData() + at);
}

void setEventWord(Tmapevent& table, int event, int word, int16_t value)
{
    const qsizetype at = wordOffset(event, word);
    if (at < 0)
        return;
    // A short table is padded with zeros to the full Size before the write, so the word's two
    // bytes always exist.
    if (table.sceneevent.size() < Tmapevent::Size)
        table.sceneevent.append(QByteArray(Tmapevent::Size - table.sceneevent.size(), '\0'));
    qToLittleEndian<int16_t>(value, table.sceneevent.data() + at);
}

void resetEventTable(Tmapevent& table)
{
    for (int e = 0; e < mapshape::EventCount; ++e)
        for (int w = 0; w < mapshape::EventWords; ++w)
            setEventWord(table, e, w, w >= 1 && w <= 4 ? -1 : 0);
}

void initNewEvent(Tmapevent& table, int event, int column, int row)
{
    // Word 0 (walkable) keeps what the table held.
    setEventWord(table, event, eventword::Number, int16_t(event));
    for (int w = eventword::Event1; w <= eventword::Event3; ++w)
        setEventWord(table, event, w, -1);
    for (int w = eventword::StartPicture; w <= eventword::Delay; ++w)
        setEventWord(table, event, w, 0);
    setEventWord(table, event, eventword::X, int16_t(column));
    setEventWord(table, event, eventword::Y, int16_t(row));
}

int smallestFreeEventIndex(const Tmap& scene)
{
    std::array<bool, mapshape::EventCount> used{};
    // A scene without an event layer leaves every index free, so the result is 0. Cell values
    // outside 0..199, including -1, are ignored.
    if (layerCount(scene) > mapshape::EventLayer)
        for (const auto& row : scene.maplayer[mapshape::EventLayer].pic)
            for (int16_t v : row)
                if (v >= 0 && v < mapshape::EventCount)
                    used[size_t(v)] = true;
    for (int i = 0; i < mapshape::EventCount; ++i)
        if (!used[size_t(i)])
            return i;
    return -1;
}
