/*
 * Checks the glyph engine by running tiny byte programs and comparing the recorded strokes, arcs,
 * boxes and advances with positions worked out by hand. Most tests build a font with
 * ShapeFontBuilder, ask it for one glyph and read the record; others draw into recording
 * geometries to see the calls, the decoration lines and the tracking. The rest cover caching,
 * scale carried between characters, failing programs and two threads sharing a font. Records
 * without a handle share one global, so each glyph must be examined before the next is requested.
 */
#include "gi/context/ShapeFont.h"

#include "ge/OdGeVector2d.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/RecordingWorldDraw.h"
#include "gi/testing/TestShapeFonts.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Allows for rounding in the arc trigonometry; z is compared exactly, since glyph points are
// lifted to z = 0.
constexpr double kGlyphTol = 1e-9;
const OdGiTextRenderState kPlainGlyph;

OdGiTextRenderState stateWith(OdUInt16 flags)
{
    OdGiTextRenderState state;
    state.flags = flags;
    return state;
}

void expectGlyphPoint(const OdGePoint2d& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kGlyphTol);
    EXPECT_NEAR(p.y, y, kGlyphTol);
}

void expectGlyphPoint(const OdGePoint3d& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kGlyphTol);
    EXPECT_NEAR(p.y, y, kGlyphTol);
    EXPECT_EQ(p.z, 0.0);
}

// The record a run without a handle goes into; tests read one glyph at a time.
ShapeGlyph g_own;

// The glyph of code 'A' in a font holding only that program.
const ShapeGlyph* glyphOf(ShapeFontPtr& font, std::initializer_list<int> program,
                          const OdGiTextRenderState& state = kPlainGlyph, SequenceHandle* pHandle = nullptr)
{
    // Each call replaces the caller's font, so nothing is cached yet and the program really runs.
    // Without a handle the result is g_own, and a second call overwrites what the first returned.
    font = ShapeFontBuilder().add('A', program).finish();
    return font->glyph('A', state, false, pHandle, g_own);
}

// One vector byte, the scale pair it is run with and the point where the pen should end.
struct GlyphVectorCase {
    const char* name;
    int byte;
    double scaleX, scaleY;
    double x, y;
};
// The high four bits give the length and the low four the direction: 0x25 is length 2 in direction
// 5. In the in-between directions the longer component equals the length and the shorter is half
// of it, so 0x1F gives (1, -0.5), and (2, -1.5) at scales 2 and 3.
const GlyphVectorCase kGlyphVectors[] = {
    {"length 1 north", 0x14, 1, 1, 0, 1},
    {"length 1 north, scaled", 0x14, 2, 3, 0, 3},
    {"length 1 east-south-east", 0x1F, 1, 1, 1, -0.5},
    {"length 1 east-south-east, scaled", 0x1F, 2, 3, 2, -1.5},
    {"length 15 west", 0xF8, 1, 1, -15, 0},
    {"length 2 north-north-west", 0x25, 1, 1, -1, 2},
};

TEST(ShapeFontGlyph, VectorBytesMoveByTheirScaledStep)
{
    for (const auto& c : kGlyphVectors) {
        SCOPED_TRACE(c.name);
        ShapeFontPtr font;
        // The handle comes from another font than the one that draws. That works because it holds
        // just a scale pair and a record, nothing tied to its maker.
        SequenceHandlePtr handle = ShapeFont::createObject()->createSequenceHandle();
        handle->scaleX = c.scaleX;
        handle->scaleY = c.scaleY;
        const ShapeGlyph* g = glyphOf(font, {c.byte}, kPlainGlyph, handle.get());
        ASSERT_NE(g, nullptr);
        expectGlyphPoint(g->advance, c.x, c.y);
        ASSERT_EQ(g->strokes.polylineCount(), 1u);
        // Point 0 is the origin, so point 1 is the end of the stroke and has to agree with the
        // advance.
        expectGlyphPoint(g->strokes.points()[1], c.x, c.y);
    }
}

