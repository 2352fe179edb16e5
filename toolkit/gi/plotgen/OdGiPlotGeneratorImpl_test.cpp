/*
 * Tests a conveyor node that turns lines, curves, text, fills and meshes into the calls a plot
 * needs, by checking what reaches its destination. A typical test sets a plot style, sends a
 * primitive through in(), which is the geometry the node gave to the fake source, and reads the
 * calls recorded in dest. The shared context holds the traits, which are sampled while a polygon
 * arrives and again after the draw, so both the temporary and the restored state can be checked.
 * Style, view scale and recorded calls persist through a test, so a block that counts output
 * clears dest.calls first.
 */
#include "gi/plotgen/OdGiPlotGeneratorImpl.h"

#include "ge/OdGeEllipArc3d.h"
#include "gi/plotgen/OdPsSegTakers.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestPolyline.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view with a settable lineweight scale.
class PgScaledView : public TestGsView {
public:
    double lineweightToDeviceScale() const override { return scale; }
    // While this is 0 the node derives the width from the dots per inch; a value clearly above 0
    // takes over, as in 2 mm * 0.02 * 100 = 4.
    double scale = 0.0;
};

// Plays the upstream node. addSourceNode() leads to setDestGeometry() here, so pDest shows where
// primitives are being sent at the moment; it is null until then, and destGeometry() must not be
// called before.
class PgSourceOutput : public OdGiConveyorOutput {
public:
    void setDestGeometry(OdGiConveyorGeometry& geometry) override { pDest = &geometry; }
    OdGiConveyorGeometry& destGeometry() const override { return *pDest; }
    OdGiConveyorGeometry* pDest = nullptr;
};

// Records the traits a polygon arrives with, and throws on polygons when told to.
class PgRecordingGeometry : public RecordingConveyorGeometry {
public:
    // Throws before recording, so a refused polygon leaves no entry in calls. The traits have to
    // be read inside this call, because the node sets them for the polygon and puts them back
    // afterwards.
    void polygonProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override
    {
        if (throwOnPolygon)
            throw OdError(eInvalidInput);
        RecordingConveyorGeometry::polygonProc(n, pts, pNormal, pExtrusion);
        if (pContext) {
            calls.back().flags = pContext->subEntityTraits().drawFlags();
            // Goes behind the integers the base class has recorded, so tests read the fill type
            // with ints.back().
            calls.back().ints.push_back(pContext->subEntityTraits().fillType());
        }
    }
    // The returned pointers lead into calls and are valid only until that vector grows or is
    // cleared, so fetch the list again after drawing more.
    std::vector<const Call*> named(const std::string& name) const
    {
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (c.name == name)
                out.push_back(&c);
        return out;
    }
    // Null leaves a recorded polygon without the flags and fill type.
    TestDrawContext* pContext = nullptr;
    bool throwOnPolygon = false;
};

class PgLineDrawer : public OdGiPlotGenerator::LineDrawer {
public:
    bool drawWideLine(const OdGePoint3d* points, OdInt32 count, OdUInt16 endStyle, OdUInt16 joinStyle,
                      double width) override
    {
        // Copied because the array is the caller's, while tests look at the points after the draw
        // has returned.
        lines.emplace_back(points, points + count);
        lastEnd = endStyle;
        lastJoin = joinStyle;
        lastWidth = width;
        return answer;
    }
    std::vector<std::vector<OdGePoint3d>> lines;
    OdUInt16 lastEnd = 0, lastJoin = 0;
    double lastWidth = 0.0;
    // The reply to the node: true claims the line and the node draws nothing, false leaves the
    // drawing to the node.
    bool answer = true;
};

// Compares axis by axis. A NaN coordinate makes its comparison false, so it never counts as near.
bool pgNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// The order counts: the same outline begun at another corner, or run the other way round, does not
// match. Expected lists therefore also fix where the node starts a shape and its direction.
bool pgSamePoints(const std::vector<OdGePoint3d>& got, const std::vector<OdGePoint3d>& want)
{
    if (got.size() != want.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (!pgNear(got[i], want[i]))
            return false;
    return true;
}

}  // namespace

// Wires source, node and dest into a chain around one shared context. Tests change style and then
// call setPlotStyle(), since the node works from the style it was last given.
class PlotGeneratorTest : public ::testing::Test {
protected:
    // The context gets its view, viewport and deviation before the node sees it, and the
    // destination is set before the source is attached, so the chain is complete once primitives
    // can flow.
    PlotGeneratorTest()
    {
        OdPsPatternTables::instance(OdPsPatternTables::kLinetypes);
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        context.fixedDeviation.value = 0.05;
        dest.pContext = &context;
        node = std::make_unique<OdStaticRxObject<OdGiPlotGeneratorImpl>>();
        node->setDrawContext(&context);
        node->setDestGeometry(dest);
        node->input().addSourceNode(source);
    }
    // Runs before the members are destroyed, so node and source are both still alive when they are
    // parted.
    ~PlotGeneratorTest() override { node->input().removeSourceNode(source); }

    // Follows the source's current target rather than the node itself: with the node disabled this
    // would be dest directly.
    OdGiConveyorGeometry& in() { return *source.pDest; }
    // A plot style of width 4 (h = 2) through the view's lineweight scale.
    void setWidth4(OdUInt16 endStyle, OdUInt16 joinStyle, OdUInt16 linetype = 31)
    {
        // Gives 2.0 * 0.02 * 100 = 4.0. These values stay in view and style after the call, and
        // the fill code and adaptive setting are left as they were.
        view.scale = 0.02;
        style.lineweight = 2.0;
        style.endStyle = endStyle;
        style.joinStyle = joinStyle;
        style.linetype = linetype;
        node->setPlotStyle(style);
        // A failed ASSERT returns only from this helper, so the calling test would go on with the
        // wrong width.
        ASSERT_NEAR(node->width(), 4.0, 1e-12);
    }
    std::vector<const RecordingConveyorGeometry::Call*> polygons() const { return dest.named("polygonProc"); }
    // What the node keeps (it lets this fixture read them): whether the pattern is adaptive, and
    // the scale it is laid at (dots per inch / 100).
    bool isAdaptive() const { return node->m_adaptive; }
    double patternScale() const { return node->m_applier.linetypeScale(); }

    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
    OdStaticRxObject<PgScaledView> view;
    OdStaticRxObject<TestViewport> viewport;
    PgRecordingGeometry dest;
    PgSourceOutput source;
    PlotStyleData style;
    // Declared last and so destroyed first, while the context, dest and source it was connected to
    // still exist.
    std::unique_ptr<OdStaticRxObject<OdGiPlotGeneratorImpl>> node;
};

