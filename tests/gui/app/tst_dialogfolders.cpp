// Where file and folder dialogs start: never an empty folder (the process's
// working folder), first the game folder, then the folder last chosen for
// the same kind of file, kept in Vastor.ini for the next run.

#include "support/testgame.h"
#include "gui/common/dialogfolders.h"
#include "gui/pictures/picfileeditor.h"

#include <QDir>
#include <QtTest>

namespace {

// Notes the folder every dialog was started in, then answers from the queue.
class StartNotingPrompts : public ScriptedPrompts {
public:
    QStringList starts;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override
    {
        starts << dir;
        return ScriptedPrompts::openFile(caption, dir, filter);
    }
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override
    {
        starts << dir;
        return ScriptedPrompts::openFiles(caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override
    {
        starts << dir;
        return ScriptedPrompts::saveFile(caption, dir, filter);
    }
    QString chooseFolder(const QString& caption, const QString& dir) override
    {
        starts << dir;
        return ScriptedPrompts::chooseFolder(caption, dir);
    }
};

struct Session {
    TestGame game;
    StartNotingPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    Session()
    {
        ctx = game.load(prompts);
        ctx.config.programDir = game.file(QStringLiteral("program/"));
        QDir().mkpath(game.file(QStringLiteral("pics/more")));
    }
    DialogFolders folders() { return DialogFolders(prompts, ctx.config); }
};

using Ask = std::function<void(DialogFolders&, const QString& kind)>;

} // namespace

Q_DECLARE_METATYPE(Ask)

class TstDialogFolders : public QObject {
    Q_OBJECT
private slots:
    void everyDialogStartsInTheGameFolderThenTheLastOfItsKind_data();
    void everyDialogStartsInTheGameFolderThenTheLastOfItsKind();
    void aMissingGameFolderStillGivesAFolder();
    void theCurrentFileWins();
    void windowsNeverPassAnEmptyFolder();
};

void TstDialogFolders::everyDialogStartsInTheGameFolderThenTheLastOfItsKind_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QString>("chosen");  // relative to the game folder
    QTest::addColumn<QString>("offered");  // the next start, relative to the game folder
    QTest::newRow("open") << Ask([](DialogFolders& f, const QString& k) { f.openFile(k, QString(), QStringLiteral("*.pic|*.pic")); })
                          << "pics/a.pic" << "pics";
    QTest::newRow("open several")
        << Ask([](DialogFolders& f, const QString& k) { f.openFiles(k, QString(), QStringLiteral("*.png|*.png")); })
        << "pics/more/a.png" << "pics/more";
    QTest::newRow("save") << Ask([](DialogFolders& f, const QString& k) { f.saveFile(k, QString(), QStringLiteral("*.map|*.map")); })
                          << "pics/new.map" << "pics";
    QTest::newRow("folder") << Ask([](DialogFolders& f, const QString& k) { f.chooseFolder(k, QString()); })
                            << "pics/more" << "pics/more";
}

void TstDialogFolders::everyDialogStartsInTheGameFolderThenTheLastOfItsKind()
{
    QFETCH(Ask, ask);
    QFETCH(QString, chosen);
    QFETCH(QString, offered);
    Session s;
    DialogFolders folders = s.folders();
    ask(folders, QStringLiteral("thing"));  // cancelled: nothing is remembered
    ask(folders, QStringLiteral("thing"));
    s.prompts.queueText(s.game.file(chosen));
    ask(folders, QStringLiteral("thing"));
    ask(folders, QStringLiteral("thing"));
    ask(folders, QStringLiteral("other"));
    const GameContext restarted = s.game.load(s.prompts);
    DialogFolders nextRun(s.prompts, restarted.config);
    ask(nextRun, QStringLiteral("thing"));
    const QString game = s.game.dir(), last = QDir::cleanPath(s.game.file(offered));
    QCOMPARE(s.prompts.starts, (QStringList{game, game, game, last, game, last}));
}

// A game folder that is not there gives the home folder, never "".
void TstDialogFolders::aMissingGameFolderStillGivesAFolder()
{
    Session s;
    s.ctx.config.run.gamepath = s.game.file(QStringLiteral("gone/"));
    s.folders().openFile(QStringLiteral("thing"), QString(), QString());
    QCOMPARE(s.prompts.starts, QStringList{QDir::homePath() + QLatin1Char('/')});
}

// The file a window works on is where its dialog starts; a name relative to
// the game folder, as the ini holds them, is looked up there.
void TstDialogFolders::theCurrentFileWins()
{
    Session s;
    s.prompts.queueText(s.game.file(QStringLiteral("pics/a.pic")));
    s.folders().openFile(QStringLiteral("thing"), QString(), QString());
    s.folders().openFile(QStringLiteral("thing"), QString(), QString(), s.game.file(QStringLiteral("data/x.idx")));
    s.folders().openFile(QStringLiteral("thing"), QString(), QString(), QStringLiteral("data\\y.idx"));
    QCOMPARE(s.prompts.starts.mid(1), (QStringList{s.game.file(QStringLiteral("data/x.idx")), s.game.file(QStringLiteral("data/y.idx"))}));
}

// The pic editor's dialogs ("添加图片到最后", "全部导出", "打开文件" on a
// window that opened nothing) start in the game folder, none in "".
void TstDialogFolders::windowsNeverPassAnEmptyFolder()
{
    Session s;
    PicFileEditor fresh(s.services);
    fresh.chooseFile();
    fresh.exportAll();
    fresh.openFile(s.game.file(QStringLiteral("data/qzpic.pic")));
    fresh.appendPictures();
    QCOMPARE(s.prompts.starts, (QStringList{s.game.dir(), s.game.dir(), s.game.dir()}));
}

QTEST_MAIN(TstDialogFolders)
#include "tst_dialogfolders.moc"
