/*
 * Tests item editing and item labels on an in-memory tree of two categories. appendRItem shapes
 * new items from the layout or copies a given item, and copyRItem and removeLastRItem change
 * items. The label functions read the name line that locateNameLines records.
 */
#include "rfixtures.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"
#include "core/records/ritems.h"
#include "core/records/rfile.h"

#include <gtest/gtest.h>

namespace {

// Two categories: things with a name (example layout) and unnamed words.
TRFile twoCategories(std::vector<TRini>& layout, int items)
{
    // The layout goes back through the reference because the items were shaped by it and later
    // appends need the same one.
    layout = {exampleLayout(), wordLayout()};
    TRFile f;
    f.Rtype.resize(2);
    for (int i = 0; i < items; ++i) {
        appendRItem(layout, f, 0);
        appendRItem(layout, f, 1);
    }
    // Labels depend on the name line recorded here, so this runs after the items are appended.
    locateNameLines(layout, f);
    return f;
}

void setName(TRFile& f, int item, const QString& name, int code)
{
    setValueText(f.Rtype[0].Rdata[size_t(item)].Rdataline[1].Rarray[0].dataarray[0], name, code);
}

} // namespace

TEST(RItems, AppendShapesTheItemByTheLayout)
{
    std::vector<TRini> layout;
    TRFile f = twoCategories(layout, 1);
    const TRdata& item = f.Rtype[0].Rdata[0];
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 1u);
    ASSERT_EQ(item.Rdataline.size(), 3u);
    EXPECT_EQ(item.Rdataline[2].Rarray.size(), 10u);
    EXPECT_EQ(item.Rdataline[2].Rarray[9].dataarray.size(), 2u);
    EXPECT_EQ(item.Rdataline[1].Rarray[0].dataarray[0].datatype, 1);
    EXPECT_EQ(item.Rdataline[1].Rarray[0].dataarray[0].data, QByteArray(10, '\0'));
}

TEST(RItems, AppendCopiesAnItemOfTheSameCategory)
{
    std::vector<TRini> layout;
    TRFile f = twoCategories(layout, 1);
    setName(f, 0, QStringLiteral("青锋剑"), 0);
    for (int i = 0; i < 20; ++i)  // enough to move the vector under the source
        appendRItem(layout, f, 0, &f.Rtype[0].Rdata[0]);
    // The last copy, item 20, must still carry the name; this holds only if each source item is
    // copied before the append can reallocate the vector.
    EXPECT_EQ(rItemNameOf(f, 0, 20, 0), QStringLiteral("青锋剑"));
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 21u);
}

TEST(RItems, CopyResizesTheDestination)
{
    std::vector<TRini> layout;
    TRFile f = twoCategories(layout, 1);
    TRdata copy = f.Rtype[1].Rdata[0];
    // Copying a three-line category-0 item onto a one-line category-1 item gives it three lines
    // and 10 repetitions.
    copyRItem(f.Rtype[0].Rdata[0], copy);
    EXPECT_EQ(copy.Rdataline.size(), 3u);
    EXPECT_EQ(copy.Rdataline[2].Rarray.size(), 10u);
}

TEST(RItems, RemoveLastKeepsAtLeastOneItem)
{
    std::vector<TRini> layout;
    TRFile f = twoCategories(layout, 2);
    EXPECT_TRUE(removeLastRItem(f.Rtype[0]));
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 1u);
    // With one item left, removing is refused and returns false.
    EXPECT_FALSE(removeLastRItem(f.Rtype[0]));
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 1u);
}

TEST(RItemNames, LabelsAreNumberAndName)
{
    std::vector<TRini> layout;
    TRFile f = twoCategories(layout, 3);
    setName(f, 1, QStringLiteral("寒铁剑"), 0);
    // A zero inside the field ends the name.
    f.Rtype[0].Rdata[2].Rdataline[1].Rarray[0].dataarray[0].data = QByteArray("ab\0cd\0\0\0\0\0", 10);
    EXPECT_EQ(rItemLabel(f, 0, 1, 0), QStringLiteral("1寒铁剑"));
    EXPECT_EQ(rItemLabel(f, 0, 2, 0), QStringLiteral("2ab"));
    EXPECT_EQ(rItemLabel(f, 0, 3, 0), QStringLiteral("3"));    // beyond the category
    EXPECT_EQ(rItemLabel(f, 0, -1, 0), QStringLiteral("-1"));
    EXPECT_EQ(rItemLabel(f, 1, 1, 0), QStringLiteral("1"));    // no name line
    EXPECT_EQ(rItemLabel(f, 7, 1, 0), QStringLiteral("1"));    // no such category
    // Item 0's name bytes are all zero, so its label is just its number.
    EXPECT_EQ(rItemLabels(f, 0, 0), (QStringList{QStringLiteral("0"), QStringLiteral("1寒铁剑"), QStringLiteral("2ab")}));
    EXPECT_EQ(rFindItemByName(f, 0, QStringLiteral("寒铁剑"), 0), 1);
    // Category 1 has no name line, so no name is found and -1 is returned.
    EXPECT_EQ(rFindItemByName(f, 1, QString(), 0), -1);

    // UTF-16 names end at a zero code unit the same way.
    setName(f, 1, QStringLiteral("紫电"), 2);
    EXPECT_EQ(rItemNameOf(f, 0, 1, 2), QStringLiteral("紫电"));
}