TEST_F(PlotGeneratorTest, ConstructionState)
{
    EXPECT_TRUE(node->isEnabled());
    EXPECT_EQ(node->dotsPerInch(), 48.0);
    EXPECT_EQ(node->width(), 0.0);
    EXPECT_EQ(node->plotStyle().linetype, 31);
    EXPECT_EQ(node->lineDrawer(), nullptr);
    EXPECT_EQ(node->arcDrawer(), nullptr);
    // At 48 dots per inch the lines of this fill are a tenth of an inch apart: 48 * 0.1 = 4.8.
    EXPECT_NEAR(node->fillPattern(68)[0].offset.y, 4.8, 1e-12);
    // The two casts pick the OdGiConveyorGeometry base reached through OdGiGeometrySimplifier, so
    // that addresses of the same base object are compared.
    EXPECT_EQ(source.pDest, static_cast<OdGiConveyorGeometry*>(static_cast<OdGiGeometrySimplifier*>(node.get())));
}

TEST_F(PlotGeneratorTest, EnableRoutesTheSources)
{
    // A disabled node takes itself out of the chain by pointing its sources straight at its
    // destination.
    node->enable(false);
    EXPECT_FALSE(node->isEnabled());
    EXPECT_EQ(source.pDest, &dest);
    RecordingConveyorGeometry other;
    // While disabled, a new destination has to be passed on to the sources at once, or they would
    // keep drawing into the old one.
    node->setDestGeometry(other);
    EXPECT_EQ(source.pDest, &other);
    // other ends with the test body, before the fixture takes the chain apart, so the node is
    // pointed back at dest.
    node->setDestGeometry(dest);
    node->enable(true);
    EXPECT_NE(source.pDest, &dest);
}

// One row of input and expected result; wide says whether the node widens lines itself or leaves
// them thin.
struct PgWidthCase {
    const char* name;
    double dotsPerInch;
    double viewScale;
    double lineweight;
    double width;
    bool wide;
};
// Without a view scale the width is lineweight / 25.4 * dpi: 0.35 / 25.4 * 96 = 1.3228. With one
// it is lineweight * scale * 100: 0.5 * 0.02 * 100 = 1.0. The rows place the limit for wide
// between 1.134 and 1.323. A lineweight that is not finite gives 0, a negative one keeps its sign
// and is thin, and a NaN or nearly zero scale falls back to the dpi formula.
const PgWidthCase kPgWidths[] = {
    {"0.35 mm at 96 dpi", 96.0, 0.0, 0.35, 1.3228346456692914, true},
    {"0.3 mm at 96 dpi", 96.0, 0.0, 0.3, 1.1338582677165354, false},
    {"0.5 mm at 48 dpi", 48.0, 0.0, 0.5, 0.94488188976377951, false},
    {"0.7 mm at 48 dpi", 48.0, 0.0, 0.7, 1.3228346456692914, true},
    {"view scale 0.02, 2 mm", 48.0, 0.02, 2.0, 4.0, true},
    {"view scale 0.02, 0.5 mm", 48.0, 0.02, 0.5, 1.0, false},
    {"view scale within the default tolerance of 0", 96.0, 1e-11, 0.35, 1.3228346456692914, true},
    {"negative lineweight", 48.0, 0.0, -1.0, -1.0 / 25.4 * 48.0, false},
    {"NaN lineweight", 48.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 0.0, false},
    {"infinite lineweight", 48.0, 0.0, std::numeric_limits<double>::infinity(), 0.0, false},
    {"NaN view scale", 48.0, std::numeric_limits<double>::quiet_NaN(), 0.5, 0.94488188976377951, false},
};

TEST_F(PlotGeneratorTest, Widths)
{
    for (const PgWidthCase& c : kPgWidths) {
        SCOPED_TRACE(c.name);
        // Resolution and view scale go in before setPlotStyle(), because a change of resolution
        // alone does not update the width.
        node->setDotsPerInch(c.dotsPerInch);
        view.scale = c.viewScale;
        style.lineweight = c.lineweight;
        node->setPlotStyle(style);
        EXPECT_NEAR(node->width(), c.width, 1e-9);
        EXPECT_EQ(node->isWide(), c.wide);
    }
}

// The fill patterns follow a new resolution at once, while the width waits for the next
// setPlotStyle().
TEST_F(PlotGeneratorTest, DotsPerInchRebuildsFillsOnly)
{
    style.lineweight = 0.7;
    node->setPlotStyle(style);
    const double width = node->width();
    node->setDotsPerInch(48.0);
    EXPECT_NEAR(node->fillPattern(68)[0].offset.y, 4.8, 1e-12);
    // Doubling the resolution doubles the line distance, 4.8 to 9.6, but the width stays at 0.7 /
    // 25.4 * 48 = 1.3228.
    node->setDotsPerInch(96.0);
    EXPECT_EQ(node->dotsPerInch(), 96.0);
    EXPECT_NEAR(node->fillPattern(68)[0].offset.y, 9.6, 1e-12);
    EXPECT_EQ(node->width(), width);
    node->setPlotStyle(style);
    // The same style set again is now measured at 96 dpi: 0.7 / 25.4 * 96 = 2.6457, twice the old
    // width.
    EXPECT_NEAR(node->width(), 2 * width, 1e-12);
}

