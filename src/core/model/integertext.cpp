/*
 * Parses typed integers in the form of Delphi's StrToInt. parseValueInteger does the parsing, and
 * readTypedInteger only adds a Prompts message when the text is not an integer.
 */
#include "core/model/integertext.h"
#include "core/model/prompts.h"

namespace {

// Gives the digit's value in `base`, or -1. Any character that is not a hexadecimal digit maps to
// 99, so one comparison rejects it in every base, and 'a' is rejected in base 10 as 10.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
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
    if (i == text.size())
        return false;
    quint64 n = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return false;
        n = n * quint64(base) + quint64(d);
        // Checked after each digit, so n never passes limit*16+15 and the quint64 cannot overflow.
        // For example, "2147483648" fails but "-2147483648" passes.
        if (n > limit)
            return false;
    }
    const int32_t value = hex ? int32_t(uint32_t(n)) : int32_t(negative ? -qint64(n) : qint64(n));
    // A minus before "$" negates the 32-bit pattern: "-$1" gives -1, and "-$FFFFFFFF" gives 1.
    out = hex && negative ? int32_t(-qint64(value)) : value;
    return true;
}

QString notAnIntegerMessage(const QString& text)
{
    return QStringLiteral("“%1”不是有效的整数").arg(text);
}

bool readTypedInteger(const QString& text, int32_t& out, Prompts& prompts)
{
    if (parseValueInteger(text, out))
        return true;
    prompts.message(notAnIntegerMessage(text));
    return false;
}
