/*
 * Drives a test vectorizer whose output ends in a recording sink, then compares the recorded
 * calls, points and markers with worked values. Most tests set state on the fixture's vectorizer,
 * send one primitive through an entry, and read the sink, which keeps adding calls until a test
 * clears it. Scripted drawables and layer records stand in for the model, so a test can also count
 * the passes a drawable was asked for. The later tests look at the vectorizer as a context: layer
 * visibility, material traits, resolved traits, and construction when a node class is not
 * registered.
 */
#include "gi/context/OdGiRasterImageBGRA32.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "gi/testing/TestVectorizer.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Counter-clockwise in the xy plane. Tests also pass smaller counts to use just the first two or
// three corners.
const OdGePoint3d kVectorizerSquare[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};

// Keeps the order of the calls, so comparing the result checks both which primitives arrived and
// in what sequence.
std::vector<std::string> callNames(const RecordingConveyorGeometry& sink)
{
    std::vector<std::string> names;
    for (const auto& call : sink.calls)
        names.push_back(call.name);
    return names;
}

// A rectangle boundary in the model's own coordinates.
OdGiClipBoundaryData rectangleBoundary(double x0, double y0, double x1, double y1)
{
    // Two points stand for opposite corners, not for a two-point polygon; the outline test below
    // shows (0,0) and (2,1) coming out as four corners.
    OdGiClipBoundaryData boundary;
    boundary.points.append(OdGePoint2d(x0, y0));
    boundary.points.append(OdGePoint2d(x1, y1));
    return boundary;
}

using VectorizerFaces = VectorizerTest;

// With the flag on and a base marker of 5, four points become three two-point calls, and the
// vectorizer's own marker steps through 5, 6, 7 while the argument stays -1. A base of 0 is not
// split even with the flag, and without the flag the base travels only as the argument.
TEST_F(VectorizerFaces, PolylineMarkersPerSegment)
{
    struct MarkerCase {
        const char* name;
        OdInt32 baseMarker;
        bool perSegment;
        std::vector<OdInt32> sentMarkers;   // the marker argument of each polylineProc
        std::vector<OdInt32> markersInForce;  // the vectorizer's marker at each
        int pointsEach;
    };
    const MarkerCase cases[] = {
        {"base 5 with per-segment markers", 5, true, {-1, -1, -1}, {5, 6, 7}, 2},
        {"base 0 with per-segment markers", 0, true, {0}, {0}, 4},
        {"base 5 without per-segment markers", 5, false, {5}, {0}, 4},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        sink.calls.clear();
        sink.markers.clear();
        // The marker in force must start at 0 for every case: the unsplit cases expect to find
        // exactly that value, not one left by the case before.
        vectorizer.setSelectionMarker(0);
        vectorizer.setVectorizeFlags(c.perSegment ? OdGiBaseVectorizer::kSegmentMarkers : 0u);
        vectorizer.polyline(4, kVectorizerSquare, nullptr, c.baseMarker);
        std::vector<OdInt32> sent;
        for (const auto& call : sink.calls) {
            EXPECT_EQ(call.name, "polylineProc");
            EXPECT_EQ(int(call.points.size()), c.pointsEach);
            sent.push_back(call.ints[1]);
        }
        EXPECT_EQ(sent, c.sentMarkers);
        EXPECT_EQ(sink.markers, c.markersInForce);
    }
}