TEST(ShapeFontGlyph, DisplacementDrawsOneTwoPointStroke)
{
    ShapeFontPtr font;
    // Pen down, a displacement of (3, 0), pen up. Lifting the pen at the end must add neither a
    // point nor a second stroke.
    const ShapeGlyph* g = glyphOf(font, {1, 8, 3, 0, 2});
    ASSERT_NE(g, nullptr);
    // The scale was 1 before and after the run, so the record may be reused.
    EXPECT_TRUE(g->valid);
    ASSERT_EQ(g->strokes.polylineCount(), 1u);
    ASSERT_EQ(g->strokes.points().size(), 2u);
    expectGlyphPoint(g->strokes.points()[0], 0, 0);
    expectGlyphPoint(g->strokes.points()[1], 3, 0);
    expectGlyphPoint(g->advance, 3, 0);
    expectGlyphPoint(g->boxMin, 0, 0);
    expectGlyphPoint(g->boxMax, 3, 0);
}

TEST(ShapeFontGlyph, PenDownThenUpMarksADotInTheBoxOnly)
{
    ShapeFontPtr font;
    // A unit stroke, a pen-up move to (4, 3), then a dot there.
    const ShapeGlyph* g = glyphOf(font, {1, 8, 1, 0, 2, 8, 3, 3, 1, 2});
    ASSERT_NE(g, nullptr);
    // The dot adds no stroke; it shows up solely in the box, whose corner moves from (1, 0) to (4,
    // 3).
    EXPECT_EQ(g->strokes.polylineCount(), 1u);
    EXPECT_EQ(g->strokes.points().size(), 2u);
    expectGlyphPoint(g->boxMin, 0, 0);
    expectGlyphPoint(g->boxMax, 4, 3);

    // Without a stroke nothing counts as drawn: the box stays at the origin.
    const ShapeGlyph* dotOnly = glyphOf(font, {1, 2});
    EXPECT_EQ(dotOnly->strokes.polylineCount(), 0u);
    expectGlyphPoint(dotOnly->boxMax, 0, 0);
}

TEST(ShapeFontGlyph, OctantArcs)
{
    ShapeFontPtr font;
    const ShapeGlyph* circle = glyphOf(font, {10, 1, 0x00});
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(circle->circles.size(), 1u);
    EXPECT_TRUE(circle->arcs.isEmpty());
    // The pen stands at octant 0, the east point of the circle, so a radius of 1 puts the centre
    // one unit to its left. A full turn brings the pen back, hence the zero advance.
    expectGlyphPoint(circle->circles[0].center, -1, 0);
    EXPECT_NEAR(circle->circles[0].radius, 1.0, kGlyphTol);
    expectGlyphPoint(circle->advance, 0, 0);
    expectGlyphPoint(circle->boxMin, -2, -1);
    expectGlyphPoint(circle->boxMax, 0, 1);

    // 0xF4: four octants clockwise from octant 7 (315 degrees) to octant 3 (135 degrees).
    const ShapeGlyph* half = glyphOf(font, {10, 1, 0xF4});
    ASSERT_EQ(half->arcs.size(), 1u);
    EXPECT_TRUE(half->circles.isEmpty());
    // The pen begins at 315 degrees on radius 1, which puts the centre at (-r, r) and the opposite
    // end at (-2r, 2r).
    const double r = std::sqrt(0.5);
    const ShapeArc& arc = half->arcs[0];
    // A clockwise arc is recorded counter-clockwise, so its start is where the pen finished and
    // its end is where the pen began.
    expectGlyphPoint(arc.start, -2 * r, 2 * r);
    expectGlyphPoint(arc.middle, -2 * r, 0);
    expectGlyphPoint(arc.end, 0, 0);
    expectGlyphPoint(half->advance, -2 * r, 2 * r);
}

TEST(ShapeFontGlyph, FractionalArcRecordsAPartialSweep)
{
    ShapeFontPtr font;
    // From octant 0 plus half an octant, two octants counter-clockwise less one for the end
    // offset, ending a quarter octant further: 22.5 to 56.25 degrees on radius 2.
    const ShapeGlyph* g = glyphOf(font, {11, 128, 64, 0, 2, 0x02});
    ASSERT_EQ(g->arcs.size(), 1u);
    // The arc tangent of 1 is 45 degrees, so this is one degree in radians.
    const double degree = std::atan(1.0) / 45.0;
    // The offsets count in 256ths of an octant: 128 gives 22.5 degrees, and 64 gives 11.25, added
    // to the 45 of the last whole octant.
    const double a0 = 22.5 * degree, a1 = 56.25 * degree;
    // The arc starts at the origin, so the centre lies two units away, opposite to the starting
    // direction.
    const OdGePoint2d center(-2 * std::cos(a0), -2 * std::sin(a0));
    expectGlyphPoint(g->arcs[0].start, 0, 0);
    expectGlyphPoint(g->arcs[0].end, center.x + 2 * std::cos(a1), center.y + 2 * std::sin(a1));
    expectGlyphPoint(g->advance, center.x + 2 * std::cos(a1), center.y + 2 * std::sin(a1));
}

