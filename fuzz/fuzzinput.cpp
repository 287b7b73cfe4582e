/*
 * Implements the fuzz input helpers. splitInput cuts one buffer into length-prefixed parts, and
 * joinParts builds such a buffer for the seeds. scratchDir makes one temporary folder per process,
 * which scratchFile reuses. InputNumbers hands out bytes and signed 16-bit words until its bytes
 * run out.
 */
#include "fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>

std::vector<QByteArray> splitInput(const uint8_t* data, size_t size, int count)
{
    std::vector<QByteArray> parts;
    const char* at = reinterpret_cast<const char*>(data);
    size_t left = size;
    for (int i = 0; i + 1 < count; ++i) {
        uint32_t length = 0;
        // With fewer than four bytes left the length stays 0 and `at` does not move, so that part
        // is empty and the rest goes to the last part; e.g. 3 bytes with count 2 give an empty
        // first part and all 3 bytes last.
        if (left >= 4) {
            length = qFromLittleEndian<uint32_t>(at);
            at += 4;
            left -= 4;
        }
        // A length beyond the input is cut to what is left, so later parts come out empty rather
        // than reading past the end.
        const size_t taken = std::min<size_t>(length, left);
        parts.emplace_back(at, qsizetype(taken));
        at += taken;
        left -= taken;
    }
    parts.emplace_back(at, qsizetype(left));
    return parts;
}

QByteArray joinParts(const std::vector<QByteArray>& parts)
{
    QByteArray out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            char length[4];
            qToLittleEndian<uint32_t>(uint32_t(parts[i].size()), length);
            out.append(length, 4);
        }
        out.append(parts[i]);
    }
    return out;
}

QString scratchDir()
{
    // Static, so it is made once on the first call and removed when the process ends; every
    // scratch file of one run shares this folder.
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/vastor-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/vastor-fuzz-XXXXXX"));
    return dir.path() + QLatin1Char('/');
}

QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchDir() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

int InputNumbers::byte()
{
    return m_at < m_bytes.size() ? uint8_t(m_bytes[m_at++]) : 0;
}

int InputNumbers::word()
{
    const int low = byte();
    // The low byte is read in its own statement first, so the little-endian order holds whatever
    // order the operands of | are evaluated in; bytes 0xFF 0xFF give -1.
    return int16_t(uint16_t(low | (byte() << 8)));
}
