// The event editor's document without a window, on the demo game: each kind
// of change is one undo step, undo puts back the bytes that were read, redo
// and save give the bytes the change should make (worked out here from the
// files' layout, not through the writers), and the unsaved mark follows the
// history. Opening refuses broken pairs and reports damaged ones.
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/events/eventdecode.h"
#include "core/events/eventdocument.h"
#include "core/events/instructiontable.h"
#include "core/model/loadcheck.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <functional>

// File bytes in failure messages: the size and where they start.
void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << bytes.size() << " bytes " << bytes.left(24).toHex(' ').toStdString() << (bytes.size() > 24 ? " …" : "");
}

namespace {

using Records = std::vector<QByteArray>;

// An index of int32 end offsets and the data file they cut into records.
Records recordsOf(const QByteArray& idx, const QByteArray& grp)
{
    Records out;
    qint64 start = 0;
    for (qsizetype i = 0; i + 4 <= idx.size(); i += 4) {
        const qint64 end = qFromLittleEndian<qint32>(idx.constData() + i);
        out.push_back(grp.mid(start, end - start));
        start = end;
    }
    return out;
}

// The data file and the index, in the order a save writes them.
std::pair<QByteArray, QByteArray> filesOf(const Records& records)
{
    QByteArray idx, grp;
    for (const QByteArray& r : records) {
        grp += r;
        char end[4];
        qToLittleEndian<qint32>(qint32(grp.size()), end);
        idx.append(end, 4);
    }
    return {grp, idx};
}

QByteArray words(std::initializer_list<int> list)
{
    QByteArray out;
    for (int w : list) {
        char b[2];
        qToLittleEndian<qint16>(qint16(w), b);
        out.append(b, 2);
    }
    return out;
}

int wordAt(const QByteArray& bytes, int word)
{
    return qFromLittleEndian<qint16>(bytes.constData() + 2 * word);
}

// A demo game whose dialogues are UTF-16 and stored inverted, opened in a document.
struct Session {
    TestGame game{DemoOptions{2, true}};
    ScriptedPrompts prompts;
    GameContext ctx;
    std::unique_ptr<EventDocument> doc;

