/*
 * Checks how an MText's background is worked out and drawn, with layout values set by hand instead
 * of by a real layout run. The first fixture holds the text, its layout data, the background and
 * the column settings; each test changes a few of these and asks for the box outline as a flat
 * list of points, five to a box. The second fixture adds a recording draw target, so the same
 * values can be followed into the polygons and polylines they produce. Distances are written out
 * by hand for a text 4 wide and 2 high.
 */
#include "db/objects/OdDbMText.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "db/text/testing/RecordingWorldDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The members start afresh for each test, so a test states just what differs from a 4 by 2 text of
// height 2. Tests that loop over cases reuse these members and must set again whatever an earlier
// round changed.
class MTextBackgroundBoxes : public EntityTest {
protected:
    OdDbMTextPtr pText = OdDbMText::createObject();
    MTextLayoutData m_data;
    MTextBackground m_background;
    MTextColumnSettings m_columns;

    MTextBackgroundBoxes()
    {
        m_data.m_textHeight = 2.0;
        m_data.m_actualWidth = 4.0;
        m_data.m_actualHeight = 2.0;
    }
    OdDbMTextImpl& impl() { return *pText->mtextImpl(); }
    // Gives the outline with five points per box, the fifth repeating the first to close it. An
    // empty result means that there is no box to draw.
    std::vector<OdGePoint3d> boxes()
    {
        OdGePoint3dArray points;
        impl().getBoundaryPoints(m_background, m_data, m_columns, points);
        return std::vector<OdGePoint3d>(points.begin(), points.end());
    }
};

void expectPoints(const std::vector<OdGePoint3d>& got, const std::vector<OdGePoint3d>& want)
{
    // The ASSERT leaves this helper on a size mismatch, so the loop can't index past the end of
    // want. The calling test still runs on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9);
    }
}

// Attachments 1 to 9 run left to right, then top to bottom, around the location (1, 1). For 5 the
// box is centred both ways: xmin = 1 - 4/2 = -1 and ymax = 1 + 2/2 = 2. For 9 it ends at the
// location: xmin = 1 - 4 = -3 and ymax = 1 + 2 = 3.
TEST_F(MTextBackgroundBoxes, TheCornersFollowTheAttachment)
{
    struct CornerCase {
        OdUInt8 attachment;
        double xmin, ymax;
    };
    const CornerCase cases[] = {{1, 1, 1}, {2, -1, 1}, {3, -3, 1}, {5, -1, 2}, {9, -3, 3}};
    m_data.m_location = OdGePoint3d(1, 1, 7);
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(int(c.attachment));
        m_data.m_attachment = c.attachment;
        OdGePoint3dArray points;
        impl().getBoxCorners(4.0, 2.0, m_data, points);
        // The corners come row by row: top left, top right, bottom left, bottom right. They don't
        // run round the box as the outline points do, so they can't be drawn as a loop in this
        // order.
        expectPoints(std::vector<OdGePoint3d>(points.begin(), points.end()),
                     {{c.xmin, c.ymax, 7}, {c.xmin + 4, c.ymax, 7}, {c.xmin, c.ymax - 2, 7}, {c.xmin + 4, c.ymax - 2, 7}});
    }
}

// A positive factor f gives a margin of (f - 1) times the text height, so 1.5 gives 0.5 * 2 = 1.
// The negative factors listed give a margin of a quarter or a tenth of the height, 0.5 or 0.2, and
// those from -1.1 to -2.5 also push one side out: the left by 3.6 or the top by 1.6.
TEST_F(MTextBackgroundBoxes, TheBorderFactorGrowsTheBoxAndSomeNegativeOnesExtendIt)
{
    struct BorderCase {
        const char* name;
        double factor;
        double left, right, top, bottom;
    };
    // The text covers x 0 to 4 and y -2 to 0; text height 2.
    const BorderCase cases[] = {
        {"1.5: one more on every side", 1.5, -1.0, 5.0, 1.0, -3.0},
        {"1: the text's own box", 1.0, 0.0, 4.0, 0.0, -2.0},
        {"-1.25: a quarter height, further left", -1.25, -0.5 - 3.6, 4.5, 0.5, -2.5},
        {"-1.1: a tenth, further left", -1.1, -0.2 - 3.6, 4.2, 0.2, -2.2},
        {"-2.5: a quarter height, higher", -2.5, -0.5, 4.5, 0.5 + 1.6, -2.5},
        {"-2.2: a tenth, higher", -2.2, -0.2, 4.2, 0.2 + 1.6, -2.2},
        {"-3: a quarter height only", -3.0, -0.5, 4.5, 0.5, -2.5},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_background.m_borderScale = c.factor;
        expectPoints(boxes(), {{c.left, c.top, 0},
                               {c.right, c.top, 0},
                               {c.right, c.bottom, 0},
                               {c.left, c.bottom, 0},
                               {c.left, c.top, 0}});
    }
}

