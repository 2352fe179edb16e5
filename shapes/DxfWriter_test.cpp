/*
 * Checks the DXF writers against exact output text and the geometry helpers against exact points.
 * Entity tests write through a DxfFixture, whose output goes to an in-memory file, and compare
 * what Text reads back. The geometry tests call the arc and line-end functions directly, with pens
 * built by ColourPen. Expected numbers follow from the fixture's page, whose bottom-left corner
 * (10, 70) is the DXF origin.
 */
#include "shapes/DxfWriter.h"

#include "shapes/PenModel.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/testing/gtest_wine.h"

#include <clocale>
#include <string>
#include <vector>

namespace {

// One drawing unit in 16.16 fixed point.
constexpr int32_t kUnit = 0x10000;

// A DXF output into a memory file over a page 100 x 50 units whose top-left is (10, 20).
struct DxfFixture {
    // out holds a reference to this file, so whatever the writers emit lands here and can be read
    // back.
    CMemFile file;
    DxfOutput out{file, "Layer-1", {10 * kUnit, 20 * kUnit, 110 * kUnit, 70 * kUnit}, 1.0, nullptr};

    // Returns everything written so far. The final seek puts the position back at the end, so that
    // later writes append instead of overwriting the text.
    std::string Text() {
        std::string text(static_cast<size_t>(file.GetLength()), '\0');
        file.SeekToBegin();
        if (!text.empty()) file.Read(text.data(), static_cast<UINT>(text.size()));
        file.SeekToEnd();
        return text;
    }
};

// The style byte carries the dash index in its low bits and the alignment above them: 0x13 is a
// centred pen with dash 3, 0x00 lies inside the outline and 0x20 outside. The defaults give a
// solid, centred pen of one point.
PenModel ColourPen(COLORREF colour, uint8_t style = 0x10, uint8_t width = 1) {
    PenModel pen;
    pen.kind = kKindColor;
    pen.value = colour;
    pen.style = style;
    pen.width = width;
    return pen;
}

std::string Keyword(int id, int selector) {
    CString s;
    GetDxfKeyword(id, s, selector);
    return s.GetString();
}

}  // namespace

TEST(DxfKeyword, RowsAreFoundByPosition) {
    struct Case {
        int id;
        int selector;
        const char* want;
    };
    // The ids take in the first and last row of each table. Ids just outside (600, 628, 242) and
    // the selectors 0 and 3, which name no table, must give an empty string.
    const Case cases[] = {
        {609, kDxfEntityNames, "LINE"},       {505, kDxfTableNames, "LTYPE"},
        {601, kDxfEntityNames, "ARC"},        {627, kDxfEntityNames, "3DFACE"},
        {501, kDxfTableNames, "APPID"},       {513, kDxfTableNames, "VPORT"},
        {101, kDxfHeaderVariables, "$ACADVER"}, {177, kDxfHeaderVariables, "$TEXTSTTYLE"},
        {194, kDxfHeaderVariables, "ENDSEC"}, {241, kDxfHeaderVariables, "$USRTIMER"},
        {701, kDxfLineTypeNames, "CONTINUOUS"}, {716, kDxfLineTypeNames, "XXXXXXXXXX"},
        {609, 3, ""},                          {609, 0, ""},
        {628, kDxfEntityNames, ""},            {600, kDxfEntityNames, ""},
        {242, kDxfHeaderVariables, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Keyword(c.id, c.selector), c.want);
    }
}

