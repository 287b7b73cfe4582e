#pragma once
// The synthetic demo game: a complete game folder with its Vastor.ini, made
// entirely by our own code. Tests, benchmarks and the run command build on it.

#include <QString>

struct DemoOptions {
    int encoding = 0;      // 0 GBK, 1 BIG5, 2 UTF-16LE (datacode and talkcode)
    bool inverted = true;  // dialogue bytes stored inverted (talkinvert 0)
    /// The game is this many times the demo: characters, items, scenes, martial
    /// arts, events, dialogue, scene maps, pictures, battles and battle fields
    /// come `scale` times over, each copy's numbers pointing into its own copy.
    int scale = 1;
};

/// The largest scale whose numbers still fit the files' 16-bit words.
int maxDemoScale();

/// Writes the demo game into `dir` (created when missing) with `dir/Vastor.ini`
/// whose gamepath is `dir`. Returns false and an English reason on failure.
bool writeDemoGame(const QString& dir, const DemoOptions& options, QString* error = nullptr);

/// The sample play script the demo game ships for "剧本导入", relative to its folder.
QString demoPlayScriptName();
