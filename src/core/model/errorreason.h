#pragma once
// The failure half of the readers' and writers' contract: fill the English
// reason when the caller asked for it, and report failure. The system's own
// texts (strerror, Qt's file and process messages) follow the user's
// language, so the reasons built here name the errno and its English text
// instead: a reason reads the same in every log and bug report.

#include <QString>
#include <cerrno>
#include <system_error>

class QFileDevice;
class QImageReader;
class QProcess;
class QXmlStreamReader;

inline bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

/// An errno value as its name and English text, e.g. "ENOSPC: No space left on device".
QString systemErrorText(int errnum);
/// A std::error_code (std::filesystem's failures) in the same words.
QString systemErrorText(const std::error_code& code);
/// Why a QFile / QSaveFile / QTemporaryFile call just failed, in English.
/// Clear errno before the call and ask right after it: Qt's own text is
/// translated and, after a write that stopped short, often only "Unknown
/// error", while errno still holds the real cause. Without an errno the
/// device's kind of error is named.
QString fileErrorText(const QFileDevice& device);
/// The same for a device that is not a file (a network sink, a buffer).
QString fileErrorText(int errnum, const QString& fallback);
/// Why a QProcess failed, in English (its errorString() is translated).
QString processErrorText(const QProcess& process);
/// Why a QImageReader read no picture, in English.
QString imageErrorText(const QImageReader& reader);
/// Why a QXmlStreamReader stopped, in English; a text given by raiseError() stays.
QString xmlErrorText(const QXmlStreamReader& reader);