TEST(DxfText, GroupsAreRightAlignedCodesAndCrLfLines) {
    CMemFile file;
    DxfWriteGroup(file, 0, "LINE");
    DxfWriteGroup(file, 62, 5);
    DxfWriteReal(file, 10, -1.5);
    std::string text(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(text.data(), static_cast<UINT>(text.size()));
    // Codes and integer values are padded to three characters, while strings and reals are written
    // without padding.
    EXPECT_EQ(text, "  0\r\nLINE\r\n 62\r\n  5\r\n 10\r\n-1.500000\r\n");
}

TEST(DxfText, RealsUseADecimalPointWhateverTheLocale) {
    // Copied into a string because the next setlocale call may overwrite the buffer it returned.
    // If the German locale is not installed, setlocale changes nothing and the check runs under
    // the current one.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma where the machine has one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const CString text = DxfFormatReal(1234.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(text.GetString(), "1234.500000");
}

TEST(DxfColour, PensTakeTheNearestTableRow) {
    CTestShapeDocument doc;
    // The three entries have distinct colours, so a wrong index shows up as a wrong number: entry
    // 0 gives 0, entry 1 gives 7 and entry 5 gives 1.
    doc.SetPaletteColor(0, RGB(0, 0, 0));
    doc.SetPaletteColor(1, RGB(255, 255, 255));
    doc.SetPaletteColor(5, RGB(255, 0, 0));
    struct Case {
        const char* name;
        PenModel pen;
        int want;
    };
    PenModel none;
    none.kind = kKindNone;
    PenModel pattern;
    pattern.kind = kKindPacked;
    pattern.value = 3;
    // Light grey (190, 190, 190) is 2 away from (192, 192, 192) in each channel, so row 16 wins
    // and the number is 15. In 0x01000005 the high byte marks a palette index and the low word is
    // the entry, 5.
    const Case cases[] = {
        {"pure blue", ColourPen(RGB(0, 0, 255)), 5},
        {"middle grey", ColourPen(RGB(128, 128, 128)), 8},
        {"pure red", ColourPen(RGB(255, 0, 0)), 1},
        {"nearly red", ColourPen(RGB(250, 10, 10)), 1},
        {"light grey", ColourPen(RGB(190, 190, 190)), 15},
        {"palette entry 5 (red)", ColourPen(0x01000005), 1},
        {"palette black", ColourPen(0x01000000), 0},
        {"no pen: entry 0", none, 0},
        {"pattern pen: entry 1", pattern, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DxfPenColor(c.pen, &doc), c.want);
    }
    EXPECT_EQ(DxfPenColor(ColourPen(0x01000005), nullptr), 0) << "without a palette an index is black";
}

TEST(DxfColour, NumberZeroHasNoRow) {
    // Starts at a value that the function must overwrite, so the test also proves that row is set
    // to 0 on failure. Number 3 then succeeds without a palette, because a missing entry counts as
    // black, row 1.
    int row = 7;
    EXPECT_FALSE(DxfColorNumber(nullptr, 0, row));
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(DxfColorNumber(nullptr, 3, row));
    EXPECT_EQ(row, 1);
}

TEST(DxfColour, TiesGoToTheFirstRow) {
    // (32, 0, 0) lies 32 from black (row 1) and 32 from (64, 0, 0) (row 11).
    EXPECT_EQ(DxfColorRow(RGB(32, 0, 0)), 1);
}

TEST(DxfPen, WidthsOfTheFractionalCodesAreOnePoint) {
    struct Case {
        uint8_t code;
        int want;
    };
    // 0x25 is 37, whose low five bits are 5; 31 is the largest width those bits can hold.
    const Case cases[] = {{129, 1}, {161, 1}, {193, 1}, {0, 0}, {3, 3}, {0x25, 5}, {31, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DxfPenWidth(ColourPen(0, 0x10, c.code)), c.want);
    }
}

TEST(DxfEntities, LineWritesLayerColourTypeAndBothPoints) {
    DxfFixture f;
    const PenModel pen = ColourPen(RGB(0, 0, 255), 0x13);
    // The first point is the page's top-left corner, so x is 0 and y is 70 - 20 = 50. The second
    // gives 60 - 10 = 50 and 70 - 45 = 25.
    DxfWriteLine(f.out, pen, {10 * kUnit, 20 * kUnit}, {60 * kUnit, 45 * kUnit});
    EXPECT_EQ(f.Text(),
              "  0\r\nLINE\r\n  8\r\nLayer-1\r\n 62\r\n  5\r\n  6\r\nLTYPE03\r\n"
              " 10\r\n0.000000\r\n 20\r\n50.000000\r\n 30\r\n0.000000\r\n"
              " 11\r\n50.000000\r\n 21\r\n25.000000\r\n 31\r\n0.000000\r\n");
}

TEST(DxfEntities, SolidPensWriteNoLineType) {
    DxfFixture f;
    DxfWriteLine(f.out, ColourPen(RGB(0, 0, 0)), {10 * kUnit, 20 * kUnit}, {11 * kUnit, 20 * kUnit});
    // This pattern would also match an integer value of 6. The black pen prints 0 as its colour,
    // so only a line type group could match here.
    EXPECT_EQ(f.Text().find("  6\r\n"), std::string::npos);
}

TEST(DxfEntities, TheScaleDividesCoordinatesAndRadii) {
    DxfFixture f;
    f.out.scale = 4.0;
    // The centre is (30 - 10) / 4 = 5 and (70 - 30) / 4 = 10, and the radius 10 / 4 = 2.5.
    DxfWriteCircle(f.out, {30 * kUnit, 30 * kUnit}, 10 * kUnit, ColourPen(RGB(255, 255, 255)));
    EXPECT_EQ(f.Text(),
              "  0\r\nCIRCLE\r\n  8\r\nLayer-1\r\n 62\r\n  7\r\n"
              " 10\r\n5.000000\r\n 20\r\n10.000000\r\n 30\r\n0.000000\r\n 40\r\n2.500000\r\n");
}

TEST(DxfEntities, PolylineWithVerticesAndEnd) {
    DxfFixture f;
    f.out.scale = 2.0;
    // Dash 2 must appear on the head and on the vertex. Width 4 at scale 2 gives 2.0 for both
    // width groups.
    const PenModel pen = ColourPen(RGB(255, 0, 0), 0x12, 4);
    DxfWritePolylineHead(f.out, pen, 1);
    // The corner is (0, 50) relative to the page, and the scale of 2 makes it (0, 25).
    DxfWriteVertex(f.out, DxfRelative({10 * kUnit, 20 * kUnit}, f.out.page), 2);
    DxfWriteSeqEnd(f.out);
    EXPECT_EQ(f.Text(),
              "  0\r\nPOLYLINE\r\n  8\r\nLayer-1\r\n  6\r\nLTYPE02\r\n 66\r\n  1\r\n 70\r\n  1\r\n 62\r\n  1\r\n"
              " 40\r\n2.000000\r\n 41\r\n2.000000\r\n"
              "  0\r\nVERTEX\r\n  8\r\nLayer-1\r\n  6\r\nLTYPE02\r\n"
              " 10\r\n0.000000\r\n 20\r\n25.000000\r\n 30\r\n0.000000\r\n"
              "  0\r\nSEQEND\r\n  8\r\nLayer-1\r\n");
}

TEST(DxfEntities, OnePointPensWriteNoWidths) {
    DxfFixture f;
    // The fractional width code counts as 1 point, which is not above 1, so groups 40 and 41 are
    // left out.
    DxfWritePolylineHead(f.out, ColourPen(0, 0x10, PenModel::kWidthHalf), 0);
    EXPECT_EQ(f.Text().find(" 40\r\n"), std::string::npos);
}

TEST(DxfEntities, ThePageTopLeftIsAtThePageHeight) {
    DxfFixture f;
    DxfWritePoint(f.out, DxfRelative({10 * kUnit, 20 * kUnit}, f.out.page), 0);
    EXPECT_EQ(f.Text(), " 10\r\n0.000000\r\n 20\r\n50.000000\r\n 30\r\n0.000000\r\n");
}

TEST(DxfEndMarks, DotsAreCirclesAtTheMarkedEnds) {
    DxfFixture f;
    const PenModel pen = ColourPen(RGB(0, 0, 0));
    // Only 0x2000 is set, so the first point gets no dot. The second lies on the page's bottom
    // edge, hence the centre (10, 0).
    DxfWriteEndMarks(f.out, {10 * kUnit, 70 * kUnit}, {20 * kUnit, 70 * kUnit}, 9, 0x2000, pen);
    // Code 9 on a 1-point pen: a dot of radius 4 at the second point.
    EXPECT_EQ(f.Text(),
              "  0\r\nCIRCLE\r\n  8\r\nLayer-1\r\n 62\r\n  0\r\n"
              " 10\r\n10.000000\r\n 20\r\n0.000000\r\n 30\r\n0.000000\r\n 40\r\n4.000000\r\n");
}

TEST(DxfEndMarks, ArrowsAreClosedOutlinesAndTheSegmentComesFirst) {
    DxfFixture f;
    // The first point is the DXF origin, so the outline's coordinates can be read as offsets from
    // the arrow's tip.
    const PenModel pen = ColourPen(RGB(0, 0, 0));
    // Code 2 on a 1-point pen: L 5, H 3, no indent, at the first point of a horizontal segment.
    DxfWriteEndMarks(f.out, {10 * kUnit, 70 * kUnit}, {30 * kUnit, 70 * kUnit}, 2, 0x1000 | 0x40, pen);
    const std::string text = f.Text();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    ASSERT_EQ(text.rfind("  0\r\nLINE\r\n", 0), 0u) << "the segment first";
    EXPECT_NE(text.find("POLYLINE"), std::string::npos);
    // Tip (0, 0), barbs (5, -3) and (5, 3), notch (5, 0).
    EXPECT_NE(text.find(" 10\r\n5.000000\r\n 20\r\n-3.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find(" 10\r\n5.000000\r\n 20\r\n3.000000\r\n"), std::string::npos);
    size_t vertices = 0;
    // Each search resumes one character past the last hit, so every VERTEX is counted once.
    for (size_t at = text.find("VERTEX"); at != std::string::npos; at = text.find("VERTEX", at + 1)) ++vertices;
    EXPECT_EQ(vertices, 4u);
}

TEST(DxfEndMarks, UnknownMarksWriteNothing) {
    DxfFixture f;
    // Both ends are flagged, but mark 0 draws nothing, and without 0x40 the segment is not written
    // either.
    DxfWriteEndMarks(f.out, {0, 0}, {kUnit, 0}, 0, 0x3000, ColourPen(0));
    EXPECT_TRUE(f.Text().empty());
}

TEST(DxfArc, PointsRunFromStartToEndAngle) {
    std::vector<LongPoint> points;
    const PenModel pen = ColourPen(0, 0x10, 1);
    // 0x5A0000 is 90 degrees in 16.16. The step of 0 is raised to 20 degrees because exact is
    // false.
    DxfArcPoints(points, {0, 0}, 10 * kUnit, 10 * kUnit, 0, 0x5A0000, 0, pen, 0, false);
    // 90 degrees in 20-degree steps: 0, 20, 40, 60, 80 and the end at 90.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), LongPoint(10 * kUnit, 0));
    EXPECT_EQ(points.back(), LongPoint(0, -10 * kUnit)) << "90 degrees is up the page";
}

TEST(DxfArc, SmallSweepsTakeAFifthAndPensMoveTheRadius) {
    std::vector<LongPoint> points;
    PenModel outside = ColourPen(0, 0x20, 4);
    // The sweep is 5 degrees, below the 20-degree step, so the step becomes 1 degree and gives 6
    // points. Half of width 4 moves the radius from 10 to 12.
    DxfArcPoints(points, {0, 0}, 10 * kUnit, 10 * kUnit, 0, 0x50000, 0, outside, 0, false);
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), LongPoint(12 * kUnit, 0)) << "outside pens add half their width";
    PenModel inside = ColourPen(0, 0x00, 4);
    // An inside pen takes half its width off the radius, 10 - 2 = 8. A full turn has 360 / 20 = 18
    // steps, plus the closing point.
    DxfArcPoints(points, {0, 0}, 10 * kUnit, 10 * kUnit, 0, kFullTurn, 0, inside, 0, false);
    EXPECT_EQ(points.front(), LongPoint(8 * kUnit, 0));
    EXPECT_EQ(points.size(), 19u) << "a whole turn in 20-degree steps and the closing point";
}

TEST(DxfArc, TheRotationTurnsThePointsAboutTheCentre) {
    std::vector<LongPoint> points;
    // exact keeps the 90-degree step, so only the two ends remain. Before the turn they lie 4
    // right of and 2 above the centre (1, 1); a quarter turn counter-clockwise moves them to 4
    // above and 2 left, which are (1, -3) and (-1, 1).
    DxfArcPoints(points, {kUnit, kUnit}, 4 * kUnit, 2 * kUnit, 0, 0x5A0000, 0x5A0000, ColourPen(0), 0x5A0000, true);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], LongPoint(kUnit, -3 * kUnit));
    EXPECT_EQ(points[1], LongPoint(-kUnit, kUnit));
}

TEST(DxfLineEnds, MarksShortenAndAlignmentMovesTheEnds) {
    PenModel pen = ColourPen(0, 0x10, 1);
    pen.ends = 0x31;  // code 1 at the first point, 3 at the last
    LongPoint a{0, 0};
    LongPoint b{100 * kUnit, 0};
    DxfShortenForEndMarks(pen, 0x3000, a, b);
    EXPECT_EQ(a, LongPoint(5 * kUnit, 0)) << "code 1: L = 5";
    EXPECT_EQ(b, LongPoint(93 * kUnit, 0)) << "code 3: L - I = 9 - 2";

    LongPoint c{0, 0};
    LongPoint d{0, -10 * kUnit};
    // Half of width 4 moves each end 2 outward along the segment. It runs towards negative y, so
    // the first end goes to 2 and the second to -12.
    DxfAlignLineEnds(ColourPen(0, 0x20, 4), c, d);
    EXPECT_EQ(c, LongPoint(0, 2 * kUnit));
    EXPECT_EQ(d, LongPoint(0, -12 * kUnit));
    DxfAlignLineEnds(ColourPen(0, 0x10, 4), c, d);
    EXPECT_EQ(c, LongPoint(0, 2 * kUnit)) << "centred pens leave the ends";
}