TEST(ShapeFontGlyph, PenUpArcOnlyMoves)
{
    ShapeFontPtr font;
    const ShapeGlyph* g = glyphOf(font, {2, 10, 1, 0x04, 1, 0x10});
    ASSERT_NE(g, nullptr);
    // Nothing of the arc may be recorded while the pen is up, though its end point still counts as
    // the new pen position.
    EXPECT_TRUE(g->arcs.isEmpty());
    EXPECT_TRUE(g->circles.isEmpty());
    // The half turn moved the pen from (0, 0) to (-2, 0); the unit stroke starts there.
    ASSERT_EQ(g->strokes.polylineCount(), 1u);
    expectGlyphPoint(g->strokes.points()[0], -2, 0);
    // From x = -2 the unit stroke to the east ends at -1.
    expectGlyphPoint(g->advance, -1, 0);
}

TEST(ShapeFontGlyph, BulgeArcs)
{
    ShapeFontPtr font;
    // A counter-clockwise half circle to (2, 0) bulges below the chord.
    const ShapeGlyph* g = glyphOf(font, {12, 2, 0, 127});
    ASSERT_EQ(g->arcs.size(), 1u);
    // A bulge of 127 is a full half circle: the chord is 2 long, so the middle lies 1 away from
    // it, at (1, -1).
    expectGlyphPoint(g->arcs[0].middle, 1, -1);
    expectGlyphPoint(g->advance, 2, 0);
    // The box takes in the curve, not just its end points; those alone would give a flat box at y
    // = 0.
    expectGlyphPoint(g->boxMin, 0, -1);
    expectGlyphPoint(g->boxMax, 2, 0);
    // A list: a clockwise half circle, a straight line (bulge 0), then the end pair.
    const ShapeGlyph* list = glyphOf(font, {13, 2, 0, -127, 0, 2, 0, 0, 0});
    ASSERT_EQ(list->arcs.size(), 1u);
    // The negative bulge turns the arc to the other side of the chord.
    expectGlyphPoint(list->arcs[0].middle, 1, 1);
    // The entry with bulge 0 goes from (2, 0) to (2, 2) and must be stored as a stroke, not as an
    // arc of endless radius.
    ASSERT_EQ(list->strokes.polylineCount(), 1u);
    expectGlyphPoint(list->advance, 2, 2);
}

TEST(ShapeFontGlyph, DivisorZeroLeavesTheScales)
{
    ShapeFontPtr font;
    // Dividing by 0 is ignored, so the following displacement of 1 keeps its length and the scale
    // stays unit.
    const ShapeGlyph* g = glyphOf(font, {3, 0, 1, 8, 1, 0});
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->valid);
    expectGlyphPoint(g->advance, 1, 0);
    const ShapeGlyph* halved = glyphOf(font, {3, 2, 8, 4, 0, 4, 2});
    expectGlyphPoint(halved->advance, 2, 0);
    // The scale is halved, the 4 units are drawn as 2, and the scale is doubled back to 1. What
    // counts for caching is the scale at the end, not the changes on the way.
    EXPECT_TRUE(halved->valid);
}

TEST(ShapeFontGlyph, StrokesThatMeetBecomeOnePolyline)
{
    ShapeFontPtr font;
    const ShapeGlyph* g = glyphOf(font, {0x10, 0x14, 2, 0x10, 1, 0x10});
    ASSERT_EQ(g->strokes.polylineCount(), 2u);
    // The first two vectors share the point (1, 0) and give three points. The pen-up move to (2,
    // 1) breaks the line, so the last vector begins a polyline at point 3.
    EXPECT_EQ(g->strokes.counts()[0], 3);
    EXPECT_EQ(g->strokes.counts()[1], 2);
    expectGlyphPoint(g->strokes.points()[2], 1, 1);
    expectGlyphPoint(g->strokes.points()[3], 2, 1);
}

