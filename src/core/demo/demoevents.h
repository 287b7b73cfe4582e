#pragma once
// Shared pieces of the demo game's events: its instruction table, the
// instruction-50 names and memory list, the generated event scripts with
// their dialogues, and the battle data.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace demoevents {

/// One instruction of the demo table; `yes`/`no` are 0 for ordinary ones.
struct Instruction {
    int words;
    int yes;
    int no;
    const char* note;
};

/// Codes 0..74 in order (code = index).
const std::vector<Instruction>& instructions();
/// The [KdefAttrib] value of code `code` ("1 4 0 0 0 对话").
QString attribValue(int code);
/// Sub-command names of instruction 50 (index = sub-command).
const std::vector<const char*>& subCommandNames();

struct MemoryEntry {
    uint32_t addr;
    const char* note;
};
const std::vector<MemoryEntry>& memoryEntries();

/// The events (raw bytes, one per event), the dialogues and the speaker
/// names they use, in simplified script.
struct Scripts {
    std::vector<QByteArray> events;
    QStringList talks;
    QStringList speakers;
};
Scripts buildScripts();
/// How many events buildScripts() makes.
int eventCount();

/// [W_Modify] data(i) values and the battle data file bytes.
QStringList battleLayoutValues();
/// The name of battle n in simplified script (empty when there is none).
QString battleName(int n);
/// How many battles one copy of the demo holds.
int battleCount();
/// The battle data of `scale` copies of the demo's battles, each copy fought on
/// its own copy of the battle fields by its own copy of the characters.
QByteArray battleFileBytes(int encoding, int scale = 1);

} // namespace demoevents
