// Pic files: the entries, the kind, size and image of each picture.
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "core/pictures/pictureinfo.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TPicdata> pics;
    if (!readPicBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), pics))
        return 0;
    for (const TPicdata& pic : pics) {
        picTypeOf(pic.data);
        pictureSize(pic.data);
        decodePicData(pic);
        gifBackground(pic.data);
    }
    writePicFile(scratchDir() + QStringLiteral("again.pic"), pics);
    return 0;
}