// Covers both ways of having nothing to draw, a zero count with good points and a positive count
// with null points, and then hidden geometry. The sink is checked once per group, so a failure
// tells the group but not the entry.
TEST_F(VectorizerFaces, ZeroCountsNullPointsAndHiddenDrawablesSendNothing)
{
    const OdGePoint3d origin;
    const OdGeVector3d step(1, 0, 0);
    vectorizer.polyline(0, kVectorizerSquare, nullptr, -1);
    vectorizer.polyline(3, nullptr, nullptr, -1);
    vectorizer.polygon(0, kVectorizerSquare);
    vectorizer.polygon(3, nullptr);
    // One zero dimension is enough to drop the mesh, although the other is 3 and the points are
    // valid.
    vectorizer.mesh(0, 3, kVectorizerSquare, nullptr, nullptr, nullptr);
    vectorizer.pointRow(0, origin, step);
    vectorizer.polypoint(0, kVectorizerSquare, nullptr, nullptr);
    vectorizer.eyePolyline(0, kVectorizerSquare);
    vectorizer.outputPolygon(2, nullptr);
    vectorizer.image(nullptr, origin, step, step, 1);
    EXPECT_TRUE(sink.calls.empty());

    // On a layer that hides its geometry nothing at all is sent.
    addRecord(1).attributeFlags = 0x60000;
    // 0x60000 includes 0x20000, which hides the layer as long as vectorize flag 0x4 is off;
    // 0x40000 alone would leave it visible.
    vectorizer.setLayer(vectorizerTestId(1));
    // Stops here if the layer turns out visible, since the calls below would then fail for a
    // reason that has nothing to do with the entries.
    ASSERT_FALSE(vectorizer.effectivelyVisible());
    vectorizer.polyline(4, kVectorizerSquare, nullptr, -1);
    vectorizer.circle(origin, 1.0, OdGeVector3d::kZAxis);
    vectorizer.text(origin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 1.0, 0.0, OdString(u"a"));
    vectorizer.eyePolyline(4, kVectorizerSquare);
    vectorizer.pointRow(3, origin, step);
    EXPECT_TRUE(sink.calls.empty());
}

// The extrusion is the unit normal times the thickness, so the length of the normal passed in must
// not matter.
TEST_F(VectorizerFaces, ThicknessExtrudesAlongTheNormal)
{
    // A thickness this small counts as none: the circle arrives without any extrusion, not with a
    // tiny one.
    vectorizer.setThickness(1e-11);
    vectorizer.circle(OdGePoint3d(), 1.0, OdGeVector3d(0, 0, 5));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.last().extrusion.has_value());

    vectorizer.setThickness(2.0);
    vectorizer.circle(OdGePoint3d(), 1.0, OdGeVector3d(0, 0, 5));
    ASSERT_TRUE(sink.last().extrusion.has_value());
    // A normal of length 5 and a thickness of 2 give (0,0,2); without normalising it would be
    // (0,0,10).
    EXPECT_TRUE(sink.last().extrusion->isEqualTo(OdGeVector3d(0, 0, 2)));

    // Three points on the xy plane, counter-clockwise: up the z axis.
    vectorizer.circle(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
    ASSERT_TRUE(sink.last().extrusion.has_value());
    // The normal comes from the points: (-1,1,0) cross (-2,0,0) is (0,0,2), which points up, and
    // its unit vector times 2 gives the same extrusion again.
    EXPECT_TRUE(sink.last().extrusion->isEqualTo(OdGeVector3d(0, 0, 2)));

    // Polypoints with normals get one extrusion each.
    const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 3), OdGeVector3d(3, 0, 0)};
    vectorizer.polypoint(2, kVectorizerSquare, normals, nullptr);
    EXPECT_EQ(sink.last().name, "polypointProc");
    ASSERT_EQ(sink.last().vectors.size(), 2u);
    // The second normal (3,0,0) is scaled by itself to (2,0,0), independently of the first one,
    // which points along z.
    EXPECT_TRUE(sink.last().vectors[1].isEqualTo(OdGeVector3d(2, 0, 0)));
}

// Text of zero height is still sent, at a tiny size, and obliquing is dropped at 90 degrees, where
// the tangent that a shear needs has no finite value.
TEST_F(VectorizerFaces, TextOfNoHeightAndObliquing)
{
    const OdGePoint3d at(1, 2, 0);
    vectorizer.text(at, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.0, 3.0, 0.0, OdString(u"ab"));
    ASSERT_EQ(sink.calls.size(), 1u);
    const auto& call = sink.last();
    EXPECT_EQ(call.name, "textProc");
    EXPECT_EQ(call.text, u"ab");
    EXPECT_TRUE(call.flag);  // raw
    // Had the width factor of 3 been applied, the length would be 3.3e-10; both directions get the
    // same 1.1e-10 instead.
    EXPECT_DOUBLE_EQ(call.vectors[0].length(), 1.1e-10);  // width factor 1, not 3
    EXPECT_DOUBLE_EQ(call.vectors[1].length(), 1.1e-10);

    struct ObliqueCase {
        const char* name;
        double angle;
        bool sheared;
    };
    // 1.4835298641951802 is 85 degrees in radians. The negative case is given as a full turn less
    // that angle, 275 degrees, so it also checks that an angle past 180 degrees is accepted as a
    // lean the other way.
    const ObliqueCase cases[] = {
        {"90 degrees", std::numbers::pi / 2, false},
        {"85 degrees", 1.4835298641951802, true},
        {"-85 degrees", 2 * std::numbers::pi - 1.4835298641951802, true},
        {"none", 0.0, false},
    };
    for (const ObliqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        vectorizer.text(at, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 1.0, c.angle, OdString(u"a"));
        // The absolute value lets one test serve leans to either side; it checks that a shear is
        // present, not its direction or amount.
        EXPECT_EQ(std::fabs(sink.last().vectors[1].x) > 1e-9, c.sheared);
        // The shear moves the top of the text sideways only, so the height of 2 along y has to
        // survive in every case.
        EXPECT_NEAR(sink.last().vectors[1].y, 2.0, 1e-12);
    }
}