// Codes from 32 up are refused with eInvalidIndex, and the refusal has to come before anything is
// stored.
TEST_F(PlotGeneratorTest, BadLinetypeCodeKeepsTheOldStyle)
{
    style.lineweight = 0.7;
    style.linetype = 2;
    node->setPlotStyle(style);
    const double width = node->width();
    for (OdUInt16 code : {OdUInt16(32), OdUInt16(40), OdUInt16(0xFFFF)}) {
        SCOPED_TRACE(code);
        PlotStyleData bad = style;
        bad.linetype = code;
        // Lineweight and fill are changed along with the bad code so that a half-applied style
        // would show: 5.0 would give a width of 9.449 instead of 1.3228.
        bad.lineweight = 5.0;
        bad.fillStyle = 68;
        try {
            node->setPlotStyle(bad);
            // Records the failure without leaving the loop, so the remaining codes are still
            // tried.
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& e) {
            EXPECT_EQ(e.code(), eInvalidIndex);
        }
        EXPECT_EQ(node->plotStyle().linetype, 2);
        EXPECT_EQ(node->plotStyle().fillStyle, 73);
        EXPECT_EQ(node->width(), width);
    }
}

// Codes 31 and 0 both mean an unbroken line. At 0.25 / 25.4 * 48 = 0.47 the line is thin and goes
// on as one polyline, but without the normal given, and with -1 recorded instead of the 7.
TEST_F(PlotGeneratorTest, ThinSolidPolylinePassesWithSamePoints)
{
    const OdGePoint3d points[3] = {{0, 0, 0}, {5, 1, 0}, {7, 3, 0}};
    const OdGeVector3d normal(0, 0, 1);
    for (OdUInt16 code : {OdUInt16(31), OdUInt16(0)}) {
        SCOPED_TRACE(code);
        dest.calls.clear();
        style.linetype = code;
        style.lineweight = 0.25;
        node->setPlotStyle(style);
        in().polylineProc(3, points, &normal, nullptr, 7);
        ASSERT_EQ(dest.calls.size(), 1u);
        const auto& call = dest.last();
        EXPECT_EQ(call.name, "polylineProc");
        EXPECT_TRUE(pgSamePoints(call.points, {points, points + 3}));
        EXPECT_FALSE(call.normal);
        EXPECT_FALSE(call.extrusion);
        EXPECT_EQ(call.ints[1], -1);
    }
}

TEST_F(PlotGeneratorTest, HatchFillGivesHorizontalDashesOnly)
{
    style.fillStyle = 68;
    node->setPlotStyle(style);
    const OdGePoint3d square[4] = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
    in().polygonProc(4, square, nullptr, nullptr);
    ASSERT_FALSE(dest.calls.empty());
    // Nothing but two-point dashes may arrive: the hatch replaces the polygon, and no outline is
    // drawn with it.
    for (const auto& call : dest.calls) {
        EXPECT_EQ(call.name, "polylineProc");
        ASSERT_EQ(call.points.size(), 2u);
        EXPECT_NEAR(call.points[0].y, call.points[1].y, 1e-9);
        EXPECT_EQ(call.points[0].z, 0.0);
    }
    // Lines 4.8 apart over a height of 20.
    EXPECT_EQ(dest.calls.size(), 4u);
}

// With radius 1.5 and half width 2 the inner edge would lie at -0.5, so there is no hole and the
// node draws a single disc of radius 1.5 + 2 = 3.5.
TEST_F(PlotGeneratorTest, WideSolidCircleBelowHalfWidthIsOneDisc)
{
    setWidth4(4, 5);
    in().circleProc(OdGePoint3d(10, 10, 0), 1.5, OdGeVector3d(0, 0, 1), nullptr);
    const auto discs = polygons();
    ASSERT_EQ(dest.calls.size(), 1u);
    ASSERT_EQ(discs.size(), 1u);
    const auto& points = discs[0]->points;
    ASSERT_GT(points.size(), 8u);
    // The outline is closed explicitly, with its first point repeated at the end.
    EXPECT_TRUE(pgNear(points.front(), points.back()));
    for (const OdGePoint3d& p : points)
        EXPECT_NEAR(p.distanceTo(OdGePoint3d(10, 10, 0)), 3.5, 1e-9);
    // Drawn filled, and the traits put back.
    EXPECT_TRUE(discs[0]->flags & 0x10);
    // Fill type 1 and flag 0x10 hold only while the polygon is being sent; afterwards the context
    // shows type 2 again and the flag is clear.
    EXPECT_EQ(discs[0]->ints.back(), 1);
    EXPECT_EQ(context.subEntityTraits().fillType(), 2);
    EXPECT_FALSE(context.subEntityTraits().drawFlags() & 0x10);
}

