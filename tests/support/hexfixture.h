#pragma once
// Golden fixtures: small game files written out byte by byte, by hand, in
// annotated hex text under tests/data. One fixture may hold several files.
//
//   # comment (to the end of the line)
//   @ name.idx        starts the file "name.idx"
//   0c 00 00 00       bytes in hex
//   'abc'             ASCII text, byte for byte
//   u'abc'            ASCII text as UTF-16LE code units (61 00 62 00 63 00)
//   @at 8192          zero bytes up to this offset of the current file
//   @fill 6 ff        six bytes ff
//
// The bytes come only from the fixture text, never from the code under test.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

class HexFixture {
public:
    /// Reads tests/data/`name` (for example "records/rfile.hex").
    explicit HexFixture(const QString& name);
    /// Parses fixture text given directly.
    static HexFixture fromText(const QString& text);

    /// Empty when the fixture parsed; otherwise what is wrong, with the line.
    QString error() const { return m_error; }
    /// The bytes of one of its files (empty when it has no such file).
    QByteArray bytes(const QString& file) const;
    QStringList files() const;
    /// Writes every file into `dir` (sub-folders are created); false on failure.
    bool writeTo(const QString& dir) const;

private:
    HexFixture() = default;
    void parseText(const QString& text);
    void parseLine(const QString& line, int number);
    QByteArray& current(int number);

    std::map<QString, QByteArray> m_files;
    QString m_current;
    QString m_error;
};

/// A fixture written into a temporary folder of its own.
struct WrittenFixture {
    explicit WrittenFixture(const char* name);
    /// Where one of its files was written.
    QString path(const char* file) const { return dir.filePath(QString::fromLatin1(file)); }
    QByteArray bytes(const char* file) const { return fx.bytes(QString::fromLatin1(file)); }

    HexFixture fx;
    QTemporaryDir dir;
    bool ok = false;  // parsed and written
};

/// The folder of the fixtures (tests/data in the source tree).
QString testDataDir();