// The size, width and mirroring of the style go into the u and v vectors, and the style handed on
// has them set to neutral values. If both carried them, a receiver that applies the style to the
// vectors would scale the text twice.
TEST_F(VectorizerFaces, StyledTextIsSentWithANeutralisedStyle)
{
    OdGiTextStyleData style;
    style.set(OdString(u"txt.shx"), OdString(), 2.0, 0.5, 0.3, 1.0, true, true, false, false, false);
    vectorizer.text(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"xy", 2, false, &style);
    ASSERT_EQ(sink.calls.size(), 1u);
    // Mirrored both ways: u against x, v against y.
    EXPECT_TRUE(sink.last().vectors[0].isEqualTo(OdGeVector3d(-1, 0, 0)));
    EXPECT_LT(sink.last().vectors[1].y, 0.0);
    // The cast is not checked at run time, so it relies on the text call having recorded a text
    // style here; the assertion after it catches only null.
    const auto* pSent = static_cast<const OdGiTextStyleData*>(sink.last().object);
    ASSERT_NE(pSent, nullptr);
    EXPECT_EQ(pSent->textSize(), 1.0);
    EXPECT_EQ(pSent->xScale(), 1.0);
    EXPECT_EQ(pSent->obliquingAngle(), 0.0);
    EXPECT_FALSE(pSent->isFlagSet(OdGiTextStyleData::kVertical));
    EXPECT_FALSE(pSent->isFlagSet(OdGiTextStyleData::kStyleFlag0x02));
}

// The same two points go through both entries under a shift of 5 along x, so any difference in the
// result comes from the entry alone.
TEST_F(VectorizerFaces, WorldLineTakesWorldPointsWhateverTheModelTransform)
{
    vectorizer.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    const OdGePoint3d world[2] = {OdGePoint3d(5, 1, 0), OdGePoint3d(6, 1, 0)};
    vectorizer.worldLine(world);
    // Here the points are taken as model coordinates, so x of 5 is shifted to 10, while worldLine
    // left it at 5.
    vectorizer.polyline(2, world, nullptr, -1);
    vectorizer.popModelTransform();
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_TRUE(sink.calls[0].points[0].isEqualTo(world[0]));
    EXPECT_TRUE(sink.calls[0].points[1].isEqualTo(world[1]));
    // The line goes out with -1 as its marker argument, the same value the polyline calls here
    // pass when they have no marker to give.
    EXPECT_EQ(sink.calls[0].ints[1], -1);
    // A model polyline moves with the transform.
    EXPECT_TRUE(sink.calls[1].points[0].isEqualTo(OdGePoint3d(10, 1, 0)));
}

TEST_F(VectorizerFaces, ImageTravelsAsABgra32Image)
{
    // Two pixels in one row at four bytes each make the eight bytes.
    OdUInt8 pixels[8] = {};
    OdGiImageBGRA32 picture;
    picture.pixels = pixels;
    picture.width = 2;
    picture.height = 1;
    for (OdInt32 mode : {0, 3}) {
        SCOPED_TRACE(mode);
        vectorizer.image(&picture, OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), mode);
        const auto& call = sink.last();
        EXPECT_EQ(call.name, "rasterImageProc");
        EXPECT_EQ(sink.imageBitDepth, 32u);
        EXPECT_EQ(call.ints[0], 0);
        // The mode is reduced to a yes or no: 0 gives false and 3 gives true, while the integer
        // argument stays 0 for both.
        EXPECT_EQ(call.flag, mode != 0);
        EXPECT_EQ(call.numbers, (std::vector<double>{50.0, 50.0, 0.0}));
    }
}

