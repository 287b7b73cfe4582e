#include "core/model/textcodec.h"

#include <QVarLengthArray>
#include <unicode/ucnv.h>
#include <cstring>
#include <memory>

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not thread-safe; each thread keeps its own pair.
UConverter* converterFor(int codePage)
{
    thread_local ConverterPtr gbk;
    thread_local ConverterPtr big5;
    ConverterPtr& slot = codePage == 950 ? big5 : gbk;
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        slot.reset(ucnv_open(codePage == 950 ? "windows-950" : "windows-936", &err));
        if (U_FAILURE(err))
            slot.reset();
    }
    if (slot)
        ucnv_reset(slot.get());
    return slot.get();
}

// UTF-16LE units up to the first zero unit; returns how many were written.
qsizetype utf16UnitsTo(const char* block, int count, char16_t* out)
{
    const int units = count / 2;
    for (int i = 0; i < units; ++i) {
        const auto lo = static_cast<unsigned char>(block[2 * i]);
        const auto hi = static_cast<unsigned char>(block[2 * i + 1]);
        const char16_t u = char16_t(lo | (hi << 8));
        if (u == 0)
            return i;
        out[i] = u;
    }
    return units;
}

QString utf16Units(const char* block, int count)
{
    QString text(count / 2, Qt::Uninitialized);
    text.truncate(utf16UnitsTo(block, count, reinterpret_cast<char16_t*>(text.data())));
    return text;
}

// The bytes before the first zero byte, converted; `out` has room for
// 2 * size + 4 units (a byte never yields more than two). An unknown code
// page reads the bytes as Latin-1; a failed conversion gives nothing.
qsizetype codePageUnitsTo(const char* bytes, qsizetype size, int codePage, char16_t* out)
{
    const void* zero = std::memchr(bytes, 0, size_t(size));
    const qsizetype n = zero ? static_cast<const char*>(zero) - bytes : size;
    if (n == 0)
        return 0;
    UConverter* conv = converterFor(codePage);
    if (!conv) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(bytes[i]);
        return n;
    }
    UErrorCode err = U_ZERO_ERROR;
    const int32_t len = ucnv_toUChars(conv, out, int32_t(n * 2 + 4), bytes, int32_t(n), &err);
    return U_FAILURE(err) ? 0 : len;
}

} // namespace

int codePageOf(int code)
{
    return code == 0 ? 936 : code == 1 ? 950 : 0;
}

QString codePageToText(const QByteArray& bytes, int codePage)
{
    QVarLengthArray<char16_t, 256> units(bytes.size() * 2 + 4);
    const qsizetype n = codePageUnitsTo(bytes.constData(), bytes.size(), codePage, units.data());
    return n == 0 ? QString() : QString(reinterpret_cast<const QChar*>(units.constData()), n);
}

QByteArray textToCodePage(const QString& text, int codePage)
{
    QByteArray out;
    if (!text.isEmpty()) {
        UConverter* conv = converterFor(codePage);
        if (conv) {
            out.resize(text.size() * 4 + 8);
            UErrorCode err = U_ZERO_ERROR;
            const int32_t len = ucnv_fromUChars(conv, out.data(), int32_t(out.size()),
                                                reinterpret_cast<const UChar*>(text.utf16()),
                                                int32_t(text.size()), &err);
            out.resize(U_FAILURE(err) ? 0 : len);
        }
    }
    out.append('\0');
    return out;
}

QString decodeDataText(const char* block, int count, int code)
{
    if (codePageOf(code) == 0)
        return count < 2 ? QString() : utf16Units(block, count);
    if (count < 1)
        return QString();
    return codePageToText(QByteArray(block, count), codePageOf(code));
}

void encodeDataText(const QString& text, char* block, int size, int code)
{
    if (size <= 0)
        return;
    std::fill(block, block + size, '\0');
    if (codePageOf(code) == 0) {
        const int bytes = std::min<int>(size / 2 * 2, int(text.size()) * 2);
        for (int i = 0; i < bytes / 2; ++i) {
            const char16_t u = text.at(i).unicode();
            block[2 * i] = char(u & 0xFF);
            block[2 * i + 1] = char(u >> 8);
        }
        // An odd block size leaves room for the low byte of one more unit.
        if (size % 2 == 1 && text.size() > size / 2)
            block[size - 1] = char(text.at(size / 2).unicode() & 0xFF);
        return;
    }
    const QByteArray encoded = textToCodePage(text, codePageOf(code));  // includes the zero
    std::copy_n(encoded.constData(), std::min<int>(size, encoded.size()), block);
}

qsizetype decodeTalkTextTo(const TTalkStr& s, int code, char16_t* out)
{
    const int n = int(s.str.size());
    if (codePageOf(code) == 0)
        return n < 2 ? 0 : utf16UnitsTo(s.str.constData(), n, out);
    return codePageUnitsTo(s.str.constData(), n, codePageOf(code), out);
}

QString decodeTalkText(const TTalkStr& s, int code)
{
    const int n = int(s.str.size());
    if (codePageOf(code) == 0)
        return n < 2 ? QString() : utf16Units(s.str.constData(), n);
    if (n < 1)
        return QString();
    return codePageToText(s.str, codePageOf(code));
}

void encodeTalkText(TTalkStr& s, const QString& text, int code)
{
    if (codePageOf(code) == 0) {
        s.str.resize(text.size() * 2);
        for (int i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            s.str[2 * i] = char(u & 0xFF);
            s.str[2 * i + 1] = char(u >> 8);
        }
        return;
    }
    QByteArray encoded = textToCodePage(text, codePageOf(code));  // one zero already
    encoded.append('\0');
    s.str = encoded;
}
