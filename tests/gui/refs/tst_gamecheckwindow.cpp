// The game check window GameCheckWindow on the demo game: a consistent game
// shows no problem; deleting the demo's last dialogue line with the event
// editor leaves the instruction that spoke it dangling, which the window
// lists and opens in the event editor at its event and line; the question
// before that deletion offers "查找引用", which lists the same instruction.

#include "support/testgame.h"

#include "core/events/eventdecode.h"
#include "core/refs/referencecheck.h"
#include "gui/events/eventeditor.h"
#include "gui/records/recordeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "core/maps/sceneview.h"
#include "gui/refs/gamecheckwindow.h"

#include "gui/common/columnvaluelist.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The demo's last dialogue line and the one instruction that speaks it.
constexpr int kLastLine = 800;
constexpr int kSpeakingEvent = 319;
constexpr int kSpeakingLine = 5;

} // namespace

class TestGameCheckWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestGame> game;
    ScriptedPrompts prompts;
    GameContext ctx;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<EventEditor> events;
    std::unique_ptr<RecordEditor> records;
    std::map<QString, std::unique_ptr<QWidget>> mapEditors;
    std::unique_ptr<GameCheckWindow> window;
    std::unique_ptr<GameCheckWindow> usages;  // where "查找引用" lists
    GameCheckWindow* current = nullptr;       // the window the helpers look at

    // The editors the window opens are made here, once each, as the shell does.
    QWidget* openEditor(const QString& className)
    {
        if (className == QLatin1String("EventEditor")) {
            if (!events)
                events = std::make_unique<EventEditor>(*services);
            events->show();
            return events.get();
        }
        if (className == QLatin1String("RecordEditor")) {
            if (!records)
                records = std::make_unique<RecordEditor>(*services);
            records->show();
            return records.get();
        }
        std::unique_ptr<QWidget>& map = mapEditors[className];
        if (!map && className == QLatin1String("SceneMapEditor"))
            map = std::make_unique<SceneMapEditor>(*services);
        if (!map && className == QLatin1String("BattleMapEditor"))
            map = std::make_unique<BattleMapEditor>(*services);
        if (!map && className == QLatin1String("WorldMapEditor"))
            map = std::make_unique<WorldMapEditor>(*services);
        if (map) {
            map->resize(1000, 700);
            map->show();
        }
        return map.get();
    }

    void waitForList()
    {
        QSignalSpy finished(current, &GameCheckWindow::searchFinished);
        QVERIFY(finished.wait(20000));
    }

    QTreeWidget* list() const { return current->findChild<QTreeWidget*>(QStringLiteral("referenceList")); }
    QString status() const { return current->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(); }

    // The rows that name a reference (the group rows do not).
    QList<QTreeWidgetItem*> referenceRows() const
    {
        QList<QTreeWidgetItem*> rows;
        for (int g = 0; g < list()->topLevelItemCount(); ++g)
            for (int i = 0; i < list()->topLevelItem(g)->childCount(); ++i)
                rows << list()->topLevelItem(g)->child(i);
        return rows;
    }

    void checkSpeakingInstructionListed()
    {
        QCOMPARE(int(current->references().size()), 1);
        const Reference& ref = current->references().front();
        QCOMPARE(ref.place.kind, PlaceKind::Instruction);
        QCOMPARE(ref.place.number, kSpeakingEvent);
        QCOMPARE(ref.place.entry, kSpeakingLine);
        QCOMPARE(ref.target.kind, TargetKind::Dialogue);
        QCOMPARE(ref.value, kLastLine);
        const QList<QTreeWidgetItem*> rows = referenceRows();
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows[0]->text(0).startsWith(QStringLiteral("事件 %1 第 %2 行").arg(kSpeakingEvent).arg(kSpeakingLine)),
                 qPrintable(rows[0]->text(0)));
        QVERIFY2(rows[0]->text(1).contains(QStringLiteral("对话 %1").arg(kLastLine)), qPrintable(rows[0]->text(1)));
        QVERIFY(rows[0]->parent()->text(0).startsWith(QStringLiteral("事件文件")));
    }

    // A listed usage of a map picture, opened as a double click opens it.
    RefPlace openFarthestUsage(TargetKind kind, PictureSet pictures, int value)
    {
        UsageQuery query;
        query.target.kind = kind;
        query.target.pictures = pictures;
        query.first = value;
        query.last = value + 1;
        window->showUsages(query);
        QSignalSpy finished(window.get(), &GameCheckWindow::searchFinished);
        if (!finished.wait(20000) || window->references().empty())
            return RefPlace{};
        // The one nearest the bottom corner of the map's diamond, far from
        // the middle the map editors open at anyway.
        int far = 0;
        for (int i = 0; i < int(window->references().size()); ++i) {
            const RefPlace& p = window->references()[size_t(i)].place;
            const RefPlace& best = window->references()[size_t(far)].place;
            if (p.x + p.y > best.x + best.y)
                far = i;
        }
        window->openReference(far);
        QTest::qWait(0);  // the deferred scroll of a window just laid out
        return window->references()[size_t(far)].place;
    }

    // True when `cell`'s anchor on a map view of `size` lies inside the editor's visible map area.
    static bool cellInView(QWidget& editor, QSize size, QPoint cell)
    {
        auto* scroll = editor.findChild<QScrollArea*>(QStringLiteral("mapScroll"));
        const QPoint at = scroll->widget()->mapTo(scroll->viewport(), viewCellAnchor(size, cell));
        return scroll->viewport()->rect().contains(at);
    }

