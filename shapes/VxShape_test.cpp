/*
 * Exercises the behaviour shared by shapes: the datum point, the extent, pens and end marks,
 * transforms, information strings and the archive format. Most tests build a small vertex shape in
 * 16.16 fixed-point coordinates, change it through the public interface and compare points, extent
 * and angle with exact values. The datum links many of them: moves and coordinate edits start from
 * it, rotation may turn about it, and mirroring turns a vertex datum into a free one. The archive
 * tests serialize to byte vectors, compare or alter those bytes and load them back, so they pin
 * both the layout and how loading treats altered data.
 */
#include "shapes/VxShape.h"
#include "platform/testing/ArchiveTesting.h"
#include "shapes/testing/TestShapeDocument.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Whole degrees in 16.16 fixed point, so Deg(90) is 5898240. The product fits int32_t for
// arguments from -32768 to 32767.
constexpr int32_t Deg(int d) { return d * 65536; }
constexpr int32_t U(int v) { return v * 65536; }

// The legs differ in length, 10 and 20, so a swapped x and y shows up in the expected values.
// Vertex 0 is at the origin, which means that a test checking for a move has to look at a point
// that really changes.
CTestVertexShape Triangle() {
    return CTestVertexShape({{0, 0}, {U(10), 0}, {0, U(20)}});
}

// Nothing has been set on this shape, so the centroid datum comes out as the null point and the
// extent as the zero rectangle.
TEST(VxShapeTest, NewShapeHasCentroidDatumAtTheOrigin) {
    std::unique_ptr<CVxShape> shape(CVxShape::New());
    EXPECT_EQ(shape->GetDatumKind(), CVxShape::kDatumCentroid);
    LongPoint d;
    EXPECT_EQ(shape->GetDatum(d), kNullPoint);
    EXPECT_EQ(*shape->GetExtent(), kZeroRect);
    EXPECT_FALSE(shape->IsLocked());
    EXPECT_EQ(shape->GetAttachedText(), nullptr);
    EXPECT_EQ(shape->GetShapeCount(), 1);
    EXPECT_EQ(shape->GetFill()->kind, 0);
    EXPECT_EQ(shape->GetParallelAttr()->fill.kind, 0);
}

TEST(VxShapeTest, DatumRules) {
    CTestVertexShape s = Triangle();
    LongPoint d;
    s.SetDatumIndex(5);  // beyond the three vertices: the class's default, vertex 0
    EXPECT_EQ(s.GetDatumKind(), 0);
    EXPECT_EQ(s.GetDatum(d), (LongPoint{0, 0}));
    s.SetDatumIndex(2);
    EXPECT_EQ(s.GetDatum(d), (LongPoint{0, U(20)}));
    s.SetDatumIndex(CVxShape::kDatumCentroid);
    // 655360 / 3 is 218453.33 and 1310720 / 3 is 436906.67. Rounding would give 436907 for y, so
    // that coordinate is the one that tells truncation from rounding.
    EXPECT_EQ(s.GetDatum(d), (LongPoint{218453, 436906}));  // truncated mean
    s.SetDatum({5, 5});
    EXPECT_EQ(s.GetDatumKind(), CVxShape::kDatumFree);
    s.EnsureDatum();  // inside the extent: kept
    EXPECT_EQ(s.GetDatum(d), (LongPoint{5, 5}));
    // EnsureDatum replaces a free datum only when it lies outside the extent; x = -100 is left of
    // the extent's 0 to 10.
    s.SetDatum({-U(100), 0});
    s.EnsureDatum();  // outside: the default
    EXPECT_EQ(s.GetDatumKind(), 0);
    // The tolerance is 400 on each axis, inclusive: being off by 400 in both x and y still hits
    // vertex 1, although the straight distance is about 566, while 401 on one axis misses.
    EXPECT_EQ(s.FindVertex({U(10) + 400, -400}), 1);
    EXPECT_EQ(s.FindVertex({U(10) + 401, 0}), -1);
}

