/*
 * Converts between text and GBK bytes for the script bridge. Encoding cuts at the first zero byte,
 * so a script never receives an embedded zero.
 */
#include "core/script/ansitext.h"
#include "core/model/textcodec.h"

namespace {
constexpr int kAnsiCodePage = 936;
}

QByteArray ansiFromText(const QString& text)
{
    QByteArray bytes = textToCodePage(text, kAnsiCodePage);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString textFromAnsi(const QByteArray& ansi)
{
    return codePageToText(ansi, kAnsiCodePage);
}
