// The all-files package reader: a golden package written byte by byte, every
// way a hostile package can lie, and a mutation sweep.
#include "core/update/boundedinflate.h"
#include "core/update/updatepackage.h"
#include "support/updatepackages.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

TEST(UpdatePackage, ReadsAPackageWrittenByHand)
{
    // Two files: "a" (3 bytes "xyz") and "d\e" (0 bytes).
    const QByteArray bytes = fromHex("02000000"           // count
                                     "02000000 06000000"  // name lengths
                                     "6100"               // "a"
                                     "6400 5c00 6500"     // "d\e"
                                     "03000000 00000000"  // sizes
                                     "78797a");           // "xyz"
    UpdatePackage p;
    QString error;
    ASSERT_TRUE(readUpdatePackage(bytes, p, &error)) << error.toStdString();
    ASSERT_EQ(p.files.size(), 2u);
    EXPECT_EQ(p.files[0].name, QStringLiteral("a"));
    // contents() of the first entry must give exactly the three bytes that follow the sizes block,
    // because that file is listed first.
    EXPECT_EQ(p.contents(p.files[0]), QByteArray("xyz"));
    // The backslash stored in the package comes back as a forward slash.
    EXPECT_EQ(p.files[1].name, QStringLiteral("d/e"));
    EXPECT_EQ(p.files[1].size, 0);
    // The empty file at the end gets an offset equal to the package length, one past the last
    // byte, so offset plus size still does not pass the end.
    EXPECT_EQ(p.files[1].offset, bytes.size());
}

TEST(UpdatePackage, ReadsChineseNamesAndAnEmptyPackage)
{
    UpdatePackage p;
    ASSERT_TRUE(readUpdatePackage(packageBytes({{QStringLiteral("数据\\剧本.txt"), "t"}}), p));
    EXPECT_EQ(p.files.at(0).name, QStringLiteral("数据/剧本.txt"));
    // An empty package is just a four-byte zero count. Reusing p shows that a successful read
    // replaces the earlier files instead of adding to them, because files must be empty
    // afterwards.
    ASSERT_TRUE(readUpdatePackage(fromHex("00000000"), p));
    EXPECT_TRUE(p.files.empty());
}

TEST(UpdatePackage, RefusesPackagesThatLie)
{
    const QByteArray good = packageBytes({{"a", "12"}, {"b", "3"}});
    // Each row pairs a malformed package with a fragment its error must contain. A zero name
    // length is refused with the same "even" message as an odd one. The duplicate row shows that
    // names are compared after backslashes become slashes.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        {"empty", QByteArray(), "too short"},
        {"negative count", fromHex("ffffffff"), "does not fit"},
        {"count past the end", fromHex("10000000 02000000 6100 00000000"), "does not fit"},
        {"odd name length", fromHex("01000000 03000000 610062 00000000"), "even"},
        {"zero name length", fromHex("01000000 00000000 00000000 00000000"), "even"},
        {"name past the end", fromHex("01000000 40000000 6100 01000000"), "past the end"},
        {"negative size", fromHex("01000000 02000000 6100 feffffff"), "negative"},
        {"size past the end", fromHex("01000000 02000000 6100 05000000 7878"), "past the end"},
        {"bytes after the last file", good + "!", "left after"},
        {"parent folder", packageBytes({{"..\\x", "1"}}), "leaves the program folder"},
        {"parent inside", packageBytes({{"a/../../x", "1"}}), "leaves the program folder"},
        {"absolute", packageBytes({{"\\etc\\passwd", "1"}}), "absolute"},
        {"absolute slash", packageBytes({{"/etc/passwd", "1"}}), "absolute"},
        {"drive letter", packageBytes({{"C:\\x", "1"}}), "drive letter"},
        {"duplicate", packageBytes({{"a\\b", "1"}, {"a/b", "2"}}), "twice"},
    };
    // Each row gets a fresh package and error. The reason only has to appear somewhere in the
    // message, so the wording around it can change.
    for (const auto& row : rows) {
        UpdatePackage p;
        QString error;
        EXPECT_FALSE(readUpdatePackage(row.bytes, p, &error)) << row.name;
        EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << row.name << ": " << error.toStdString();
    }
}