// The two scales and the lift all differ, so a primitive that took the wrong path would land on a
// visibly different point.
TEST_F(VectorizerFaces, EachEntryReachesItsPath)
{
    // World to eye lifts by 10; the eye path scales by 3 and the output path by 2.
    vectorizer.setEyeToOutputTransform(OdGeMatrix3d::scaling(2.0));
    vectorizer.modelToView().setEyeToOutputTransform(OdGeMatrix3d::scaling(3.0));
    vectorizer.modelToView().setWorldToEyeTransform(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10)));
    const OdGePoint3d segment[2] = {OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0)};
    vectorizer.eyePolyline(2, segment);
    vectorizer.outputPolyline(2, segment);
    vectorizer.polyline(2, segment, nullptr, -1);
    vectorizer.viewportRasterImage(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, nullptr, 0,
                                   false, 50.0, 50.0, 0.0);
    vectorizer.viewportMetafile(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, false, false);
    ASSERT_EQ(sink.calls.size(), 5u);
    // Eye coordinates skip the world to eye lift and get just the factor 3: x goes from 2 to 6 and
    // z stays 0.
    EXPECT_TRUE(sink.calls[0].points[1].isEqualTo(OdGePoint3d(6, 0, 0)));
    // Output coordinates use the vectorizer's own factor 2, so x goes from 2 to 4.
    EXPECT_TRUE(sink.calls[1].points[1].isEqualTo(OdGePoint3d(4, 0, 0)));
    // Model coordinates take both steps in order, the lift first and the scale after it: (2,0,0)
    // becomes (2,0,10) and then (6,0,30). Scaling first would leave z at 10.
    EXPECT_TRUE(sink.calls[2].points[1].isEqualTo(OdGePoint3d(6, 0, 30)));
    EXPECT_EQ(sink.calls[3].name, "rasterImageProc");
    // Both viewport entries run the full model path: the origin is lifted to z of 10 and scaled to
    // 30. Their null image and metafile do not stop the calls.
    EXPECT_TRUE(sink.calls[3].points[0].isEqualTo(OdGePoint3d(0, 0, 30)));
    EXPECT_EQ(sink.calls[4].name, "metafileProc");
    EXPECT_TRUE(sink.calls[4].points[0].isEqualTo(OdGePoint3d(0, 0, 30)));
}

// Two squares that do not overlap leave an empty clip region, and popping one of them must bring
// drawing back through the same link as before.
TEST_F(VectorizerFaces, AClipBoundaryThatLeavesNothingUnlinksTheModelToViewNode)
{
    TraitsRecordDrawable& drawable = addDrawable();
    drawable.worldScript = [](OdGiWorldDraw& draw) { draw.geometry().polygon(3, kVectorizerSquare); };
    OdGiClipBoundaryData outer = rectangleBoundary(0, 0, 1, 1);
    OdGiClipBoundaryData apart = rectangleBoundary(5, 5, 6, 6);
    // Taken before any boundary is pushed, as the reference for the link that must be back in
    // place at the end.
    OdGiConveyorGeometry* const pLinked = &vectorizer.modelEntry().destGeometry();

    vectorizer.pushClipBoundary(&outer);
    ASSERT_FALSE(vectorizer.modelToView().isEverythingClipped());
    vectorizer.pushClipBoundary(&apart);
    ASSERT_TRUE(vectorizer.modelToView().isEverythingClipped());
    vectorizer.draw(&drawable);
    // The drawable is not even asked for its geometry, because draw returns at once when
    // everything is clipped.
    EXPECT_EQ(drawable.worldPasses, 0);

    vectorizer.popClipBoundary();
    EXPECT_FALSE(vectorizer.modelToView().isEverythingClipped());
    vectorizer.draw(&drawable);
    EXPECT_EQ(drawable.worldPasses, 1);
    // The triangle lies within the outer square, which is still pushed, so it survives the
    // remaining clip and arrives as one polygon.
    EXPECT_EQ(callNames(sink), std::vector<std::string>{"polygonProc"});

    // The state does not change: nothing is relinked twice.
    vectorizer.popClipBoundary();
    EXPECT_FALSE(vectorizer.hasClipStages());
    EXPECT_EQ(&vectorizer.modelEntry().destGeometry(), pLinked);
    sink.calls.clear();
    vectorizer.polygon(3, kVectorizerSquare);
    // Exactly one call shows that the entry is linked again, and linked once.
    EXPECT_EQ(sink.calls.size(), 1u);
}

