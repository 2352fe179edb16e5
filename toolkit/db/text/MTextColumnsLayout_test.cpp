/*
 * Runs the column layout on short texts and checks which column each letter lands in. The fixture
 * sets up three static columns, and a test changes the type, count, heights or attachment before
 * it calls layout(). The results are then read from three places that the call fills: the fragment
 * cache for positions, the layout data for the overall size and last column index, and the column
 * settings for the heights. Columns repeat every 4 + 1 = 5 units, so a difference of 5 in x means
 * the next column.
 */
#include "db/text/MTextLayout.h"

#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Lays contents out in columns with the measuring context: text height 1, top left at the
// origin, columns 4 wide with a gutter of 1. Characters advance 1 (blanks 0.5).
class ColumnsLayout : public ::testing::Test {
protected:
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    MTextLayoutData m_data;
    MTextColumnSettings m_columns;
    TextFragmentArray m_cache;

    ColumnsLayout()
    {
        m_data.m_textHeight = 1.0;
        m_data.m_definedWidth = 4.0;
        m_data.m_definedHeight = 100.0;
        m_columns.m_columnWidth = 4.0;
        m_columns.m_gutter = 1.0;
        m_columns.m_columnCount = 3;
        m_columns.m_columnType = 1;
    }

    // Can be called again within a test: the cache is emptied first, while the settings and layout
    // data stay as the last call left them. The style's size follows the text height so that the
    // two agree.
    void layout(const OdString& contents)
    {
        m_data.m_contents = contents;
        OdGiTextStyleData style;
        style.setTextSize(m_data.m_textHeight);
        m_cache.clear();
        layoutMTextColumns(m_context, m_data, m_columns, style, std::numeric_limits<OdInt32>::max(), m_cache);
    }
    // Finds the first fragment with exactly this text, so each test uses distinct letters. A text
    // that isn't found is recorded as a failure, and the first fragment is returned just to have a
    // reference; that needs a cache that isn't empty.
    const TextFragment& at(const OdString& text) const
    {
        for (const TextFragment& f : m_cache) {
            if (f.m_text == text)
                return f;
        }
        ADD_FAILURE() << "no fragment";
        return m_cache.first();
    }
    double x(const OdString& text) const { return at(text).geometry().m_position.x; }
    double y(const OdString& text) const { return at(text).geometry().m_position.y; }
};

TEST_F(ColumnsLayout, StaticColumnsReportAllTheirWidthEvenWhenOnlyOneIsUsed)
{
    layout(u"a");
    EXPECT_DOUBLE_EQ(m_data.m_actualWidth, 3 * 4.0 + 2 * 1.0);
    // The index of the last column, so 2 stands for three columns.
    EXPECT_EQ(m_data.m_columnCount, 2);
}

TEST_F(ColumnsLayout, AColumnBreakOpensTheNextColumnUntilTheLastStaticOne)
{
    m_columns.m_columnCount = 2;
    // \N is a column break. The first one takes b to index 1, the last one allowed for a count of
    // 2, so the second leaves c below b.
    layout(u"a\\Nb\\Nc");
    EXPECT_DOUBLE_EQ(x(u"b") - x(u"a"), 5.0);
    EXPECT_DOUBLE_EQ(y(u"b"), y(u"a"));
    // Both columns used: the next break stays in the last one.
    EXPECT_DOUBLE_EQ(x(u"c"), x(u"b"));
    EXPECT_LT(y(u"c"), y(u"b"));
    EXPECT_EQ(m_data.m_columnCount, 1);
    EXPECT_DOUBLE_EQ(m_data.m_actualWidth, 9.0);
}

TEST_F(ColumnsLayout, DynamicColumnsWithAutoHeightOpenAsNeeded)
{
    m_columns.m_columnType = 2;
    m_columns.m_autoHeight = 1;
    // A count of 1 doesn't hold the text back here: with auto height, new columns open whenever
    // the limit of 3 is reached.
    m_columns.m_columnCount = 1;
    m_data.m_definedHeight = 3.0;
    layout(u"a\\Pb\\Pc\\Pd\\Pe");
    EXPECT_GE(m_data.m_columnCount, 1);
    EXPECT_EQ(m_columns.m_columnHeights.size(), OdUInt32(m_data.m_columnCount + 1));
    for (const double h : m_columns.m_columnHeights)
        EXPECT_LE(h, 3.0 + 1e-9);
    EXPECT_GT(x(u"e"), x(u"a"));
    // The distance is a whole number of column steps, however many columns the five paragraphs
    // need.
    EXPECT_DOUBLE_EQ(std::fmod(x(u"e") - x(u"a"), 5.0), 0.0);
}

TEST_F(ColumnsLayout, TheVeryFirstLineStaysInTheFirstColumnWhateverItsHeight)
{
    // Lower than any line of text. The first line stays all the same, and the second can't fit
    // below it, so it moves on.
    m_data.m_definedHeight = 0.1;
    layout(u"a\\Pb");
    EXPECT_DOUBLE_EQ(x(u"a"), m_cache.first().geometry().m_position.x);
    EXPECT_LT(x(u"a"), 1.0);
    EXPECT_DOUBLE_EQ(x(u"b") - x(u"a"), 5.0);
}

