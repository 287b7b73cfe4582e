// The PNG structure check and decoder the packs and imports use.
#include "core/pictures/pngdecode.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray png(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool whole = checkPngStructure(png);
    QImage image;
    if (decodePng(png, image) && !whole)
        __builtin_trap();  // a picture the check refuses must not decode
    return 0;
}