TEST(ShapeFontGlyph, PositionStack)
{
    ShapeFontPtr font;
    // Pop on an empty stack does nothing; push, draw away, pop returns.
    const ShapeGlyph* g = glyphOf(font, {6, 5, 0x30, 6, 0x14});
    // The pop returns the pen from (3, 0) to the pushed origin, and the last vector then goes up
    // by 1.
    expectGlyphPoint(g->advance, 0, 1);
}

TEST(ShapeFontGlyph, SelfCallingShapeStopsAfterFourLevels)
{
    // Each level draws one unit to the east and then calls the same shape again.
    ShapeFontPtr font = ShapeFontBuilder().add('A', {0x10, 7, 'A'}).finish();
    OdInt32 result = 0;
    const ShapeGlyph* g = font->glyph('A', kPlainGlyph, false, nullptr, g_own, &result);
    EXPECT_EQ(result, kShapeNotFound);
    // A refused subshape is no reason for a null glyph: the record is returned with what was drawn
    // so far, but not marked valid.
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->valid);
    // Four levels drew one unit each before the fifth call was refused.
    ASSERT_EQ(g->strokes.polylineCount(), 1u);
    expectGlyphPoint(g->strokes.points().last(), 4, 0);
    // Asked again, it is run again (never cached).
    font->glyph('A', kPlainGlyph, false, nullptr, g_own, &result);
    // glyph first sets the result to kShapeOk, so the failure code can come from nothing but a
    // second run.
    EXPECT_EQ(result, kShapeNotFound);
}

TEST(ShapeFontGlyph, SubshapeRunsInTheSecondFontAtThisFontsSize)
{
    ShapeFontBuilder second;
    second.add('B', {0x10});
    ShapeFontPtr pSecond = second.finish();
    // With the height of the second font at 5, the unit vector of 'B' has to come out 2 long when
    // 'A' draws it.
    pSecond->setReportedHeight(5.0);
    ShapeFontBuilder first;
    first.add('A', {7, 'B', 0x14});
    ShapeFontPtr pFirst = first.finish();
    pFirst->setSecondFont(pSecond);

    // Starts at a value glyph does not report here, so kShapeOk proves that the result was
    // written.
    OdInt32 result = -1;
    const ShapeGlyph* g = pFirst->glyph('A', kPlainGlyph, false, nullptr, g_own, &result);
    EXPECT_EQ(result, kShapeOk);
    ASSERT_EQ(g->strokes.polylineCount(), 1u);
    expectGlyphPoint(g->strokes.points()[1], 2, 0);
    // The scales are this font's again after the subshape.
    expectGlyphPoint(g->advance, 2, 1);
    expectGlyphPoint(g->boxMax, 2, 1);

    ShapeFontPtr pLone = ShapeFontBuilder().add('A', {7, 'B'}).finish();
    // With no second font to search, the same call to 'B' ends the program.
    pLone->glyph('A', kPlainGlyph, false, nullptr, g_own, &result);
    EXPECT_EQ(result, kShapeNotFound);
}

TEST(ShapeFontGlyph, ExtendedSubshapeIsPlacedScaledAndRestored)
{
    ShapeFontBuilder b(ShapeFont::kExtendedSubshapes);
    b.add(0x8140, {0x10});
    b.add('A', {7, 0, 0x81, 0x40, 3, 0, 20, 10, 0x14});
    ShapeFontPtr font = b.finish();
    // The operands after the code 0x8140 are the place (3, 0), the width 20 and the height 10.
    // Over bases of 10 they give scales of 2 and 1, so the unit stroke runs from (3, 0) to (5, 0).
    font->setScaleBases(10, 10);
    const ShapeGlyph* g = font->glyph('A', kPlainGlyph, false, nullptr, g_own);
    // The second polyline is the vector after the subshape; had the pen stayed at (5, 0), the two
    // would have joined into one.
    ASSERT_EQ(g->strokes.polylineCount(), 2u);
    expectGlyphPoint(g->strokes.points()[0], 3, 0);
    expectGlyphPoint(g->strokes.points()[1], 5, 0);
    // Position and scales come back: the last vector starts at the origin.
    expectGlyphPoint(g->advance, 0, 1);
}

