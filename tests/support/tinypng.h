#pragma once
// Small 8-bit PNG files built chunk by chunk for the tests, so that colour
// types and ancillary chunks Qt's writer never makes (a palette with tRNS,
// grey or truecolour with a tRNS colour) can be fed to the readers.

#include <QByteArray>

struct TinyPng {
    int width = 0, height = 0;
    int colourType = 0;  // 0 grey, 2 truecolour, 3 palette, 4 grey + alpha, 6 truecolour + alpha
    QByteArray rows;     // height rows of width samples, 8 bits each, no filter bytes
    QByteArray palette;  // PLTE data (3 bytes an entry), written when not empty
    QByteArray transparency;  // tRNS data, written when not empty
};

/// The PNG file: signature, IHDR, PLTE, tRNS, one IDAT (filter 0 on every row), IEND.
QByteArray tinyPng(const TinyPng& png);
