#pragma once
// Reading and writing one stored value as a number or as text, by its width.

#include "core/model/records.h"
#include <QString>

int64_t GetValueNumber(const TRdatasingle& v);
void SetValueNumber(TRdatasingle& v, int64_t n);
/// Numbers as decimal text, strings decoded by the data encoding `code`.
QString GetValueText(const TRdatasingle& v, int code);
/// Stores a number field's integer or a string field's text. False and a reason,
/// the value unchanged, when a number field gets text that is not an integer.
bool SetValueText(TRdatasingle& v, const QString& text, int code, QString* error = nullptr);
/// Parses a signed 32-bit decimal (or "$" hexadecimal) integer as typed values are
/// parsed everywhere: leading blanks are skipped, nothing may follow the digits.
bool parseValueInteger(const QString& text, int32_t& out);
