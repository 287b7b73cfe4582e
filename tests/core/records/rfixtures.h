#pragma once
// Small layouts and byte builders for the record tests.

#include "core/model/records.h"
#include "core/records/rlayout.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// One field definition from its ini text.
inline TRtermini definition(const QString& value)
{
    TRtermini t;
    EXPECT_TRUE(parseRDefinition(value, t)) << value.toStdString();
    return t;
}

// The layout of the documented example: a 2-byte number, a 10-byte name, and a
// group of two 2-byte members repeated 10 times whose first refers to category 3.
inline TRini exampleLayout()
{
    TRini l;
    for (const char* d : {"1 1 2 0 0 -1 编号 number", "1 1 10 1 1 -1 姓名 name",
                          "10 2 2 0 0 3 物品 thing", "0 0 2 0 0 -1 数量 count"})
        l.Rterm.push_back(definition(QString::fromUtf8(d)));
    return l;
}

// A category of one 4-byte number per item.
inline TRini wordLayout()
{
    TRini l;
    l.Rterm.push_back(definition(QStringLiteral("1 1 4 0 0 -1 值 value")));
    return l;
}

inline QByteArray indexOf(std::initializer_list<int32_t> ends)
{
    QByteArray out;
    for (int32_t e : ends) {
        char b[4];
        qToLittleEndian(e, b);
        out.append(b, 4);
    }
    return out;
}

// `n` bytes counting up from `first`, so every byte's origin is visible.
inline QByteArray counting(int n, int first = 1)
{
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = char(first + i);
    return out;
}