    Session()
    {
        ctx = game.load(prompts);
        doc = std::make_unique<EventDocument>(ctx.config);
    }
    QString path(const QString& name) const { return ctx.config.gameFile(name); }
    Records diskEvents() const
    {
        return recordsOf(fileBytes(path(ctx.config.files.kdefidx)), fileBytes(path(ctx.config.files.kdefgrp)));
    }
    Records diskTalk() const
    {
        return recordsOf(fileBytes(path(ctx.config.files.talkidx)), fileBytes(path(ctx.config.files.talkgrp)));
    }
    // Events then dialogues, data file before index, as the document would save them.
    std::vector<QByteArray> expected(const Records& events, const Records& talk) const
    {
        const auto [eventGrp, eventIdx] = filesOf(events);
        const auto [talkGrp, talkIdx] = filesOf(talk);
        return {eventGrp, eventIdx, talkGrp, talkIdx};
    }
    std::vector<QByteArray> onDisk() const
    {
        const GameFiles& f = ctx.config.files;
        return {fileBytes(path(f.kdefgrp)), fileBytes(path(f.kdefidx)), fileBytes(path(f.talkgrp)),
                fileBytes(path(f.talkidx))};
    }
    std::vector<QByteArray> wouldSave() const
    {
        std::vector<QByteArray> out;
        const FileBatch batch = doc->saveBatch();
        for (const FileBatch::File& f : batch.files())
            out.push_back(f.bytes);
        return out;
    }
    int words(int code) const { return instructionWords(doc->table(), code); }
    // The first event of plain instructions only (no jumps), at least `count`
    // of them, the first with two words or more; shown.
    int showPlainEvent(int count)
    {
        for (int n = 0; n < int(doc->events().size()); ++n) {
            doc->selectEvent(n);
            const Tevent& ev = doc->shown().nowevent;
            int instructions = 0;
            bool plain = true;
            for (const Tattrib& a : ev.attrib) {
                plain = plain && !isJumpEntry(a) && !isLabelEntry(a);
                instructions += a.attribnum != -1;
            }
            if (plain && instructions >= count && ev.attrib[0].attribnum >= 0 && ev.attrib[0].par.size() >= 2)
                return n;
        }
        return -1;
    }
};

// One change on event `n` (shown, plain), with what it does to the records.
struct EditCase {
    const char* name;
    std::function<void(Session&, int n)> edit;
    std::function<void(const Session&, Records& events, Records& talk, int n)> expect;
};

const EditCase editCases[] = {
    {"insert an instruction",
     [](Session& s, int n) { s.doc->insertInstruction(0, wordAt(s.doc->events()[size_t(n)].data, 0), true, false); },
     [](const Session& s, Records& events, Records&, int n) {
         const int code = wordAt(events[size_t(n)], 0);
         QByteArray added = words({code});
         added += QByteArray(2 * (s.words(code) - 1), '\0');
         events[size_t(n)].prepend(added);
     }},
    {"delete an instruction",
     [](Session& s, int) { s.doc->deleteInstruction(0); },
     [](const Session& s, Records& events, Records&, int n) {
         events[size_t(n)].remove(0, 2 * s.words(wordAt(events[size_t(n)], 0)));
     }},
    {"apply words",
     [](Session& s, int n) {
         const int code = wordAt(s.doc->events()[size_t(n)].data, 0);
         QVector<int> list{code};
         for (int i = 1; i < s.words(code); ++i)
             list << 40 + i;
         s.doc->applyWords(0, list);
     },
     [](const Session& s, Records& events, Records&, int n) {
         const int code = wordAt(events[size_t(n)], 0);
         for (int i = 1; i < s.words(code); ++i)
             events[size_t(n)].replace(2 * i, 2, words({40 + i}));
     }},
    {"a dialog edits the entry in place",
     [](Session& s, int) {
         EventDocument::Change change(*s.doc, QStringLiteral("修改指令"), 0);
         s.doc->shownEntry(0).par[1] = 1234;
     },
     [](const Session&, Records& events, Records&, int n) { events[size_t(n)].replace(2, 2, words({1234})); }},
    {"move an instruction down",
     [](Session& s, int) { s.doc->moveDown(0); },
     [](const Session& s, Records& events, Records&, int n) {
         QByteArray& ev = events[size_t(n)];
         const int first = 2 * s.words(wordAt(ev, 0));
         const int second = 2 * s.words(wordAt(ev, first / 2));
         ev = ev.mid(first, second) + ev.left(first) + ev.mid(first + second);
     }},
    {"add an event",
     [](Session& s, int) {
         const int added = s.doc->addEvent();
         EXPECT_EQ(added, int(s.doc->events().size()) - 1);
     },
     [](const Session&, Records& events, Records&, int) { events.push_back(words({-1})); }},
    {"delete the last event",
     [](Session& s, int) { EXPECT_TRUE(s.doc->deleteLastEvent()); },
     [](const Session&, Records& events, Records&, int) { events.pop_back(); }},
    {"edit a dialogue line",
     [](Session& s, int) { EXPECT_TRUE(s.doc->setDialogue(1, QStringLiteral("Ab"))); },
     // UTF-16LE 41 00 62 00, every byte inverted but zero.
     [](const Session&, Records&, Records& talk, int) { talk[1] = QByteArray("\xBE\x00\x9D\x00", 4); }},
    {"delete the last dialogue",
     [](Session& s, int) { EXPECT_TRUE(s.doc->deleteLastDialogue()); },
     [](const Session&, Records&, Records& talk, int) { talk.pop_back(); }},
};

} // namespace

TEST(EventDocument, EachChangeUndoesRedoesAndSavesExactBytes)
{
    for (const EditCase& c : editCases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_TRUE(s.doc->load());
        const int n = s.showPlainEvent(2);
        ASSERT_GE(n, 0);
        const std::vector<QByteArray> read = s.onDisk();
        Records events = s.diskEvents(), talk = s.diskTalk();
        c.expect(s, events, talk, n);
        const std::vector<QByteArray> changed = s.expected(events, talk);
        ASSERT_NE(changed, read);

        c.edit(s, n);
        QUndoStack* stack = s.doc->undoStack();
        EXPECT_EQ(stack->count(), 1);
        EXPECT_TRUE(s.doc->hasUnsavedChanges());
        EXPECT_EQ(s.wouldSave(), changed);

        stack->undo();
        EXPECT_FALSE(s.doc->hasUnsavedChanges());
        EXPECT_EQ(s.wouldSave(), read);
        stack->redo();
        EXPECT_TRUE(s.doc->hasUnsavedChanges());
        EXPECT_EQ(s.wouldSave(), changed);

        QString error;
        ASSERT_TRUE(s.doc->save(&error)) << error.toStdString();
        EXPECT_EQ(s.onDisk(), changed);
        EXPECT_FALSE(s.doc->hasUnsavedChanges());
        stack->undo();  // back before the save: unsaved again
        EXPECT_TRUE(s.doc->hasUnsavedChanges());
        stack->redo();
        EXPECT_FALSE(s.doc->hasUnsavedChanges());
    }
}

