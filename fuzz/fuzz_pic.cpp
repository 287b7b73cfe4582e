// Pic files: the entries, the kind, size and image of each picture.
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "core/pictures/pictureinfo.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TPicdata> pics;
    if (!ReadPicBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), pics))
        return 0;
    for (const TPicdata& pic : pics) {
        PicTypeOf(pic.data);
        pictureSize(pic.data);
        DecodePicData(pic);
        gifBackground(pic.data);
    }
    WritePicFile(scratchDir() + QStringLiteral("again.pic"), pics);
    return 0;
}
