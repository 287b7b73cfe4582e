/*
 * Turns errno values, std::error_code values and the error states of Qt's file, process, image and
 * XML readers into fixed English reasons. The errno and std::error_code paths end in
 * systemErrorText(int), which uses glibc's untranslated name and description lookups. The Qt paths
 * map each enum value to a fixed text and fall back to a general one for any value not listed.
 */
#include "core/model/errorreason.h"

#include <QFileDevice>
#include <QImageReader>
#include <QProcess>
#include <QXmlStreamReader>
#include <cstring>

QString systemErrorText(int errnum)
{
    // strerrorname_np and strerrordesc_np are glibc's untranslated texts.
    const char* name = ::strerrorname_np(errnum);
    const char* text = ::strerrordesc_np(errnum);
    // Either lookup gives null for a number it does not know, so 9999 becomes "system error 9999".
    if (!name || !text)
        return QStringLiteral("system error %1").arg(errnum);
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(name), QString::fromLatin1(text));
}

QString systemErrorText(const std::error_code& code)
{
    // Only the system and generic categories hold errno numbers; any other category is named with
    // its number, for example "iostream error 1".
    if (code.category() == std::system_category() || code.category() == std::generic_category())
        return systemErrorText(code.value());
    return QString::fromStdString(code.category().name()) + QStringLiteral(" error ") + QString::number(code.value());
}

namespace {

QString fileErrorKind(QFileDevice::FileError kind)
{
    switch (kind) {
    case QFileDevice::NoError: return QStringLiteral("no error reported");
    case QFileDevice::ReadError: return QStringLiteral("read error");
    case QFileDevice::WriteError: return QStringLiteral("write error");
    case QFileDevice::FatalError: return QStringLiteral("fatal error");
    case QFileDevice::ResourceError: return QStringLiteral("out of resources (disk space, memory or open files)");
    case QFileDevice::OpenError: return QStringLiteral("cannot be opened");
    case QFileDevice::AbortError: return QStringLiteral("aborted");
    case QFileDevice::TimeOutError: return QStringLiteral("timed out");
    case QFileDevice::UnspecifiedError: return QStringLiteral("unspecified error");
    case QFileDevice::RemoveError: return QStringLiteral("cannot be removed");
    case QFileDevice::RenameError: return QStringLiteral("cannot be renamed");
    case QFileDevice::PositionError: return QStringLiteral("cannot seek");
    case QFileDevice::ResizeError: return QStringLiteral("cannot be resized");
    case QFileDevice::PermissionsError: return QStringLiteral("cannot change permissions");
    case QFileDevice::CopyError: return QStringLiteral("cannot be copied");
    }
    // A value outside the listed cases falls through the switch and is reported by its number.
    return QStringLiteral("file error %1").arg(int(kind));
}

} // namespace

QString fileErrorText(const QFileDevice& device)
{
    // A nonzero errno takes precedence over the device's own state; only when errno is 0 does the
    // device's kind of error name the cause.
    const int errnum = errno;  // first: nothing below may touch it before it is read
    return errnum ? systemErrorText(errnum) : fileErrorKind(device.error());
}

// For a device with no errno of its own, the caller passes the errno it captured right after the
// call, plus its own text for when that is zero.
QString fileErrorText(int errnum, const QString& fallback)
{
    return errnum ? systemErrorText(errnum) : fallback;
}

QString processErrorText(const QProcess& process)
{
    switch (process.error()) {
    case QProcess::FailedToStart: return QStringLiteral("the program is missing or cannot be run");
    case QProcess::Crashed: return QStringLiteral("the program crashed");
    case QProcess::Timedout: return QStringLiteral("the program did not answer in time");
    case QProcess::WriteError: return QStringLiteral("cannot write to the program");
    case QProcess::ReadError: return QStringLiteral("cannot read from the program");
    // UnknownError and any unlisted value get the general text below.
    case QProcess::UnknownError: break;
    }
    return QStringLiteral("the program failed");
}

QString imageErrorText(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError: return QStringLiteral("file not found");
    case QImageReader::DeviceError: return QStringLiteral("the file cannot be read");
    case QImageReader::UnsupportedFormatError: return QStringLiteral("not a picture format that can be read");
    case QImageReader::InvalidDataError: return QStringLiteral("the picture data are damaged");
    case QImageReader::UnknownError: break;
    }
    return QStringLiteral("the picture cannot be read");
}

QString xmlErrorText(const QXmlStreamReader& reader)
{
    switch (reader.error()) {
    case QXmlStreamReader::NoError: return QStringLiteral("no error reported");
    // CustomError is set through raiseError(), so its text is the caller's own and is handed back
    // unchanged.
    case QXmlStreamReader::CustomError: return reader.errorString();
    case QXmlStreamReader::NotWellFormedError: return QStringLiteral("the XML is not well-formed");
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("the XML ends early");
    case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("unexpected XML element");
    }
    return QStringLiteral("the XML cannot be read");
}
