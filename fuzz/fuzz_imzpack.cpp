// PNG packs: the pack file, each frame decoded, the pack written again.
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzpack.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Timz imz;
    if (!readImzPack(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), imz))
        return 0;
    for (const TimzPng& entry : imz.imzPNG)
        for (const auto& frame : entry.framedata) {
            TPNGbuf decoded;
            decodeImzFrame(frame.data, decoded);
            pngHasAlphaChannel(frame.data);
        }
    writeImzPackFile(imz, scratchDir() + QStringLiteral("again.imz"));
    return 0;
}
