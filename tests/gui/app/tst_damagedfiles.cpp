// A damaged game file never loses bytes silently: each row damages one file of
// the demo game in one way, opens the editor of that file as the menu does and
// saves. The editor either refuses (its reader failed) or tells which file is
// damaged and asks before saving; on "不保存" every byte of the game stays.
#include "gui/app/editorwindows.h"
#include "gui/common/editorloadstate.h"
#include "gui/events/eventeditor.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/headportraiteditor.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/picfileeditor.h"
#include "gui/records/remakelisteditor.h"
#include "gui/records/recordeditor.h"
#include "support/testfiles.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <map>

// This gives the registry of real editors that each Session opens its windows from.
WindowRegistry fullWindowRegistry();

namespace {

// Writes value as four little-endian bytes starting at offset at. The caller must leave four bytes
// of room there.
void setInt32(QByteArray& bytes, qsizetype at, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

// One way of damaging a file: the bytes it gets from its undamaged ones.
using Damage = std::function<void(QByteArray&)>;

// Dropping the last n bytes leaves the file ending in the middle of a record.
Damage cutBy(int n) { return [n](QByteArray& b) { b.chop(n); }; }
// Appends n bytes of 0x5a, so the file is longer than a whole number of records.
Damage appendBytes(int n) { return [n](QByteArray& b) { b.append(QByteArray(n, '\x5a')); }; }
// Entries count 4-byte words: entrySetTo(5, 0) overwrites bytes 20 to 23 with zeros.
Damage entrySetTo(int entry, qint32 value) { return [=](QByteArray& b) { setInt32(b, 4 * entry, value); }; }
Damage firstWordSetTo(qint32 value) { return entrySetTo(0, value); }
// Swaps 4-byte words a and b. With (2, 3) on an ascending index, entries 2 and 3 come out in
// descending order.
Damage swapEntries(int a, int b)
{
    return [=](QByteArray& bytes) {
        const QByteArray first = bytes.mid(4 * a, 4);
        bytes.replace(4 * a, 4, bytes.mid(4 * b, 4));
        bytes.replace(4 * b, 4, first);
    };
}
// Adds past to the last 4-byte word. For example, a final offset of 1000 becomes 1100 with past
// 100, pointing beyond the data it indexes.
Damage lastEntryPastData(int past)
{
    return [past](QByteArray& b) {
        const qsizetype at = b.size() - 4;
        setInt32(b, at, qFromLittleEndian<qint32>(b.constData() + at) + past);
    };
}
// Resizes the file to n bytes, then overwrites every byte from a linear congruential generator
// with a fixed seed. Each byte is the top byte of the state, so every run writes the same bytes.
Damage randomBytes(int n)
{
    return [n](QByteArray& b) {
        b.resize(n);
        quint32 x = 0x9e3779b9u;
        for (char& c : b) {
            x = x * 1664525u + 1013904223u;
            c = char(x >> 24);
        }
    };
}

// Refused means the editor's reader failed and no save question comes. Asked means the editor
// names the damaged file and asks before saving.
enum class Expect { Refused, Asked };

} // namespace

// This registration lets Damage be used as a QTest data column.
Q_DECLARE_METATYPE(Damage)

namespace {

// The members are built in declaration order. editors comes last because it is made from the
// registry, services and area declared above it.
struct Session {
    GameCopy game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts, {}, {}, {}};
    WindowRegistry registry = fullWindowRegistry();
    QMdiArea area;
    EditorWindows editors{registry, services, &area};

