// The verbs that write into game files refuse to write over a damaged one:
// exit 1, the reason on standard error, every byte as it was; --force saves anyway.
#include "gui/pictures/gamecopy.h"
#include "support/clirun.h"
#include "support/testfiles.h"

#include <QDirIterator>
#include <QImage>
#include <gtest/gtest.h>
#include <map>

namespace {

using FileBytes = std::map<QString, QByteArray>;

// Maps each file's path relative to dir, subfolders included, to its bytes. std::map keeps the
// paths sorted, so two snapshots compare equal only when the same files hold the same bytes.
FileBytes snapshot(const QString& dir)
{
    FileBytes files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(dir).relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

// One verb that must refuse: which game file is damaged, how many bytes are cut from it, and the
// command line run afterwards.
struct Row {
    const char* name;
    const char* file;    // the damaged file
    int cut;             // bytes cut from its end
    // Takes the game copy for its file paths and the inputs folder that holds the workbooks,
    // picture and script.
    QStringList (*args)(const GameCopy& game, const QString& inputs);  // the verb, after --ini
};

QString gameFile(const GameCopy& g, const char* name) { return g.file(QString::fromLatin1(name)); }

// Each row truncates a file that its verb reads before writing. imz unpack writes outside the
// game, so for that row the check is that no unpacked folder appears.
const Row kRows[] = {
    {"recordImport", "data/ranger.grp", 100,
     [](const GameCopy& g, const QString& in) {
         return QStringList{"r", "import", "--slot", "0", in + "/slot0.xlsx"};
     }},
    {"battleImport", "data/war.sta", 1,
     [](const GameCopy&, const QString& in) { return QStringList{"war", "import", in + "/war.xlsx"}; }},
    {"pictureAppend", "data/thing.grp", 50,
     [](const GameCopy& g, const QString& in) {
         return QStringList{"grp", "encode", in + "/one.png", "--palette", gameFile(g, "data/mmap.col"), "--append",
                            gameFile(g, "data/thing.idx"), gameFile(g, "data/thing.grp")};
     }},
    {"pngImport", "data/thing.grp", 50,
     [](const GameCopy& g, const QString& in) {
         return QStringList{"grp", "import-png", gameFile(g, "data/thing.idx"), gameFile(g, "data/thing.grp"),
                            "--palette", gameFile(g, "data/mmap.col"), in + "/one.png"};
     }},
    {"packUnpack", "data/smap.imz", 77,
     [](const GameCopy& g, const QString& in) {
         return QStringList{"imz", "unpack", gameFile(g, "data/smap.imz"), in + "/unpacked"};
     }},
    {"scriptImport", "data/kdef.idx", 2,
     [](const GameCopy&, const QString& in) { return QStringList{"import-script", in + "/play.txt"}; }},
};

class DamagedFileVerbs : public testing::TestWithParam<Row> {
protected:
    // Workbooks and pictures the verbs take, made before the damage.
    void makeInputs(const GameCopy& game, const QString& in)
    {
        // The exports run on the undamaged copy, so the import rows have valid workbooks to feed
        // back.
        ASSERT_EQ(runCliWithIni(game.iniPath(), {"r", "export", "--slot", "0", in + "/slot0.xlsx"}).code, 0);
        ASSERT_EQ(runCliWithIni(game.iniPath(), {"war", "export", in + "/war.xlsx"}).code, 0);
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(in + "/one.png"));
        // A two-byte file, written only so the script import has an input to read.
        ASSERT_TRUE(putFile(in + "/play.txt", "\xff\xfe"));
    }
};

TEST_P(DamagedFileVerbs, RefuseAndKeepEveryByte)
{
    const Row& row = GetParam();
    GameCopy game;
    QTemporaryDir inputs;
    makeInputs(game, inputs.path());
    const QString damaged = game.file(QString::fromLatin1(row.file));
    QByteArray bytes = fileBytes(damaged);
    bytes.chop(row.cut);
    ASSERT_TRUE(putFile(damaged, bytes));
    // The snapshot is taken after the damage, so the check is that the verb changes nothing beyond
    // it.
    const FileBytes before = snapshot(game.dir());

    const CliRun run = runCliWithIni(game.iniPath(), row.args(game, inputs.path()));
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    // The message must name the damaged file, for example ranger.grp for the recordImport row.
    EXPECT_TRUE(run.err.contains(QFileInfo(damaged).fileName())) << run.err.toStdString();
    EXPECT_TRUE(snapshot(game.dir()) == before);
    // Only the packUnpack row could create this folder; for every other row the check holds
    // without it.
    EXPECT_FALSE(QFileInfo::exists(inputs.path() + "/unpacked"));
}

INSTANTIATE_TEST_SUITE_P(Verbs, DamagedFileVerbs, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(DamagedFileVerbs, ForceSavesWhatWasRead)
{
    GameCopy game;
    QTemporaryDir inputs;
    const QString battles = game.file(QStringLiteral("data/war.sta"));
    ASSERT_EQ(runCliWithIni(game.iniPath(), {"war", "export", inputs.path() + "/war.xlsx"}).code, 0);
    QByteArray bytes = fileBytes(battles);
    bytes.chop(1);
    ASSERT_TRUE(putFile(battles, bytes));
    // The first run, without --force, shows that the one-byte cut alone makes the import refuse.
    const CliRun refused = runCliWithIni(game.iniPath(), {"war", "import", inputs.path() + "/war.xlsx"});
    ASSERT_EQ(refused.code, 1);
    const CliRun run = runCliWithIni(game.iniPath(), {"war", "import", "--force", inputs.path() + "/war.xlsx"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // bytes holds the cut file, so one byte more is the size before the cut.
    EXPECT_EQ(fileBytes(battles).size(), bytes.size() + 1);  // every battle of the workbook, the broken one whole again
}

} // namespace