// Pushing such a boundary sends its outline as a closed polyline, built from the rectangle's two
// corners or, if given, from the loops of a separate outline.
TEST_F(VectorizerFaces, ABoundaryWithItsExtraFlagDrawsItsOutlineFirst)
{
    OdGiClipBoundaryData boundary = rectangleBoundary(0, 0, 2, 1);
    boundary.extraFlag = true;
    vectorizer.pushClipBoundary(&boundary);
    ASSERT_EQ(sink.calls.size(), 1u);
    // The corners (0,0) and (2,1) are expanded by going up the y side first, and the first point
    // is repeated to close the line.
    const std::vector<OdGePoint3d> want = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(2, 1, 0),
                                           OdGePoint3d(2, 0, 0), OdGePoint3d(0, 0, 0)};
    EXPECT_EQ(sink.last().points, want);
    EXPECT_EQ(sink.last().ints[1], -1);
    EXPECT_TRUE(vectorizer.hasClipStages());
    vectorizer.popClipBoundary();

    // Loops of an outline, each closed.
    OdGiClipBoundaryOutline loops;
    loops.kind = OdGiClipBoundaryOutline::kLoops;
    for (const auto& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(3, 3),
                          OdGePoint2d(4, 3), OdGePoint2d(4, 4)})
        loops.points.append(p);
    loops.loopCounts.append(3);
    // The sign of a loop count does not change how many points it takes: -3 uses three points,
    // just as 3 does.
    loops.loopCounts.append(-3);
    sink.calls.clear();
    vectorizer.pushClipBoundary(&boundary, &loops);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[1].points.size(), 4u);
    // The second loop starts at the fourth point, (3,3), and ends on it again, which makes four
    // points out of three. It lies wholly outside the 2 by 1 rectangle and still arrives complete,
    // so the outline is not cut by the boundary it comes with.
    EXPECT_TRUE(sink.calls[1].points[3].isEqualTo(OdGePoint3d(3, 3, 0)));
    vectorizer.popClipBoundary();
}

// The counts ask for 3 + 4 = 7 points and only 5 exist. The first loop alone would fit, so an
// empty sink shows that all counts are checked before any loop is sent, and no clip stage is left
// behind for the caller to pop.
TEST_F(VectorizerFaces, LoopCountsPastThePointsAreRefusedBeforeAnything)
{
    OdGiClipBoundaryData boundary = rectangleBoundary(0, 0, 2, 1);
    boundary.extraFlag = true;
    OdGiClipBoundaryOutline loops;
    loops.kind = OdGiClipBoundaryOutline::kLoops;
    for (int i = 0; i < 5; ++i)
        loops.points.append(OdGePoint2d(i, i * i));
    loops.loopCounts.append(3);
    loops.loopCounts.append(-4);
    EXPECT_EQ(odErrorCodeOf([&] { vectorizer.pushClipBoundary(&boundary, &loops); }), eInvalidInput);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_FALSE(vectorizer.hasClipStages());
}

TEST_F(VectorizerFaces, DrawFlagsOfBoundaryOutlines)
{
    // 0x40000 keeps the outline back and, once nothing is visible, marks 0x80000;
    // with 0x20000 the pop that shows things again clears both.
    vectorizer.setVectorizeFlags(OdGiBaseVectorizer::kDrawBoundaryOutlines);
    vectorizer.setDrawFlags(0x60000);
    OdGiClipBoundaryData outer = rectangleBoundary(0, 0, 1, 1);
    OdGiClipBoundaryData apart = rectangleBoundary(5, 5, 6, 6);
    vectorizer.pushClipBoundary(&outer);
    vectorizer.pushClipBoundary(&apart);
    EXPECT_TRUE(sink.calls.empty());
    // 0x60000 with 0x80000 added, set by the second push because the two squares share nothing.
    EXPECT_EQ(vectorizer.drawFlags(), 0xE0000u);
    vectorizer.popClipBoundary();
    // Of the three bits only 0x20000 remains, as the first pop makes things visible again.
    EXPECT_EQ(vectorizer.drawFlags(), 0x20000u);
    vectorizer.popClipBoundary();
    // Things were already visible before this pop, so it finds nothing to clear.
    EXPECT_EQ(vectorizer.drawFlags(), 0x20000u);
}