TEST(VxShapeTest, ExtentAndPenReach) {
    CTestVertexShape s = Triangle();
    EXPECT_EQ(*s.GetExtent(), (LongRect{0, 0, U(10), U(20)}));
    struct Case { const char* name; uint8_t style; uint8_t width; int32_t reach; };
    // The high half of the style byte places the pen inside, centred or outside, and the reach
    // follows: width 6 gives 0, 3 or 6 units. The last three rows use widths above 128, which do
    // not count as whole units: 161 reaches 0xC000, less than one unit.
    const Case cases[] = {
        {"inside pens reach nothing", 0x00, 6, 0},
        {"centred pens reach half", 0x10, 6, U(3)},
        {"outside pens reach all", 0x20, 6, U(6)},
        {"half point", 0x20, 161, 0xC000},
        {"three quarter point", 0x20, 193, 0x8000},
        {"quarter point", 0x20, 129, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PenModel pen;
        pen.style = c.style;
        pen.width = c.width;
        s.CopyPen(pen);
        // A copy, because AdjustExtentForPen grows the rectangle it is given. The shape's own
        // extent must stay bare, or the reach of one case would carry over into the next.
        LongRect r = *s.GetExtent();
        s.AdjustExtentForPen(r);
        EXPECT_EQ(r, (LongRect{-c.reach, -c.reach, U(10) + c.reach, U(20) + c.reach}));
    }
}

TEST(VxShapeTest, EndMarksGrowAnOpenShapesExtent) {
    CTestVertexShape line({{U(10), U(10)}, {U(50), U(10)}});
    PenModel pen;
    pen.style = 0x00;
    pen.width = 1;
    pen.ends = 0x01;  // arrow at the first point: length 5 at width 1
    line.CopyPen(pen);
    LongRect r = *line.GetExtent();
    line.AdjustExtentForPen(r);
    // The inside pen adds nothing, so the growth comes from the mark alone: left and top go from
    // 10 to 5, bottom from 10 to 16. The right side stays at 50, where the unmarked end lies.
    EXPECT_EQ(r, (LongRect{U(5), U(5), U(50), U(16)}));
    CTestVertexShape closed({{U(10), U(10)}, {U(50), U(10)}, {U(50), U(40)}}, true);
    closed.CopyPen(pen);
    r = *closed.GetExtent();
    closed.AdjustExtentForPen(r);
    EXPECT_EQ(r, *closed.GetExtent());
}

TEST(VxShapeTest, EndMarksAreRefusedByClosedShapes) {
    CTestVertexShape rect({{0, 0}, {U(10), 0}, {U(10), U(10)}, {0, U(10)}}, true);
    PenModel pen;
    pen.ends = 0x33;
    pen.width = 4;
    // The second argument selects the parts to take over. 0x0C covers the end marks but not the
    // width, so the width stays 1.
    EXPECT_FALSE(rect.SetPenParts(pen, 0x0C));
    EXPECT_EQ(rect.GetPen()->ends, 0);
    EXPECT_EQ(rect.GetPen()->width, 1);
    // With 0x20 added the width is taken over as well. The result is still false because the marks
    // were refused, so false does not mean that the pen is unchanged.
    EXPECT_FALSE(rect.SetPenParts(pen, 0x2C));
    EXPECT_EQ(rect.GetPen()->ends, 0);
    EXPECT_EQ(rect.GetPen()->width, 4);
    // The closed argument is false here, yet the marks are refused too; being open is not enough
    // to get them.
    CTestVertexShape circle({{0, 0}}, false, true);
    EXPECT_FALSE(circle.SetPenParts(pen, 0x04));
    CTestVertexShape line({{0, 0}, {U(10), 0}});
    EXPECT_TRUE(line.SetPenParts(pen, 0x0C));
    EXPECT_EQ(line.GetPen()->ends, 0x33);
}

TEST(VxShapeTest, OffsetAndMoveTo) {
    CTestVertexShape s = Triangle();
    // The test allocates the text and hands it to the shape, which records itself as the owner.
    CTestAttachedText* text = new CTestAttachedText({{U(3), U(3)}});
    s.SetDimStr(text);
    EXPECT_EQ(text->m_owner, &s);
    s.SetDatumIndex(0);
    // MoveTo brings the datum to the given point. Vertex 0 goes from (0, 0) to (1, 2), so the rest
    // shifts by the same (1, 2), vertex 1 from (10, 0) to (11, 2) and the text from (3, 3) to (4,
    // 5).
    s.MoveTo({U(1), U(2)});
    EXPECT_EQ(s.m_points[1], (LongPoint{U(11), U(2)}));
    EXPECT_EQ(*s.GetExtent(), (LongRect{U(1), U(2), U(11), U(22)}));
    EXPECT_EQ(text->m_points[0], (LongPoint{U(4), U(5)}));  // a shown text follows
    // While hidden, the text stays at (4, 5) although the shape goes back to the origin.
    text->m_shown = false;
    s.MoveTo({0, 0});
    EXPECT_EQ(text->m_points[0], (LongPoint{U(4), U(5)}));
    // Detaching hands the text back to the caller, which then has to delete it.
    EXPECT_EQ(s.DetachDimStr(), text);
    delete text;
}

TEST(VxShapeTest, Scale) {
    CTestVertexShape s({{3, -3}, {U(1), 7}});
    // 3 * 1.5 is 4.5 and becomes 5, -3 becomes -5 and 7 * 1.5 = 10.5 becomes 11. The negative
    // value matters: rounding halves upwards would give -4.
    s.Scale({1, 1}, 1.5);  // rounds half away from zero
    EXPECT_EQ(s.m_points[0], (LongPoint{5, -5}));
    EXPECT_EQ(s.m_points[1], (LongPoint{U(1) + U(1) / 2, 11}));
    CTestVertexShape t({{U(4), U(6)}});
    // A factor of 0.0 does not collapse the shape; the ratio 1:2 alone applies and halves (4, 6)
    // to (2, 3).
    t.Scale({1, 2}, 0.0);  // ratio only
    EXPECT_EQ(t.m_points[0], (LongPoint{U(2), U(3)}));
    CTestVertexShape free({{0, 0}, {U(2), U(2)}});
    // A free datum is not tied to a vertex, so Scale has to transform it along with the points.
    free.SetDatum({U(1), U(1)});
    free.Scale({1, 1}, 2.0);
    LongPoint d;
    EXPECT_EQ(free.GetDatum(d), (LongPoint{U(2), U(2)}));
}

// One target rectangle with the angle and the first vertex expected after mapping a 10 by 10
// square onto it.
struct MapCase {
    const char* name;
    LongRect to;
    int32_t angle;
    LongPoint firstVertex;
};

// A target with left greater than right, or top greater than bottom, means mirroring. An angle of
// 30 becomes 360 - 30 = 330 for one mirrored axis and 30 + 180 = 210 for two; the plain stretch
// keeps 30 even though the sides scale differently. The first vertex is the source's right-top
// corner, so it lands on the target's right and top values, whichever side they are on.
const MapCase kMaps[] = {
    {"plain stretch", {0, 0, U(20), U(10)}, Deg(30), {U(20), 0}},
    {"mirrored horizontally", {U(10), 0, 0, U(10)}, Deg(330), {0, 0}},
    {"mirrored both ways", {U(10), U(10), 0, 0}, Deg(210), {0, U(10)}},
};

TEST(VxShapeTest, MapRectTurnsTheAngleOnMirroredTargets) {
    for (const auto& c : kMaps) {
        SCOPED_TRACE(c.name);
        CTestVertexShape s({{U(10), 0}, {0, U(10)}});
        s.SetAngle(Deg(30));
        // Stays null when the shape is mapped in place and no other shape has to take over.
        CVxShape* replacement = nullptr;
        s.MapRect({0, 0, U(10), U(10)}, c.to, &replacement);
        EXPECT_EQ(replacement, nullptr);
        EXPECT_EQ(s.GetAngle(), c.angle);
        EXPECT_EQ(s.m_points[0], c.firstVertex);
    }
}

TEST(VxShapeTest, Rotate) {
    CTestVertexShape s({{U(10), 0}, {U(20), 0}});
    s.SetDatum({U(10), 0});
    // The second argument chooses the centre: 0 the extent's middle, 1 the datum, 2 the point
    // passed in. Positive angles turn counterclockwise on the screen where y grows downwards, so
    // (20, 0) about (10, 0) goes up to (10, -10).
    s.Rotate(Deg(90), 1, nullptr);  // about the datum: the datum stays exactly
    LongPoint d;
    EXPECT_EQ(s.GetDatum(d), (LongPoint{U(10), 0}));
    EXPECT_EQ(s.m_points[1], (LongPoint{U(10), -U(10)}));
    EXPECT_EQ(s.GetAngle(), Deg(90));
    const LongPoint origin{0, 0};
    s.Rotate(-Deg(90), 2, &origin);
    EXPECT_EQ(s.GetAngle(), 0);
    EXPECT_EQ(s.m_points[0], (LongPoint{0, U(10)}));  // a quarter turn clockwise on the screen
    EXPECT_EQ(s.m_points[1], (LongPoint{U(10), U(10)}));
    EXPECT_EQ(s.GetDatum(d), (LongPoint{0, U(10)}));
    s.Rotate(Deg(180), 0, nullptr);  // about the extent's middle (5, 10)
    EXPECT_EQ(s.m_points[0], (LongPoint{U(10), U(10)}));
    EXPECT_EQ(*s.GetExtent(), (LongRect{0, U(10), U(10), U(10)}));
}

TEST(VxShapeTest, MirrorAndFlipMakeTheDatumFree) {
    CTestVertexShape s = Triangle();
    s.SetDatumIndex(1);
    s.SetAngle(Deg(30));
    // The two points span the axis. The datum keeps its mirrored place, (10, 0) to (-10, 0), but
    // is no longer bound to vertex 1, and the angle becomes 180 - 30 = 150.
    s.Mirror({0, 0}, {0, U(10)});  // about the y axis
    EXPECT_EQ(s.GetDatumKind(), CVxShape::kDatumFree);
    LongPoint d;
    EXPECT_EQ(s.GetDatum(d), (LongPoint{-U(10), 0}));
    EXPECT_EQ(s.m_points[1], (LongPoint{-U(10), 0}));
    EXPECT_EQ(s.GetAngle(), Deg(150));
    CTestVertexShape f = Triangle();
    f.SetDatumIndex(2);
    // The extent's middle is at y = 10, so vertex 2 goes from y = 20 to 0 and vertex 0 from 0 to
    // 20. The angle turns from 0 to 180 - 0.
    f.Flip(1, nullptr);  // vertical flip about the extent's middle
    EXPECT_EQ(f.GetDatumKind(), CVxShape::kDatumFree);
    EXPECT_EQ(f.GetDatum(d), (LongPoint{0, 0}));
    EXPECT_EQ(f.m_points[0], (LongPoint{0, U(20)}));
    EXPECT_EQ(f.GetAngle(), Deg(180));
    const LongPoint axis{U(2), 0};
    f.Flip(0, &axis);
    EXPECT_EQ(f.m_points[1], (LongPoint{-U(8), U(20)}));
}

TEST(VxShapeTest, Measures) {
    CTestVertexShape s({{0, 0}, {U(10), 0}, {U(10), U(4)}});
    // Measures are real sizes: at 1:2 a drawn width of 10 counts as 20. Scale works the other way
    // round and halves points with the same ratio.
    const ScaleRatio oneToTwo{1, 2};
    EXPECT_DOUBLE_EQ(s.GetWidth(oneToTwo), 20.0);
    EXPECT_DOUBLE_EQ(s.GetHeight(oneToTwo), 8.0);
    // Length and perimeter are expected to equal the width here, not the 14 units along the two
    // sides.
    EXPECT_DOUBLE_EQ(s.GetLength(oneToTwo), 20.0);
    EXPECT_DOUBLE_EQ(s.GetPerimeter({1, 1}), 10.0);
    EXPECT_EQ(s.GetArea({1, 1}), 0.0L);
    // Turned by 90 degrees, the unrotated measures come from a copy turned back.
    s.Rotate(Deg(90), 0, nullptr);
    // The turn swaps width and height. The turned points are rounded to 1/65536, and 1e-4 leaves
    // room for about six such steps.
    EXPECT_NEAR(s.GetWidth({1, 1}), 4.0, 1e-4);
    EXPECT_NEAR(s.GetUnrotatedWidth({1, 1}), 10.0, 1e-4);
    EXPECT_NEAR(s.GetUnrotatedHeight({1, 1}), 4.0, 1e-4);
}

struct InfoValueCase {
    const char* name;
    const char* text;
    int64_t want;
};

// Leading blanks are skipped and digits are read up to the next blank or the end. Any other
// character met on the way makes the whole result 0, so 4a2 gives 0 and not 4. A number too large
// for 64 bits also gives 0 instead of being clamped or wrapped.
const InfoValueCase kInfoValues[] = {
    {"blanks then a number", "  42", 42},
    {"letters in it", "4a2", 0},
    {"empty", "", 0},
    {"stops at the blank", "12 34", 12},
    {"a sign is not a digit", "-5", 0},
    {"past 32 bits", "5000000000", 5000000000},
    {"the largest 64-bit number", "9223372036854775807", INT64_MAX},
    {"one past 64 bits", "9223372036854775808", 0},
    {"far past 64 bits", "99999999999999999999", 0},
    {"a tab is not a blank", "\t7", 0},
};

TEST(VxShapeTest, InfoValue) {
    for (const auto& c : kInfoValues) {
        SCOPED_TRACE(c.name);
        CTestVertexShape s = Triangle();
        s.SetInfoStrings("", "", c.text, "", "");
        // Code 11 reads the third string, where the case's text is stored; code 8 gives 0 whatever
        // that text is.
        EXPECT_EQ(s.GetInfoValue(11), c.want);
        EXPECT_EQ(s.GetInfoValue(8), 0);
    }
}

TEST(VxShapeTest, MatchInfo) {
    CTestVertexShape s = Triangle();
    s.SetInfoStrings("Door", "Oak", "", "", "");
    // Codes and criteria pair up by position. 1 and 2 select the first and second string, compared
    // without regard to case. The entries for 0, 6 and 128 hold x, which no string contains, and
    // still do not prevent a match.
    const int16_t codes[6] = {1, 2, 0, 6, 128, 3};
    const CString match[6] = {"DOOR", "oak", "x", "x", "x", ""};
    EXPECT_TRUE(s.MatchInfo(codes, match));
    // The first criterion still matches, so a single mismatch is enough to refuse the shape.
    const CString miss[6] = {"door", "pine", "", "", "", ""};
    EXPECT_FALSE(s.MatchInfo(codes, miss));
    // A criterion longer than the field, or the field with a blank after it, is another text.
    const CString longer[6] = {CString('d', 300), "", "", "", "", ""};
    EXPECT_FALSE(s.MatchInfo(codes, longer));
    const CString trailing[6] = {"door ", "", "", "", "", ""};
    EXPECT_FALSE(s.MatchInfo(codes, trailing));
    CTestVertexShape copy = Triangle();
    copy.CopyInfoStrings(s);
    EXPECT_EQ(copy.GetInfo(1), CString("Oak"));
}

TEST(VxShapeTest, ArchiveLayoutOfTheBase) {
    CVxShape shape;
    shape.SetDatum({1, 2});
    shape.SetExtent({3, 4, 5, 6});
    shape.SetLocked(TRUE);
    shape.SetAngle(Deg(90));
    shape.SetInfoStrings("a", "", "", "", "bc");
    const Bytes bytes = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
    // Twelve bytes, of which the last four carry the opacity, 255, low byte first.
    Bytes want = {1, 0x10, 0, 1, 1, 0, 0, 1, 255, 0, 0, 0};  // pen
    AppendInt32(want, Deg(90));
    want.push_back(0xFF);  // datum kind -1
    want.push_back(0xFF);
    for (int v : {1, 2, 3, 4, 5, 6}) AppendInt32(want, v);
    want.push_back(1);  // locked
    // The literals are split because a hex escape takes in following hex digits: written as one,
    // \x01a would be the single character 0x1A. The first character is the length, so an empty
    // string is a lone zero byte.
    for (const char* s : {"\x01" "a", "\x00", "\x00", "\x00", "\x02" "bc"}) {
        const size_t n = static_cast<unsigned char>(s[0]);
        want.push_back(static_cast<uint8_t>(n));
        for (size_t i = 0; i < n; ++i) want.push_back(static_cast<uint8_t>(s[1 + i]));
    }
    want.push_back(0);  // no attached text: the null object tag
    want.push_back(0);
    EXPECT_EQ(bytes, want);

    // A locked byte other than 1 loads as not locked.
    Bytes two = want;
    // The locked byte follows 12 bytes of pen, 4 of angle, 2 of datum kind and 24 of datum and
    // extent, at offset 42.
    two[12 + 4 + 2 + 24] = 2;
    CVxShape back;
    LoadBytes(two, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.IsLocked());
    EXPECT_EQ(back.GetAngle(), Deg(90));
    EXPECT_EQ(*back.GetExtent(), (LongRect{3, 4, 5, 6}));
    EXPECT_EQ(back.GetInfo(4), CString("bc"));
}

// A load replaces the information strings as a whole: texts in any slot come back, and a shape
// stored without any leaves none of what the loading shape held.
TEST(VxShapeTest, LoadReplacesTheInformationStrings) {
    CVxShape middle;
    middle.SetInfoStrings("", "", "x", "", "");
    CVxShape none;
    CVxShape back;
    // The slots filled here differ from the one stored in middle, so a load that kept old texts
    // would show.
    back.SetInfoStrings("old", "", "", "", "gone");
    LoadBytes(StoreBytes([&](CArchive& ar) { middle.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
    for (int i = 0; i < ShapeInfoStrings::kCount; ++i) EXPECT_EQ(back.GetInfo(i), CString(i == 2 ? "x" : ""));
    LoadBytes(StoreBytes([&](CArchive& ar) { none.Serialize(ar); }),
              [&](CArchive& ar) { back.Serialize(ar); });
    for (int i = 0; i < ShapeInfoStrings::kCount; ++i) EXPECT_TRUE(back.GetInfo(i).IsEmpty());
}

// A shape's fixed fields and empty strings are taken whole from the archive's buffer when it
// holds them: shapes that straddle the buffer's edge at every position read the same.
TEST(VxShapeTest, ShapesAcrossTheBufferEdgeReadTheSame) {
    CVxShape shapes[3];
    shapes[0].SetAngle(Deg(45));
    shapes[0].SetDatum({-7, 9});
    shapes[0].SetExtent({1, 2, 300, 400});
    shapes[0].SetLocked(TRUE);
    shapes[1].SetInfoStrings("", "", "x", "", "");
    shapes[2].SetInfoStrings("", "", "", "", "z");
    const Bytes records = StoreBytes([&](CArchive& ar) {
        for (CVxShape& shape : shapes) shape.Serialize(ar);
    });
    // A record takes 12 + 4 + 2 + 24 + 1 + 5 + 2 = 50 bytes plus its texts, 152 for the three.
    // Raising the lead by one shifts the records by one byte against the buffer's edge.
    for (size_t lead = 50; lead <= 130; ++lead) {
        SCOPED_TRACE(lead);
        LoadBytesAfter(lead, records, [&](CArchive& ar) {
            for (const CVxShape& want : shapes) {
                CVxShape back;
                back.SetInfoStrings("old", "", "", "", "");
                back.Serialize(ar);
                EXPECT_EQ(back.GetAngle(), want.GetAngle());
                EXPECT_EQ(back.GetDatumKind(), want.GetDatumKind());
                LongPoint datum, wantDatum;
                EXPECT_EQ(back.GetDatum(datum), want.GetDatum(wantDatum));
                EXPECT_EQ(*back.GetExtent(), *want.GetExtent());
                EXPECT_EQ(back.IsLocked(), want.IsLocked());
                for (int i = 0; i < ShapeInfoStrings::kCount; ++i) EXPECT_EQ(back.GetInfo(i), want.GetInfo(i)) << i;
            }
            // A load that took fewer bytes than were stored would leave some behind here.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
}

// The fixed fields are encoded in place in the archive's buffer when it has room: shapes stored
// across the buffer's edge at every position write the bytes they write whole.
TEST(VxShapeTest, ShapesStoredAcrossTheBufferEdgeWriteTheSameBytes) {
    CVxShape shapes[2];
    shapes[0].SetAngle(Deg(45));
    shapes[0].SetExtent({1, 2, 300, 400});
    shapes[0].SetLocked(TRUE);
    shapes[1].SetInfoStrings("", "y", "", "", "");
    // The reference, written with nothing ahead of it; the runs below must produce these same
    // bytes after any of the leads.
    const Bytes whole = StoreBytes([&](CArchive& ar) {
        for (CVxShape& shape : shapes) shape.Serialize(ar);
    });
    for (size_t lead = 50; lead <= 130; ++lead) {
        SCOPED_TRACE(lead);
        EXPECT_EQ(StoreBytesAfter(lead, [&](CArchive& ar) {
                      for (CVxShape& shape : shapes) shape.Serialize(ar);
                  }),
                  whole);
    }
}

TEST(VxShapeTest, VersionOneArchiveHasNoPenOpacity) {
    CTestShapeDocument doc(1);
    CVxShape shape;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); }, &doc);
    // 46 bytes, four fewer than the 50 of a current record without texts, because the pen takes 8
    // instead of 12.
    EXPECT_EQ(bytes.size(), 8u + 4 + 2 + 8 + 16 + 1 + 5 + 2);
    CVxShape back;
    // The load needs the same document: the record itself holds no version from which to tell that
    // the opacity is absent, and the pen then gets full opacity, 255.
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, &doc);
    EXPECT_EQ(back.GetPen()->opacity, 255);
}

TEST(VxShapeTest, CloneIsDeepAndKeepsTheAttachedText) {
    CTestVertexShape s = Triangle();
    s.SetInfoStrings("one", "", "", "", "");
    s.SetAngle(Deg(45));
    CTestAttachedText* text = new CTestAttachedText({{U(1), U(1)}});
    s.SetDimStr(text);
    std::unique_ptr<CVxShape> copy(s.Clone());
    ASSERT_NE(copy, nullptr);
    // Guards the static_cast below; the clone must have the class of its source, not just that of
    // the base.
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CTestVertexShape)));
    auto* c = static_cast<CTestVertexShape*>(copy.get());
    EXPECT_EQ(c->m_points, s.m_points);
    EXPECT_EQ(c->GetAngle(), Deg(45));
    EXPECT_EQ(c->GetInfo(0), CString("one"));
    ASSERT_NE(c->GetAttachedText(), nullptr);
    EXPECT_NE(c->GetAttachedText(), text);
    // Both shapes can delete their text because the clone holds a separate object; a shared one
    // would be deleted twice.
    c->DeleteDimStr();
    s.DeleteDimStr();
    EXPECT_EQ(s.GetAttachedText(), nullptr);
}

