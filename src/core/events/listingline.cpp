/*
 * Out-of-line members of ListingLine. number and hex16 write their digits backwards into a small
 * local array, then append them through room. room calls grow when the buffer is full, and grow
 * moves the line into a larger heap buffer.
 */
#include "core/events/listingline.h"

#include <algorithm>

ListingLine& ListingLine::number(int v)
{
    char16_t digits[12];  // "-2147483648" and room to spare
    char16_t* const end = digits + 12;
    char16_t* first = end;
    // Work on the magnitude as unsigned, so the most negative int has one too.
    unsigned magnitude = v < 0 ? 0u - unsigned(v) : unsigned(v);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (v < 0)
        *--first = u'-';
    copyUnits(first, end - first, room(end - first));
    return *this;
}

ListingLine& ListingLine::hex16(int v)
{
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t digits[4];
    char16_t* const end = digits + 4;
    char16_t* first = end;
    // The do-while writes at least one digit, so 0 gives "0". -1 wraps to 0xFFFF and gives "FFFF".
    unsigned word = uint16_t(v);
    do {
        *--first = kDigits[word & 0xF];
        word >>= 4;
    } while (word != 0);
    copyUnits(first, end - first, room(end - first));
    return *this;
}

void ListingLine::grow(qsizetype needed)
{
    // At least doubling keeps repeated appends cheap. For example, 256 units full with 10 more
    // needed gives 512.
    const qsizetype capacity = std::max(needed, 2 * m_capacity);
    auto bigger = std::make_unique<char16_t[]>(size_t(capacity));
    copyUnits(m_data, m_size, bigger.get());
    m_heap = std::move(bigger);
    m_data = m_heap.get();
    m_capacity = capacity;
}