TEST(UpdatePackage, NamesBecomeRelativePaths)
{
    // The rows show the normalisation rules: "." parts and doubled separators disappear. Anything
    // that ends empty, climbs with "..", starts at the root, has a drive prefix or contains a tab
    // is refused.
    const struct {
        const char* raw;
        const char* name;  // nullptr: refused
    } rows[] = {
        {"Vastor.ini", "Vastor.ini"}, {"data\\mmap.col", "data/mmap.col"}, {"a/b\\c", "a/b/c"},
        {".\\a", "a"},                {"a\\\\b", "a/b"},                   {"a\\.\\b", "a/b"},
        {"", nullptr},                {".", nullptr},                      {"..", nullptr},
        {"a\\..", nullptr},           {"\\a", nullptr},                    {"/a", nullptr},
        {"C:a", nullptr},             {"a\tb", nullptr},
    };
    for (const auto& row : rows) {
        QString name;
        const bool ok = normalisePackageName(QString::fromUtf8(row.raw), name);
        EXPECT_EQ(ok, row.name != nullptr) << row.raw;
        // The row.name check keeps a mismatched row from building a string from a null pointer;
        // the EXPECT above has already reported the mismatch.
        if (ok && row.name)
            EXPECT_EQ(name, QString::fromUtf8(row.name)) << row.raw;
    }
}

TEST(UpdatePackage, EveryCutAndMutationIsReadWithinBounds)
{
    // The package includes an empty file and a non-ASCII name, so the cuts also land in zero-size
    // and multi-byte-name fields.
    const QByteArray good = packageBytes({{"data\\one.grp", "0123456789"}, {"two", "ab"}, {"三", ""}});
    // Every strict prefix, from zero bytes to one byte short, must be refused, so no cut of a
    // valid package reads as valid.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        UpdatePackage p;
        EXPECT_FALSE(readUpdatePackage(good.left(cut), p)) << "cut at " << cut;
    }
    // A fixed seed gives the same 2000 mutated packages on every run, so any failure repeats.
    QRandomGenerator random(18);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = good;
        // Each round writes three random bytes at random places. A write can hit the same place
        // twice or store the old value, so some rounds are close to the good package.
        for (int flips = 0; flips < 3; ++flips)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        UpdatePackage p;
        // Only packages that are accepted are checked; refusing a mutation is always allowed.
        if (!readUpdatePackage(bytes, p))
            continue;
        // Accepted entries must lie in order without overlap and inside the bytes: each offset is
        // at or after the previous end, and each end is at most the package size.
        qsizetype end = 0;
        for (const UpdatePackageEntry& e : p.files) {
            EXPECT_GE(e.offset, end);
            end = e.offset + e.size;
            EXPECT_LE(end, bytes.size());
        }
    }
}

TEST(BoundedInflate, InflatesUpToTheBoundAndNoFurther)
{
    const QByteArray text = QByteArray("Vastor update package ").repeated(1000);
    const QByteArray packed = zlibBytes(text);
    QByteArray out;
    QString error;
    ASSERT_TRUE(inflateBounded(packed, text.size(), out, &error)) << error.toStdString();
    EXPECT_EQ(out, text);
    // Bytes after the end of the zlib stream are ignored, and the output is the same.
    ASSERT_TRUE(inflateBounded(packed + "trailing", text.size(), out));
    EXPECT_EQ(out, text);
    // A bound equal to the real length passes, but a bound one byte shorter is refused. The limit
    // is therefore on output that is larger than the bound.
    EXPECT_FALSE(inflateBounded(packed, text.size() - 1, out, &error));
    EXPECT_TRUE(error.contains(QLatin1String("more than")));
}

TEST(BoundedInflate, RefusesBrokenStreamsAndBombs)
{
    const QByteArray packed = zlibBytes(QByteArray(5000, 'x'));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        {"empty", QByteArray(), "ends before"},
        {"cut", packed.left(packed.size() / 2), "ends before"},
        {"not zlib", QByteArray("plain text, not compressed"), "damaged"},
        {"bomb", zlibZeros(qint64(64) << 20), "more than"},
    };
    for (const auto& row : rows) {
        // out is preset, so the test can see that a failed inflate leaves it unchanged rather than
        // partly filled.
        QByteArray out("untouched");
        QString error;
        // The bound is 1 << 20 = 1048576 bytes. The bomb row asks for 64 << 20 = 67108864 bytes,
        // which is 64 times the bound.
        EXPECT_FALSE(inflateBounded(row.bytes, 1 << 20, out, &error)) << row.name;
        EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << row.name << ": " << error.toStdString();
        EXPECT_EQ(out, QByteArray("untouched")) << row.name;
    }
}