// The edges lie half a width to each side of the radius, at 10 + 2 = 12 and 10 - 2 = 8. Both
// circles share one polygon, so each point must be on one or the other.
TEST_F(PlotGeneratorTest, WideSolidCircleIsARing)
{
    setWidth4(4, 5);
    in().circleProc(OdGePoint3d(0, 0, 0), 10.0, OdGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(polygons().size(), 1u);
    int outer = 0, inner = 0;
    for (const OdGePoint3d& p : polygons()[0]->points) {
        const double r = p.distanceTo(OdGePoint3d::kOrigin);
        if (std::fabs(r - 12.0) < 1e-9)
            ++outer;
        else if (std::fabs(r - 8.0) < 1e-9)
            ++inner;
        else
            ADD_FAILURE() << r;
    }
    EXPECT_GT(outer, 8);
    EXPECT_GT(inner, 8);
}

// Lines without an end are swallowed in both forms, by two points and by point and direction, even
// with a wide style. The queries after them must not produce output either.
TEST_F(PlotGeneratorTest, InfiniteLinesGiveNothing)
{
    setWidth4(1, 0);
    in().xlineProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    in().rayProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    in().xlineProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    in().rayProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(dest.calls.empty());
    EXPECT_EQ(in().processingKindQuery(), 0u);
    EXPECT_FALSE(in().boundedBlockProc(1, OdGePoint3d(), nullptr));
    EXPECT_TRUE(dest.calls.empty());
}

// Text goes on as a single textProc call, neither widened nor broken up by the dash pattern of
// code 3.
TEST_F(PlotGeneratorTest, PlainTextPassesEvenWhenWide)
{
    setWidth4(1, 0, 3);
    FakeSystemServices services;
    OdGiTextStyleData textStyle;
    in().textProc(OdGePoint3d(1, 2, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"abc", 3, false,
                  &textStyle, nullptr);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "textProc");
    // The pattern is back after the text.
    EXPECT_EQ(node->plotStyle().linetype, 3);
}

// The drawer is asked before the node widens anything. It gets the whole polyline in one call with
// the end and join codes and the width, so it has to draw ends and corners itself.
TEST_F(PlotGeneratorTest, LineDrawerTakesTheLine)
{
    setWidth4(2, 2);
    PgLineDrawer drawer;
    node->setLineDrawer(&drawer);
    const OdGePoint3d points[3] = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}};
    in().polylineProc(3, points, nullptr, nullptr, -1);
    ASSERT_EQ(drawer.lines.size(), 1u);
    EXPECT_TRUE(pgSamePoints(drawer.lines[0], {points, points + 3}));
    EXPECT_EQ(drawer.lastEnd, 2);
    EXPECT_EQ(drawer.lastJoin, 2);
    EXPECT_EQ(drawer.lastWidth, 4.0);
    EXPECT_TRUE(dest.calls.empty());
    // A drawer that declines leaves the node to draw.
    drawer.answer = false;
    // The same line again, now declined: the node falls back to its own polygons.
    in().polylineProc(3, points, nullptr, nullptr, -1);
    EXPECT_FALSE(polygons().empty());
}

// End code 1 lengthens the line by half the width at both ends. The line runs up the y axis, so
// the body spans x from -2 to 2 and the caps reach y = 0 - 2 = -2 and y = 6 + 2 = 8.
TEST_F(PlotGeneratorTest, SquareEnds)
{
    setWidth4(1, 0);
    const OdGePoint3d points[2] = {{0, 0, 0}, {0, 6, 0}};
    in().polylineProc(2, points, nullptr, nullptr, -1);
    const auto shapes = polygons();
    // For a straight line the polygons arrive as start cap, body, end cap; the checks below depend
    // on these positions.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(dest.calls.size(), 3u);
    // Start cap, body, end cap.
    EXPECT_TRUE(pgSamePoints(shapes[1]->points, {{2, 0, 0}, {2, 6, 0}, {-2, 6, 0}, {-2, 0, 0}}));
    EXPECT_TRUE(pgSamePoints(shapes[0]->points, {{2, 0, 0}, {2, -2, 0}, {-2, -2, 0}, {-2, 0, 0}}));
    EXPECT_TRUE(pgSamePoints(shapes[2]->points, {{-2, 6, 0}, {-2, 8, 0}, {2, 8, 0}, {2, 6, 0}}));
    for (const auto* shape : shapes) {
        EXPECT_FALSE(shape->normal);
        EXPECT_TRUE(shape->flags & 0x10);
    }
}

