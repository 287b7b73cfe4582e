#pragma once
// Collects the demo game's ini sections; each demo piece adds its own keys.

#include <QString>
#include <QStringList>
#include <vector>

class DemoIni {
public:
    /// Adds (or replaces) a key; sections keep the order of their first use.
    void set(const QString& section, const QString& key, const QString& value);
    void set(const QString& section, const QString& key, int value) { set(section, key, QString::number(value)); }
    QString text() const;
    /// Writes the file as UTF-16LE with a byte-order mark, CRLF lines.
    /// The ini file's bytes: UTF-16LE with the byte-order mark.
    QByteArray bytes() const;

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> keys;
    };
    std::vector<Section> m_sections;
};
