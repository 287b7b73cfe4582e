/*
 * Converts one stored field between its raw bytes and a number or text. Numbers are little endian
 * and signed, occupying the width numberBytes picks from datalen, with the rest of the field
 * zeroed. Strings go through the data encoding `code`. Datatype 0 is a number and 1 is a string;
 * any other type reads as empty text and is left unchanged by setValueText.
 */
#include "core/records/values.h"
#include "core/model/errorreason.h"
#include "core/model/integertext.h"
#include "core/model/textcodec.h"

#include <QtEndian>
#include <cstring>

namespace {

// Bytes a number occupies for a given width (the rest of the field is zero).
int numberBytes(int datalen)
{
    // Example: datalen 2 or 3 gives 2 bytes, 5 gives 4, and 10 gives 8.
    if (datalen <= 0) return 0;
    if (datalen == 1) return 1;
    if (datalen <= 3) return 2;
    if (datalen <= 7) return 4;
    return 8;
}

} // namespace

int64_t getValueNumber(const TRdatasingle& v)
{
    // Data shorter than the width reads as 0 instead of running past the end of the buffer.
    const int n = std::min<int>(numberBytes(v.datalen), v.data.size());
    const auto* p = reinterpret_cast<const unsigned char*>(v.data.constData());
    switch (numberBytes(v.datalen)) {
    // The cast makes the byte signed, so 0xFF reads as -1.
    case 1: return n >= 1 ? int8_t(p[0]) : 0;
    case 2: return n >= 2 ? int16_t(p[0] | (p[1] << 8)) : 0;
    case 4: {
        if (n < 4) return 0;
        uint32_t u; std::memcpy(&u, p, 4);
        return int32_t(qFromLittleEndian(u));
    }
    case 8: {
        if (n < 8) return 0;
        uint64_t u; std::memcpy(&u, p, 8);
        return int64_t(qFromLittleEndian(u));
    }
    default: return 0;
    }
}

void setValueNumber(TRdatasingle& v, int64_t n)
{
    if (v.datalen <= 0)
        return;
    // Resizing restores the declared width before writing.
    if (v.data.size() != v.datalen)
        v.data.resize(v.datalen);
    // Example: datalen 3 and n = -1 store FF FF 00, and getValueNumber reads the first two bytes
    // back as -1.
    std::memset(v.data.data(), 0, size_t(v.datalen));
    const uint64_t u = uint64_t(n);
    const int bytes = numberBytes(v.datalen);
    for (int i = 0; i < bytes; ++i)
        v.data[i] = char((u >> (8 * i)) & 0xFF);
}

QString getValueText(const TRdatasingle& v, int code)
{
    if (v.datatype == 0)
        return QString::number(getValueNumber(v));
    if (v.datatype == 1)
        return v.datalen < 1 ? QString() : decodeDataText(v.data.constData(), std::min<int>(v.datalen, v.data.size()), code);
    return QString();
}

bool setValueText(TRdatasingle& v, const QString& text, int code, QString* error)
{
    if (v.datatype == 0) {
        // The text is parsed into an int32_t before being stored at the field's width.
        int32_t n = 0;
        if (!parseValueInteger(text, n))
            return failWith(error, QStringLiteral("'%1' is not a valid integer value").arg(text));
        setValueNumber(v, n);
    } else if (v.datatype == 1 && v.datalen > 0) {
        if (v.data.size() != v.datalen)
            v.data.resize(v.datalen);
        // The encoded text is written into exactly datalen bytes of the buffer.
        encodeDataText(text, v.data.data(), v.datalen, code);
    }
    // Other datatypes, and strings of width zero, return true without any change.
    return true;
}
