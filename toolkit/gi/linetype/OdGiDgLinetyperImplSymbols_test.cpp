/*
 * Checks how a linetype's symbols are recorded on loading and where they are placed. A test
 * drawable that draws one circle is registered in the context under fakeId(50), and carrier()
 * makes strokes that name it. Selecting a linetype records the circle into the current record.
 * Drawing a polyline, or calling addSymbol directly, replays it into a geometry that notes the
 * colour and fill type in force. The circle's centre, its traits and the matrix left in the node's
 * transform show how the placement was made.
 */
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeExtents3d.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/linetype/OdGiDgSymDrawable.h"
#include "gi/linetype/OdGiDgSymRecorder.h"
#include "ge/OdGeLineSeg3d.h"
#include "gi/linetype/testing/DgLinetyperFixture.h"
#include "gi/record/OdGiGeometryRecorderPlayer.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A symbol: a circle of radius 0.25 about its origin, under a colour and a fill type.
class CircleSymbol : public LinetypeTestDrawable {
public:
    // Both switches are read at each drawing, so a test can change the symbol between two loads.
    // fail wins over drawNothing.
    bool drawNothing = false;
    bool fail = false;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw* pWd) const override
    {
        if (fail)
            throw std::runtime_error("symbol fails");
        if (drawNothing)
            return true;
        OdCmEntityColor red;
        red.setRGB(255, 0, 0);
        pWd->subEntityTraits().setTrueColor(red);
        pWd->subEntityTraits().setFillType(2);
        pWd->geometry().circle(OdGePoint3d(0, 0, 0), 0.25, OdGeVector3d::kZAxis);
        return true;
    }
};

// What the vectorizer that records symbols needs besides the compound node's classes.
class RecorderClasses {
public:
    // The destructor undoes these registrations in reverse order.
    RecorderClasses()
    {
        OdGiPolyline::rxInit();
        OdGiGeometryRecorderPlayer::rxInit();
        OdGiExtAccum::rxInit();
        OdGiConveyorEmbranchment::rxInit();
        OdGiSpatialFilter::rxInit();
        OdGiOrthoPrismIntersector::rxInit();
        OdGiModelToViewProc::rxInit();
    }
    ~RecorderClasses()
    {
        OdGiModelToViewProc::rxUninit();
        OdGiOrthoPrismIntersector::rxUninit();
        OdGiSpatialFilter::rxUninit();
        OdGiConveyorEmbranchment::rxUninit();
        OdGiExtAccum::rxUninit();
        OdGiGeometryRecorderPlayer::rxUninit();
        OdGiPolyline::rxUninit();
    }
};

// Records the fill type and colour in force at each circle.
class CircleGeometry : public LinetypeRecordingGeometry {
public:
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override
    {
        // The traits are read during the call, because the values a symbol sets are no longer in
        // force once its placement is finished.
        LinetypeRecordingGeometry::circleProc(center, radius, normal, pExtrusion);
        colors.push_back(pTraits->trueColor());
        fillTypes.push_back(pTraits->fillType());
    }
    // Must be set before the first circle arrives; the fixture's constructor points it at the
    // context's traits.
    OdGiSubEntityTraits* pTraits = nullptr;
    std::vector<OdCmEntityColor> colors;
    std::vector<OdInt32> fillTypes;
};

class DgSymbols : public DgLinetyperTest {
protected:
    // Sends the node's output to circles instead of the base fixture's destination. The entity's
    // colour and its fill type of 1 differ from the symbol's red and 2, so a test can tell which
    // of them was in force.
    DgSymbols()
    {
        giContext.drawables[fakeId(50)] = &symbol;
        circles.pTraits = &context.traits();
        node->setDestGeometry(circles);
        entityColor.setColorIndex(3);
        context.traits().setTrueColor(entityColor);
        context.traits().setFillType(1);
    }
    DgStroke carrier(double length = 1.0)
    {
        DgStroke stroke = dgStroke(length);
        stroke.symbolId = fakeId(50);
        return stroke;
    }
    // Finds only placements that arrive as true circles; a scaled one may come through
    // ellipArcProc.
    std::vector<const RecordingConveyorGeometry::Call*> placed() const { return circles.named("circleProc"); }
    // Null both when the record has no entry for the symbol and when the entry itself is null.
    const OdGiDgSymDrawable* recorded() const
    {
        const auto& symbols = currentRecord().symbols;
        const auto it = symbols.find(fakeId(50));
        return it == symbols.end() ? nullptr : dynamic_cast<const OdGiDgSymDrawable*>(it->second.get());
    }

    // Declared before the symbol and the geometry, so the classes stay registered until those
    // members have been destroyed.
    RecorderClasses recorderClasses;
    OdStaticRxObject<CircleSymbol> symbol;
    CircleGeometry circles;
    OdCmEntityColor entityColor;
};

