#include "core/update/fileassociation.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString userFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid and ignored, as the XDG base directories say.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

bool readTextFile(const QString& path, QString& text)
{
    QByteArray bytes;
    if (!QFileInfo::exists(path))
        return true;
    if (!readWholeFile(path, bytes))
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

bool writeTextFile(const QString& path, const QString& text, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failWith(error, QStringLiteral("cannot make the folder of %1").arg(path));
    return writeWholeFile(path, text.toUtf8(), error);
}

QString mimePackagePath(const AssociationPlace& place, const AssociationType& type)
{
    return place.dataHome + QStringLiteral("/mime/packages/vastor-%1.xml").arg(type.extension);
}

bool writeDesktopEntry(const AssociationPlace& place, const AssociationType& type, QString* error)
{
    QString existing;
    if (!readTextFile(place.desktopFile(), existing))
        return failWith(error, QStringLiteral("cannot read %1").arg(place.desktopFile()));
    QStringList types = desktopEntryMimeTypes(existing);
    if (!types.contains(type.mimeType))
        types << type.mimeType;
    const QString text = desktopEntryText(place, types);
    if (text.isEmpty())
        return failWith(error, QStringLiteral("the program path %1 cannot stand in a desktop entry").arg(place.program));
    return writeTextFile(place.desktopFile(), text, error);
}

bool writeDefault(const AssociationPlace& place, const AssociationType& type, QString* error)
{
    const QString path = place.configHome + QStringLiteral("/mimeapps.list");
    QString text;
    if (!readTextFile(path, text))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    return writeTextFile(path, withDefaultApplication(text, type.mimeType, vastorDesktopId()), error);
}

bool writeIcon(const AssociationPlace& place, QString* error)
{
    if (place.icon.isNull())
        return true;
    const QString path = place.dataHome + QStringLiteral("/icons/hicolor/48x48/apps/vastor.png");
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !place.icon.save(path, "PNG"))
        return failWith(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool runTool(const QString& tool, const QString& folder, QString* error)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return true;
    QProcess process;
    // The tool's complaint goes into an English reason: untranslated messages.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    process.start(exe, {folder});
    if (!process.waitForFinished(30000))
        return failWith(error, QStringLiteral("%1 %2 failed: %3").arg(tool, folder, processErrorText(process)));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failWith(error, QStringLiteral("%1 %2 failed: %3").arg(tool, folder,
                                                                     QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return true;
}

} // namespace

const std::vector<AssociationType>& associationTypes()
{
    static const std::vector<AssociationType> types = {
        {QStringLiteral("grp"), QStringLiteral("application/x-vastor-grp"), true, true},
        {QStringLiteral("idx"), QStringLiteral("application/x-vastor-idx"), true, true},
        {QStringLiteral("pic"), QStringLiteral("application/x-vastor-pic"), true, true},
        {QStringLiteral("imz"), QStringLiteral("application/x-vastor-imz"), true, true},
        {QStringLiteral("txt"), QStringLiteral("text/plain"), false, false},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp"), false, false},
        {QStringLiteral("png"), QStringLiteral("image/png"), false, false},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg"), false, false},
        {QStringLiteral("gif"), QStringLiteral("image/gif"), false, false},
    };
    return types;
}

const AssociationType* findAssociationType(const QString& extension)
{
    QString ext = extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    for (const AssociationType& t : associationTypes())
        if (t.extension == ext)
            return &t;
    return nullptr;
}

AssociationPlace AssociationPlace::forUser(const QString& program, const QStringList& programArgs)
{
    AssociationPlace place;
    place.dataHome = userFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    place.configHome = userFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    place.program = QFileInfo(program).absoluteFilePath();
    place.programArgs = programArgs;
    return place;
}

QString AssociationPlace::desktopFile() const
{
    return dataHome + QStringLiteral("/applications/") + vastorDesktopId();
}

bool RegisterAssociation(const AssociationPlace& place, const AssociationType& type, QString* error)
{
    if (type.ownType && !writeTextFile(mimePackagePath(place, type), mimePackageText(type), error))
        return false;
    return writeIcon(place, error) && writeDesktopEntry(place, type, error) && writeDefault(place, type, error);
}

bool RefreshDesktopDatabases(const AssociationPlace& place, QString* error)
{
    const QString mime = place.dataHome + QStringLiteral("/mime");
    const bool mimeOk = !QFileInfo::exists(mime + QStringLiteral("/packages"))
                        || runTool(QStringLiteral("update-mime-database"), mime, error);
    return mimeOk && runTool(QStringLiteral("update-desktop-database"), place.dataHome + QStringLiteral("/applications"), error);
}
