#pragma once
// The failure half of the readers' and writers' contract: fill the English
// reason when the caller asked for it, and report failure.

#include <QString>

inline bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}