TEST_F(DgSymbols, SymbolIsRecordedOnceWithItsExtentsAndTraits)
{
    DgStroke stroke = carrier();
    stroke.symbolAnchor = DgStroke::kAnchorMiddle;
    // Two strokes name the same symbol, and the record finds it by that id.
    select(1, {dgComponent({stroke, stroke, dgStroke(1.0, 0)})});
    const OdGiDgSymDrawable* pSymbol = recorded();
    ASSERT_NE(pSymbol, nullptr);
    OdGeExtents3d extents;
    EXPECT_EQ(pSymbol->getGeomExtents(extents), eOk);
    // The extents are those of the circle about its own origin, with no linetype scale or
    // placement in them.
    EXPECT_NEAR(extents.minPoint().x, -0.25, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, 0.25, 1e-9);
    EXPECT_TRUE(pSymbol->container.changedTraits & OdGiDgSymContainer::kTraitColor);
    EXPECT_TRUE(pSymbol->container.changedTraits & OdGiDgSymContainer::kTraitFillType);
}

TEST_F(DgSymbols, AReloadedLinetypeRecordsItsSymbolAgain)
{
    DgStroke stroke = carrier();
    stroke.symbolAnchor = DgStroke::kAnchorMiddle;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    ASSERT_NE(recorded(), nullptr);
    // The symbol changes; the next load (another linetype naming it) draws it as it is now.
    symbol.drawNothing = true;
    // The second linetype has a different id but names the same symbol, and it must not reuse the
    // circle recorded for the first.
    select(2, {dgComponent({stroke, dgStroke(1.0, 0)})});
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(placed().empty());
    // And a linetype without symbols keeps none of the earlier ones.
    select(3, {dgComponent({dgStroke(1.0), dgStroke(1.0, 0)})});
    EXPECT_TRUE(currentRecord().symbols.empty());
}

// A symbol that has drawn nothing has no extents. Recording it returns false, so the linetype
// holds no usable symbol and drawing the line places none.
TEST_F(DgSymbols, SymbolThatDrawsNothingHasInvalidExtentsAndIsNotPlaced)
{
    OdStaticRxObject<OdGiDgSymDrawable> empty;
    OdGeExtents3d extents;
    EXPECT_EQ(empty.getGeomExtents(extents), eNotApplicable);
    symbol.drawNothing = true;
    OdStaticRxObject<OdGiDgSymDrawable> nothing;
    EXPECT_FALSE(OdGiDgSymRecorder::record(nothing, &symbol, &giContext));
    EXPECT_EQ(nothing.getGeomExtents(extents), eNotApplicable);

    DgStroke stroke = carrier();
    stroke.symbolAnchor = DgStroke::kAnchorMiddle;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(placed().empty());
}

// The exception must not escape the load. The id stays in the record with a null pointer, and
// drawing with that linetype simply leaves the symbol out.
TEST_F(DgSymbols, DrawableThatThrowsLeavesItsEntryNull)
{
    symbol.fail = true;
    DgStroke stroke = carrier();
    stroke.symbolAnchor = DgStroke::kAnchorMiddle;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    ASSERT_EQ(currentRecord().symbols.count(fakeId(50)), 1u);
    EXPECT_TRUE(currentRecord().symbols.at(fakeId(50)).isNull());
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(dest.named("polylineProc").size(), 0u);
}

TEST_F(DgSymbols, EndSymbolSitsTheLinetypeScaleBeforeTheEnd)
{
    DgStroke stroke = carrier();
    stroke.symbolFlags = DgStroke::kSymbolAtEnd;
    // The last argument is the linetype scale. The symbol scale is 1, so the symbol sits 2 / 1 = 2
    // before the end at x = 10.
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})}, 2.0);
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    // Scaled by 2, the circle may arrive as an elliptic arc.
    const auto arcs = circles.named("ellipArcProc");
    // Counts both kinds of call together, so exactly one symbol is placed whichever form it takes.
    ASSERT_EQ(placed().size() + arcs.size(), 1u);
    const OdGePoint3d center = arcs.empty() ? placed()[0]->points[0] : arcs[0]->ellipse->center;
    EXPECT_TRUE(center.isEqualTo(OdGePoint3d(8, 0, 0))) << center.x << " " << center.y;
}