private slots:
    void init()
    {
        window.reset();
        usages.reset();
        events.reset();
        records.reset();
        mapEditors.clear();
        prompts = ScriptedPrompts();
        game = std::make_unique<TestGame>();
        QVERIFY(game->ok());
        ctx = game->load(prompts);
        services = std::make_unique<AppServices>(AppServices{ctx, prompts});
        services->openEditor = [this](const QString& className) { return openEditor(className); };
        services->showUsages = [this](const UsageQuery& query) { usages->showUsages(query); };
        services->showFoundUsages = [this](const UsageQuery& query, std::vector<Reference> found) {
            usages->showFoundUsages(query, std::move(found));
        };
        window = std::make_unique<GameCheckWindow>(*services);
        usages = std::make_unique<GameCheckWindow>(*services, nullptr, GameCheckWindow::Mode::Usages);
        current = window.get();
    }

    void cleanup()
    {
        window.reset();
        usages.reset();
        events.reset();
        records.reset();
        mapEditors.clear();
    }

    void demoShowsNoProblem()
    {
        window->startCheck();
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("checkButton"))->isEnabled());
        waitForList();
        QVERIFY(window->references().empty());
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(status(), QStringLiteral("没有发现问题。"));
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("checkButton"))->isEnabled());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("stopButton"))->isEnabled());
    }

    void stopEndsTheCheck()
    {
        window->startCheck();
        auto* stop = window->findChild<QPushButton*>(QStringLiteral("stopButton"));
        QVERIFY(stop->isEnabled());
        QSignalSpy finished(window.get(), &GameCheckWindow::searchFinished);
        stop->click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(status(), QStringLiteral("已停止。"));
        QVERIFY(!stop->isEnabled());
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("checkButton"))->isEnabled());
    }

    void deletedLastLineIsListedAndOpensTheEventEditorThere()
    {
        openEditor(QStringLiteral("EventEditor"));
        QCOMPARE(int(events->talk().size()), kLastLine + 1);
        prompts.queueText(QStringLiteral("删除"));
        events->deleteDialogue();
        QCOMPARE(int(events->talk().size()), kLastLine);
        events->saveDialogueFile();
        QCOMPARE(prompts.shown.last(), QStringLiteral("保存成功！"));

        window->startCheck();
        waitForList();
        checkSpeakingInstructionListed();
        QCOMPARE(status(), QStringLiteral("发现 1 个问题。"));

        events->selectEvent(0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTreeWidgetItem* row = referenceRows().front();
        list()->scrollToItem(row);
        const QPoint at = list()->visualItemRect(row).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(events->shown().current, kSpeakingEvent);
        auto* listing = events->findChild<QListWidget*>(QStringLiteral("instructionListing"));
        const int shownRow = listing->currentRow();
        QVERIFY(shownRow >= 0);
        // The selected listing line is the stored instruction, labels not counted.
        const std::vector<Tattrib>& rows = events->shown().nowevent.attrib;
        int stored = 0;
        for (int r = 0; r < shownRow; ++r)
            stored += isLabelEntry(rows[size_t(r)]) ? 0 : 1;
        QCOMPARE(stored, kSpeakingLine);
        const std::vector<int16_t>& words = rows[size_t(shownRow)].par;
        QVERIFY(std::find(words.begin(), words.end(), int16_t(kLastLine)) != words.end());
    }

    void questionBeforeDeletingOffersFindUsages()
    {
        current = usages.get();
        openEditor(QStringLiteral("EventEditor"));
        prompts.queueText(QStringLiteral("查找引用"));
        events->deleteDialogue();
        QVERIFY(prompts.choiceButtons.contains(QStringLiteral("查找引用")));
        QVERIFY2(prompts.shown.last().contains(QStringLiteral("1 处引用")), qPrintable(prompts.shown.last()));
        QCOMPARE(int(events->talk().size()), kLastLine + 1);  // finding the usages keeps the line
        waitForList();
        checkSpeakingInstructionListed();
        QVERIFY(usages->windowTitle().contains(QStringLiteral("对话 %1").arg(kLastLine)));
        // "重新查找" asks the same again.
        auto* again = usages->findChild<QPushButton*>(QStringLiteral("checkButton"));
        QCOMPARE(again->text(), QStringLiteral("重新查找"));
        again->click();
        waitForList();
        checkSpeakingInstructionListed();

        // A line nobody speaks goes without a question, as before.
        const int asked = int(prompts.shown.size());
        events->addDialogue();
        events->deleteDialogue();
        QCOMPARE(int(events->talk().size()), kLastLine + 1);
        QCOMPARE(int(prompts.shown.size()), asked);
    }

    // Deleting the last item of a category asks as before when nothing names
    // it; otherwise the question counts the places, those of the shown save
    // slot's records and of the events, and offers "查找引用".
    void removingTheLastRItem_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("named");
        QTest::newRow("场景 11, named nowhere") << 3 << false;
        QTest::newRow("物品 47, sold in a shop of this slot") << 2 << true;
        QTest::newRow("人物 39, named by events") << 1 << true;
    }
    void removingTheLastRItem()
    {
        QFETCH(int, category);
        QFETCH(bool, named);
        openEditor(QStringLiteral("RecordEditor"));
        records->selectCategory(category);
        const int last = int(records->records().Rtype[size_t(category)].Rdata.size()) - 1;
        RefTarget target;
        target.kind = TargetKind::RItem;
        target.category = category;
        target.slot = 0;
        // The oracle: every place naming the item, less other slots' records.
        RefGame game;
        loadRefGame(ctx, game);
        int expected = 0;
        for (const Reference& r : findUsages(game, target, last))
            expected += r.place.kind == PlaceKind::RField && r.place.slot != 0 ? 0 : 1;
        QCOMPARE(expected > 0, named);

        prompts.queueAnswer(Prompts::Answer::Cancel);
        records->removeLastItem();
        QCOMPARE(int(records->records().Rtype[size_t(category)].Rdata.size()), last + 1);
        if (expected == 0) {
            QCOMPARE(prompts.shown.last(), QStringLiteral("是否删除最后一项？"));
            QVERIFY(prompts.choiceButtons.isEmpty());
            return;
        }
        QVERIFY2(prompts.shown.last().startsWith(QStringLiteral("是否删除最后一项？\n")), qPrintable(prompts.shown.last()));
        QVERIFY2(prompts.shown.last().contains(QStringLiteral("第 %1 项 还有 %2 处引用").arg(last).arg(expected)),
                 qPrintable(prompts.shown.last()));
        QCOMPARE(prompts.choiceButtons, QStringList({"删除", "查找引用", "取消"}));

        prompts.queueText(QStringLiteral("查找引用"));
        records->removeLastItem();
        current = usages.get();
        waitForList();
        QCOMPARE(int(usages->references().size()), expected);
        QCOMPARE(int(records->records().Rtype[size_t(category)].Rdata.size()), last + 1);
    }

    // "查找引用" in the question lists what the question found without reading
    // the game again: the event file is gone by the time the list shows, yet
    // the instructions naming the character are listed; "重新查找" reads anew.
    void findUsagesFromTheQuestionListsWhatItFound()
    {
        current = usages.get();
        openEditor(QStringLiteral("RecordEditor"));
        records->selectCategory(1);
        prompts.queueText(QStringLiteral("查找引用"));
        records->removeLastItem();
        const QString question = prompts.shown.last();
        QVERIFY(QFile::remove(ctx.config.gameFile(ctx.config.files.kdefgrp)));
        waitForList();
        auto instructions = [this] {
            return std::count_if(usages->references().begin(), usages->references().end(),
                                 [](const Reference& r) { return r.place.kind == PlaceKind::Instruction; });
        };
        QVERIFY(instructions() > 0);
        QVERIFY2(question.contains(QStringLiteral("还有 %1 处引用").arg(usages->references().size())), qPrintable(question));
        QCOMPARE(int(referenceRows().size()), int(usages->references().size()));

        usages->findChild<QPushButton*>(QStringLiteral("checkButton"))->click();
        waitForList();
        QCOMPARE(instructions(), 0);
    }

    // A double click on a record field opens the R editor at the slot, the
    // category, the item and the field's line.
    void recordFieldOpensTheREditorThere()
    {
        UsageQuery query;
        query.target.kind = TargetKind::RItem;
        query.target.category = 2;  // 物品
        query.target.slot = 1;
        query.first = 47;
        query.last = 48;
        query.what = QStringLiteral("物品 第 47 项");
        window->showUsages(query);
        waitForList();
        int field = -1;
        for (size_t i = 0; i < window->references().size() && field < 0; ++i)
            if (window->references()[i].place.kind == PlaceKind::RField)
                field = int(i);
        QVERIFY(field >= 0);
        const RefPlace place = window->references()[size_t(field)].place;
        QCOMPARE(place.slot, 1);
        window->openReference(field);
        QVERIFY(records);
        QCOMPARE(records->slot(), 1);
        QCOMPARE(records->category(), place.category);
        QCOMPARE(records->item(), place.number);
        const int line = records->checkList()->currentRow();
        QVERIFY(line >= 0);
        QCOMPARE(records->lineMap()[size_t(line)].name, place.label);
    }

    // A double click on a map cell opens the map editor at the map, the
    // operating layer and the cell, scrolled into view.
    void mapCellsOpenTheirEditorsThere()
    {
        RefPlace p = openFarthestUsage(TargetKind::Picture, PictureSet::Scene, 1);
        QCOMPARE(p.kind, PlaceKind::SceneCell);
        auto* scene = qobject_cast<SceneMapEditor*>(mapEditors[QStringLiteral("SceneMapEditor")].get());
        QVERIFY(scene);
        QCOMPARE(scene->model().scene(), p.number);
        QCOMPARE(scene->model().operatingLayer(), p.layer);
        QVERIFY(cellInView(*scene, sceneViewSize, QPoint(p.x, p.y)));

        p = openFarthestUsage(TargetKind::Picture, PictureSet::Battle, 3);
        QCOMPARE(p.kind, PlaceKind::BattleFieldCell);
        auto* field = qobject_cast<BattleMapEditor*>(mapEditors[QStringLiteral("BattleMapEditor")].get());
        QVERIFY(field);
        QCOMPARE(field->model().field(), p.number);
        QCOMPARE(field->model().operatingLayer(), p.layer);
        QVERIFY(cellInView(*field, warViewSize, QPoint(p.x, p.y)));

        p = openFarthestUsage(TargetKind::Picture, PictureSet::World, 3);
        QCOMPARE(p.kind, PlaceKind::WorldCell);
        auto* world = qobject_cast<WorldMapEditor*>(mapEditors[QStringLiteral("WorldMapEditor")].get());
        QVERIFY(world);
        QCOMPARE(world->model().operatingLayer(), p.layer);
        // The view's middle cell is the cell, give or take the halving of the diamond.
        const QPoint centre = world->viewWindow().centreCell();
        QVERIFY2(std::abs(centre.x() - p.x) <= 1 && std::abs(centre.y() - p.y) <= 1,
                 qPrintable(QStringLiteral("centre (%1,%2), cell (%3,%4)").arg(centre.x()).arg(centre.y()).arg(p.x).arg(p.y)));
    }
};

QTEST_MAIN(TestGameCheckWindow)
#include "tst_gamecheckwindow.moc"
