#include "db/text/MTextLayout.h"

#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Lays contents out vertically with the measuring context: text height 1, top left at the
// origin. Ideographs are a fragment each; each stacks 0.7 of ink down its column.
class VerticalLayout : public ::testing::Test {
protected:
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    MTextLayoutData m_data;
    TextFragmentArray m_cache;

    VerticalLayout() { m_data.m_textHeight = 1.0; }

    void layout(const OdString& contents)
    {
        m_data.m_contents = contents;
        OdGiTextStyleData style;
        style.setTextSize(m_data.m_textHeight);
        style.setStyleFlag0x04(true);
        m_cache.clear();
        layoutVerticalMText(m_context, m_data, style, std::numeric_limits<OdInt32>::max(), m_cache);
    }
    std::vector<std::u16string> texts() const
    {
        std::vector<std::u16string> out;
        for (const TextFragment& f : m_cache)
            out.emplace_back(reinterpret_cast<const char16_t*>(f.m_text.c_str()), std::size_t(f.m_text.getLength()));
        return out;
    }
    std::vector<double> xs() const
    {
        std::vector<double> out;
        for (const TextFragment& f : m_cache)
            out.push_back(f.geometry().m_position.x);
        return out;
    }
};

struct ColumnCase {
    const char* name;
    double definedWidth;
    const char16_t* contents;
    std::vector<std::u16string> columns;
};
const ColumnCase kColumns[] = {
    {"no width: only breaks end columns", 0.0, u"\u4E00\u4E01\u4E02\u4E03\u4E04\\P\u4E05",
     {u"\u4E00\u4E01\u4E02\u4E03\u4E04", u"\u4E05"}},
    {"a width of a tenth of the height or less does not wrap", 0.1, u"\u4E00\u4E01\u4E02", {u"\u4E00\u4E01\u4E02"}},
    {"three characters fit into 2.5", 2.5, u"\u4E00\u4E01\u4E02\u4E03\u4E04\\P\u4E05",
     {u"\u4E00\u4E01\u4E02", u"\u4E03\u4E04", u"\u4E05"}},
    {"a line break ends a column too", 0.0, u"\u4E00\\P\u4E01\u4E02", {u"\u4E00", u"\u4E01\u4E02"}},
};

TEST_F(VerticalLayout, ColumnsEndAtBreaksAndWhereTheDefinedWidthIsReached)
{
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(c.name);
        m_data.m_definedWidth = c.definedWidth;
        layout(c.contents);
        EXPECT_EQ(texts(), c.columns);
        const std::vector<double> x = xs();
        for (std::size_t i = 1; i < x.size(); ++i)
            EXPECT_GT(x[i], x[i - 1]);
        EXPECT_EQ(m_data.m_columnCount, 1);
    }
}

TEST_F(VerticalLayout, ALineBreakRightAfterAFullColumnMakesNoEmptyColumn)
{
    // Each character is longer than 0.5 and fills a column of its own.
    m_data.m_definedWidth = 0.5;
    layout(u"\u4E00\u4E01");
    const std::vector<double> unbroken = xs();
    const double width = m_data.m_actualWidth;
    layout(u"\u4E00\\P\u4E01");
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"\u4E00", u"\u4E01"}));
    EXPECT_EQ(xs(), unbroken);
    EXPECT_DOUBLE_EQ(m_data.m_actualWidth, width);
    // A second break is a paragraph of its own: an empty column.
    layout(u"\u4E00\\P\\P\u4E01");
    EXPECT_GT(xs()[1], unbroken[1]);
}

TEST_F(VerticalLayout, ExactlySpacingGivesEveryColumnTwiceTheHeightTimesTheFactor)
{
    m_data.m_lineSpacingStyle = 2;
    m_data.m_lineSpacingFactor = 1.5;
    layout(u"\u4E00\\P\u4E01\u4E02\\P.");
    const std::vector<double> x = xs();
    ASSERT_EQ(x.size(), 3u);
    EXPECT_DOUBLE_EQ(x[1] - x[0], 3.0);
    EXPECT_DOUBLE_EQ(x[2] - x[1], 3.0);
}

TEST_F(VerticalLayout, TheAttachmentPlacesTheBlockByItsWidthAndEachColumnByItsLength)
{
    m_data.m_location = OdGePoint3d(10.0, 5.0, 2.0);
    layout(u"\u4E00\\P\u4E01\u4E02");
    const std::vector<double> left = xs();
    const double topLeft = m_cache[0].geometry().m_position.y;
    const double width = m_data.m_actualWidth;
    // A column is as long as its characters' ink: 0.7 for one character; without a defined
    // width the two after the break stay one fragment, 1.7 from the first one's ink top to
    // the second one's ink bottom.
    EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 1.7);
    EXPECT_DOUBLE_EQ(m_cache[1].geometry().m_position.y, topLeft);

    // Attachment 3: the block's right end (the last column's x plus its largest ink
    // height) lies at the location.
    m_data.m_attachment = 3;
    layout(u"\u4E00\\P\u4E01\u4E02");
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_DOUBLE_EQ(xs()[i], left[i] - width);
    EXPECT_DOUBLE_EQ(m_data.m_actualWidth, width);

    // Bottom rows lift each column by its own length.
    m_data.m_attachment = 7;
    layout(u"\u4E00\\P\u4E01\u4E02");
    EXPECT_DOUBLE_EQ(m_cache[0].geometry().m_position.y, topLeft + 0.7);
    EXPECT_DOUBLE_EQ(m_cache[1].geometry().m_position.y, topLeft + 1.7);
    EXPECT_DOUBLE_EQ(m_cache[0].geometry().m_position.z, 2.0);
}

TEST_F(VerticalLayout, TextWithoutCharactersLeavesTheSizesAndTheCacheAlone)
{
    m_data.m_actualWidth = 7.0;
    m_data.m_actualHeight = 8.0;
    layout(u"");
    EXPECT_TRUE(m_cache.isEmpty());
    EXPECT_EQ(m_data.m_actualWidth, 7.0);
    EXPECT_EQ(m_data.m_actualHeight, 8.0);
}

TEST_F(VerticalLayout, AStackedFractionIsDrawnAsItsTwoParts)
{
    layout(u"\u4E00\\S1/2;\u4E01");
    const std::vector<std::u16string> t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1], u"1");
    EXPECT_EQ(t[2], u"2");
    EXPECT_TRUE(m_cache[1].m_upperPart);
    EXPECT_TRUE(m_cache[2].m_lowerPart);
    // The fraction stands between the characters around it.
    EXPECT_LT(m_cache[3].geometry().m_position.y, m_cache[0].geometry().m_position.y);
}

// ---- Damaged or extreme input.

TEST_F(VerticalLayout, ManyCharactersAndBadNumbersLayOutWithFinitePositions)
{
    m_data.m_definedWidth = std::numeric_limits<double>::quiet_NaN();
    m_data.m_lineSpacingFactor = std::numeric_limits<double>::quiet_NaN();
    layout(u"\u4E00\u4E01");
    ASSERT_EQ(m_cache.size(), 1u);
    EXPECT_TRUE(std::isfinite(m_data.m_actualWidth));
    EXPECT_TRUE(std::isfinite(m_cache[0].geometry().m_position.x));

    const int n = 20000;
    m_data.m_definedWidth = 0.5;
    m_data.m_lineSpacingFactor = 1.0;
    layout(OdString(std::u16string(std::size_t(n), u'\u4E00').c_str()));
    EXPECT_EQ(m_cache.size(), OdUInt32(n));
    EXPECT_TRUE(std::isfinite(m_data.m_actualWidth));
}

}  // namespace
