#pragma once
// "ANSI" text of the script bridge: the code page of the systems the game
// targets, GBK (936), so a converter written for them behaves the same here.

#include <QByteArray>
#include <QString>

/// The text in GBK, without terminator, cut at its first zero byte.
QByteArray ansiFromText(const QString& text);
/// The GBK bytes before the first zero byte as text.
QString textFromAnsi(const QByteArray& ansi);