// Commands run inside one another make one step, and undo shows the event
// and the line that were shown before it.
TEST(EventDocument, NestedChangesAreOneStepAndUndoShowsTheListingBefore)
{
    Session s;
    ASSERT_TRUE(s.doc->load());
    const int n = s.showPlainEvent(3);
    ASSERT_GE(n, 0);
    const std::vector<QByteArray> read = s.wouldSave();
    const Tevent shownBefore = s.doc->shown().nowevent;
    {
        EventDocument::Change outer(*s.doc, QStringLiteral("粘贴指令"), 1);
        s.doc->moveDown(1);
        s.doc->deleteInstruction(0);
        s.doc->setDialogue(0, QStringLiteral("x"));
        outer.setRow(0);
    }
    EXPECT_EQ(s.doc->undoStack()->count(), 1);
    s.doc->selectEvent(n == 0 ? 1 : 0);

    std::vector<std::pair<int, bool>> shown;
    s.doc->setViewRestored([&](int row, bool dialogues) { shown.emplace_back(row, dialogues); });
    s.doc->undoStack()->undo();
    EXPECT_EQ(s.doc->shown().current, n);
    EXPECT_EQ(s.doc->shown().nowevent, shownBefore);
    EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(s.wouldSave(), read);
    s.doc->undoStack()->redo();
    EXPECT_EQ(shown.back(), std::make_pair(0, true));
}

// Saving the dialogues alone clears the mark only when no event changed.
TEST(EventDocument, SavingDialoguesAloneIsAFullSaveOnlyWithoutEventChanges)
{
    Session s;
    ASSERT_TRUE(s.doc->load());
    ASSERT_GE(s.showPlainEvent(2), 0);
    const std::vector<QByteArray> read = s.onDisk();

    s.doc->setDialogue(0, QStringLiteral("Ab"));
    ASSERT_TRUE(s.doc->saveDialogues());
    EXPECT_FALSE(s.doc->hasUnsavedChanges());
    EXPECT_EQ(s.diskTalk()[0], QByteArray("\xBE\x00\x9D\x00", 4));

    s.doc->deleteInstruction(0);
    s.doc->deleteLastDialogue();
    ASSERT_TRUE(s.doc->saveDialogues());
    EXPECT_TRUE(s.doc->hasUnsavedChanges());
    const std::vector<QByteArray> now = s.onDisk();
    EXPECT_EQ(now[0], read[0]);  // the events are not written
    EXPECT_EQ(now[1], read[1]);
    EXPECT_EQ(s.diskTalk().size(), recordsOf(read[3], read[2]).size() - 1);
}

// A broken pair stops the opening (and the document then refuses to change
// or save); a pair that reads but would not be written back the same is
// found by the comparison with the disk.
TEST(EventDocument, OpeningRefusesBrokenPairsAndFindsDamagedOnes)
{
    using Failure = EventDocument::LoadFailure;
    struct Row {
        const char* name;
        std::function<void(const Session&)> damage;
        Failure failure;
        bool lossy;
    };
    const Row rows[] = {
        {"no event index", [](const Session& s) { QFile::remove(s.path(s.ctx.config.files.kdefidx)); },
         Failure::EventsMissing, false},
        {"an event ends past the data",
         [](const Session& s) { putFile(s.path(s.ctx.config.files.kdefidx), QByteArray("\xFF\xFF\xFF\x7F", 4)); },
         Failure::EventsUnreadable, false},
        {"no dialogue data", [](const Session& s) { QFile::remove(s.path(s.ctx.config.files.talkgrp)); },
         Failure::DialoguesMissing, false},
        {"no dialogue at all",
         [](const Session& s) {
             putFile(s.path(s.ctx.config.files.talkidx), {});
             putFile(s.path(s.ctx.config.files.talkgrp), {});
         },
         Failure::DialoguesUnreadable, false},
        {"bytes after the last event",
         [](const Session& s) {
             const QString grp = s.path(s.ctx.config.files.kdefgrp);
             putFile(grp, fileBytes(grp) + QByteArray("\x01\x02", 2));
         },
         Failure::None, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        row.damage(s);
        Failure failure = Failure::Table;
        QString path, error;
        EXPECT_EQ(s.doc->load(&failure, &path, &error), row.failure == Failure::None);
        EXPECT_EQ(failure, row.failure);
        if (row.failure != Failure::None) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(s.doc->loaded());
            EXPECT_EQ(s.doc->addEvent(), -1);
            EXPECT_EQ(s.doc->addDialogue(), -1);
            EXPECT_FALSE(s.doc->save());
            continue;
        }
        LoadCheck check(s.ctx.config.run.gamepath);
        EXPECT_TRUE(s.doc->compareWithDisk(check));
        EXPECT_EQ(check.lossy(), row.lossy);
        ASSERT_EQ(check.changes().size(), 1u);
        EXPECT_EQ(check.changes()[0].path, s.path(s.ctx.config.files.kdefgrp));
    }
}