TEST(VxShapeTest, DamagedDatumsAreRefused) {
    CTestVertexShape s = Triangle();
    const Bytes good = StoreBytes([&](CArchive& ar) { ar.WriteObject(&s); });
    // The datum kind sits after the object's class record and the pen and angle.
    const size_t classRecord = 2 + 2 + 2 + std::strlen("CTestVertexShape");
    const size_t datumAt = classRecord + 12 + 4;
    Bytes bad = good;
    bad[datumAt] = 0xF0;  // -16: no such datum kind
    bad[datumAt + 1] = 0xFF;
    EXPECT_EQ(LoadFailure(bad, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); }),
              CArchiveException::badIndex);
    Bytes beyond = good;
    // Unlike -16, a vertex number can be valid for some shape, so reading accepts 7. It is refused
    // only by CheckLoadedDatum, which must run once the vertices are loaded.
    beyond[datumAt] = 7;  // vertex 7 of three
    beyond[datumAt + 1] = 0;
    std::unique_ptr<CVxShape> loaded;
    LoadBytes(beyond, [&](CArchive& ar) { loaded.reset(static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)))); });
    ASSERT_NE(loaded, nullptr);
    bool refused = false;
    try {
        loaded->CheckLoadedDatum();
    } catch (CArchiveException* e) {
        refused = e->m_cause == CArchiveException::badIndex;
        // MFC throws its exceptions as pointers, and the handler that ends one has to release it
        // with Delete.
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(VxShapeTest, CoordinatesMoveTheDatum) {
    CTestVertexShape s = Triangle();
    s.SetDatumIndex(1);
    CoordRecord record;
    int index = -1;
    s.GetCoords(record, index);
    EXPECT_EQ(record.values[CoordRecord::kDatumX].length, U(10));
    EXPECT_EQ(record.values[CoordRecord::kDatumY].length, 0);
    // Writing the datum back moves the whole shape: from (10, 0) to (12, 1) is a shift of (2, 1),
    // which vertex 0 and the extent must follow.
    record.values[CoordRecord::kDatumX].length = U(12);
    record.values[CoordRecord::kDatumY].length = U(1);
    s.SetCoords(record, index);
    EXPECT_EQ(s.m_points[0], (LongPoint{U(2), U(1)}));
    EXPECT_EQ(*s.GetExtent(), (LongRect{U(2), U(1), U(12), U(21)}));
    LongPoint d;
    EXPECT_EQ(s.GetDatum(d), (LongPoint{U(12), U(1)}));
}

TEST(VxShapeTest, NormalizeRotatedRect) {
    // An unrotated frame given from its right-bottom corner is re-formed left-top first.
    LongPoint c[4] = {{U(10), U(10)}, {0, U(10)}, {0, 0}, {U(10), 0}};
    NormalizeRotatedRect(c, 0);
    EXPECT_EQ(c[0], (LongPoint{0, 0}));
    EXPECT_EQ(c[1], (LongPoint{U(10), 0}));
    EXPECT_EQ(c[2], (LongPoint{U(10), U(10)}));
    EXPECT_EQ(c[3], (LongPoint{0, U(10)}));
}

}  // namespace
