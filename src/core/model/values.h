#pragma once
// Reading and writing one stored value as a number or as text, by its width.

#include "core/model/records.h"
#include <QString>
#include <stdexcept>

/// Raised by SetValueText when a number field gets text that is not an integer.
class ValueConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int64_t GetValueNumber(const TRdatasingle& v);
void SetValueNumber(TRdatasingle& v, int64_t n);
/// Numbers as decimal text, strings decoded by the data encoding `code`.
QString GetValueText(const TRdatasingle& v, int code);
/// Throws ValueConversionError for a number field given a non-integer.
void SetValueText(TRdatasingle& v, const QString& text, int code);
/// Parses a signed 32-bit decimal (or "$" hexadecimal) integer the way value editing does.
bool parseValueInteger(const QString& text, int32_t& out);
