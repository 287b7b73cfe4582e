#pragma once
// Shared by the fuzz targets: one input cut into the several files a reader
// takes, a private scratch folder for readers that take paths, and a reader
// of the input as a stream of small numbers for the edit primitives.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

/// Cuts the input into `count` parts: every part but the last is preceded by
/// its length (32-bit little-endian, cut to what is left); the last part
/// takes the rest.
std::vector<QByteArray> splitInput(const uint8_t* data, size_t size, int count);
/// The inverse of splitInput, for the seeds.
QByteArray joinParts(const std::vector<QByteArray>& parts);

/// The process's own scratch folder (in memory where the system has one), ending in '/'.
QString scratchDir();
/// `name` in the scratch folder, holding exactly `bytes` (a plain write).
QString scratchFile(const QString& name, const QByteArray& bytes);

/// Numbers taken one after another from the front of some bytes; 0 once they run out.
class InputNumbers {
public:
    explicit InputNumbers(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    int byte();
    int word();  // 16-bit, signed
    bool empty() const { return m_at >= m_bytes.size(); }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};
