// The server's small texts: version text, bulletin, progress figures and addresses.
#include "core/update/updateserver.h"
#include "core/update/versiontext.h"

#include <gtest/gtest.h>

TEST(VersionText, TakesTheLeadingMd5)
{
    // Text is accepted only when it starts with exactly 32 uppercase hex digits. Lowercase, 31
    // digits, a leading space or an HTML page are refused.
    const struct {
        QByteArray text;
        const char* md5;  // nullptr: refused
    } rows[] = {
        {"900150983CD24FB0D6963F7D28E17F72", "900150983CD24FB0D6963F7D28E17F72"},
        {"900150983CD24FB0D6963F7D28E17F72\r\nVer1.16 2009-01-01", "900150983CD24FB0D6963F7D28E17F72"},
        {"900150983cd24fb0d6963f7d28e17f72", nullptr},
        {"900150983CD24FB0D6963F7D28E17F7", nullptr},
        {" 900150983CD24FB0D6963F7D28E17F72", nullptr},
        {"<html>404 not found</html>......", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        // The output is preset, so the test can see that a refusal leaves it untouched.
        QString md5 = QStringLiteral("kept");
        QString error;
        const bool ok = readVersionText(row.text, md5, &error);
        EXPECT_EQ(ok, row.md5 != nullptr) << row.text.constData();
        EXPECT_EQ(md5, row.md5 ? QString::fromLatin1(row.md5) : QStringLiteral("kept")) << row.text.constData();
        // An error is set exactly when the text is refused.
        EXPECT_EQ(error.isEmpty(), ok) << row.text.constData();
    }
}

TEST(VersionText, Md5OfBytesIsUpperCaseHex)
{
    // The digest of empty input is fixed, and the letters come back in uppercase.
    EXPECT_EQ(bytesMd5Hex(QByteArray()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(bytesMd5Hex("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

TEST(VersionText, BulletinIsGbkUpToTheFirstZero)
{
    // "公告：新版" in GBK, then a zero and bytes that must not show.
    const QByteArray bytes = QByteArray::fromHex("b9abb8e6a3bad0c2b0e6") + QByteArray(1, '\0') + "junk";
    EXPECT_EQ(decodeBulletin(bytes), QStringLiteral("公告：新版"));
    // Empty input gives an empty string.
    EXPECT_EQ(decodeBulletin(QByteArray()), QString());
}

TEST(VersionText, ProgressShowsRoundedKilobytes)
{
    const struct {
        qint64 received, total;
        const char* text;
    } rows[] = {
        {0, 0, "0kB / 0kB"},
        {511, 1023, "0kB / 1kB"},
        {1536, 10240, "2kB / 10kB"},
        {qint64(300) << 20, qint64(512) << 20, "307200kB / 524288kB"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(transferProgressText(row.received, row.total), QString::fromLatin1(row.text));
}

TEST(UpdateServer, AddressIsHttpsByDefaultAndNeverAnotherScheme)
{
    const struct {
        const char* setting;
        const char* url;  // "" : disabled
    } rows[] = {
        {"", ""},
        {"   ", ""},
        {"example.com", "https://example.com/"},
        {"example.com/mods", "https://example.com/mods/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://h/a/?q=1#top", "https://h/a/"},
        {"ftp://example.com/", ""},
        {"file:///etc/", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(updateServerUrl(QString::fromLatin1(row.setting)).toString(), QString::fromLatin1(row.url)) << row.setting;
}

TEST(UpdateServer, ResourcesLieBelowTheBase)
{
    const QUrl base = updateServerUrl(QStringLiteral("https://h/mods"));
    // Resources sit in the vastor folder below the base path, and an empty base gives an empty
    // URL.
    EXPECT_EQ(updateResourceUrl(base, updateres::news()).toString(), QStringLiteral("https://h/mods/vastor/news.txt"));
    EXPECT_EQ(updateResourceUrl(base, updateres::zip()).toString(), QStringLiteral("https://h/mods/vastor/vastor_zip.txt"));
    EXPECT_TRUE(updateResourceUrl(QUrl(), updateres::news()).isEmpty());
}