// Each side takes the larger of the actual and the defined size: 6 over 4 and 3 over 2.
TEST_F(MTextBackgroundBoxes, TheDefinedSizeWidensTheBox)
{
    m_background.m_borderScale = 1.0;
    m_data.m_definedWidth = 6.0;
    m_data.m_definedHeight = 3.0;
    expectPoints(boxes(), {{0, 0, 0}, {6, 0, 0}, {6, -3, 0}, {0, -3, 0}, {0, 0, 0}});
    // Vertical text swaps the defined sizes.
    m_data.m_laidOutVertically = 1;
    // After the swap the defined size is 3 wide and 6 high. The actual width 4 beats 3, while 6
    // beats the actual height 2, which gives a box of 4 by 6.
    expectPoints(boxes(), {{0, 0, 0}, {4, 0, 0}, {4, -6, 0}, {0, -6, 0}, {0, 0, 0}});
}

// With the x direction along +y, the text's width runs up from (10, 0) to (10, 4), and its
// downward side points to +x, hence the 12.
TEST_F(MTextBackgroundBoxes, TheBoxTurnsWithTheText)
{
    m_background.m_borderScale = 1.0;
    m_data.m_location = OdGePoint3d(10, 0, 0);
    m_data.m_xDirection = OdGeVector3d(0, 1, 0);
    expectPoints(boxes(), {{10, 0, 0}, {10, 4, 0}, {12, 4, 0}, {12, 0, 0}, {10, 0, 0}});
}

TEST_F(MTextBackgroundBoxes, ABorderFactorThatIsNoNumberGivesNoBox)
{
    for (const double factor : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        m_background.m_borderScale = factor;
        EXPECT_TRUE(boxes().empty());
        // The same factor is tried with columns on, as these must give no box either. The type
        // goes back to 0 so that the next factor starts without columns.
        m_columns.m_columnType = 1;
        EXPECT_TRUE(boxes().empty());
        m_columns.m_columnType = 0;
    }
}

TEST_F(MTextBackgroundBoxes, ColumnsGetABoxEach)
{
    m_background.m_borderScale = 1.0;
    m_columns.m_columnType = 1;
    m_columns.m_columnCount = 3;
    m_columns.m_columnWidth = 4.0;
    m_columns.m_gutter = 1.0;
    // The layout data holds the index of the last column, not a count: 2 means three columns, thus
    // 15 points.
    m_data.m_columnCount = 2;
    m_data.m_actualHeight = 3.0;
    // The second column's widest line is 5: its box grows to the right.
    m_columns.m_columnWidths.append(2.0);
    m_columns.m_columnWidths.append(5.0);
    const std::vector<OdGePoint3d> points = boxes();
    ASSERT_EQ(points.size(), 15u);
    // Column boxes run down the left side first, the other way round from the single box. The
    // first column's widest line is 2, yet its box keeps the full column width of 4.
    expectPoints(std::vector<OdGePoint3d>(points.begin(), points.begin() + 5),
                 {{0, 0, 0}, {0, -3, 0}, {4, -3, 0}, {4, 0, 0}, {0, 0, 0}});
    expectPoints(std::vector<OdGePoint3d>(points.begin() + 5, points.begin() + 10),
                 {{5, 0, 0}, {5, -3, 0}, {10, -3, 0}, {10, 0, 0}, {5, 0, 0}});
    // The third column starts at 2 * (4 + 1) = 10, unmoved by the wider second box.
    EXPECT_NEAR(points[10].x, 10.0, 1e-12);

    // Right attachment: the columns end at the location, a grown box grows leftwards.
    m_data.m_attachment = 3;
    // The total width is 3 * 4 + 2 * 1 = 14, so the first box starts at -14. The second would
    // start at -9 and grows left by 5 - 4 = 1. Point 12 is the third box's bottom right corner, at
    // the location itself.
    const std::vector<OdGePoint3d> right = boxes();
    EXPECT_NEAR(right[0].x, -14.0, 1e-12);
    EXPECT_NEAR(right[5].x, -9.0 - 1.0, 1e-12);
    EXPECT_NEAR(right[12].x, 0.0, 1e-12);
}

