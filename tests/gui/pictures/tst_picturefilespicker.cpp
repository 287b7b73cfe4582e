// PictureFilesPicker, the file boxes of the picture windows: what the windows'
// own tests do not reach (a pick in the list by the user, a palette the
// window refuses, names and filters a window gives instead of the usual ones).

#include "core/config/gamecontext.h"
#include "core/pictures/picturelist.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/picturefilespicker.h"
#include "gui/pictures/picturewindowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

using Picker = PictureFilesPicker;

// Fixture for one picker over a fresh copy of the game; the constructor loads the copy into ctx
// before making the picker, so the picker starts from the loaded game's files, as the palette
// check in aRefusedPaletteLeavesTheBox relies on.
struct Session {
    GameCopy game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<Picker> picker;

    // The picker is shown so that key clicks and button clicks reach its widgets the way a user's
    // would.
    explicit Session(const Picker::Options& options)
    {
        ctx = game.load(prompts);
        picker = std::make_unique<Picker>(services, options);
        picker->show();
    }
    // Looks children up by object name through named<>, so a renamed widget fails the test rather
    // than being silently skipped.
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(picker.get(), name); }
    void click(const char* name) const { named<QPushButton>(picker.get(), name)->click(); }
};

// Asks for all three file boxes plus the configured-group list; only options with groupChoice set
// get the "groupChoice" combo, which the last test checks is absent without it.
const Picker::Options kAllFiles{.arrangement = Picker::Arrangement::Flow,
                                .files = {{.file = Picker::Palette, .caption = QStringLiteral("col")},
                                          {.file = Picker::Index, .caption = QStringLiteral("idx")},
                                          {.file = Picker::Group, .caption = QStringLiteral("grp")}},
                                .groupChoice = true};

} // namespace

class TstPictureFilesPicker : public QObject {
    Q_OBJECT
private slots:
    void aPickInTheListNamesItsPair();
    void aRefusedPaletteLeavesTheBox();
    void givenNamesAndFiltersReplaceTheUsualOnes();
};

// Arrow keys on the closed list pick as a click would; the boxes follow and
// the window hears of it once per pick.
void TstPictureFilesPicker::aPickInTheListNamesItsPair()
{
    Session s(kAllFiles);
    auto* choice = named<QComboBox>(s.picker.get(), "groupChoice");
    const std::vector<ConfiguredPictureGroup> groups = configuredPictureGroups(s.ctx.config);
    QVERIFY(groups.size() > 2);
    // Nothing is chosen at first, so the first Down moves to entry 0 and the second to entry 1.
    QCOMPARE(choice->currentIndex(), -1);
    QSignalSpy chosen(s.picker.get(), &Picker::configuredGroupChosen);
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    QTest::keyClick(choice, Qt::Key_Down);
    // Each arrow step is a separate pick: two presses give two signals, and the last one carries
    // entry 1.
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.last().at(0).toInt(), 1);
    // The boxes show the chosen group's files resolved through gameFile, not the bare names stored
    // in the configuration.
    QCOMPARE(s.edit("indexFileEdit")->text(), s.ctx.config.gameFile(groups[1].idx));
    QCOMPARE(s.edit("groupFileEdit")->text(), s.ctx.config.gameFile(groups[1].grp));

    // A pair of the user's own: the list shows no entry; an entry past the end changes nothing.
    s.picker->clearGroupChoice();
    s.picker->setPair(s.game.file(QStringLiteral("mine.idx")), s.game.file(QStringLiteral("mine.grp")));
    // The list holds entries 0 to groups.size() - 1, so this index is one past the end; it must
    // neither select anything nor overwrite the user's pair nor signal.
    s.picker->chooseConfiguredGroup(int(groups.size()));
    QCOMPARE(choice->currentIndex(), -1);
    QCOMPARE(s.picker->groupPath(), s.game.file(QStringLiteral("mine.grp")));
    // Still 2: the pick that was out of range did not emit configuredGroupChosen.
    QCOMPARE(chosen.count(), 2);
}

void TstPictureFilesPicker::aRefusedPaletteLeavesTheBox()
{
    Session s(kAllFiles);
    const QString configured = s.ctx.config.gameFile(s.ctx.config.files.palette);
    QCOMPARE(s.picker->palettePath(), configured);  // the game's palette to start with
    QStringList offered;
    bool accept = false;
    // takePalette decides whether an opened palette is kept; it returns false on the first
    // attempt, so the box must keep the configured path.
    s.picker->takePalette = [&](const QString& path) {
        offered << path;
        return accept;
    };
    const QString other = s.game.file(QStringLiteral("other.col"));
    // The queued text is what the next file dialog answers with.
    s.prompts.queueText(other);
    s.click("openPaletteButton");
    QCOMPARE(s.picker->palettePath(), configured);
    accept = true;
    s.prompts.queueText(other);
    s.click("openPaletteButton");
    QCOMPARE(s.picker->palettePath(), other);
    // An empty answer stands for a cancelled dialog; offered staying at two entries shows
    // takePalette is not asked about it.
    s.prompts.queueText(QString());  // cancelled: nothing to take
    s.click("openPaletteButton");
    QCOMPARE(offered, (QStringList{other, other}));
    // The other boxes take every file.
    s.prompts.queueText(other);
    s.click("openIndexButton");
    QCOMPARE(s.picker->indexPath(), other);
    // Opening an index goes past takePalette, so offered does not grow.
    QCOMPARE(offered.size(), 2);
}

void TstPictureFilesPicker::givenNamesAndFiltersReplaceTheUsualOnes()
{
    // Only the Index entry names its own button, filter, label and label name; the Group entry
    // gives just a caption, so it keeps the usual "openGroupButton" and the usual filter.
    Session s({.arrangement = Picker::Arrangement::Grid,
               .files = {{.file = Picker::Index, .caption = QStringLiteral("选择idx"),
                          .buttonName = QStringLiteral("chooseIndexButton"), .filter = QStringLiteral("I|*.i"),
                          .label = QStringLiteral("索引"), .labelName = QStringLiteral("indexFileLabel")},
                         {.file = Picker::Group, .caption = QStringLiteral("选择grp")}}});
    QVERIFY(!s.picker->findChild<QLineEdit*>(QStringLiteral("paletteFileEdit")));
    QVERIFY(!s.picker->findChild<QComboBox*>());
    // With no palette box the palette path is empty instead of the game's palette.
    QCOMPARE(s.picker->palettePath(), QString());
    QCOMPARE(named<QLabel>(s.picker.get(), "indexFileLabel")->text(), QStringLiteral("索引"));
    QCOMPARE(named<QPushButton>(s.picker.get(), "chooseIndexButton")->text(), QStringLiteral("选择idx"));
    s.prompts.queueText(s.game.file(QStringLiteral("a.i")));
    s.click("chooseIndexButton");
    s.prompts.queueText(s.game.file(QStringLiteral("a.grp")));
    s.click("openGroupButton");
    // dialogFilters records the filters in the order the dialogs were opened: the index's given
    // one first, then the usual group filter.
    QCOMPARE(s.prompts.dialogFilters, (QStringList{QStringLiteral("I|*.i"), QStringLiteral("Grp files (*.Grp)|*.Grp|All files (*.*)|*.*")}));
    QCOMPARE(s.picker->indexPath(), s.game.file(QStringLiteral("a.i")));
    QCOMPARE(s.picker->groupPath(), s.game.file(QStringLiteral("a.grp")));
}

QTEST_MAIN(TstPictureFilesPicker)
#include "tst_picturefilespicker.moc"
