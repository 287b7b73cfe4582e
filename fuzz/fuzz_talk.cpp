// Dialogue and name files (one format): read stored plain or inverted, listed
// in the text export's encodings, and written back.
#include "core/events/talkfile.h"
#include "core/events/textexport.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 3);
    const int talkinvert = parts[0].isEmpty() ? 0 : parts[0][0] & 1;
    TalkList list;
    if (!readTalkFile(scratchFile(QStringLiteral("talk.idx"), parts[1]), scratchFile(QStringLiteral("talk.grp"), parts[2]),
                      talkinvert, list))
        return 0;
    for (int talkcode : {936, 950, 1200})
        talkExportLines(list, talkcode);
    writeTalkFile(scratchDir() + QStringLiteral("again.idx"), scratchDir() + QStringLiteral("again.grp"), list, talkinvert);
    return 0;
}