TEST(ShapeFontGlyph, VerticalOnlyCommand)
{
    // In horizontal text 14 skips the upward vector and 'A' ends at (1, 0); in vertical text both
    // vectors run and it ends at (1, 1).
    ShapeFontPtr font = ShapeFontBuilder().add('A', {14, 0x14, 0x10}).add('B', {7, 'A'}).finish();
    expectGlyphPoint(font->glyph('A', kPlainGlyph, false, nullptr, g_own)->advance, 1, 0);
    const OdGiTextRenderState vertical = stateWith(OdGiTextRenderState::kVertical);
    expectGlyphPoint(font->glyph('A', vertical, false, nullptr, g_own)->advance, 1, 1);
    // A subshape carries the placed mark: it never runs the vertical command.
    expectGlyphPoint(font->glyph('B', vertical, false, nullptr, g_own)->advance, 1, 0);
    // A skipped 14 takes the command after it along, and skipped operands are not run.
    font = ShapeFontBuilder().add('A', {14, 14, 8, 5, 5, 0x10}).add('C', {14, 9, 1, 1, 2, 2, 0, 0, 0x10}).finish();
    expectGlyphPoint(font->glyph('A', kPlainGlyph, false, nullptr, g_own)->advance, 1, 0);
    // The skip has to cover the displacement list up to and including its (0, 0) pair. Stopping
    // earlier would run the operands as commands and move the pen.
    expectGlyphPoint(font->glyph('C', kPlainGlyph, false, nullptr, g_own)->advance, 1, 0);
}

TEST(ShapeFontGlyph, MissingCharacterDrawsQuestionMarkOrNothing)
{
    ShapeFontPtr font = ShapeFontBuilder().add('?', {0x20}).finish();
    RecordingConveyorGeometry out;
    OdGeVector2d advance;
    // Drawing the question mark counts as success, and its advance of 2 is the one reported.
    EXPECT_EQ(font->drawGlyph('Z', advance, out, kPlainGlyph, nullptr), kShapeOk);
    EXPECT_NEAR(advance.x, 2.0, kGlyphTol);
    EXPECT_EQ(out.calls.size(), 1u);

    font = ShapeFontBuilder().add('A', {0x20}).finish();
    out.calls.clear();
    // Preset to something other than zero, so the check below shows that a missing glyph clears
    // it.
    advance = OdGeVector2d(5, 5);
    EXPECT_EQ(font->drawGlyph('Z', advance, out, kPlainGlyph, nullptr), kGlyphMissing);
    EXPECT_EQ(advance, OdGeVector2d(0, 0));
    EXPECT_TRUE(out.calls.empty());
    RecordingWorldDraw draw;
    advance = OdGeVector2d(5, 5);
    // The draw object has its own overload with its own early return, so it is checked as well.
    EXPECT_EQ(font->drawGlyph('Z', advance, draw, kPlainGlyph, nullptr), kGlyphMissing);
    EXPECT_EQ(advance, OdGeVector2d(0, 0));
}

TEST(ShapeFontGlyph, ScaledTextThroughAHandleLeavesTheCachedRecords)
{
    ShapeFontPtr font = ShapeFontBuilder().add('A', {0x10}).finish();
    // The first run goes into g_own and is copied to the font's plain slot, which is what the
    // checks on cachedRecord look at.
    const ShapeGlyph* plain = font->glyph('A', kPlainGlyph, false, nullptr, g_own);
    ASSERT_TRUE(plain->valid);
    SequenceHandlePtr handle = font->createSequenceHandle();
    handle->scaleX = 2.0;
    const ShapeGlyph* scaled = font->glyph('A', kPlainGlyph, false, handle.get(), g_own);
    EXPECT_EQ(scaled, &handle->glyph);
    expectGlyphPoint(scaled->advance, 2, 0);
    EXPECT_FALSE(scaled->valid);
    // The scaled run started from the same plain state, so this guards against it overwriting the
    // unit-scale record.
    EXPECT_TRUE(font->cachedRecord('A', 0)->valid);
    expectGlyphPoint(font->cachedRecord('A', 0)->advance, 1, 0);
    // The scaled slot of the font stays empty, because a scaled result lives in the handle alone.
    EXPECT_FALSE(font->cachedRecord('A', 4)->valid);
    EXPECT_EQ(font->cachedRecord('A', 4)->strokes.polylineCount(), 0u);
    // Code 0 resets the handle's pair.
    EXPECT_EQ(font->glyph(0, kPlainGlyph, false, handle.get(), g_own), nullptr);
    EXPECT_EQ(handle->scaleX, 1.0);
}

