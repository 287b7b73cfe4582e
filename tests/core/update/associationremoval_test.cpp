// Associating and taking it back, in scratch XDG folders: the removal leaves
// the user's files byte for byte as they were, an installed program writes
// nothing but the user's defaults, and files Vastor did not write stay.
#include "core/update/associationremoval.h"
#include "support/installedlayout.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

std::vector<const AssociationType*> types(std::initializer_list<const char*> extensions)
{
    std::vector<const AssociationType*> list;
    for (const char* ext : extensions)
        list.push_back(findAssociationType(QString::fromLatin1(ext)));
    return list;
}

// The files that differ between two snapshots, by their path in the home, sorted and joined by ", ".
std::string changedFiles(const FolderSnapshot& before, const FolderSnapshot& after)
{
    QStringList changed;
    for (const auto& [path, bytes] : after)
        if (!before.count(path) || before.at(path) != bytes)
            changed << path.mid(1);
    for (const auto& [path, bytes] : before)
        if (!after.count(path))
            changed << path.mid(1);
    changed.sort();
    return changed.join(QStringLiteral(", ")).toStdString();
}

QImage icon48()
{
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(qRgba(200, 30, 30, 255));
    return icon;
}

const char* const kOthersWithoutDefaults = "[Added Associations]\nimage/png=gimp.desktop;\n";
const char* const kOthersWithDefaults = "[Default Applications]\n"
                                        "image/png=gimp.desktop;\n"
                                        "text/plain=gedit.desktop;\n"
                                        "\n"
                                        "[Added Associations]\n"
                                        "image/gif=eog.desktop;\n";

const char* const kPortableWrites = "config/mimeapps.list, data/applications/vastor.desktop, "
                                   "data/icons/hicolor/48x48/apps/vastor.png, data/mime/packages/vastor-grp.xml, "
                                   "data/mime/packages/vastor-idx.xml";

} // namespace

TEST(AssociationRemoval, AssociateThenRemoveRestoresTheUsersFiles)
{
    const struct {
        const char* name;
        bool installed;
        const char* mimeapps;  // nullptr: the user has none
        const char* written;   // what the registration adds or changes in the home
    } rows[] = {
        {"portable, new home", false, nullptr,
         kPortableWrites},
        {"portable, others' lines, no defaults", false, kOthersWithoutDefaults,
         kPortableWrites},
        {"portable, others' defaults", false, kOthersWithDefaults,
         kPortableWrites},
        {"installed, new home", true, nullptr, "config/mimeapps.list"},
        {"installed, others' defaults", true, kOthersWithDefaults, "config/mimeapps.list"},
    };
    for (const auto& row : rows) {
        ScratchXdgHome home;
        InstalledLayout layout;
        ASSERT_TRUE(QDir().mkpath(home.config) && QDir().mkpath(home.data + "/applications"));
        ASSERT_TRUE(putFile(home.data + "/applications/gimp.desktop", "[Desktop Entry]\nName=GIMP\n"));
        if (row.mimeapps)
            ASSERT_TRUE(putFile(home.config + "/mimeapps.list", row.mimeapps));
        const FolderSnapshot before = folderSnapshot(home.tmp.path());
        AssociationPlace place = AssociationPlace::forUser(row.installed ? layout.bin : home.tmp.path(),
                                                           "/opt/vastor/vastor");
        place.icon = icon48();
        ASSERT_EQ(place.installed(), row.installed) << row.name;
        const auto chosen = types({"grp", "idx", "png"});
        QString reason;
        ASSERT_TRUE(registerAssociations(place, chosen, &reason)) << row.name << ": " << reason.toStdString();
        const FolderSnapshot associated = folderSnapshot(home.tmp.path());
        EXPECT_EQ(changedFiles(before, associated), row.written) << row.name;
        const QString id = row.installed ? "org.vastor.Vastor.desktop" : "vastor.desktop";
        const QString mimeapps = QString::fromUtf8(associated.at("/config/mimeapps.list"));
        EXPECT_TRUE(mimeapps.contains("image/png=" + id + ";" + (row.mimeapps == kOthersWithDefaults ? "gimp.desktop;" : "\n"))) << row.name;
        EXPECT_TRUE(mimeapps.contains("application/x-vastor-idx=" + id + ";\n")) << row.name;

        QStringList changed;
        ASSERT_TRUE(unregisterAssociations(place, chosen, &changed, &reason)) << row.name << ": " << reason.toStdString();
        EXPECT_EQ(changedFiles(before, folderSnapshot(home.tmp.path())), "") << row.name;
        changed.sort();
        EXPECT_EQ(changed.join(", ").replace(home.tmp.path() + "/", "").toStdString(), row.written) << row.name;
    }
}