    Session()
    {
        // Loading may show prompts; clearing them leaves shown with only what the editor under
        // test says.
        ctx = game.load(prompts);
        prompts.shown.clear();
    }
    QWidget* open(const QString& className) { return editors.openEditorWindow(className); }
};

// Opens the editor of the damaged file and saves with its own command.
using OpenAndSave = std::function<void(Session&)>;

// A null result, whether the window did not open or is of another type, is only warned about.
// Every caller then skips its save.
template <class Form>
Form* openAs(Session& s, const char* className)
{
    auto* form = qobject_cast<Form*>(s.open(QString::fromLatin1(className)));
    if (!form)
        qWarning("%s did not open", className);
    return form;
}

// If the form has no line edit with that name, nothing happens.
void setEdit(QWidget* form, const char* name, const QString& text)
{
    if (auto* edit = form->findChild<QLineEdit*>(QLatin1String(name)))
        edit->setText(text);
}

// The table is built on first use and reused afterwards. Its keys match the editor column of the
// data rows, and at() throws std::out_of_range for any other key.
const std::map<QString, OpenAndSave>& editorsByName()
{
    static const std::map<QString, OpenAndSave> table = {
        {QStringLiteral("scene"), [](Session& s) { if (auto* f = openAs<SceneMapEditor>(s, "SceneMapEditor")) f->save(); }},
        {QStringLiteral("battle map"), [](Session& s) { if (auto* f = openAs<BattleMapEditor>(s, "BattleMapEditor")) f->save(); }},
        {QStringLiteral("world map"), [](Session& s) { if (auto* f = openAs<WorldMapEditor>(s, "WorldMapEditor")) f->save(); }},
        {QStringLiteral("battles"), [](Session& s) { if (auto* f = openAs<BattleDataEditor>(s, "BattleDataEditor")) f->saveBattles(); }},
        {QStringLiteral("events"), [](Session& s) { if (auto* f = openAs<EventEditor>(s, "EventEditor")) f->saveFiles(); }},
        {QStringLiteral("records"), [](Session& s) { if (auto* f = openAs<RecordEditor>(s, "RecordEditor")) f->saveSlot(); }},
        {QStringLiteral("remake lists"), [](Session& s) { if (auto* f = openAs<RemakeListEditor>(s, "RemakeListEditor")) f->save(); }},
        {QStringLiteral("thing group"),
         [](Session& s) {
             // This viewer is handed the idx/grp pair with showGroup before it saves.
             if (auto* f = openAs<PictureGroupViewer>(s, "PictureGroupViewer")) {
                 f->showGroup(s.game.file(QStringLiteral("data/thing.idx")), s.game.file(QStringLiteral("data/thing.grp")));
                 f->saveFiles();
             }
         }},
        {QStringLiteral("portraits"),
         [](Session& s) {
             // The two file names go into the portrait editor's edits, and openFiles then reads
             // them, the way a user types the names and presses open.
             if (auto* f = openAs<HeadPortraitEditor>(s, "HeadPortraitEditor")) {
                 setEdit(f, "Edit1", s.game.file(QStringLiteral("data/hdgrp.idx")));
                 setEdit(f, "Edit2", s.game.file(QStringLiteral("data/hdgrp.grp")));
                 f->openFiles();
                 f->saveFiles();
             }
         }},
        {QStringLiteral("pack"),
         [](Session& s) {
             if (auto* f = openAs<ImzEditor>(s, "ImzEditor")) {
                 f->showPack(s.game.file(QStringLiteral("data/smap.imz")), true);
                 f->save();
             }
         }},
    };
    return table;
}

bool shownContains(const ScriptedPrompts& prompts, const QString& text)
{
    for (const QString& shown : prompts.shown)
        if (shown.contains(text))
            return true;
    return false;
}

} // namespace