// While automatic marking is on, a marker set from outside is ignored: 9 leaves the value at 0.
// Only then can draw count drawables up without a gap.
TEST_F(VectorizerFaces, AutoSelectionMarkersStartFromZero)
{
    vectorizer.startAutoSelectionMarkers();
    EXPECT_TRUE(vectorizer.vectorizeFlags() & OdGiBaseVectorizer::kAutoSelectionMarkers);
    EXPECT_EQ(vectorizer.previousSelectionMarker(), 0);
    vectorizer.setSelectionMarker(9);
    EXPECT_EQ(vectorizer.selectionMarker(), 0);
}

using VectorizerContext = VectorizerTest;

// Each hiding bit of the layer has its own show flag: 0x4 lifts 0x20000 and 0x8 lifts 0x10000. A
// layer with both bits stays hidden until both flags are set.
TEST_F(VectorizerContext, EffectivelyVisibleFollowsTheShowFlags)
{
    struct VisibleCase {
        const char* name;
        OdUInt32 layerFlags;
        OdUInt32 vectorizeFlags;
        bool visible;
    };
    const VisibleCase cases[] = {
        {"plain layer", 0x40000, 0, true},
        {"hidden bit 1", 0x60000, 0, false},
        {"hidden bit 1 shown", 0x60000, 0x4, true},
        {"hidden bit 2", 0x50000, 0, false},
        {"hidden bit 2 shown", 0x50000, 0x8, true},
        {"both hidden, one shown", 0x70000, 0x4, false},
        {"both hidden, both shown", 0x70000, 0xC, true},
    };
    std::uintptr_t n = 10;
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a record under a new id, so none depends on what was resolved for the
        // layer before it.
        addRecord(++n).attributeFlags = c.layerFlags;
        vectorizer.setLayer(vectorizerTestId(n));
        vectorizer.setVectorizeFlags(c.vectorizeFlags);
        EXPECT_EQ(vectorizer.effectivelyVisible(), c.visible);
    }
}

TEST_F(VectorizerContext, BeginAndEndOfAVectorization)
{
    EXPECT_EQ(vectorizer.drawContextFlags(), 0xFu);
    EXPECT_EQ(vectorizer.traitsChanged(), 0xFFFFFu);
    EXPECT_TRUE(vectorizer.materialCache().isEnabled());
    EXPECT_EQ(vectorizer.currentDrawableDesc(), nullptr);
    vectorizer.setFlagBits(0x400, true);
    // The bits are added to the initial 0xF and do not replace it: 0xF with 0x400 is 0x40F.
    EXPECT_EQ(vectorizer.drawContextFlags(), 0x40Fu);

    // One copy of a material record per change of material, unless forced.
    OdGiMaterialTraitsData record;
    record.real1 = 3.0;
    vectorizer.setCurrentMaterialTraits(vectorizerTestId(5), record, false);
    EXPECT_EQ(vectorizer.currentMaterialTraits().real1, 3.0);
    record.real1 = 4.0;
    vectorizer.setCurrentMaterialTraits(vectorizerTestId(5), record, false);
    // The id is the same as before, so the changed record is not read and the old 3.0 stays; the
    // forced call below takes the 4.0.
    EXPECT_EQ(vectorizer.currentMaterialTraits().real1, 3.0);
    vectorizer.setCurrentMaterialTraits(vectorizerTestId(5), record, true);
    EXPECT_EQ(vectorizer.currentMaterialTraits().real1, 4.0);

    vectorizer.endVectorization();
    EXPECT_FALSE(vectorizer.materialCache().isEnabled());
    // Ending a vectorization empties the material cache as well as switching it off, and the next
    // begin starts from default material traits, not from the 4.0 set above.
    EXPECT_EQ(vectorizer.materialCache().size(), 0u);
    vectorizer.beginVectorization();
    EXPECT_EQ(vectorizer.currentMaterialTraits().real1, OdGiMaterialTraitsData().real1);
}