// Only the types removed leave the entry and the defaults; the entry, the
// descriptions and the icon go with the last one.
TEST(AssociationRemoval, TheEntryStaysUntilItsLastTypeGoes)
{
    ScratchXdgHome home;
    AssociationPlace place = AssociationPlace::forUser(home.tmp.path(), "/opt/vastor/vastor");
    place.icon = icon48();
    QString reason;
    ASSERT_TRUE(registerAssociations(place, types({"grp", "idx", "pic", "imz"}), &reason)) << reason.toStdString();
    ASSERT_TRUE(unregisterAssociations(place, types({"grp", "pic"}), nullptr, &reason)) << reason.toStdString();
    EXPECT_EQ(desktopEntryMimeTypes(QString::fromUtf8(fileBytes(place.desktopFile()))),
              QStringList({"application/x-vastor-idx", "application/x-vastor-imz"}));
    EXPECT_EQ(fileBytes(place.mimeappsFile()), "[Default Applications]\n"
                                                "application/x-vastor-idx=vastor.desktop;\n"
                                                "application/x-vastor-imz=vastor.desktop;\n");
    for (const char* ext : {"grp", "idx", "pic", "imz"})
        EXPECT_TRUE(QFile::exists(place.mimePackageFile(*findAssociationType(ext)))) << ext;
    EXPECT_TRUE(QFile::exists(place.iconFile()));

    ASSERT_TRUE(unregisterAssociations(place, types({"idx", "imz"}), nullptr, &reason)) << reason.toStdString();
    EXPECT_EQ(changedFiles({}, folderSnapshot(home.tmp.path())), "");
}

// Files of the same names that Vastor did not write, a portable copy's
// registration seen by an installed program, and defaults of other programs
// for our types: a removal leaves them all, and touches nothing.
TEST(AssociationRemoval, LeavesWhatVastorDidNotWrite)
{
    ScratchXdgHome home;
    InstalledLayout layout;
    ASSERT_TRUE(QDir().mkpath(home.data + "/mime/packages") && QDir().mkpath(home.data + "/applications")
                && QDir().mkpath(home.data + "/icons/hicolor/48x48/apps") && QDir().mkpath(home.config));
    const AssociationPlace portable = AssociationPlace::forUser(home.tmp.path(), "/opt/vastor/vastor");
    const AssociationPlace installed = AssociationPlace::forUser(layout.bin, "/usr/bin/vastor");
    QString reason;
    // Our entry for png only, beside descriptions and an icon someone else put there.
    ASSERT_TRUE(registerAssociations(portable, types({"png"}), &reason)) << reason.toStdString();
    ASSERT_TRUE(putFile(portable.mimePackageFile(*findAssociationType("grp")), "<mime-info>mine</mime-info>\n"));
    QImage small(32, 32, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(portable.iconFile(), "PNG"));
    ASSERT_TRUE(putFile(portable.mimeappsFile(), "[Default Applications]\n"
                                                 "image/png=vastor.desktop;\n"
                                                 "application/x-vastor-grp=other.desktop;\n"));
    const FolderSnapshot start = folderSnapshot(home.tmp.path());

    const struct {
        const char* name;
        const AssociationPlace& place;
        std::vector<const AssociationType*> types;
    } nothingOfOurs[] = {
        {"installed, beside a portable registration", installed, types({"grp", "idx", "pic", "imz", "png"})},
        {"portable, types it never associated", portable, types({"grp", "idx", "pic", "imz"})},
    };
    for (const auto& row : nothingOfOurs) {
        QStringList changed;
        ASSERT_TRUE(unregisterAssociations(row.place, row.types, &changed, &reason)) << row.name << ": " << reason.toStdString();
        EXPECT_TRUE(changed.isEmpty()) << row.name << ": " << changed.join(", ").toStdString();
        EXPECT_EQ(changedFiles(start, folderSnapshot(home.tmp.path())), "") << row.name;
    }

    ASSERT_TRUE(unregisterAssociations(portable, types({"png"}), nullptr, &reason)) << reason.toStdString();
    EXPECT_EQ(changedFiles(start, folderSnapshot(home.tmp.path())), "config/mimeapps.list, data/applications/vastor.desktop");
    EXPECT_FALSE(QFile::exists(portable.desktopFile()));
    EXPECT_EQ(fileBytes(portable.mimeappsFile()), "[Default Applications]\napplication/x-vastor-grp=other.desktop;\n");

    // Someone else's vastor.desktop is not ours to shrink or remove.
    ASSERT_TRUE(putFile(portable.desktopFile(), "[Desktop Entry]\nName=Vastor fork\nMimeType=image/png;\n"));
    ASSERT_TRUE(unregisterAssociations(portable, types({"png"}), nullptr, &reason));
    EXPECT_EQ(fileBytes(portable.desktopFile()), "[Desktop Entry]\nName=Vastor fork\nMimeType=image/png;\n");
}

// An installed program associates the common types and those its package
// describes; anything else is refused before a file is written.
TEST(AssociationRemoval, InstalledProgramOffersThePackagedTypes)
{
    ScratchXdgHome home;
    InstalledLayout layout;
    const AssociationPlace installed = AssociationPlace::forUser(layout.bin, layout.bin + "vastor");
    EXPECT_EQ(installed.desktopFile(), layout.entry);
    QStringList offered;
    for (const AssociationType& type : associationTypes())
        if (canAssociate(installed, type))
            offered << type.extension;
    EXPECT_EQ(offered, QStringList({"grp", "idx", "pic", "imz", "bmp", "png", "jpg", "gif"}));
    QString reason;
    EXPECT_FALSE(registerAssociations(installed, types({"grp", "txt"}), &reason));
    EXPECT_TRUE(reason.contains(".txt")) << reason.toStdString();
    EXPECT_EQ(changedFiles({}, folderSnapshot(home.tmp.path())), "");

    // Without its packaged entry an installed program registers as a portable copy.
    ASSERT_TRUE(QFile::remove(layout.entry));
    EXPECT_FALSE(AssociationPlace::forUser(layout.bin, layout.bin + "vastor").installed());
}
