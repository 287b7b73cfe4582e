#pragma once
// File associations on an XDG desktop, for the current user only. A portable
// copy registers a desktop entry of its own, a shared-mime-info type for each
// game extension and default entries in the user's mimeapps.list; an
// installed program has its entry, icons and types from the package and
// writes only the defaults.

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
    // PREFIX/share of an installed program whose desktop entry the package
    // put there; empty for a portable copy.
    QString installedShare;

    /// The user's folders for `program`. When `programDir` is an installed
    /// program with its desktop entry in PREFIX/share/applications, that entry
    /// is the one used; otherwise the program is a portable copy.
    static AssociationPlace forUser(const QString& programDir, const QString& program,
                                    const QStringList& programArgs = {});
    bool installed() const { return !installedShare.isEmpty(); }
    /// The desktop entry's name as mimeapps.list names it.
    QString desktopId() const;
    /// The installed entry, or the portable copy's own one in dataHome.
    QString desktopFile() const;
    QString mimeappsFile() const;
    /// A portable copy's description of a type of our own.
    QString mimePackageFile(const AssociationType& type) const;
    QString iconFile() const;
};

/// The types the place can be the default of: every type for a portable copy;
/// for an installed program, the common ones and those its package describes.
bool canAssociate(const AssociationPlace& place, const AssociationType& type);

/// Registers the program as the default handler of every type given, as one
/// save. Fails, writing nothing, for a type the place cannot associate.
bool registerAssociations(const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                          QString* error = nullptr);
/// Runs update-mime-database and update-desktop-database on the user's
/// folders when they are installed; true when none is installed. An
/// installed program's registration changes neither folder: nothing runs.
bool refreshDesktopDatabases(const AssociationPlace& place, QString* error = nullptr);

/// The portable copy's desktop entry's name as mimeapps.list names it.
inline QString vastorDesktopId() { return QStringLiteral("vastor.desktop"); }
/// The installed program's desktop entry in PREFIX/share/applications.
QString installedDesktopId();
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
/// mimeapps.list without a [Default Applications] header that `before` had
/// entries under and `after` has none: the removal of the entries that
/// were written into a new section takes the section as well.
QString withoutEmptiedDefaultSection(const QString& before, const QString& after);
/// True for a desktop entry made by desktopEntryText, whatever its Exec and MimeType.
bool isVastorDesktopEntry(const QString& entryText);
/// Shared types an earlier registration claimed and a registration now gives back.
const QStringList& retiredMimeTypes();
