/*
 * Reads and writes the number or text held in a TRdatasingle field. Datatype 0 is a little-endian
 * signed integer whose width numberBytes derives from datalen; datatype 1 is text in the field's
 * bytes under an encoding code. Text entered for a number goes through parseValueInteger, which
 * follows Delphi's StrToInt rules, before SetValueNumber stores it.
 */
#include "core/model/values.h"
#include "core/model/errorreason.h"
#include "core/model/textcodec.h"

#include <QtEndian>
#include <cstring>

namespace {

// Bytes a number occupies for a given width (the rest of the field is zero).
int numberBytes(int datalen)
{
    if (datalen <= 0) return 0;
    if (datalen == 1) return 1;
    // Example: datalen 3 stores 2 bytes, datalen 5 stores 4, and datalen 12 stores 8.
    if (datalen <= 3) return 2;
    if (datalen <= 7) return 4;
    return 8;
}

} // namespace

int64_t GetValueNumber(const TRdatasingle& v)
{
    // Limited by the bytes actually held; a field shorter than its width reads as 0.
    const int n = std::min<int>(numberBytes(v.datalen), v.data.size());
    const auto* p = reinterpret_cast<const unsigned char*>(v.data.constData());
    switch (numberBytes(v.datalen)) {
    // Each width is sign-extended, so a single byte FF reads as -1.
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

void SetValueNumber(TRdatasingle& v, int64_t n)
{
    if (v.datalen <= 0)
        return;
    if (v.data.size() != v.datalen)
        v.data.resize(v.datalen);
    // The whole field is zeroed, then the low bytes of n are written little-endian. For example,
    // datalen 3 and n = -1 give FF FF 00; bits above the width are dropped.
    std::memset(v.data.data(), 0, size_t(v.datalen));
    const uint64_t u = uint64_t(n);
    const int bytes = numberBytes(v.datalen);
    for (int i = 0; i < bytes; ++i)
        v.data[i] = char((u >> (8 * i)) & 0xFF);
}

QString GetValueText(const TRdatasingle& v, int code)
{
    if (v.datatype == 0)
        return QString::number(GetValueNumber(v));
    // Text reads at most datalen bytes, and no more than the field holds.
    if (v.datatype == 1)
        return v.datalen < 1 ? QString() : DecodeDataText(v.data.constData(), std::min<int>(v.datalen, v.data.size()), code);
    // Any other datatype has no text.
    return QString();
}

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    // 99 exceeds any base, so a non-digit gives -1.
    const int d = u >= '0' && u <= '9' ? u - '0'
        : u >= 'a' && u <= 'f' ? u - 'a' + 10
        : u >= 'A' && u <= 'F' ? u - 'A' + 10 : 99;
    return d < base ? d : -1;
}

} // namespace

bool parseValueInteger(const QString& text, int32_t& out)
{
    // As Delphi's StrToInt: blanks (only blanks) may lead, then a sign, then "$" for hexadecimal.
    qsizetype i = 0;
    // Only spaces may lead; trailing blanks or other whitespace make the text invalid.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (negative || text[i] == QLatin1Char('+')))
        ++i;
    const bool hex = i < text.size() && text[i] == QLatin1Char('$');
    i += hex ? 1 : 0;
    const int base = hex ? 16 : 10;
    // Hexadecimal takes all 32 bits (so $FFFFFFFF is -1); decimal stops at the int32 range.
    const quint64 limit = hex ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
    // Empty text, or a sign or '$' with nothing after it, is rejected.
    if (i == text.size())
        return false;
    quint64 n = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return false;
        n = n * quint64(base) + quint64(d);
        // Checked after each digit, so n never overflows; for example, -2147483648 is accepted and
        // 2147483648 is not.
        if (n > limit)
            return false;
    }
    const int32_t value = hex ? int32_t(uint32_t(n)) : int32_t(negative ? -qint64(n) : qint64(n));
    // A sign before hexadecimal negates the 32-bit value: '-$1' gives -1 and '-$FFFFFFFF' gives 1.
    out = hex && negative ? int32_t(-qint64(value)) : value;
    return true;
}

bool SetValueText(TRdatasingle& v, const QString& text, int code, QString* error)
{
    if (v.datatype == 0) {
        int32_t n = 0;
        if (!parseValueInteger(text, n))
            return failWith(error, QStringLiteral("'%1' is not a valid integer value").arg(text));
        SetValueNumber(v, n);
    } else if (v.datatype == 1 && v.datalen > 0) {
        // The field is brought to datalen bytes before the text is written into it.
        if (v.data.size() != v.datalen)
            v.data.resize(v.datalen);
        EncodeDataText(text, v.data.data(), v.datalen, code);
    }
    // Other datatypes, and text fields of no length, are left unchanged and still report success.
    return true;
}