// Draws each line once without and once with the upright flag. Leftwards, the x component is
// negative and turns the axis; downwards, x is zero and the negative y component decides.
TEST_F(DgSymbols, UprightSymbolsTurnToFaceRightAndUp)
{
    struct Case {
        const char* name;
        OdGePoint3d from, to;
    };
    const Case cases[] = {
        {"leftwards", {10, 0, 0}, {0, 0, 0}},
        {"downwards", {0, 10, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DgStroke stroke = carrier();
        stroke.symbolAnchor = DgStroke::kAnchorStart;
        stroke.symbolOffset[0] = 1.0;
        for (const OdUInt32 flags : {0u, OdUInt32(DgStroke::kSymbolUpright)}) {
            stroke.symbolFlags = flags;
            circles.calls.clear();
            // Adding the flags to the id gives the plain and the upright stroke of a case separate
            // linetypes.
            select(1 + flags, {dgComponent({stroke, dgStroke(1.0, 0)})});
            drawPolyline({c.from, c.to});
            const auto out = placed();
            ASSERT_FALSE(out.empty());
            // The offset of 1 along the symbol's x axis shows where that axis points.
            const OdGeVector3d x = out[0]->points[0] - c.from;
            const OdGeVector3d along = (c.to - c.from).normal();
            // The start anchor puts the symbol's origin at the first point of the line, so centre
            // minus start is the symbol's x axis itself. Upright, it must point against the line
            // in both cases.
            if (flags)
                EXPECT_TRUE(x.isEqualTo(-along)) << x.x << " " << x.y;
            else
                EXPECT_TRUE(x.isEqualTo(along)) << x.x << " " << x.y;
        }
    }
}

TEST_F(DgSymbols, ColoursApplyOnlyWhenAskedButFillTypesAlways)
{
    DgStroke stroke = carrier();
    stroke.symbolAnchor = DgStroke::kAnchorMiddle;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    // A line of length 2 holds the pattern of one dash and one gap once.
    drawPolyline({{0, 0, 0}, {2, 0, 0}});
    ASSERT_FALSE(circles.colors.empty());
    EXPECT_EQ(circles.colors[0], entityColor);
    EXPECT_EQ(circles.fillTypes[0], 2);
    // The symbol's fill type holds only while it is drawn; afterwards the entity's own value is
    // back. The same is checked for the colour at the end of the test.
    EXPECT_EQ(context.traits().fillType(), 1);

    circles.colors.clear();
    stroke.symbolFlags = DgStroke::kSymbolColors;
    select(2, {dgComponent({stroke, dgStroke(1.0, 0)})});
    drawPolyline({{0, 0, 0}, {2, 0, 0}});
    ASSERT_FALSE(circles.colors.empty());
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    EXPECT_EQ(circles.colors[0], red);
    EXPECT_EQ(context.traits().trueColor(), entityColor);
}

// The matrix of the last placement, read back from the node's transform.
TEST_F(DgSymbols, StretchedStrokeStretchesItsSymbolAlongOnly)
{
    OdStaticRxObject<OdGiDgSymDrawable> recordedSymbol;
    ASSERT_TRUE(OdGiDgSymRecorder::record(recordedSymbol, &symbol, &giContext));
    DgStroke stroke = carrier(1.0);
    stroke.symbolAnchor = DgStroke::kAnchorStart;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    node->setCurve(&line);
    node->addSymbol(0.0, 0.2, &currentRecord().components[0].strokes[0], true, nullptr, nullptr);
    const OdGeMatrix3d m = symbolXform()->transform();
    EXPECT_NEAR(m.getCsXAxis().length(), 2.0, 1e-9);
    EXPECT_NEAR(m.getCsYAxis().length(), 1.0, 1e-9);
}

// Calls addSymbol directly with a cut end, then with a cut start, then off the curve. The stroke
// from 0.1 to 0.2 runs from x = 1 to x = 2, and its anchor is at x = 1.
TEST_F(DgSymbols, ClippedPlacementGivesTheClipperFourPointsAndOutsideAnchorsPlaceNothing)
{
    DgStroke stroke = carrier(1.0);
    stroke.symbolAnchor = DgStroke::kAnchorStart;
    select(1, {dgComponent({stroke, dgStroke(1.0, 0)})});
    OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    node->setCurve(&line);
    const DgStroke* pStroke = &currentRecord().components[0].strokes[0];

    const double clip = 0.15;
    // The clip at 0.15 is x = 1.5. The circle reaches from 0.75 to 1.25, so it lies inside the
    // boundary and still arrives whole.
    node->addSymbol(0.1, 0.2, pStroke, false, &clip, nullptr);
    OdArray<OdGePoint2d> boundary;
    bool lower = false, upper = false;
    double lowerZ = 0, upperZ = 0;
    symbolClipper()->get(boundary, lower, lowerZ, upper, upperZ);
    EXPECT_EQ(boundary.size(), 4u);
    EXPECT_EQ(placed().size(), 1u);

    // The start anchor lies before the overridden start.
    circles.calls.clear();
    const double start = 0.15;
    // The override moves the visible start to x = 1.5, which leaves the anchor 0.5 before it.
    node->addSymbol(0.1, 0.2, pStroke, false, nullptr, &start);
    EXPECT_TRUE(placed().empty());
    // Beyond the reach of the curve.
    node->addSymbol(5.0, 6.0, pStroke, false, nullptr, nullptr);
    // Parameter 5 is more than one span beyond the end of the range 0 to 1, so the call returns
    // before it evaluates the curve.
    EXPECT_TRUE(placed().empty());
}

}  // namespace
