#pragma once
// The editor's ini file: Windows private-profile syntax, section and key names
// without regard to case, stored in GBK (the mods' ANSI code page) or in
// UTF-16LE with a byte-order mark. Values read as Windows reads them: blanks
// around them dropped, then one pair of enclosing quotes (single or double).
// Writes change one key and keep every other line, comment and the file's encoding.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IniFile {
public:
    enum class Encoding { Ansi, Utf16Le, Utf8Bom };

    IniFile() = default;
    /// Reads the file; a missing or unreadable file behaves as an empty one.
    explicit IniFile(const QString& path) { load(path); }
    /// Reads the file; false and a reason when it cannot be read, and then it
    /// behaves as an empty file of that path.
    bool load(const QString& path, QString* error = nullptr);

    bool exists() const { return m_exists; }
    Encoding encoding() const { return m_encoding; }

    /// The value, or nullopt when the key is absent (present-but-empty gives "").
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    /// Decimal integer; absent or malformed values give the default.
    int readInt(const QString& section, const QString& key, int def) const;
    /// Decimal integer; nullopt when present but not a number, the default when absent.
    std::optional<int> readStrictInt(const QString& section, const QString& key, int def) const;
    QStringList keys(const QString& section) const;
    bool hasSection(const QString& section) const;

    /// Changes one key in memory, keeping the rest of the text as it was.
    void setValue(const QString& section, const QString& key, const QString& value);
    /// Writes the text back in its original encoding; false and a reason on failure.
    bool save(QString* error = nullptr) const;
    QString path() const { return m_path; }

    /// Opens the file, writes one key, closes it. False and a reason when the write failed.
    static bool writeKey(const QString& path, const QString& section, const QString& key, const QString& value,
                         QString* error = nullptr);

private:
    struct Line {
        QString text;
    };
    int findSection(const QString& section) const;   // line index of the header, -1
    int sectionEnd(int header) const;                // index after the section's last line
    int findKey(int header, const QString& key) const;

    QString m_path;
    bool m_exists = false;
    Encoding m_encoding = Encoding::Ansi;
    QString m_newline = QStringLiteral("\r\n");
    bool m_finalNewline = true;
    QStringList m_lines;
};

/// Splits a comma list: empty pieces dropped, blanks kept, quoted pieces may hold commas.
QStringList splitIniList(const QString& value);
