// ColumnValueList: the value list of the battle data editor (plain lines) and
// of the record editor (checkable lines) lays out and keeps its lines the
// same way in both forms.

#include "gui/common/columnvaluelist.h"

#include <QScrollBar>
#include <QStyle>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(ColumnValueList::Lines)

namespace {

QStringList numberedLines(int count, int labelLength)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2").arg(QString(labelLength, QChar(u'名'))).arg(i);
    return lines;
}

std::unique_ptr<ColumnValueList> shownList(ColumnValueList::Lines kind, QSize size, const QStringList& lines)
{
    auto list = std::make_unique<ColumnValueList>(kind);
    list->resize(size);
    list->show();
    list->setLines(lines);
    return list;
}

} // namespace

class TestColumnValueList : public QObject {
    Q_OBJECT
private slots:
    void columnsFollowTheWidthAndNeverCutALine_data();
    void columnsFollowTheWidthAndNeverCutALine();
    void newLinesKeepTheCurrentRow_data();
    void newLinesKeepTheCurrentRow();
    void longerValueWidensTheColumns_data();
    void longerValueWidensTheColumns();
    void largerFontWidensColumnsAndRows();
    void checkBoxesOnlyOnCheckableLines();
};

// One more column per 300 pixels; short lines share the width evenly; long
// ones give whole columns at least as wide as the longest line, and the list
// scrolls sideways for the rest.
void TestColumnValueList::columnsFollowTheWidthAndNeverCutALine_data()
{
    QTest::addColumn<ColumnValueList::Lines>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("labelLength");
    QTest::addColumn<bool>("sideways");
    for (auto kind : {ColumnValueList::Lines::Plain, ColumnValueList::Lines::Checkable}) {
        const char* name = kind == ColumnValueList::Lines::Plain ? "plain" : "checkable";
        QTest::addRow("%s, short lines, 640 px", name) << kind << 640 << 2 << false;
        QTest::addRow("%s, short lines, 1250 px", name) << kind << 1250 << 2 << false;
        QTest::addRow("%s, long lines, 640 px", name) << kind << 640 << 30 << true;
        QTest::addRow("%s, long lines, 1250 px", name) << kind << 1250 << 30 << true;
        QTest::addRow("%s, lines wider than the list", name) << kind << 640 << 60 << true;
    }
}

void TestColumnValueList::columnsFollowTheWidthAndNeverCutALine()
{
    QFETCH(ColumnValueList::Lines, kind);
    QFETCH(int, width);
    QFETCH(int, labelLength);
    QFETCH(bool, sideways);
    // Thirty short lines fit three columns of this height; sixty long ones never fit.
    const auto list = shownList(kind, QSize(width, 300), numberedLines(sideways ? 60 : 30, labelLength));
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QCOMPARE(list->columns(), width / 300 + 1);
    const int viewport = list->viewport()->width();
    const int column = list->gridSize().width();
    const int box = kind == ColumnValueList::Lines::Checkable
        ? list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list.get()) : 0;
    for (int i = 0; i < list->count(); ++i) {
        const QRect cell = list->visualRect(list->model()->index(i, 0));
        QVERIFY2(cell.width() >= box + list->fontMetrics().horizontalAdvance(list->item(i)->text()),
                 qPrintable(QStringLiteral("line %1 is cut").arg(i)));
    }
    QVERIFY(list->gridSize().height() >= list->fontMetrics().height());
    if (sideways) {
        // The whole columns that fit take the width: less than a pixel per column is left.
        if (column <= viewport)
            QVERIFY2(viewport % column < viewport / column, qPrintable(QStringLiteral("%1 / %2").arg(viewport).arg(column)));
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
    } else {
        QCOMPARE(column, viewport / list->columns());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
}

void TestColumnValueList::newLinesKeepTheCurrentRow_data()
{
    QTest::addColumn<ColumnValueList::Lines>("kind");
    QTest::newRow("plain") << ColumnValueList::Lines::Plain;
    QTest::newRow("checkable") << ColumnValueList::Lines::Checkable;
}

void TestColumnValueList::newLinesKeepTheCurrentRow()
{
    QFETCH(ColumnValueList::Lines, kind);
    const auto list = shownList(kind, QSize(640, 300), numberedLines(10, 2));
    list->setCurrentRow(7);
    list->setLines(numberedLines(9, 3));
    QCOMPARE(list->currentRow(), 7);
    QCOMPARE(list->item(7)->text(), numberedLines(9, 3)[7]);
    list->setLines(numberedLines(5, 2));  // the row is gone
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->count(), 5);
}

void TestColumnValueList::longerValueWidensTheColumns_data()
{
    newLinesKeepTheCurrentRow_data();
}

void TestColumnValueList::longerValueWidensTheColumns()
{
    QFETCH(ColumnValueList::Lines, kind);
    const auto list = shownList(kind, QSize(640, 300), numberedLines(10, 2));
    const QString longer = numberedLines(1, 40)[0];
    list->setLineText(3, longer);
    QCOMPARE(list->item(3)->text(), longer);
    QVERIFY(list->gridSize().width() >= list->lineWidth(longer));
    list->setLineText(10, longer);  // no such line: nothing changes
    QCOMPARE(list->count(), 10);
}

// The battle data editor sets its own font after the list is made.
void TestColumnValueList::largerFontWidensColumnsAndRows()
{
    const QString longest = numberedLines(1, 60)[0];
    const auto list = shownList(ColumnValueList::Lines::Plain, QSize(640, 300), {longest});
    QFont font = list->font();
    font.setPixelSize(2 * QFontInfo(font).pixelSize());
    list->setFont(font);
    QVERIFY(list->gridSize().width() >= list->lineWidth(longest));
    QVERIFY(list->gridSize().height() >= list->fontMetrics().height());
}

void TestColumnValueList::checkBoxesOnlyOnCheckableLines()
{
    const auto list = shownList(ColumnValueList::Lines::Checkable, QSize(640, 300), numberedLines(4, 2));
    QVERIFY(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(list->checkedLines().empty());
    list->setChecked(1, true);
    list->mark(ColumnValueList::Mark::Invert);
    QCOMPARE(list->checkedLines(), (std::vector<int>{0, 2, 3}));
    list->mark(ColumnValueList::Mark::All);
    QCOMPARE(list->checkedLines().size(), 4u);
    list->mark(ColumnValueList::Mark::None);
    QVERIFY(list->checkedLines().empty());
    list->setLines(numberedLines(4, 2));
    list->setChecked(2, true);
    list->setLines(numberedLines(4, 2));  // new lines come unchecked
    QVERIFY(list->checkedLines().empty());

    const auto plain = shownList(ColumnValueList::Lines::Plain, QSize(640, 300), numberedLines(4, 2));
    plain->mark(ColumnValueList::Mark::All);
    QVERIFY(plain->checkedLines().empty());
    QVERIFY(!plain->item(0)->data(Qt::CheckStateRole).isValid());  // no box is drawn
}

QTEST_MAIN(TestColumnValueList)
#include "tst_columnvaluelist.moc"
