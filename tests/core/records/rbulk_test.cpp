/*
 * Tests for bulk edits on the lines of one record item. rItemLines flattens an item into
 * selectable lines, parseRBulkOp turns an operator string into an operation, and applyRBulk
 * applies that operation to chosen lines. rRangeLines turns a range into line indices. A Fixture
 * builds a single item of the example layout with known values, so each result can be traced line
 * by line. Edits run in the given order and stop at the first line that fails, keeping the lines
 * already changed.
 */
#include "rfixtures.h"
#include "core/records/values.h"
#include "core/records/rbulk.h"
#include "core/records/ritems.h"
#include "core/records/rlines.h"

#include <gtest/gtest.h>

namespace {

// One item of the example layout: number 100, name "剑", then ten pairs (i, 10 * i).
struct Fixture {
    TRini layout = exampleLayout();
    TRtype type;
    std::vector<Tselect> lines;
    Fixture()
    {
        // appendRItem adds one item shaped by layout to type, so the item sits at Rdata[0].
        appendRItem(layout, type);
        TRdata& item = type.Rdata[0];
        lines = rItemLines(layout, item);
        for (size_t i = 0; i < lines.size(); ++i)
            if (i != 1)
                setValueNumber(*rLineValue(item, lines[i]), i == 0 ? 100 : 5 * int(i));
        setValueText(*rLineValue(item, lines[1]), QStringLiteral("剑"), 0);
    }
    QString text(int line) const { return getValueText(*rLineValue(type.Rdata[0], lines[size_t(line)]), 0); }
    RBulkResult run(const char* op, const QString& operand, std::vector<int> which)
    {
        // The parsed op is dereferenced unchecked, so op must be a spelling parseRBulkOp accepts;
        // the final 0 is the same encoding index that text() passes.
        return applyRBulk(type.Rdata[0], lines, which, *parseRBulkOp(QString::fromLatin1(op)), operand, 0);
    }
};

} // namespace

TEST(RBulk, LinesFollowRepetitionThenMember)
{
    Fixture f;
    // Twenty-two lines: the number, the name, then the repeated lines, with each repetition's
    // members listed before the next repetition begins.
    ASSERT_EQ(f.lines.size(), 22u);
    EXPECT_EQ(f.lines[0].name, QStringLiteral("编号"));
    EXPECT_EQ(f.lines[4].name, QStringLiteral("物品1"));
    EXPECT_EQ(f.lines[4].pos1, 2);
    EXPECT_EQ(f.lines[4].pos2, 1);
    EXPECT_EQ(f.lines[4].pos3, 0);
    EXPECT_EQ(f.lines[4].quote, 3);
    EXPECT_EQ(f.lines[5].quote, -1);
}

TEST(RBulk, Operations)
{
    struct Case {
        const char* op;
        const char* operand;
        const char* line0;  // the number 100 afterwards
        const char* line2;  // the number 10 afterwards
    } cases[] = {
        {"=", "7", "7", "7"},   {"+", "5", "105", "15"}, {"-", "-5", "105", "15"},
        {"*", "3", "300", "30"}, {"/", "3", "33", "3"},  {"/", "-3", "-33", "-3"},
    };
    for (const Case& c : cases) {
        Fixture f;
        const RBulkResult r = f.run(c.op, QString::fromLatin1(c.operand), {0, 1, 2});
        EXPECT_TRUE(r.error.isEmpty()) << c.op;
        EXPECT_EQ(f.text(0), QString::fromLatin1(c.line0)) << c.op << c.operand;
        EXPECT_EQ(f.text(2), QString::fromLatin1(c.line2)) << c.op << c.operand;
        EXPECT_EQ(f.text(1), *c.op == '=' ? QStringLiteral("7") : QStringLiteral("剑")) << c.op;
    }
}

TEST(RBulk, ArithmeticSkipsStringsAndAssignSetsThem)
{
    Fixture f;
    EXPECT_TRUE(f.run("+", QStringLiteral("5"), {1, 3}).error.isEmpty());
    EXPECT_EQ(f.text(1), QStringLiteral("剑"));
    EXPECT_EQ(f.text(3), QStringLiteral("20"));
    EXPECT_TRUE(f.run("=", QStringLiteral("刀"), {1}).error.isEmpty());
    EXPECT_EQ(f.text(1), QStringLiteral("刀"));
}

TEST(RBulk, StopsAtTheFirstLineThatCannotBeDoneAndKeepsEarlierLines)
{
    Fixture f;
    // "=" with text: the string line takes it, the number line after it stops the run.
    RBulkResult r = f.run("=", QStringLiteral("刀"), {1, 2, 3});
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.error, QStringLiteral("“刀”不是有效的整数"));
    EXPECT_EQ(f.text(1), QStringLiteral("刀"));
    EXPECT_EQ(f.text(2), QStringLiteral("10"));

    r = f.run("/", QStringLiteral("0"), {1, 2, 3});
    EXPECT_EQ(r.error, QStringLiteral("Division by zero"));
    EXPECT_EQ(f.text(2), QStringLiteral("10"));
}

TEST(RBulk, WideValuesWrapInsteadOfOverflowing)
{
    // An 8-byte value holds the int64 minimum. Dividing it by -1 and then multiplying by -1 goes
    // past the signed 64-bit range, yet both must succeed and leave the minimum in place.
    TRdatasingle v;
    v.datalen = 8;
    setValueNumber(v, std::numeric_limits<int64_t>::min());
    TRdata item;
    item.Rdataline.resize(1);
    item.Rdataline[0].Rarray.resize(1);
    item.Rdataline[0].Rarray[0].dataarray = {v};
    const std::vector<Tselect> lines(1);
    EXPECT_TRUE(applyRBulk(item, lines, {0}, RBulkOp::Divide, QStringLiteral("-1"), 0).error.isEmpty());
    EXPECT_TRUE(applyRBulk(item, lines, {0}, RBulkOp::Multiply, QStringLiteral("-1"), 0).error.isEmpty());
    EXPECT_EQ(getValueNumber(item.Rdataline[0].Rarray[0].dataarray[0]), std::numeric_limits<int64_t>::min());
}

TEST(RBulk, RangesAreCutToTheList)
{
    // Start and end may come in either order, and both are cut to 0 through count - 1. (3, 1)
    // gives 1 to 3, (8, 40) stops at 9, (-5, 0) becomes just 0, and (12, 20) lies past the end, so
    // it is empty.
    EXPECT_EQ(rRangeLines(3, 1, 10), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rRangeLines(8, 40, 10), (std::vector<int>{8, 9}));
    EXPECT_EQ(rRangeLines(-5, 0, 10), (std::vector<int>{0}));
    EXPECT_TRUE(rRangeLines(12, 20, 10).empty());
}