TEST_F(MTextBackgroundBoxes, AStoredColumnCountFieldIsHeldToTheLimit)
{
    m_background.m_borderScale = 1.0;
    m_columns.m_columnType = 1;
    m_columns.m_columnCount = 0x7FFFFFFF;
    m_columns.m_columnWidth = 1.0;
    m_data.m_columnCount = 0x7FFFFFFF;
    // The highest column index is 65535, which makes 65536 boxes. A negative index counts as 0 and
    // leaves one box.
    EXPECT_EQ(boxes().size(), 5u * 65536u);
    m_data.m_columnCount = -4;
    EXPECT_EQ(boxes().size(), 5u);
}

// Passes a null context to the drawing, so what is drawn depends on the members alone.
class MTextBackgroundDrawing : public MTextBackgroundBoxes {
protected:
    OdStaticRxObject<RecordingWorldDraw> m_draw;

    void draw() { impl().drawBackground(&m_draw, nullptr, m_background, m_data, m_columns); }
};

TEST_F(MTextBackgroundDrawing, FillDrawsPolygonsAndFrameDrawsPolylines)
{
    m_background.m_borderScale = 1.5;
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    m_background.m_fillColor.setColor(red.color());
    OdCmEntityColor kept;
    kept.setRGB(0, 0, 255);
    // The colour stands for one set by the caller: the frame must be drawn in it, even when a fill
    // in another colour is drawn in the same call.
    m_draw.m_traits.m_color = kept;

    struct DrawCase {
        const char* name;
        OdUInt8 flags;
        int polygons, polylines;
    };
    // Bit 0x01 asks for the fill and bit 0x10 for the frame. The last case sets a different bit,
    // which must draw nothing.
    const DrawCase cases[] = {
        {"fill", 0x01, 1, 0}, {"frame", 0x10, 0, 1}, {"both", 0x11, 1, 1}, {"neither", 0x02, 0, 0}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_draw.m_geometry.m_calls.clear();
        m_draw.m_traits.m_color = kept;
        m_background.m_flags = c.flags;
        draw();
        EXPECT_EQ(m_draw.count("polygon"), c.polygons);
        EXPECT_EQ(m_draw.count("polyline"), c.polylines);
        for (const RecordedGiCall& call : m_draw.calls()) {
            if (call.kind == "polygon") {
                // A polygon closes itself and gets the four corners; a polyline doesn't, so it
                // needs the first point again as its fifth.
                EXPECT_EQ(call.points.size(), 4u);
                EXPECT_EQ(call.color, red);
                EXPECT_EQ(call.fillType, 1);
            } else {
                EXPECT_EQ(call.points.size(), 5u);
                EXPECT_EQ(call.color, kept);
            }
        }
    }
    // The draw flags were raised for the fill and put back.
    EXPECT_EQ(m_draw.m_traits.m_drawFlags, 0u);
    EXPECT_FALSE(m_draw.m_traits.m_drawFlagHistory.empty());
    EXPECT_EQ(m_draw.m_traits.m_drawFlagHistory.front(), 0x100010u);
}

TEST_F(MTextBackgroundDrawing, NoBoxIsDrawnForABorderFactorThatIsNoNumber)
{
    m_background.m_borderScale = std::nan("");
    // Both fill and frame are asked for, so an empty record shows that the missing box stops the
    // two of them.
    m_background.m_flags = 0x11;
    draw();
    EXPECT_TRUE(m_draw.calls().empty());
}

}  // namespace