TEST(ShapeFontGlyph, ScaleLeftChangedCarriesToTheNextCharacter)
{
    ShapeFontPtr font = ShapeFontBuilder().add('A', {4, 2, 0x10}).add('B', {0x10}).finish();
    SequenceHandlePtr handle = font->createSequenceHandle();
    // The program doubles the scale and draws one unit, giving an advance of 2, and never restores
    // the scale.
    expectGlyphPoint(font->glyph('A', kPlainGlyph, false, handle.get(), g_own)->advance, 2, 0);
    EXPECT_EQ(handle->scaleX, 2.0);
    expectGlyphPoint(font->glyph('B', kPlainGlyph, false, handle.get(), g_own)->advance, 2, 0);
    // 'A' began at unit scale and would qualify for the plain slot, but a cached copy would no
    // longer pass the 2 on to 'B'.
    EXPECT_FALSE(font->cachedRecord('A', 0)->valid);
}

struct GlyphDecorationCase {
    const char* name;
    OdUInt16 flag;
    double y;
};
// The heights are the factors -0.2, 1.2 and 0.5 times the decoration height of 10.
const GlyphDecorationCase kGlyphDecorations[] = {
    {"underline", OdGiTextRenderState::kUnderline, -2.0},
    {"overline", OdGiTextRenderState::kOverline, 12.0},
    {"strike-through", OdGiTextRenderState::kStrikeThrough, 5.0},
};

TEST(ShapeFontGlyph, DecorationLines)
{
    ShapeFontPtr font = ShapeFontBuilder().add('A', {0x60}).finish();  // advance 6, H 10
    for (const auto& c : kGlyphDecorations) {
        SCOPED_TRACE(c.name);
        // Kind 7 is an extents pass and draws the box diagonal; kind 2 draws the stroke. Either
        // way the glyph is one primitive and the decoration line follows as the second.
        for (OdInt32 kind : {2, 7}) {
            RecordingWorldDraw draw;
            draw.kind = kind;
            OdGeVector2d advance;
            ASSERT_EQ(font->drawGlyph('A', advance, draw, stateWith(c.flag), nullptr), kShapeOk);
            const auto& prims = draw.recorder.primitives;
            ASSERT_EQ(prims.size(), 2u);
            const auto& line = prims[1];
            ASSERT_EQ(line.points.size(), 2u);
            // The line is shifted left by 0.15 of 10: from 0 to -1.5, and from the advance of 6 to
            // 4.5.
            expectGlyphPoint(line.points[0], -1.5, c.y);
            expectGlyphPoint(line.points[1], 4.5, c.y);
        }
    }
}

TEST(ShapeFontGlyph, SpaceInAnExtentsPassBoxesItsAdvance)
{
    ShapeFontPtr font = ShapeFontBuilder().add(' ', {2, 8, 6, 0}).finish();
    const OdGiTextRenderState penUpBox = stateWith(OdGiTextRenderState::kPenUpBox);
    RecordingWorldDraw draw;
    draw.kind = 7;
    OdGeVector2d advance;
    ASSERT_EQ(font->drawGlyph(' ', advance, draw, penUpBox, nullptr), kShapeOk);
    // An extents pass may fill the pen-up-box slot, so the record can be read back from the font.
    const ShapeGlyph* g = font->cachedRecord(' ', 1);
    ASSERT_TRUE(g->valid);
    expectGlyphPoint(g->boxMin, 0, 0);
    expectGlyphPoint(g->boxMax, 6, 0);
    ASSERT_EQ(draw.recorder.primitives.size(), 1u);
    // The single primitive is the diagonal of the box, from the origin to the end of the pen-up
    // move.
    expectGlyphPoint(draw.recorder.primitives[0].points[1], 6, 0);
    // Without the flag a space draws nothing, even its box.
    RecordingWorldDraw plain;
    plain.kind = 7;
    font->drawGlyph(' ', advance, plain, kPlainGlyph, nullptr);
    EXPECT_TRUE(plain.recorder.primitives.empty());
    // The advance does not depend on the flag: the space still moves the pen by 6.
    EXPECT_NEAR(advance.x, 6.0, kGlyphTol);
}