TEST_F(VectorizerContext, AnswersOfTheContextFaces)
{
    const OdGiConveyorContext& context = vectorizer;
    EXPECT_EQ(context.giContext(), &giContext);
    EXPECT_EQ(context.giViewport(), &OdGiDummyViewport::instance());
    EXPECT_EQ(context.view(), nullptr);
    EXPECT_EQ(context.deviation().deviation(0, OdGePoint3d()), 0.0);
    // The vectorizer serves as its own traits object. The cast selects that base within it, whose
    // address may differ from that of the context base.
    EXPECT_EQ(&context.subEntityTraits(), static_cast<OdGiSubEntityTraits*>(&vectorizer));
    const OdGiViewport& viewport = *vectorizer.viewport();
    EXPECT_EQ(viewport.eyeTarget(), OdGePoint3d(0, 0, 1));
    EXPECT_EQ(viewport.eyeUpVector(), OdGeVector3d(0, 1, 0));
    OdGePoint2d lowerLeft, upperRight;
    viewport.viewportDeviceCorners(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft, OdGePoint2d(0, 0));
    EXPECT_EQ(upperRight, OdGePoint2d(100, 100));
    EXPECT_EQ(vectorizer.numericSetting(), 4u);
    EXPECT_EQ(vectorizer.viewportGeometry(), static_cast<OdGiViewportGeometry*>(&vectorizer));

}

// The traits are passed on resolved and with nothing left pending. Color index 256 means by layer,
// so the effective color is 6 from the layer's record, while line weight and shadow flags arrive
// as given.
TEST_F(VectorizerContext, SetEffectiveTraitsFeedsTheSetters)
{
    addRecord(3).colorIndex = 6;
    OdGiSubEntityTraitsData traits;
    traits.layer = vectorizerTestId(3);
    traits.color.setColorIndex(256);
    traits.lineWeight = 40;
    traits.shadowFlags = 2;
    vectorizer.setEffectiveTraits(traits, 12);
    EXPECT_EQ(vectorizer.traitsChanged(), 0u);
    EXPECT_EQ(vectorizer.effectiveTraits().color.colorIndex(), 6);
    EXPECT_EQ(vectorizer.effectiveTraits().lineWeight, 40);
    EXPECT_EQ(vectorizer.effectiveTraits().shadowFlags, 2u);
    EXPECT_EQ(vectorizer.selectionMarker(), 12);
}

// A layer is drawn like a drawable to learn its traits: its world pass supplies color and line
// weight, and its viewport pass, run here as the world pass returns false, adds the transparency.
TEST_F(VectorizerContext, ALayerDrawsItsTraitsThroughTheTaker)
{
    TraitsRecordDrawable& layer = addRecord(4);
    layer.attributeFlags = 0x40000;
    layer.worldResult = false;
    int kind = 0;
    layer.worldScript = [&](OdGiWorldDraw& draw) {
        kind = draw.regenerationKind();
        draw.subEntityTraits().setColor(4);
        draw.subEntityTraits().setLineWeight(35);
        draw.geometry().polygon(3, kVectorizerSquare);
    };
    layer.viewportScript = [](OdGiViewportDraw& draw) { draw.subEntityTraits().setTransparency(0x02000033); };
    vectorizer.setLayer(vectorizerTestId(4));
    // These three values defer to the layer, so the effective traits must show 4, 35 and
    // 0x02000033 from the scripts.
    vectorizer.setColor(256);
    vectorizer.setLineWeight(-1);
    vectorizer.setTransparency(0);
    const OdGiSubEntityTraitsData& effective = vectorizer.effectiveTraits();
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(layer.viewportPasses, 1);
    EXPECT_EQ(effective.color.colorIndex(), 4);
    EXPECT_EQ(effective.lineWeight, 35);
    EXPECT_EQ(effective.transparency, 0x02000033u);
    // The layer's geometry goes nowhere.
    EXPECT_TRUE(sink.calls.empty());
}

// Construction needs both node classes; without either nothing is kept.
using VectorizerConstruction = VectorizerClassesFixture;

// Each half takes away one node class and puts it back before the next. The checks are of the kind
// that carry on after a failure, so the class is registered again even then and later tests still
// find both.
TEST_F(VectorizerConstruction, WithoutItsNodeClassesItThrows255)
{
    MarkerRecordingGeometry sink;
    OdGiModelToViewProc::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { OdStaticRxObject<TestVectorizer> v(sink); }), eNotInitializedYet);
    OdGiModelToViewProc::rxInit();

    // The model-to-view node made first is released again: the leak checker sees none.
    OdGiXform::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { OdStaticRxObject<TestVectorizer> v(sink); }), eNotInitializedYet);
    OdGiXform::rxInit();
}

}  // namespace
