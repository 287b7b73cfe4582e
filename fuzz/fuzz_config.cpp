// The configuration loader over an ini from outside; the game folder it names
// is the scratch folder unless the ini says otherwise.
#include "core/config/editorconfig.h"
#include "core/model/prompts.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameContext ctx;
    ctx.config.iniPath = scratchFile(QStringLiteral("Vastor.ini"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ctx.config.programDir = scratchDir();
    ScriptedPrompts prompts;
    loadEditorConfig(ctx, prompts);
    return 0;
}
