// What another running copy sends over the single-instance channel: framed
// messages arriving in pieces, each decoded.
#include "gui/app/handovermessage.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    decodeHandOver(input);
    QByteArray buffer;
    const qsizetype piece = size > 0 ? 1 + data[0] % 64 : 1;
    for (qsizetype at = 0; at < input.size(); at += piece) {
        buffer += input.mid(at, piece);
        QByteArray payload;
        bool bad = false;
        while (takeFramedHandOver(buffer, payload, bad)) {
            const HandOver message = decodeHandOver(payload);
            if (message.kind == HandOver::Kind::Picture && decodeHandOver(encodePictureHandOver(message.picture)).picture != message.picture)
                __builtin_trap();  // a picture must travel unchanged
        }
        if (bad)
            return 0;
    }
    return 0;
}
