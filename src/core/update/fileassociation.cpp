/*
 * Registers the program as the handler of file types under the user's XDG data and config folders.
 * AssociationPlace::forUser decides where the files go and whether an installed package's desktop
 * entry is used. registerAssociations gathers the type descriptions, icon, desktop entry and
 * mimeapps.list defaults into one FileBatch, committed once. refreshDesktopDatabases can then run
 * the system's update tools over the per-user folders. For an installed package, only
 * mimeapps.list is changed.
 */
#include "core/update/fileassociation.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/programplace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#ifndef VASTOR_APP_ID
// An installed package's desktop id is this id with .desktop appended; a build may define its own.
#define VASTOR_APP_ID "org.vastor.Vastor"
#endif

namespace {

QString userFolder(const char* variable, const QString& fallback)
{
    // With XDG_DATA_HOME unset or set to share/x, the result is HOME/.local/share.
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid and ignored, as the XDG base directories say.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

bool readTextFile(const QString& path, QString& text)
{
    QByteArray bytes;
    // A missing file counts as success with `text` unchanged, so callers start from an empty text.
    if (!QFileInfo::exists(path))
        return true;
    if (!readWholeFile(path, bytes))
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

// Adds `text` as the file `path` to the save, making its folder first.
bool addTextFile(FileBatch& batch, const QString& path, const QString& text, QString* error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failWith(error, QStringLiteral("cannot make the folder of %1").arg(path));
    batch.add(path, text.toUtf8());
    return true;
}

bool addDesktopEntry(FileBatch& batch, const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                     QString* error)
{
    QString existing;
    if (!readTextFile(place.desktopFile(), existing))
        return failWith(error, QStringLiteral("cannot read %1").arg(place.desktopFile()));
    // Types named in an existing entry are kept and new ones appended, with retired types dropped.
    // An entry naming text/plain and the grp type, when pic is registered, names grp and then pic.
    QStringList mimeTypes = desktopEntryMimeTypes(existing);
    for (const QString& retired : retiredMimeTypes())
        mimeTypes.removeAll(retired);
    for (const AssociationType* type : types)
        if (!mimeTypes.contains(type->mimeType))
            mimeTypes << type->mimeType;
    const QString text = desktopEntryText(place, mimeTypes);
    // An empty text means one of the program's arguments held a line break.
    if (text.isEmpty())
        return failWith(error, QStringLiteral("the program path %1 cannot stand in a desktop entry").arg(place.program));
    return addTextFile(batch, place.desktopFile(), text, error);
}

bool addDefaults(FileBatch& batch, const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                 QString* error)
{
    const QString path = place.mimeappsFile();
    QString text;
    if (!readTextFile(path, text))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    // Retired defaults that name the program are removed before the new ones go in.
    for (const QString& retired : retiredMimeTypes())
        text = withoutDefaultApplication(text, retired, place.desktopId());
    for (const AssociationType* type : types)
        text = withDefaultApplication(text, type->mimeType, place.desktopId());
    return addTextFile(batch, path, text, error);
}

bool addIcon(FileBatch& batch, const AssociationPlace& place, QString* error)
{
    // With no icon image, no icon file is written.
    if (place.icon.isNull())
        return true;
    const QString path = place.iconFile();
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded into memory, so the batch holds its bytes.
    if (!buffer.open(QIODevice::WriteOnly) || !place.icon.save(&buffer, "PNG"))
        return failWith(error, QStringLiteral("cannot encode the icon for %1").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failWith(error, QStringLiteral("cannot make the folder of %1").arg(path));
    batch.add(path, png);
    return true;
}

bool runTool(const QString& tool, const QString& folder, QString* error)
{
    // A missing tool is not a failure; that database is simply not refreshed.
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return true;
    QProcess process;
    // The tool's complaint goes into an English reason: untranslated messages.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    process.start(exe, {folder});
    // The wait lasts at most 30 seconds; a timeout or a failed start is reported with the
    // process's error text.
    if (!process.waitForFinished(30000))
        return failWith(error, QStringLiteral("%1 %2 failed: %3").arg(tool, folder, processErrorText(process)));
    // A crash or a nonzero exit is reported with what the tool wrote to standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failWith(error, QStringLiteral("%1 %2 failed: %3").arg(tool, folder,
                                                                     QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return true;
}

// The types PREFIX/share/mime/packages/vastor.xml describes.
QStringList installedMimeTypes(const QString& share)
{
    QFile file(share + QStringLiteral("/mime/packages/vastor.xml"));
    // A missing or unreadable file yields no types, so canAssociate then refuses every own type
    // for an installed package.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList types;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // An XML error ends the loop, and the types read so far are returned.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("mime-type"))
            types << xml.attributes().value(QLatin1String("type")).toString();
    }
    return types;
}

} // namespace

QString installedDesktopId()
{
    return QStringLiteral(VASTOR_APP_ID ".desktop");
}

const std::vector<AssociationType>& associationTypes()
{
    // findAssociationType returns the first entry with an extension, so each extension is listed
    // once.
    static const std::vector<AssociationType> types = {
        {QStringLiteral("grp"), QStringLiteral("application/x-vastor-grp"), true, true},
        {QStringLiteral("idx"), QStringLiteral("application/x-vastor-idx"), true, true},
        {QStringLiteral("pic"), QStringLiteral("application/x-vastor-pic"), true, true},
        {QStringLiteral("imz"), QStringLiteral("application/x-vastor-imz"), true, true},
        // Every plain text is a .txt; only the play scripts, Unicode text
        // with a byte-order mark, are ours, and text editors stay offered.
        {QStringLiteral("txt"), QStringLiteral("application/x-vastor-playscript"), true, false, QStringLiteral("text/plain"),
         QStringLiteral("\\xff\\xfe")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp"), false, false},
        {QStringLiteral("png"), QStringLiteral("image/png"), false, false},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg"), false, false},
        {QStringLiteral("gif"), QStringLiteral("image/gif"), false, false},
    };
    return types;
}

const QStringList& retiredMimeTypes()
{
    // A default for text/plain is inherited by every text type (scripts,
    // READMEs, sources): it was once registered for .txt.
    static const QStringList types = {QStringLiteral("text/plain")};
    return types;
}

const AssociationType* findAssociationType(const QString& extension)
{
    // Case and one leading dot are ignored, so ".GRP" finds the grp type; an unknown extension
    // gives null.
    QString ext = extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    for (const AssociationType& t : associationTypes())
        if (t.extension == ext)
            return &t;
    return nullptr;
}

AssociationPlace AssociationPlace::forUser(const QString& programDir, const QString& program, const QStringList& programArgs)
{
    AssociationPlace place;
    place.dataHome = userFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    place.configHome = userFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    // The path is made absolute, so the desktop entry can start the program from any folder.
    place.program = QFileInfo(program).absoluteFilePath();
    place.programArgs = programArgs;
    // A program in a folder it cannot write but without a packaged entry
    // (an unpacked copy in /opt) still needs an entry of its own.
    const QString share = installedShareDir(programDir);
    // installedShare is set only when the program counts as installed and the package's desktop
    // entry exists at this share folder.
    if (isInstalledProgram(programDir) && QFileInfo::exists(share + QStringLiteral("/applications/") + installedDesktopId()))
        place.installedShare = share;
    return place;
}

QString AssociationPlace::desktopId() const
{
    // This is the package's id when installed, and vastorDesktopId otherwise.
    return installed() ? installedDesktopId() : vastorDesktopId();
}

QString AssociationPlace::desktopFile() const
{
    // An installed entry lies in the package's share folder, a per-user one under the data home.
    return (installed() ? installedShare : dataHome) + QStringLiteral("/applications/") + desktopId();
}

QString AssociationPlace::mimeappsFile() const
{
    return configHome + QStringLiteral("/mimeapps.list");
}

QString AssociationPlace::mimePackageFile(const AssociationType& type) const
{
    // For example, the grp type gives DATA_HOME/mime/packages/vastor-grp.xml.
    return dataHome + QStringLiteral("/mime/packages/vastor-%1.xml").arg(type.extension);
}

QString AssociationPlace::iconFile() const
{
    return dataHome + QStringLiteral("/icons/hicolor/48x48/apps/vastor.png");
}

bool canAssociate(const AssociationPlace& place, const AssociationType& type)
{
    // A type that is not the program's own needs no description. For an installed package, an own
    // type must be listed in the package's vastor.xml.
    return !place.installed() || !type.ownType || installedMimeTypes(place.installedShare).contains(type.mimeType);
}

bool registerAssociations(const AssociationPlace& place, const std::vector<const AssociationType*>& types, QString* error)
{
    // One save: the type descriptions, the icon, the desktop entry naming the
    // types and the defaults pointing at it change together.
    FileBatch batch;
    // Every type is checked before anything is added, so one unsupported type means nothing is
    // written.
    for (const AssociationType* type : types)
        if (!canAssociate(place, *type))
            return failWith(error, QStringLiteral("the installed program's types in %1/mime/packages/vastor.xml do not describe .%2 files")
                                       .arg(place.installedShare, type->extension));
    // The package put the entry, the icons and the types in place; the user's
    // choice of default is all that is left.
    if (place.installed())
        return addDefaults(batch, place, types, error) && batch.commit(error);
    // Only the program's own types get a description file here.
    for (const AssociationType* type : types)
        if (type->ownType && !addTextFile(batch, place.mimePackageFile(*type), mimePackageText(*type), error))
            return false;
    // The descriptions, icon, entry and defaults are added in that order. commit runs only when
    // every one was added.
    return addIcon(batch, place, error) && addDesktopEntry(batch, place, types, error) && addDefaults(batch, place, types, error)
           && batch.commit(error);
}

bool refreshDesktopDatabases(const AssociationPlace& place, QString* error)
{
    if (place.installed())
        return true;
    const QString mime = place.dataHome + QStringLiteral("/mime");
    const QString applications = place.dataHome + QStringLiteral("/applications");
    // Each tool runs only when its folder exists. update-desktop-database runs only if the MIME
    // update succeeded, and its error is the one reported otherwise.
    const bool mimeOk = !QFileInfo::exists(mime + QStringLiteral("/packages"))
                        || runTool(QStringLiteral("update-mime-database"), mime, error);
    return mimeOk && (!QFileInfo::exists(applications) || runTool(QStringLiteral("update-desktop-database"), applications, error));
}
