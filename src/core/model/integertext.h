#pragma once
// The one way typed integers are read, in record cells and in dialog fields.

#include <QString>
#include <cstdint>

class Prompts;

/// Parses a signed 32-bit decimal (or "$" hexadecimal) integer as typed values are
/// parsed everywhere: leading blanks are skipped, nothing may follow the digits.
bool parseValueInteger(const QString& text, int32_t& out);

/// What the user is told when a typed text is not an integer: "“abc”不是有效的整数".
QString notAnIntegerMessage(const QString& text);

/// Reads a typed integer as parseValueInteger() does; when the text is none,
/// the user is told so through `prompts` and false comes back.
bool readTypedInteger(const QString& text, int32_t& out, Prompts& prompts);