TEST(ShapeFontGlyph, IntoAConveyorGeometry)
{
    // A stroke, a half circle and a full circle.
    ShapeFontPtr font = ShapeFontBuilder().add('A', {0x10, 10, 1, 0x04, 10, 1, 0x00}).finish();
    RecordingConveyorGeometry out;
    OdGeVector2d advance;
    OdGiTextRenderState state;
    state.tracking = 1.5;
    ASSERT_EQ(font->drawGlyph('A', advance, out, state, nullptr), kShapeOk);
    ASSERT_EQ(out.calls.size(), 3u);
    EXPECT_EQ(out.calls[0].name, "polylineProc");
    ASSERT_TRUE(out.calls[0].normal.has_value());
    EXPECT_EQ(*out.calls[0].normal, OdGeVector3d(0, 0, 1));
    EXPECT_FALSE(out.calls[0].extrusion.has_value());
    // The number of points, then the -1 passed as last argument.
    EXPECT_EQ(out.calls[0].ints, (std::vector<OdInt32>{2, -1}));
    EXPECT_EQ(out.calls[1].name, "circularArcProc(3)");
    EXPECT_EQ(out.calls[1].ints, (std::vector<OdInt32>{0}));
    EXPECT_EQ(out.calls[2].name, "circleProc");
    // The stroke ends at (1, 0) and the half turn at (-1, 0). The circle starts there, so its
    // centre is one unit further left.
    expectGlyphPoint(out.calls[2].points[0], -2, 0);
    // The half turn ended at (-1, 0); the tracking factor stretches the advance.
    EXPECT_NEAR(advance.x, -1.5, kGlyphTol);

    RecordingWorldDraw draw;
    // The first drawing left a valid plain record, so this one replays it from the cache and must
    // give the same three shapes in the same order.
    font->drawGlyph('A', advance, draw, state, nullptr);
    ASSERT_EQ(draw.recorder.primitives.size(), 3u);
    EXPECT_EQ(draw.recorder.primitives[0].kind, "polyline");
    EXPECT_EQ(draw.recorder.primitives[0].code, -1);
    EXPECT_EQ(draw.recorder.primitives[1].kind, "arc3");
    EXPECT_EQ(draw.recorder.primitives[2].kind, "circle");
    EXPECT_EQ(draw.recorder.primitives[2].normal, OdGeVector3d(0, 0, 1));
}

TEST(ShapeFontGlyph, LeadByteRanges)
{
    ShapeFontPtr font = ShapeFont::createObject();
    font->addLeadByteRange(0x81, 0x9F);
    font->addLeadByteRange(0xE0, 0xFC);
    // Both ends of each range count as lead bytes.
    for (OdUInt16 code : {0x81, 0x9F, 0xE0, 0xFC})
        EXPECT_TRUE(font->isLeadByte(code)) << code;
    // The neighbours just outside the ranges, the gap between the two, and a two-byte code whose
    // high byte alone would match.
    for (OdUInt16 code : {0x80, 0xA0, 0xDF, 0xFD, 0x8140})
        EXPECT_FALSE(font->isLeadByte(code)) << code;
}

struct BadGlyphProgramCase {
    const char* name;
    std::initializer_list<int> raw;  // name included, placed at the very end of the bytes
};
// Each entry ends where the engine still needs a byte: inside the name, among the operands, or
// where the next command should be.
const BadGlyphProgramCase kReadsPastTheEnd[] = {
    {"no end byte", {'s', 0, 0x10}},
    {"name without its zero", {'s', 's'}},
    {"displacement cut short", {'s', 0, 8, 1}},
    {"byte 9 list without its end pair", {'s', 0, 9, 1, 1, 2, 2}},
    {"byte 13 list without its end pair", {'s', 0, 13, 1, 1, 10, 2, 2}},
    {"fractional arc cut short", {'s', 0, 11, 0, 0, 1}},
    {"subshape code missing", {'s', 0, 7}},
    {"skipped command cut short", {'s', 0, 14, 11, 1}},
    {"a long run of skipped 14s", {'s', 0, 14, 14, 14, 14, 14, 14, 14, 14, 14}},
};

