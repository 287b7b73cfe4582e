/*
 * Converts between the game's stored bytes and QString. Codes 0 and 1 go through per-thread ICU
 * converters for code pages 936 and 950; any other code is read and written by hand as
 * little-endian UTF-16 units. Data blocks have a fixed size and are filled with zeros, while talk
 * strings are sized to their encoded text.
 */
#include "core/model/textcodec.h"

#include <unicode/ucnv.h>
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
    // Any code page other than 950 uses the windows-936 slot.
    ConverterPtr& slot = codePage == 950 ? big5 : gbk;
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        slot.reset(ucnv_open(codePage == 950 ? "windows-950" : "windows-936", &err));
        // A failed open leaves the slot empty, the caller gets null, and the next call tries
        // again.
        if (U_FAILURE(err))
            slot.reset();
    }
    // The reset clears state left by an earlier conversion on this thread.
    if (slot)
        ucnv_reset(slot.get());
    return slot.get();
}

QString utf16Units(const char* block, int count)
{
    // An odd trailing byte is ignored and the text ends at the first zero unit; for example, bytes
    // 41 00 00 00 give 'A'.
    const int units = count / 2;
    QString text;
    text.reserve(units);
    for (int i = 0; i < units; ++i) {
        const auto lo = static_cast<unsigned char>(block[2 * i]);
        const auto hi = static_cast<unsigned char>(block[2 * i + 1]);
        const char16_t u = char16_t(lo | (hi << 8));
        if (u == 0)
            break;
        text.append(QChar(u));
    }
    return text;
}

} // namespace

int codePageOf(int code)
{
    return code == 0 ? 936 : code == 1 ? 950 : 0;
}

QString codePageToText(const QByteArray& bytes, int codePage)
{
    // Only the bytes before the first zero are converted; a zero in front gives empty text.
    const int end = bytes.indexOf('\0');
    const int n = end < 0 ? bytes.size() : end;
    if (n == 0)
        return QString();
    UConverter* conv = converterFor(codePage);
    // Without a converter, each byte becomes one Latin-1 character.
    if (!conv)
        return QString::fromLatin1(bytes.constData(), n);
    std::u16string out(size_t(n) * 2 + 4, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t len = ucnv_toUChars(conv, out.data(), int32_t(out.size()), bytes.constData(), n, &err);
    // A failed conversion gives empty text, not a partial one.
    if (U_FAILURE(err))
        return QString();
    return QString(reinterpret_cast<const QChar*>(out.data()), len);
}

QByteArray textToCodePage(const QString& text, int codePage)
{
    QByteArray out;
    if (!text.isEmpty()) {
        UConverter* conv = converterFor(codePage);
        if (conv) {
            // Four bytes per UTF-16 unit plus slack; on failure the output is cut to nothing, so
            // only the zero byte is returned.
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
        // Whole units only. For example, size 5 and text 'abc' give 4 bytes, or two units, and the
        // odd last byte then takes the low byte of 'c'. A text that fills the block leaves no zero
        // unit.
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
    // At most size bytes are copied, so an encoding longer than the block loses its terminating
    // zero.
    std::copy_n(encoded.constData(), std::min<int>(size, encoded.size()), block);
}

QString decodeTalkText(const TTalkStr& s, int code)
{
    const int n = int(s.str.size());
    if (codePageOf(code) == 0)
        return n < 2 ? QString() : utf16Units(s.str.constData(), n);
    if (n < 1)
        return QString();
    return codePageToText(s.str.left(n), codePageOf(code));
}

void encodeTalkText(TTalkStr& s, const QString& text, int code)
{
    if (codePageOf(code) == 0) {
        // UTF-16 talk strings carry no terminator, unlike the code-page form below.
        s.str.resize(text.size() * 2);
        for (int i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            s.str[2 * i] = char(u & 0xFF);
            s.str[2 * i + 1] = char(u >> 8);
        }
        return;
    }
    QByteArray encoded = textToCodePage(text, codePageOf(code));  // one zero already
    // A second zero is added, so a code-page talk string ends in two zero bytes.
    encoded.append('\0');
    s.str = encoded;
}
