#pragma once
// File associations on an XDG desktop: a desktop entry for the program, a
// shared-mime-info type for each game extension and default entries in the
// user's mimeapps.list, all registered for the current user only.

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

struct AssociationType {
    QString extension;  // without the dot
    QString mimeType;
    bool ownType = false;     // a type of our own, described in mime/packages
    bool recommended = false; // checked when the dialog opens
    // For a type of our own that shares its extension with a common type: its
    // glob then weighs less than the common one, it claims only files whose
    // first bytes match `magic` (shared-mime-info escapes), and it is a kind
    // of `parentType`, so the programs of that type are offered for it too.
    QString parentType;
    QString magic;
};

/// The nine extensions the program opens, in the dialog's order.
const std::vector<AssociationType>& associationTypes();
/// The type of an extension (case-insensitive, with or without the dot); nullptr when unknown.
const AssociationType* findAssociationType(const QString& extension);

/// Where the registration goes and what it starts.
struct AssociationPlace {
    QString dataHome;    // $XDG_DATA_HOME, else ~/.local/share
    QString configHome;  // $XDG_CONFIG_HOME, else ~/.config
    QString program;     // absolute path of the program started with the file
    QStringList programArgs;  // before the file, which always comes last
    QImage icon;         // installed as the icon "vastor" when not null

    static AssociationPlace forUser(const QString& program, const QStringList& programArgs = {});
    QString desktopFile() const;
};

/// Registers the program as the default handler of every type given, as one save.
bool registerAssociations(const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                          QString* error = nullptr);
/// Runs update-mime-database and update-desktop-database on the user's
/// folders when they are installed; true when none is installed.
bool refreshDesktopDatabases(const AssociationPlace& place, QString* error = nullptr);

/// The desktop entry's name as mimeapps.list names it.
inline QString vastorDesktopId() { return QStringLiteral("vastor.desktop"); }
/// One argument of a desktop entry's Exec key, quoted and escaped; empty for a text with a line break.
QString desktopExecArgument(const QString& argument);
/// The desktop entry handling `mimeTypes`.
QString desktopEntryText(const AssociationPlace& place, const QStringList& mimeTypes);
/// The MimeType list of an existing desktop entry.
QStringList desktopEntryMimeTypes(const QString& entryText);
/// The shared-mime-info description of a type of our own.
QString mimePackageText(const AssociationType& type);
/// mimeapps.list with `desktopId` first among the defaults of `mimeType`; other lines kept.
QString withDefaultApplication(const QString& mimeapps, const QString& mimeType, const QString& desktopId);
/// mimeapps.list with `desktopId` no longer among the defaults of `mimeType`; other lines kept.
QString withoutDefaultApplication(const QString& mimeapps, const QString& mimeType, const QString& desktopId);
/// Shared types an earlier registration claimed and a registration now gives back.
const QStringList& retiredMimeTypes();
