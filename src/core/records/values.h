#pragma once
// Reading and writing one stored value as a number or as text, by its width.

#include "core/records/recordtree.h"
#include <QString>

int64_t getValueNumber(const TRdatasingle& v);
void setValueNumber(TRdatasingle& v, int64_t n);
/// Numbers as decimal text, strings decoded by the data encoding `code`.
QString getValueText(const TRdatasingle& v, int code);
/// Stores a number field's integer or a string field's text. False and a reason,
/// the value unchanged, when a number field gets text that is not an integer.
bool setValueText(TRdatasingle& v, const QString& text, int code, QString* error = nullptr);
