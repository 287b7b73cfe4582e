/*
 * Checks two digest helpers: fileMd5Hex gives the upper-case hex MD5 of a file's bytes and an
 * empty string for a missing file, while isPngData accepts data only when it begins with the full
 * eight-byte PNG signature.
 */
#include "core/model/sharedhelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

} // namespace

TEST(Digest, Md5AndPngSignature)
{
    Folder f;
    f.write(QStringLiteral("abc.txt"), "abc");
    EXPECT_EQ(fileMd5Hex(f.dir.filePath(QStringLiteral("abc.txt"))), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(fileMd5Hex(f.dir.filePath(QStringLiteral("none"))), QString());
    EXPECT_TRUE(isPngData(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_FALSE(isPngData(QByteArray("\x89PNG\r\n\x1a", 7)));
    EXPECT_FALSE(isPngData(QByteArray("GIF89a..", 8)));
}
