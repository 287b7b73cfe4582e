#pragma once
// The one way the picture readers and writers give up: the English reason
// goes to the caller's error text (when it wants one) and the result is false.

#include <QString>

inline bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}