class TstDamagedFiles : public QObject {
    Q_OBJECT

private slots:
    void saveNeverDropsWhatWasNotRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("expect");
        // Expect goes into the data column as an int and is turned back with Expect(expect) when
        // fetched.
        const int asked = int(Expect::Asked), refused = int(Expect::Refused);
        const auto row = [](const char* name, const char* file, Damage d, const char* editor, int expect) {
            QTest::newRow(name) << QString::fromLatin1(file) << d << QString::fromLatin1(editor) << expect;
        };
        row("scene file a byte short", "data/allsin.grp", cutBy(1), "scene", asked);
        row("scene event file not whole units", "data/alldef.grp", appendBytes(3), "scene", asked);
        row("battle field index entry 0", "data/warfld.idx", entrySetTo(5, 0), "battle map", asked);
        row("battle field index cut", "data/warfld.idx", cutBy(4), "battle map", asked);
        row("battle data a byte short", "data/war.sta", cutBy(1), "battles", asked);
        row("event index two bytes short", "data/kdef.idx", cutBy(2), "events", asked);
        // The refused rows are the damages that make the reader fail: an index pointing past its
        // data, a pack count past the end, and an index that is not whole entries.
        row("event index past the data", "data/kdef.idx", lastEntryPastData(100), "events", refused);
        row("bytes after the last dialogue", "data/talk.grp", appendBytes(7), "events", asked);
        row("portrait index two bytes short", "data/hdgrp.idx", cutBy(2), "portraits", asked);
        row("pack count FF FF FF FF", "data/smap.imz", firstWordSetTo(-1), "pack", asked);
        row("pack count past the end", "data/smap.imz", firstWordSetTo(100000), "pack", refused);
        // This replaces the record index with 24 fixed pseudo-random bytes.
        row("record index random", "data/ranger.idx", randomBytes(24), "records", asked);
        row("record group cut short", "data/ranger.grp", cutBy(100), "records", asked);
        row("picture group cut short", "data/thing.grp", cutBy(50), "thing group", asked);
        row("picture index not ascending", "data/thing.idx", swapEntries(2, 3), "thing group", asked);
        row("picture index not whole entries", "data/thing.idx", appendBytes(2), "thing group", refused);
        row("world map layer cut short", "data/earth.002", cutBy(10), "world map", asked);
        row("experience list cut short", "data/list/exp.bin", cutBy(6), "remake lists", asked);
        row("experience list too long", "data/list/exp.bin", appendBytes(4), "remake lists", asked);
    }

    void saveNeverDropsWhatWasNotRead()
    {
        QFETCH(QString, file);
        QFETCH(Damage, damage);
        QFETCH(QString, editor);
        QFETCH(int, expect);
        Session s;
        // file stays relative, so its base name can be looked for in the prompts, while path is
        // the game's copy on disk.
        const QString path = s.game.file(file);
        QByteArray bytes = fileBytes(path);
        // Several damages write into the first words of the file, so it must not be empty.
        QVERIFY(!bytes.isEmpty());
        damage(bytes);
        QVERIFY(putFile(path, bytes));
        // The ini is left out: the editors may write settings to it.
        const FolderSnapshot before = folderSnapshot(s.game.dir(), QStringLiteral("Vastor.ini"));

        editorsByName().at(editor)(s);  // no answer queued: every question gets its escape answer

        // The snapshot after the save must equal the one taken after the damage. So neither a
        // refused save nor the escape answer to the question writes any byte.
        QVERIFY2(folderSnapshot(s.game.dir(), QStringLiteral("Vastor.ini")) == before, "a byte of the game changed");
        if (Expect(expect) == Expect::Asked) {
            QVERIFY2(shownContains(s.prompts, QStringLiteral("文件已损坏：")), qPrintable(s.prompts.shown.join('\n')));
            // The pair's damaged half, or the other half that a save would cut to match.
            QVERIFY2(shownContains(s.prompts, QFileInfo(file).completeBaseName()), qPrintable(s.prompts.shown.join('\n')));
            QVERIFY(shownContains(s.prompts, QStringLiteral("仍要保存吗？")));
            // The question must offer exactly the buttons that EditorLoadState defines for a
            // damaged save.
            QCOMPARE(s.prompts.choiceButtons, EditorLoadState::damagedSaveButtons());
        } else {
            // Refused rows must never reach the save question.
            QVERIFY(!shownContains(s.prompts, QStringLiteral("仍要保存吗？")));
        }
    }

    // The damage is told once, when the file is opened, and says what a save would do.
    void damageIsToldWithWhatASaveDoes()
    {
        Session s;
        const QString path = s.game.file(QStringLiteral("data/allsin.grp"));
        QByteArray bytes = fileBytes(path);
        bytes.chop(1);
        QVERIFY(putFile(path, bytes));
        // allsin.grp holds whole 49152-byte scenes. After one byte is cut, the remainder is what
        // is left of the broken scene. For example, 147456 bytes become 147455, and 147455 % 49152
        // gives 49151 bytes reported.
        const qsizetype sceneBytes = 49152, dropped = bytes.size() % sceneBytes;  // the scene that broke off
        QVERIFY(openAs<SceneMapEditor>(s, "SceneMapEditor"));
        // Opening shows exactly one prompt, and it holds the lines for both files.
        QCOMPARE(s.prompts.shown.size(), 1);
        // The index loses the entry of the scene that broke off, too.
        QCOMPARE(s.prompts.shown.first(),
                 QStringLiteral("文件已损坏：data/allsin.grp 末尾有 %1 字节无法读取。保存会丢弃这些数据。\n"
                                "文件已损坏：data/allsin.idx 末尾有 4 字节无法读取。保存会丢弃这些数据。").arg(dropped));
    }

    // "仍然保存" is the user's word: the save goes on and writes what was read.
    void savingAnywayWritesWhatWasRead()
    {
        Session s;
        const QString path = s.game.file(QStringLiteral("data/war.sta"));
        QByteArray bytes = fileBytes(path);
        bytes.chop(1);
        QVERIFY(putFile(path, bytes));
        auto* form = openAs<BattleDataEditor>(s, "BattleDataEditor");
        QVERIFY(form);
        // The queued text answers the damaged-save question that saveBattles asks.
        s.prompts.queueText(QStringLiteral("仍然保存"));
        form->saveBattles();
        const QByteArray saved = fileBytes(path);
        // The saved file is shorter than the damaged one and is a prefix of it: only the unread
        // tail is gone.
        QVERIFY(saved.size() < bytes.size());
        QVERIFY(bytes.startsWith(saved));
        // The file on disk now is what the editor holds: the next save does not ask again.
        const int questions = int(s.prompts.shown.size());
        form->saveBattles();
        // No new prompt appears on the second save.
        QCOMPARE(int(s.prompts.shown.size()), questions);
    }

    // The demo game as it is made is not damaged anywhere.
    void intactGameIsNotDamaged()
    {
        // Every editor in the table runs in a Session of its own, so a prompt from one editor
        // cannot be counted for another.
        for (const auto& [name, openAndSave] : editorsByName()) {
            Session s;
            openAndSave(s);
            QVERIFY2(!shownContains(s.prompts, QStringLiteral("文件已损坏")), qPrintable(name));
        }
    }
};

QTEST_MAIN(TstDamagedFiles)
#include "tst_damagedfiles.moc"
