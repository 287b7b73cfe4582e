#pragma once
// Scratch folders for the tests of the desktop registration and the update:
// the user's XDG data and configuration folders, and a program installed as
// a package installs it (PREFIX/bin beside PREFIX/share/vastor, its desktop
// entry and its type descriptions under PREFIX/share).

#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>

/// $XDG_DATA_HOME and $XDG_CONFIG_HOME in a temporary folder while it lives.
struct ScratchXdgHome {
    QTemporaryDir tmp;
    QString data = tmp.filePath(QStringLiteral("data"));
    QString config = tmp.filePath(QStringLiteral("config"));
    ScratchXdgHome()
    {
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
    }
    ~ScratchXdgHome()
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

/// PREFIX/bin of an installed program, with the entry and the four game types.
struct InstalledLayout {
    QTemporaryDir tmp;
    QString prefix = tmp.filePath(QStringLiteral("usr"));
    QString bin = prefix + QStringLiteral("/bin/");
    QString entry = prefix + QStringLiteral("/share/applications/org.vastor.Vastor.desktop");
    QString mimePackage = prefix + QStringLiteral("/share/mime/packages/vastor.xml");
    InstalledLayout()
    {
        QDir().mkpath(bin);
        QDir().mkpath(prefix + QStringLiteral("/share/vastor"));
        QDir().mkpath(prefix + QStringLiteral("/share/applications"));
        QDir().mkpath(prefix + QStringLiteral("/share/mime/packages"));
        putFile(entry, "[Desktop Entry]\nType=Application\nName=Vastor\nExec=vastor %F\n"
                       "MimeType=application/x-vastor-grp;application/x-vastor-idx;application/x-vastor-pic;"
                       "application/x-vastor-imz;\n");
        QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
        for (const char* ext : {"grp", "idx", "pic", "imz"})
            types += QByteArray("  <mime-type type=\"application/x-vastor-") + ext + "\"><glob pattern=\"*." + ext
                     + "\"/></mime-type>\n";
        putFile(mimePackage, types + "</mime-info>\n");
    }
};