TEST(ShapeFontGlyph, ProgramsThatReadPastTheBytesThrow)
{
    for (const auto& c : kReadsPastTheEnd) {
        SCOPED_TRACE(c.name);
        // The raw bytes are added last, so a read past them leaves the byte array instead of
        // running on into the program of 'B'.
        ShapeFontPtr font = ShapeFontBuilder().add('B', {0x10}).addRaw('A', c.raw).finish();
        EXPECT_EQ(odErrorCodeOf([&] { font->glyph('A', kPlainGlyph, false, nullptr, g_own); }), eInvalidIndex);
        // The exception leaves glyph before anything is copied into the shared slot.
        EXPECT_FALSE(font->cachedRecord('A', 0)->valid);
        // The font is still usable.
        EXPECT_TRUE(font->glyph('B', kPlainGlyph, false, nullptr, g_own)->valid);
    }
}

TEST(ShapeFontGlyph, HugeScalesStayBounded)
{
    // Multiplying by 255 again and again overflows the scales to infinity, then to NaN; the
    // arcs and lines drawn with them end, and nothing counts the scale as unit.
    std::vector<int> program;
    // 255 to the power of 140 is about 10 to the power of 337, beyond the largest double of about
    // 1.8e308.
    for (int i = 0; i < 140; ++i)
        program.insert(program.end(), {4, 255});
    // Runs a circle, a bulge arc and a vector at infinite scale, then multiplies by 0, which turns
    // infinity into NaN, and repeats with a bulge arc, a fractional arc and vectors.
    program.insert(program.end(), {10, 1, 0x00, 12, 1, 1, 50, 0x10, 4, 0, 12, 1, 1, 50, 11, 0, 0, 0, 1, 0x10, 0x10});
    ShapeFontPtr font = ShapeFontBuilder().add('A', program).finish();
    const ShapeGlyph* g = font->glyph('A', kPlainGlyph, false, nullptr, g_own);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->valid);
}

// Pen-up boxes, and programs that fail, are run afresh on every call; two threads drawing
// them with one font each get the whole glyph, every time.
TEST(ShapeFontGlyph, TwoThreadsDrawingWithOneFontEachGetTheirOwnRun)
{
    std::vector<int> strokes;
    // Each round draws one unit up and moves right with the pen up, so the 24 strokes stay
    // separate. No command changes the scale, which matters because both threads share the font's
    // default pair.
    for (int i = 0; i < 24; ++i)
        strokes.insert(strokes.end(), {0x14, 2, 0x10, 1});
    std::vector<int> failing = strokes;
    // The call to itself is refused after four levels, so the run fails every time and is never
    // cached.
    failing.insert(failing.end(), {7, 'C'});
    ShapeFontPtr font = ShapeFontBuilder().add('A', strokes).add('C', failing).finish();
    // Drawn into a conveyor, this state is never taken from the cache, so every call interprets
    // the program again.
    const OdGiTextRenderState penUpBox = stateWith(OdGiTextRenderState::kPenUpBox);

    // The points of one drawing of each, end to end.
    auto pointsDrawn = [&]() {
        std::vector<OdGePoint3d> points;
        for (const auto& [code, state] : {std::pair{OdUInt16('A'), penUpBox}, std::pair{OdUInt16('C'), kPlainGlyph}}) {
            RecordingConveyorGeometry out;
            OdGeVector2d advance;
            font->drawGlyph(code, advance, out, state, nullptr);
            for (const auto& call : out.calls)
                points.insert(points.end(), call.points.begin(), call.points.end());
        }
        return points;
    };
    const std::vector<OdGePoint3d> alone = pointsDrawn();
    // One pass through the strokes gives 48 points, so this rules out a reference that holds no
    // more than a single pass.
    ASSERT_GT(alone.size(), 48u);

    // Each thread counts into its own variable, and the counts are read after both threads have
    // been joined.
    auto drawMany = [&](int& wrong) {
        for (int i = 0; i < 200; ++i) {
            // Compares every point and their order, so a stroke that is missing, doubled or mixed
            // in from the other thread's run is noticed.
            if (pointsDrawn() != alone)
                ++wrong;
        }
    };
    int wrongFirst = 0;
    int wrongSecond = 0;
    std::thread first([&] { drawMany(wrongFirst); });
    std::thread second([&] { drawMany(wrongSecond); });
    first.join();
    second.join();
    EXPECT_EQ(wrongFirst, 0);
    EXPECT_EQ(wrongSecond, 0);
}

}  // namespace
