#pragma once
// Where the maker's web server is: [update] serverurl in Vastor.ini. The
// address is a deployment setting; an empty or unusable one disables every
// network action without a word.

#include <QString>
#include <QUrl>

namespace updateres {
inline QString news() { return QStringLiteral("vastor/news.txt"); }
inline QString sidePage() { return QStringLiteral("vastor/vastorpage.html"); }
inline QString version() { return QStringLiteral("vastor/upversion.txt"); }
inline QString program() { return QStringLiteral("vastor/vastor.txt"); }
inline QString allFiles() { return QStringLiteral("vastor/vastor_allfile.txt"); }
inline QString zip() { return QStringLiteral("vastor/vastor_zip.txt"); }
} // namespace updateres

/// The server's base address from the setting: https when no scheme is
/// given, only http and https accepted, always ending in '/'. An empty URL
/// when the setting is empty or unusable.
QUrl updateServerUrl(const QString& setting);
/// updateServerUrl of [update] serverurl in the ini at `iniPath`.
QUrl readUpdateServer(const QString& iniPath);
/// The address of one resource below the server's base ("vastor/news.txt").
QUrl updateResourceUrl(const QUrl& server, const QString& relative);