TEST_F(PlotGeneratorTest, OtherEnds)
{
    const OdGePoint3d points[2] = {{0, 0, 0}, {0, 6, 0}};
    {
        SCOPED_TRACE("discs");
        // End code 4 puts a full disc around each end point, half of it lying over the body.
        setWidth4(4, 0);
        in().polylineProc(2, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        for (const OdGePoint3d& p : shapes[0]->points)
            EXPECT_NEAR(p.distanceTo(points[0]), 2.0, 1e-9);
        for (const OdGePoint3d& p : shapes[2]->points)
            EXPECT_NEAR(p.distanceTo(points[1]), 2.0, 1e-9);
    }
    {
        SCOPED_TRACE("none");
        dest.calls.clear();
        // End code 0 stops flush at the end points and leaves the body alone.
        setWidth4(0, 0);
        in().polylineProc(2, points, nullptr, nullptr, -1);
        EXPECT_EQ(polygons().size(), 1u);
    }
    {
        SCOPED_TRACE("triangles");
        dest.calls.clear();
        // End code 3 adds a triangle with its base across the line and its tip half a width
        // beyond, at y = -2 and y = 8.
        setWidth4(3, 0);
        in().polylineProc(2, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_TRUE(pgSamePoints(shapes[0]->points, {{2, 0, 0}, {0, -2, 0}, {-2, 0, 0}}));
        EXPECT_TRUE(pgSamePoints(shapes[2]->points, {{-2, 6, 0}, {0, 8, 0}, {2, 6, 0}}));
    }
    {
        SCOPED_TRACE("half discs");
        dest.calls.clear();
        // End code 2 adds only the outer half of a disc, so no point of a cap may lie over the
        // body between y = 0 and y = 6.
        setWidth4(2, 0);
        in().polylineProc(2, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        for (const OdGePoint3d& p : shapes[0]->points) {
            EXPECT_NEAR(p.distanceTo(points[0]), 2.0, 1e-9);
            EXPECT_LE(p.y, 1e-9);
        }
        for (const OdGePoint3d& p : shapes[2]->points) {
            EXPECT_NEAR(p.distanceTo(points[1]), 2.0, 1e-9);
            EXPECT_GE(p.y, 6 - 1e-9);
        }
    }
}

// End code 0 keeps caps out of the count: three polygons are two segment bodies and one join, with
// the join last. A join fills the wedge left open on the outer side of the turn.
TEST_F(PlotGeneratorTest, Joins)
{
    const OdGePoint3d points[3] = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}};
    {
        SCOPED_TRACE("mitre");
        // Join code 0. The path turns left at (6, 0), so the gap is on its right; the outer edges
        // y = -2 and x = 8 meet at (8, -2), the tip of the mitre.
        setWidth4(0, 0);
        in().polylineProc(3, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_TRUE(pgSamePoints(shapes[2]->points, {{6, 0, 0}, {6, -2, 0}, {8, -2, 0}, {8, 0, 0}}));
    }
    {
        SCOPED_TRACE("round");
        dest.calls.clear();
        // Join code 2. The sector runs along the arc from (6, -2) to (8, 0) and ends with the
        // corner itself.
        setWidth4(0, 2);
        in().polylineProc(3, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        const auto& sector = shapes[2]->points;
        EXPECT_TRUE(pgNear(sector.back(), points[1]));
        EXPECT_TRUE(pgNear(sector.front(), OdGePoint3d(6, -2, 0)));
        EXPECT_TRUE(pgNear(sector[sector.size() - 2], OdGePoint3d(8, 0, 0)));
        // Leaves out the last point, which is the centre and would fail the radius check.
        for (size_t i = 0; i + 1 < sector.size(); ++i) {
            EXPECT_NEAR(sector[i].distanceTo(points[1]), 2.0, 1e-9);
            EXPECT_GE(sector[i].x, 6 - 1e-9);
            EXPECT_LE(sector[i].y, 1e-9);
        }
    }
    {
        SCOPED_TRACE("bevel");
        dest.calls.clear();
        // Join code 1 joins the two outer corners directly, which is the mitre without its tip at
        // (8, -2).
        setWidth4(0, 1);
        in().polylineProc(3, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_TRUE(pgSamePoints(shapes[2]->points, {{6, 0, 0}, {6, -2, 0}, {8, 0, 0}}));
    }
    {
        SCOPED_TRACE("disc");
        dest.calls.clear();
        // Join code 5 draws a full disc around the corner, whichever way the path turns.
        setWidth4(0, 5);
        in().polylineProc(3, points, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        for (const OdGePoint3d& p : shapes[2]->points)
            EXPECT_NEAR(p.distanceTo(points[1]), 2.0, 1e-9);
    }
    {
        SCOPED_TRACE("a right turn puts the mitre on the other side");
        dest.calls.clear();
        setWidth4(0, 0);
        // The first path mirrored in the x axis, so the wedge must appear at positive y.
        const OdGePoint3d right[3] = {{0, 0, 0}, {6, 0, 0}, {6, -6, 0}};
        in().polylineProc(3, right, nullptr, nullptr, -1);
        const auto shapes = polygons();
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_TRUE(pgSamePoints(shapes[2]->points, {{6, 0, 0}, {6, 2, 0}, {8, 2, 0}, {8, 0, 0}}));
    }
    {
        SCOPED_TRACE("collinear segments get no join");
        dest.calls.clear();
        const OdGePoint3d straight[3] = {{0, 0, 0}, {6, 0, 0}, {9, 0, 0}};
        // Still uses the mitre style set in the block before. Without a turn there is no wedge, so
        // only the two bodies arrive.
        in().polylineProc(3, straight, nullptr, nullptr, -1);
        EXPECT_EQ(polygons().size(), 2u);
    }
}

// Both radii are 0, so the points of the curve all fall on (3, 4). That must give one disc of half
// the width, not a body of no length with two caps.
TEST_F(PlotGeneratorTest, CoincidentPointsOfACurveGiveOneDisc)
{
    setWidth4(4, 5);
    const OdGeEllipArc3d point(OdGePoint3d(3, 4, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 0.0, 0.0);
    in().ellipArcProc(point, nullptr, 0, nullptr);
    const auto shapes = polygons();
    ASSERT_EQ(shapes.size(), 1u);
    for (const OdGePoint3d& p : shapes[0]->points)
        EXPECT_NEAR(p.distanceTo(OdGePoint3d(3, 4, 0)), 2.0, 1e-9);
}

// A single point has no direction and no length to lay dashes on; end code 1 gives an axis-aligned
// square of 5 - 2 = 3 to 5 + 2 = 7 on both axes.
TEST_F(PlotGeneratorTest, SinglePointWithAPatternIsASquare)
{
    setWidth4(1, 0, 2);
    const OdGePoint3d point(5, 5, 0);
    in().polylineProc(1, &point, nullptr, nullptr, -1);
    const auto shapes = polygons();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(pgSamePoints(shapes[0]->points, {{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}}));
}

TEST_F(PlotGeneratorTest, HatchDashIsATwoPointPolyline)
{
    // Feeds the taker directly, without a polygon, to see how one dash leaves the node: the 2D
    // points get z = 0.
    OdPsDashTaker taker(*node);
    EXPECT_TRUE(taker.addDash(OdGePoint2d(1, 2), OdGePoint2d(3, 2)));
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "polylineProc");
    EXPECT_TRUE(pgSamePoints(dest.last().points, {{1, 2, 0}, {3, 2, 0}}));
    // A hatch dash carries the z axis as its normal, unlike a thin polyline, which loses its
    // normal on the way.
    ASSERT_TRUE(dest.last().normal);
    EXPECT_EQ(*dest.last().normal, OdGeVector3d(0, 0, 1));
    EXPECT_EQ(dest.last().ints[1], -1);
}

TEST_F(PlotGeneratorTest, ThinDashedLine)
{
    // Code 1 at 48 dpi: dashes 7.68 long, gaps 4.32, fitted to the line.
    style.linetype = 1;
    style.lineweight = 0.25;
    node->setPlotStyle(style);
    const OdGePoint3d points[2] = {{0, 0, 0}, {120, 0, 0}};
    in().polylineProc(2, points, nullptr, nullptr, -1);
    const auto lines = dest.named("polylineProc");
    // One run is 7.68 + 4.32 = 12, so 120 units hold ten. The limits on count and length leave
    // room for the fitting of the pattern to the line.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines.size(), dest.calls.size());
    for (const auto* line : lines) {
        ASSERT_GE(line->points.size(), 2u);
        const double length = line->points.front().distanceTo(line->points.back());
        EXPECT_GT(length, 5.0);
        EXPECT_LT(length, 10.0);
    }
}

TEST_F(PlotGeneratorTest, WideDashedLine)
{
    setWidth4(1, 0, 1);
    const OdGePoint3d points[2] = {{0, 0, 0}, {120, 0, 0}};
    in().polylineProc(2, points, nullptr, nullptr, -1);
    const auto shapes = polygons();
    ASSERT_GE(shapes.size(), 9u);
    // No call may be anything but a polygon, so no dash has slipped through as a thin line.
    EXPECT_EQ(shapes.size(), dest.calls.size());
    // Ten runs of 7.68 drawn and 4.32 left: the first dash gets a square reaching back
    // to x = -2, the last one, ending at 115.68, one reaching to 117.68.
    double minX = 1e9, maxX = -1e9;
    for (const auto* shape : shapes)
        for (const OdGePoint3d& p : shape->points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            EXPECT_LE(std::fabs(p.y), 2.0 + 1e-9);
        }
    EXPECT_NEAR(minX, -2.0, 1e-9);
    EXPECT_NEAR(maxX, 117.68, 1e-9);
}

// Each segment is fitted by itself, so the short one may use a smaller scale; that change must not
// outlive the primitive.
TEST_F(PlotGeneratorTest, AdaptivePatternRestartsOnEverySegment)
{
    style.linetype = 1;
    style.lineweight = 0.25;
    style.adaptiveLinetype = 1;
    node->setPlotStyle(style);
    EXPECT_TRUE(isAdaptive());
    // 48 dots per inch / 100, the scale before any segment is fitted.
    const double scale = 0.48;
    // The second segment is shorter than one run (12 units): the pattern is shrunk to fit.
    const OdGePoint3d points[3] = {{0, 0, 0}, {60, 0, 0}, {60, 6, 0}};
    in().polylineProc(3, points, nullptr, nullptr, -1);
    bool bOnShort = false;
    for (const auto* line : dest.named("polylineProc")) {
        for (const OdGePoint3d& p : line->points) {
            // Pieces stay on one of the two segments; a dash carried straight across the corner
            // would leave both.
            EXPECT_TRUE(std::fabs(p.y) < 1e-9 || std::fabs(p.x - 60) < 1e-9);
            bOnShort = bOnShort || p.y > 1e-9;
        }
    }
    // With its 6 units the second segment would be lost if a pattern that does not fit were simply
    // dropped.
    EXPECT_TRUE(bOnShort);
    // The scale is back for the next primitive.
    EXPECT_NEAR(patternScale(), scale, 1e-12);
}

// The destination throws on the first polygon it gets, in the middle of the filled drawing. The
// error must reach the caller, and the traits must be put back on that way out too, for straight
// lines and for circles.
TEST_F(PlotGeneratorTest, DestinationErrorRestoresFilledTraits)
{
    setWidth4(1, 0);
    dest.throwOnPolygon = true;
    const OdGePoint3d points[2] = {{0, 0, 0}, {0, 6, 0}};
    EXPECT_THROW(in().polylineProc(2, points, nullptr, nullptr, -1), OdError);
    EXPECT_THROW(in().circleProc(OdGePoint3d(), 5.0, OdGeVector3d(0, 0, 1), nullptr), OdError);
    EXPECT_EQ(context.subEntityTraits().fillType(), 2);
    EXPECT_FALSE(context.subEntityTraits().drawFlags() & 0x10);
}

// Sends NaN, huge and coincident points through 10 fill codes, thin and wide, solid and patterned:
// 40 styles with 3 polygons each. With no view scale, 2.0 / 25.4 * 48 = 3.78 is the wide case.
TEST_F(PlotGeneratorTest, DegeneratePolygonsUnderEveryFillCode)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OdGePoint3d withNaN[4] = {{0, 0, 0}, {nan, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const OdGePoint3d huge[4] = {{-1e300, -1e300, 0}, {1e300, -1e300, 0}, {1e300, 1e300, 0}, {-1e300, 1e300, 0}};
    const OdGePoint3d same[4] = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    for (OdUInt16 fill = 64; fill <= 73; ++fill) {
        for (double lineweight : {0.25, 2.0}) {
            for (OdUInt16 linetype : {OdUInt16(31), OdUInt16(5)}) {
                SCOPED_TRACE(fill);
                style.fillStyle = fill;
                style.lineweight = lineweight;
                style.linetype = linetype;
                node->setPlotStyle(style);
                // Drawn as far as the figures allow, or refused with the geometry's error.
                for (const OdGePoint3d* pPoints : {withNaN, huge, same}) {
                    // Each polygon has its own try, so one that is refused does not keep the next
                    // from being sent.
                    try {
                        in().polygonProc(4, pPoints, nullptr, nullptr);
                    }
                    catch (const OdError& e) {
                        EXPECT_EQ(e.code(), eInvalidInput);
                    }
                }
                // Taken after the polygons above because calls keeps growing. Empty polygons must
                // add nothing and may not throw, even with a null pointer, since a count of 0
                // means no point is read.
                const size_t before = dest.calls.size();
                in().polygonProc(0, same, nullptr, nullptr);
                in().polygonProc(0, nullptr, nullptr, nullptr);
                EXPECT_EQ(dest.calls.size(), before);
                EXPECT_EQ(context.subEntityTraits().fillType(), 2);
            }
        }
    }
}

// A NaN lineweight gives width 0, so the line takes the thin path and arrives as one ordinary
// polyline.
TEST_F(PlotGeneratorTest, NaNLineweightDrawsThin)
{
    style.lineweight = std::numeric_limits<double>::quiet_NaN();
    node->setPlotStyle(style);
    const OdGePoint3d points[2] = {{0, 0, 0}, {0, 6, 0}};
    in().polylineProc(2, points, nullptr, nullptr, -1);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "polylineProc");
}

// The style is wide and patterned on purpose: these calls have no line to widen or dash and must
// go through in the order sent.
TEST_F(PlotGeneratorTest, PassedOnUnchanged)
{
    setWidth4(1, 0, 3);
    const OdGePoint3d extents[2] = {{0, 0, 0}, {1, 1, 0}};
    in().extentsProc(extents, true);
    in().rowOfDotsProc(3, OdGePoint3d(), OdGeVector3d(1, 0, 0));
    // Borrows the first point of extents as a single point.
    in().polypointProc(1, extents, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(dest.calls.size(), 3u);
    EXPECT_EQ(dest.calls[0].name, "extentsProc");
    EXPECT_EQ(dest.calls[1].name, "rowOfDotsProc");
    EXPECT_EQ(dest.calls[2].name, "polypointProc");
}

// Registration must be strictly paired: creating before rxInit(), a second rxInit() and a second
// rxUninit() all throw. The test begins and ends unregistered; the fixture does not need the class
// registered, as it builds its node directly.
TEST(OdGiPlotGenerator, RunTimeClass)
{
    OdPsPatternTables::instance(OdPsPatternTables::kLinetypes);
    EXPECT_THROW(OdGiPlotGenerator::createObject(), OdError);
    OdGiPlotGenerator::rxInit();
    EXPECT_THROW(OdGiPlotGenerator::rxInit(), OdError);
    {
        // The inner block lets go of the node before the class is unregistered.
        OdGiPlotGeneratorPtr pNode = OdGiPlotGenerator::createObject();
        ASSERT_FALSE(pNode.isNull());
        // The smart pointer takes over the reference the object was created with instead of adding
        // one.
        EXPECT_EQ(pNode->refCount(), 1);
        EXPECT_TRUE(pNode->isEnabled());
        EXPECT_FALSE(pNode->queryExtension(OdGiPlotGenerator::desc()).isNull());
    }
    OdGiPlotGenerator::rxUninit();
    EXPECT_THROW(OdGiPlotGenerator::rxUninit(), OdError);
}

namespace {

class PgArcDrawer : public OdGiPlotGenerator::ArcDrawer {
public:
    bool drawWideArc(const OdGeCircArc3d& arc, double width) override
    {
        // Grows with each call, so an empty list shows that the drawer was not asked at all.
        radii.push_back(arc.radius());
        lastWidth = width;
        return answer;
    }
    std::vector<double> radii;
    double lastWidth = 0.0;
    bool answer = true;
};

}  // namespace

TEST_F(PlotGeneratorTest, ArcDrawerTakesWideArcsOfSolidFills)
{
    FakeSystemServices services;
    context.flags = OdGiConveyorContext::kKeepPolylineArcs;
    // The fixture handed the context over before the flag was set, so it is given to the node
    // again.
    node->setDrawContext(&context);
    PgArcDrawer drawer;
    node->setArcDrawer(&drawer);
    EXPECT_EQ(node->arcDrawer(), &drawer);
    OdStaticRxObject<TestPolyline> polyline;
    // A bulge of 1 makes a half circle over the chord: chord 10, radius 5.
    polyline.add(0, 0, 1.0);
    polyline.add(10, 0);
    polyline.constantWidthValue = 2.0;
    {
        SCOPED_TRACE("fill code 64");
        style.fillStyle = 64;
        node->setPlotStyle(style);
        in().plineProc(polyline);
        ASSERT_EQ(drawer.radii.size(), 1u);
        EXPECT_NEAR(drawer.radii[0], 5.0, 1e-9);
        // This width comes from the polyline's own constant width, not from the lineweight of the
        // plot style.
        EXPECT_NEAR(drawer.lastWidth, 2.0, 1e-9);
    }
    {
        SCOPED_TRACE("another fill code: the node draws the arc");
        drawer.radii.clear();
        dest.calls.clear();
        style.fillStyle = 73;
        // The drawer is still installed here; only the fill code decides that the node draws the
        // arc itself.
        node->setPlotStyle(style);
        in().plineProc(polyline);
        EXPECT_TRUE(drawer.radii.empty());
        EXPECT_FALSE(dest.calls.empty());
    }
}

// For an arc the body comes first and the two caps after it, unlike a straight line, where the
// start cap leads.
TEST_F(PlotGeneratorTest, WideOpenArcWithSquareEnds)
{
    setWidth4(1, 0);
    // A half circle of radius 10 from (10, 0) over the top to (-10, 0).
    in().circularArcProc(OdGePoint3d(0, 0, 0), 10.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 3.14159265358979,
                         0, nullptr);
    const auto shapes = polygons();
    ASSERT_EQ(shapes.size(), 3u);
    for (const OdGePoint3d& p : shapes[0]->points) {
        const double r = p.distanceTo(OdGePoint3d::kOrigin);
        EXPECT_TRUE(std::fabs(r - 12.0) < 1e-6 || std::fabs(r - 8.0) < 1e-6) << r;
    }
    // The start cap reaches down from (10, 0) to y = -2, the end cap from (-10, 0).
    double startLow = 1e9, endLow = 1e9;
    for (const OdGePoint3d& p : shapes[1]->points)
        startLow = std::min(startLow, p.y);
    for (const OdGePoint3d& p : shapes[2]->points)
        endLow = std::min(endLow, p.y);
    // At both ends the arc runs vertically, so each square cap reaches half a width, 2 units,
    // below y = 0.
    EXPECT_NEAR(startLow, -2.0, 1e-6);
    EXPECT_NEAR(endLow, -2.0, 1e-6);
}

TEST_F(PlotGeneratorTest, ThinDashedOutline)
{
    style.linetype = 1;
    style.lineweight = 0.25;
    node->setPlotStyle(style);
    const OdGePoint3d square[4] = {{0, 0, 0}, {60, 0, 0}, {60, 60, 0}, {0, 60, 0}};
    in().polygonProc(4, square, nullptr, nullptr);
    // The outline is 4 * 60 = 240 long, about 20 runs of 12, so more than 8 pieces leaves a wide
    // margin for the fitting.
    ASSERT_GT(dest.calls.size(), 8u);
    for (const auto& call : dest.calls)
        EXPECT_EQ(call.name, "polylineProc");
    EXPECT_TRUE(polygons().empty());
}

TEST_F(PlotGeneratorTest, FilledPolygonPassesWhole)
{
    setWidth4(1, 0);
    // Fill type 1 marks the polygon as filled already, so it goes on as one piece; no edge is
    // widened even though the style is wide.
    context.traits().setFillType(1);
    const OdGePoint3d square[4] = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}};
    in().polygonProc(4, square, nullptr, nullptr);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "polygonProc");
    EXPECT_TRUE(pgSamePoints(dest.last().points, {square, square + 4}));
}

TEST_F(PlotGeneratorTest, MeshesPassWithTheirWiresOrAreSimplified)
{
    const OdGePoint3d grid[4] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
    {
        SCOPED_TRACE("thin and solid: passed on, wires drawn after");
        style.lineweight = 0.25;
        node->setPlotStyle(style);
        in().meshProc(2, 2, grid, nullptr, nullptr, nullptr);
        ASSERT_FALSE(dest.calls.empty());
        EXPECT_EQ(dest.calls[0].name, "meshProc");
        EXPECT_EQ(dest.named("polylineProc").size(), dest.calls.size() - 1);
        // A grid of 2 by 2 points has one cell and so 4 edges, each sent as its own polyline
        // behind the mesh.
        EXPECT_EQ(dest.named("polylineProc").size(), 4u);
    }
    {
        SCOPED_TRACE("wide: the edges are widened");
        dest.calls.clear();
        setWidth4(0, 0);
        // A mesh call cannot carry the width, so the mesh itself is not passed on and its edges
        // arrive as polygons.
        in().meshProc(2, 2, grid, nullptr, nullptr, nullptr);
        EXPECT_TRUE(dest.named("meshProc").empty());
        EXPECT_FALSE(polygons().empty());
    }
    {
        SCOPED_TRACE("wide with texture coordinates: passed on as it is");
        dest.calls.clear();
        const OdGePoint3d uv[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        OdGiVertexData vertexData;
        vertexData.mappingCoords = uv;
        // Texture coordinates would be lost if the mesh were broken up, so it stays whole and its
        // edges are not widened.
        in().meshProc(2, 2, grid, nullptr, nullptr, &vertexData);
        ASSERT_EQ(dest.calls.size(), 1u);
        EXPECT_EQ(dest.last().name, "meshProc");
    }
}

TEST_F(PlotGeneratorTest, ShellsPassUnlessTheirLookChanges)
{
    const OdGePoint3d points[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    // Each face is its corner count followed by the indices: one triangle of points 0, 1 and 2,
    // and a list length of 4.
    const OdInt32 faces[4] = {3, 0, 1, 2};
    style.lineweight = 0.25;
    node->setPlotStyle(style);
    in().shellProc(3, points, 4, faces, nullptr, nullptr, nullptr);
    // Exactly one call: a thin, solid shell gets no wires drawn after it, unlike a mesh.
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "shellProc");
    dest.calls.clear();
    setWidth4(0, 0);
    in().shellProc(3, points, 4, faces, nullptr, nullptr, nullptr);
    EXPECT_TRUE(dest.named("shellProc").empty());
    EXPECT_FALSE(polygons().empty());
}

// Either outcome is accepted, output or an error; what must hold is that the traits are back after
// each radius. Circle and arc have separate try blocks, so an error in one does not skip the
// other.
TEST_F(PlotGeneratorTest, DegenerateCirclesAndArcs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double lineweight : {0.25, 2.0}) {
        style.lineweight = lineweight;
        node->setPlotStyle(style);
        for (double radius : {nan, inf, 1e300, 0.0, -3.0}) {
            SCOPED_TRACE(radius);
            try {
                in().circleProc(OdGePoint3d(), radius, OdGeVector3d(0, 0, 1), nullptr);
            }
            catch (const OdError&) {
            }
            try {
                in().circularArcProc(OdGePoint3d(), radius, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0,
                                     nullptr);
            }
            catch (const OdError&) {
            }
            EXPECT_EQ(context.subEntityTraits().fillType(), 2);
        }
    }
}

TEST_F(PlotGeneratorTest, WideClosedCurveIsOneOutline)
{
    // End code 4 would add discs at open ends, so a single polygon shows that the curve was
    // recognised as closed.
    setWidth4(4, 0);
    const OdGeEllipArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 20.0, 20.0);
    in().ellipArcProc(circle, nullptr, 0, nullptr);
    // Closed: no line ends, one polygon between the radii 18 and 22.
    const auto shapes = polygons();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->points.size(), dest.calls[0].points.size());
    for (const OdGePoint3d& p : shapes[0]->points) {
        const double r = p.distanceTo(OdGePoint3d::kOrigin);
        // The curve is followed in chords with the fixture's deviation of 0.05, so points may
        // stray a little from 20 - 2 = 18 and 20 + 2 = 22.
        EXPECT_GE(r, 18.0 - 0.1);
        EXPECT_LE(r, 22.0 + 0.1);
    }
    EXPECT_TRUE(pgNear(shapes[0]->points.front(), shapes[0]->points.back()));

    // An open elliptic arc gets its line ends (discs here) besides its outline.
    dest.calls.clear();
    const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 20.0, 10.0, 0.0,
                             1.5);
    in().ellipArcProc(arc, nullptr, 0, nullptr);
    // One outline and two discs. The list is fetched anew because the pointers in shapes ended
    // with the clear().
    EXPECT_EQ(polygons().size(), 3u);
}