TEST_F(ColumnsLayout, AFirstManualHeightBelowAFifthOfTheTextHeightLiftsTheLimit)
{
    m_columns.m_columnType = 2;
    m_columns.m_columnCount = 2;
    // A fifth of the text height is 0.2. With 0.1 there is no limit and all three lines share the
    // first column; the 0.5 set later counts as a limit, but is too low for a second line.
    m_columns.m_manualHeights.append(0.1);
    m_columns.m_manualHeights.append(0.1);
    layout(u"a\\Pb\\Pc");
    EXPECT_DOUBLE_EQ(x(u"c"), x(u"a"));
    EXPECT_EQ(m_data.m_columnCount, 0);

    m_columns.m_manualHeights[0] = 0.5;
    layout(u"a\\Pb\\Pc");
    EXPECT_DOUBLE_EQ(x(u"b") - x(u"a"), 5.0);
}

TEST_F(ColumnsLayout, RightAttachedColumnsStartAColumnWidthInsideTheTotalWidth)
{
    m_data.m_attachment = 3;
    layout(u"a\\Nbb\\Nc");
    // T = 14: the first column spans -14 to -10, lines right-aligned in it.
    const double firstRight = -14.0 + 4.0;
    EXPECT_LT(x(u"a"), firstRight);
    EXPECT_GT(x(u"a"), firstRight - 1.0);
    // The right edges are 5 apart, but bb is one character wider than a, so its start moves by 5 -
    // 1 = 4. The single letters a and c are two whole steps apart.
    EXPECT_DOUBLE_EQ(x(u"bb") - x(u"a"), 5.0 - 1.0);
    EXPECT_DOUBLE_EQ(x(u"c") - x(u"a"), 10.0);
}

TEST_F(ColumnsLayout, ManualHeightsShorterThanTheColumnsAreRefusedFirst)
{
    m_columns.m_columnType = 2;
    // The fixture asks for three columns and just two heights are given.
    m_columns.m_manualHeights.append(1.0);
    m_columns.m_manualHeights.append(1.0);
    // Put in beforehand to show that the refused call leaves the caller's cache alone.
    m_cache.append(TextFragment());
    m_data.m_contents = u"a\\Pb\\Pc";
    OdGiTextStyleData style;
    EXPECT_EQ(odErrorCodeOf([&] {
        layoutMTextColumns(m_context, m_data, m_columns, style, std::numeric_limits<OdInt32>::max(), m_cache);
    }),
        eInvalidIndex);
    EXPECT_EQ(m_cache.size(), 1u);
}

TEST_F(ColumnsLayout, CountsAndSizesFromAFileLayOutFinitely)
{
    struct BadCase {
        const char* name;
        OdInt32 count;
        double gutter;
        double columnWidth;
        OdInt32 wantCount;
    };
    // The wanted value is a last index. The huge count is cut to 65535 columns, giving 65534; 0
    // and -5 become one column, giving 0. Bad gutters and widths count as 0 and don't touch the
    // count of 3, giving 2.
    const BadCase cases[] = {
        {"count 2^31 - 1", 0x7FFFFFFF, 1.0, 4.0, 65534},
        {"count 0", 0, 1.0, 4.0, 0},
        {"count negative", -5, 1.0, 4.0, 0},
        {"gutter -1e300", 3, -1e300, 4.0, 2},
        {"gutter NaN", 3, std::nan(""), 4.0, 2},
        {"column width NaN", 3, 1.0, std::nan(""), 2},
        {"column width infinite", 3, 1.0, std::numeric_limits<double>::infinity(), 2},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_columns.m_columnCount = c.count;
        m_columns.m_gutter = c.gutter;
        m_columns.m_columnWidth = c.columnWidth;
        layout(u"a\\Nb");
        EXPECT_EQ(m_data.m_columnCount, c.wantCount);
        EXPECT_TRUE(std::isfinite(m_data.m_actualWidth));
        for (const TextFragment& f : m_cache) {
            EXPECT_TRUE(std::isfinite(f.geometry().m_position.x));
            EXPECT_TRUE(std::isfinite(f.geometry().m_position.y));
        }
    }
}

TEST_F(ColumnsLayout, ManyManualHeightsAreReadOnlyAsFarAsUsed)
{
    m_columns.m_columnType = 2;
    m_columns.m_columnCount = 2;
    // Far more heights than columns are allowed; the two columns read at most the first two.
    for (int i = 0; i < 100000; ++i)
        m_columns.m_manualHeights.append(2.0);
    layout(u"a\\Pb\\Pc");
    // Without column breaks the height limit alone opens columns, and it stops at index 1 for a
    // count of 2.
    EXPECT_LE(m_data.m_columnCount, 1);
    EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 2.0);
}

}  // namespace
