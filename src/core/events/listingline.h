#pragma once
// One listing line built in place. A large event file lists tens of
// thousands of lines, and building each from temporary strings (numbers,
// names, joined pieces) cost several times the decoding of the events
// itself. Pieces go into one buffer on the stack instead, and the line
// becomes a QString once, at the end.

#include <QString>
#include <QStringView>
#include <memory>

class ListingLine {
public:
    ListingLine() = default;
    ListingLine(const ListingLine&) = delete;
    ListingLine& operator=(const ListingLine&) = delete;

    ListingLine& text(QStringView s)
    {
        copyUnits(s.utf16(), s.size(), room(s.size()));
        return *this;
    }
    /// A literal: its length is known without counting (a plain pointer from
    /// a table of texts goes through QStringView, which counts).
    template <qsizetype N>
    ListingLine& text(const char16_t (&s)[N])
    {
        copyUnits(s, N - 1, room(N - 1));
        return *this;
    }
    /// Decimal, with a minus sign when negative.
    ListingLine& number(int v);
    /// v as an unsigned 16-bit value in upper-case hexadecimal, no leading zeros.
    ListingLine& hex16(int v);

    QString toString() const { return QString(reinterpret_cast<const QChar*>(m_data), m_size); }

private:
    // Pieces are a few units long; a plain loop copies them in place.
    static void copyUnits(const char16_t* from, qsizetype n, char16_t* to)
    {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = from[i];
    }
    /// Makes the line `n` units longer and returns where they go.
    char16_t* room(qsizetype n)
    {
        if (m_size + n > m_capacity)
            grow(m_size + n);
        char16_t* at = m_data + m_size;
        m_size += n;
        return at;
    }
    void grow(qsizetype needed);

    static constexpr qsizetype kStackUnits = 256;  // longer than nearly every line
    char16_t m_stack[kStackUnits];
    std::unique_ptr<char16_t[]> m_heap;
    char16_t* m_data = m_stack;
    qsizetype m_size = 0;
    qsizetype m_capacity = kStackUnits;
};
