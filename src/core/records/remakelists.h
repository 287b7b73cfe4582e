#pragma once
// The remake's four list files (Leave, Effect, Match, Exp): fixed tables of
// little-endian 16-bit values without a header.

#include "core/model/fileio.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct GameConfig;
struct GameFiles;

/// The remake's four list tables of 16-bit values; they live for the whole run.
struct TRemakeLists {
    std::vector<int16_t> Leave = std::vector<int16_t>(100);   // character per entry
    std::vector<int16_t> Effect = std::vector<int16_t>(200);  // frame count per entry
    std::vector<int16_t> Match = std::vector<int16_t>(300);   // weapon, martial art, bonus per entry
    std::vector<int16_t> Exp = std::vector<int16_t>(100);     // experience per level
};

/// One table: its [file] key, where its name and values live, and its shape.
struct RemakeListSpec {
    const char* key;
    QString GameFiles::*file;
    std::vector<int16_t> TRemakeLists::*table;
    int entries;
    int valuesPerEntry;
};
const std::array<RemakeListSpec, 4>& remakeListSpecs();

/// Reads min(file size, table size) bytes over the start of the table; false, a
/// reason and the table untouched when the file cannot be read.
bool readRemakeList(const QString& path, std::vector<int16_t>& table, QString* error = nullptr);
QByteArray remakeListBytes(const std::vector<int16_t>& table);
bool writeRemakeList(const QString& path, const std::vector<int16_t>& table, QString* error = nullptr);

/// Reads every configured table of the game folder into `lists`; a table whose
/// file cannot be read stays as it was. False (after trying all) and the first
/// reason when one could not be read.
bool readRemakeLists(const GameConfig& config, TRemakeLists& lists, QString* error = nullptr);
/// The save of every configured table.
FileBatch remakeListsBatch(const GameConfig& config, const TRemakeLists& lists);
/// Writes every configured table as one save; false, and none replaced, when one could not be written.
bool writeRemakeLists(const GameConfig& config, const TRemakeLists& lists, QString* error = nullptr);
