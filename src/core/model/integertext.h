#pragma once
// The one way typed integers are read, in record cells and in dialog fields.

#include <QString>
#include <cstdint>

/// Parses a signed 32-bit decimal (or "$" hexadecimal) integer as typed values are
/// parsed everywhere: leading blanks are skipped, nothing may follow the digits.
bool parseValueInteger(const QString& text, int32_t& out);
