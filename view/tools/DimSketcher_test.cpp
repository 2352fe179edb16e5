// The dimension tools: their texts by the format, the linear tool's kinds, series and keys, the
// angular tool's vertex and angle choice, the radial tool's half-axis on an ellipse and the
// centre mark.
#include "view/tools/DimSketcher.h"
#include "document/testing/DocumentValueEdits.h"

#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "shapes/DimFormat.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "view/DimensionCommands.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/testing/CommandGroup.h"

#include <string>
#include <vector>

namespace {

// Fixture for the dimension tools. A test drives a tool through Start, Move, Add and End, then
// reads the outcome from the layer, the selection or the tool's own fields. Points are written
// through P, and lengths are compared in 16.16 fixed point, so a distance of 40 is written 40 <<
// 16.
class DimToolTest : public SketcherTest {
protected:
    void SetUp() override {
        SketcherTest::SetUp();
        // whole decimal inches
        EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 0, 72, 0, 0); });
    }
    void TearDown() override {
        SketcherTest::TearDown();
    }
    // Returns a reference into the document's settings, not a copy. Tools are given its address,
    // and a test can read it again afterwards to see whether placing a dimension changed the
    // shared format.
    const DimFormat& Linear() const { return m_doc.GetDimensionSettings().m_dimFormats[0]; }
    std::string Format(int32_t length) {
        CString s;
        m_doc.FormatDimLength(s, length, ScaleRatio{}, 0);
        return s.GetString();
    }
    // Walks the layer from tail to head and keeps the shapes whose dynamic type fits. The tests
    // count on this giving the dimensions oldest first: dims[1] is the second one placed and
    // back() the newest.
    template <typename Dim>
    std::vector<Dim*> Dims() {
        std::vector<Dim*> out;
        for (POSITION pos = Layer().GetShapes().GetTailPosition(); pos != nullptr;)
            if (auto* d = dynamic_cast<Dim*>(Layer().GetShapes().GetPrev(pos))) out.push_back(d);
        return out;
    }
    // Joins the three parts with bars so that an empty part still shows: a label alone reads
    // "L1||", and limits without a value read "|upper|lower".
    static std::string Texts(const DimTexts& t) {
        return std::string(t.value.GetString()) + "|" + t.upper.GetString() + "|" + t.lower.GetString();
    }
    // Places a linear dimension: first anchor, second anchor, line position.
    void Place(CLineDimSketcher& tool, LongPoint a, LongPoint b, LongPoint line) {
        Start(tool, a);
        // Only the first dimension of a series needs both anchors. Once m_chained is set, the tool
        // already has its first anchor, so the point given to Start serves as the second and b
        // goes unused.
        if (tool.m_chained == 0) {
            Move(tool, b);
            Add(tool, b);
        }
        Move(tool, line);
        EXPECT_TRUE(End(tool, line));
    }
};

// The expected strings come from the document's own formatter instead of literals. The test
// therefore checks which length lands in which part, and does not depend on how a number is
// written.
TEST_F(DimToolTest, TextsFollowTheToleranceKindLabelAndSymbol) {
    const int32_t len = 72 << 16;  // one inch at 1:1
    const int32_t tol = 36 << 16;  // the mapper's half inch
    // LengthDimTexts is not handed this scale as an argument. The expected strings are formatted
    // with it, so they match only if the function takes the scale from the document.
    m_doc.SetActiveLayerScale(4);
    ScaleRatio scale;
    m_doc.GetActiveLayerScale(scale);
    DimFormat f;
    f.InitForType(0, 0);
    f.tolerance1 = f.tolerance2 = 0.5;
    int32_t t = 0;
    m_view->GetMapper().UnitsToFixed(&t, 0.5);
    // The limits below are built from tol, so the test stops here if the mapper disagrees about
    // half an inch. In points, the upper limit is 72 + 36 = 108 and the lower is 72 - 36 = 36.
    ASSERT_EQ(t, tol);
    CString v, up, lo;
    m_doc.FormatDimLength(v, len, scale, 0);
    m_doc.FormatDimLength(up, len + tol, scale, 1);
    m_doc.FormatDimLength(lo, len - tol, scale, 1);
    // Mode 3 replaces the value by its two limits, so the first part has to be empty.
    f.toleranceMode = 3;
    EXPECT_EQ(Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len)),
              std::string("|") + up.GetString() + "|" + lo.GetString());
    // Mode 1 keeps the value and starts the upper part with a plus-minus sign, \xB1. The
    // comparison stops after the value, the bar and that sign, hence the length of v plus 2; the
    // digits of the tolerance are left open.
    f.toleranceMode = 1;
    const std::string one = Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len));
    EXPECT_EQ(one.substr(0, v.GetLength() + 2), std::string(v.GetString()) + "|\xB1");
    // The tolerance mode is still 1 here, so the label has to displace the tolerance as well as
    // the value. That must hold for every value of the last argument tried and for angles too.
    f.useLabel = 1;
    f.labelText = "L1";
    for (int d : {-1, 0, 1}) EXPECT_EQ(Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len, d)), "L1||");
    EXPECT_EQ(Texts(AngleDimTexts(m_doc, f, 0x1E0000)), "L1||");
    f.useLabel = 0;
    f.toleranceMode = 0;
    // Label and tolerance are off again, so only the symbol varies. Symbol 1 puts \xD8 in front of
    // a diameter; symbol 2 puts D after a diameter and R after a radius, as the last argument
    // selects.
    f.radiusSymbol = 1;
    EXPECT_EQ(Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len, 1)), std::string("\xD8") + v.GetString() + "||");
    f.radiusSymbol = 2;
    EXPECT_EQ(Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len, 1)), std::string(v.GetString()) + "D||");
    EXPECT_EQ(Texts(LengthDimTexts(m_doc, m_view->GetMapper(), f, len, 0)), std::string(v.GetString()) + "R||");
    // Angular limits as the placed dimension shows them: plus Tol. 1 over minus Tol. 2.
    f.toleranceMode = 3;
    // The two tolerances differ so that swapped limits would show: 30 + 1 = 31 degrees is
    // 0x1F0000, and 30 - 2 = 28 degrees is 0x1C0000.
    f.tolerance1 = 1.0;
    f.tolerance2 = 2.0;
    CString a1, a2;
    m_doc.FormatDimAngle(a1, 0x1F0000);
    m_doc.FormatDimAngle(a2, 0x1C0000);
    EXPECT_EQ(Texts(AngleDimTexts(m_doc, f, 0x1E0000)), std::string("|") + a1.GetString() + "|" + a2.GetString());
}

TEST_F(DimToolTest, ALabelReplacesTheValueInTheLiveTextOfEveryTool) {
    // Every format gets the label because the tools read different ones: entry 0 for the linear
    // tool, 1 for the radial and 2 for the angular.
    EditDimensionSettings(m_doc, [&](DimensionSettings& d) {
        for (DimFormat& f : d.m_dimFormats) {
            f.useLabel = 1;
            f.labelText = "A";
        }
    });
    // Reads the text that the tool itself holds while it tracks. This is why each check below
    // comes before End.
    auto shows = [](const CVxDimStr* text) {
        CString value, upper, lower;
        text->GetStrings(value, upper, lower);
        return value == "A" && upper.IsEmpty() && lower.IsEmpty();
    };
    CLineDimSketcher linear(&m_doc.GetDimensionSettings().m_dimStandard, &Linear(), 0, 0, nullptr, false, false);
    Start(linear, P(10, 10));
    Add(linear, P(60, 10));
    EXPECT_TRUE(shows(linear.m_text));
    End(linear, P(30, 40));

    CAngularDimSketcher angular(&m_doc.GetDimensionSettings().m_dimStandard,
                                &m_doc.GetDimensionSettings().m_dimFormats[2], CEdge(P(0, 100), P(100, 100)), false,
                                false);
    Start(angular, P(80, 100));
    // The second edge is given before Add, since the angle whose text is checked lies between the
    // two edges.
    angular.SetSecondEdge(CEdge(P(0, 100), P(100, 0)));
    Add(angular, P(60, 40));
    EXPECT_TRUE(shows(angular.m_text));
    End(angular, P(60, 40));

    auto* ellipse = new CVxEllipse(0);
    const LongRect frame = LongRect::FromPoints(P(60, 80), P(140, 120));
    // The ellipse is defined by the four corners of its frame, and its extent is brought up to
    // date once all four are set.
    for (int i = 0; i < 4; ++i) ellipse->SetVertex(i, frame.GetCorner(i));
    ellipse->UpdateExtent();
    Layer().AddShape(ellipse);
    CRadialDimSketcher radial(&m_doc.GetDimensionSettings().m_dimStandard,
                              &m_doc.GetDimensionSettings().m_dimFormats[1], ellipse, true, false, false);
    Start(radial, P(150, 100));
    EXPECT_TRUE(shows(radial.m_text));
    End(radial, P(150, 100));
}

TEST_F(DimToolTest, HorizontalDimensionMeasuresItsAnchorsAndShowsTheLineDistance) {
    CLineDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &Linear(), 0, 0, nullptr, false, false);
    Start(tool, P(10, 10));
    Move(tool, P(50, 30));
    // From x = 10 to x = 50 is 40. The anchors also differ by 20 in y, which a horizontal
    // dimension must ignore.
    EXPECT_TRUE(Shows(0, 1, 40 << 16));
    Add(tool, P(50, 30));
    Move(tool, P(30, 80));
    // The line's distance counts from the first anchor: 80 - 10 = 70. Counted from the second
    // anchor, at y = 30, it would be 50.
    EXPECT_TRUE(Shows(1, 2, 70 << 16));
    ASSERT_TRUE(End(tool, P(30, 80)));
    const auto dims = Dims<CVxLineDim>();
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->GetMeasuredLength(), 40 << 16);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{dims[0]});
    // The newest entry of the undo history sits at count - 1, and placing the dimension must have
    // left a creation step there.
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(
                  m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount() - 1),
              IDS_ACTION_CREATION);
    CString value, upper, lower;
    dims[0]->GetValueText()->GetStrings(value, upper, lower);
    EXPECT_FALSE(value.IsEmpty());
}

// The edge starts at the origin, so its far end P(30, 40) is also its direction. The constructor
// alone derives m_angle from the edge; no Start is needed before reading it.
TEST_F(DimToolTest, SquareToAnEdgeTakesTheEdgesAnglePlusNinety) {
    const CEdge edge(P(0, 0), P(30, 40));
    CLineDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &Linear(), 0, CVxLineDim::kRotated, &edge, false,
                          false);
    EXPECT_EQ(tool.m_angle, NormalizeAngle(VectorAngle(P(30, 40)) + kQuarterTurn));
}

TEST_F(DimToolTest, ShiftGivesTheThinPenAltClearsArrowsInside) {
    CLineDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &Linear(), 0, 0, nullptr, true, true);
    Place(tool, P(10, 10), P(60, 10), P(30, 40));
    CVxLineDim* dim = Dims<CVxLineDim>().at(0);
    EXPECT_EQ(dim->GetPen()->width, PenModel::kWidthQuarter);
    EXPECT_EQ(dim->GetFormat().arrowsInside, 0);
    // The document's format must still have its arrows inside: the tool may change only the format
    // of the dimension it places.
    EXPECT_EQ(Linear().arrowsInside, 1);
}

TEST_F(DimToolTest, ChainedSeriesStartAtThePreviousAnchorBaselineAtTheFirst) {
    struct Case {
        int32_t mode;
        LongPoint secondStart;
    };
    // Both modes get the same clicks, at x = 10, 60 and 100. The second dimension then runs from
    // 60 to 100 when chained and from 10 to 100 on a baseline.
    for (const Case& c : {Case{CLineDimSketcher::kChained, P(60, 10)}, Case{CLineDimSketcher::kBaseline, P(10, 10)}}) {
        SCOPED_TRACE(c.mode);
        // Each mode starts from an empty layer and selection, since the counts below expect
        // exactly two. Deselecting comes first, so the selection does not refer to shapes that are
        // being deleted.
        m_view->DeselectAll();
        Layer().DeleteAll();
        CLineDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &Linear(), c.mode, 0, nullptr, false, false);
        Place(tool, P(10, 10), P(60, 10), P(30, 40));
        ASSERT_EQ(tool.m_chained, 1);
        // The series is running, so Place skips its second anchor; the first P(100, 10) is the new
        // anchor and the repeated one has no effect.
        Place(tool, P(100, 10), P(100, 10), P(80, 50));
        const auto dims = Dims<CVxLineDim>();
        ASSERT_EQ(dims.size(), 2u);
        LongPoint a, b;
        dims[1]->GetVertex(a, 0);
        dims[1]->GetVertex(b, 1);
        EXPECT_EQ(a, c.secondStart);
        EXPECT_EQ(b, P(100, 10));
        EXPECT_EQ(Selected().size(), 2u);  // a series keeps its dimensions selected
    }
}

TEST_F(DimToolTest, AngularVertexComplementAndParallelEdges) {
    const CEdge first(P(0, 100), P(100, 100));
    CAngularDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &m_doc.GetDimensionSettings().m_dimFormats[2],
                             first, false, false);
    Start(tool, P(80, 100));
    tool.SetSecondEdge(CEdge(P(0, 100), P(100, 0)));
    Add(tool, P(60, 40));
    // The edges share the end (0, 100). From there one runs along (100, 0) and the other along
    // (100, -100), which makes 45 degrees between them.
    EXPECT_EQ(tool.m_vertex, P(0, 100));
    EXPECT_EQ(tool.MeasuredAngle(), 45 << 16);
    // With Alt held the tool measures the rest of the turn, 360 - 45 = 315 degrees. The Move after
    // it lets the tool see the key. The override lives until the test ends, so the parallel case
    // below runs under it as well.
    CKeyStateOverride held{VK_MENU};
    Move(tool, P(60, 40));
    EXPECT_EQ(tool.MeasuredAngle(), 315 << 16);
    ASSERT_TRUE(End(tool, P(60, 40)));
    EXPECT_EQ(Dims<CVxAngularDim>().size(), 1u);

    CAngularDimSketcher parallel(&m_doc.GetDimensionSettings().m_dimStandard,
                                 &m_doc.GetDimensionSettings().m_dimFormats[2], first, false, false);
    Start(parallel, P(10, 100));
    parallel.SetSecondEdge(CEdge(P(20, 140), P(120, 140)));
    Add(parallel, P(30, 140));
    // The farther ends along x from the clicks, and the vertex halfway between them.
    EXPECT_EQ(parallel.m_arm1, P(100, 100));
    EXPECT_EQ(parallel.m_arm2, P(20, 140));
    // Parallel edges have no crossing to use as a vertex, so the midpoint of the arms stands in:
    // (100 + 20) / 2 = 60 and (100 + 140) / 2 = 120.
    EXPECT_EQ(parallel.m_vertex, P(60, 120));
    End(parallel, P(30, 140));
}

TEST_F(DimToolTest, TheAngularToolsLiveTextIsThePlacedDimensionsForEveryToleranceMode) {
    // Unequal tolerances make an exchange of the upper and lower text visible.
    EditDimensionSettings(m_doc, [&](DimensionSettings& d) {
        d.m_dimFormats[2].tolerance1 = 1.0;
        d.m_dimFormats[2].tolerance2 = 2.0;
    });
    // A reference into the settings, so the mode set in each pass reaches both the tool and
    // AngleDimTexts without fetching the format again.
    const DimFormat& format = m_doc.GetDimensionSettings().m_dimFormats[2];
    const CEdge first(P(0, 100), P(100, 100));
    for (uint8_t mode = 0; mode <= 3; ++mode) {
        EditDimensionSettings(m_doc, [&](DimensionSettings& d) { d.m_dimFormats[2].toleranceMode = mode; });
        CAngularDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &format, first, false, false);
        Start(tool, P(80, 100));
        tool.SetSecondEdge(CEdge(P(0, 100), P(100, 0)));
        Add(tool, P(60, 40));
        Move(tool, P(60, 40));
        // Taken before End, from the angle the tool measures while tracking, and compared below
        // with what the finished dimension stores.
        const std::string live = Texts(AngleDimTexts(m_doc, format, tool.MeasuredAngle()));
        ASSERT_TRUE(End(tool, P(60, 40)));
        // Dimensions of earlier passes stay on the layer, so the one just placed is the last. The
        // list is checked for being empty first because back() needs an element.
        const std::vector<CVxAngularDim*> placed = Dims<CVxAngularDim>();
        ASSERT_FALSE(placed.empty());
        CString value, upper, lower;
        placed.back()->GetValueText()->GetStrings(value, upper, lower);
        EXPECT_EQ(live, std::string(value.GetString()) + "|" + upper.GetString() + "|" + lower.GetString())
            << "tolerance mode " << int(mode);
    }
}

TEST_F(DimToolTest, ARadiusOnAnEllipseTakesTheNearestHalfAxis) {
    auto* ellipse = new CVxEllipse(0);
    const LongRect frame = LongRect::FromPoints(P(60, 80), P(140, 120));  // radii 40 and 20
    for (int i = 0; i < 4; ++i) ellipse->SetVertex(i, frame.GetCorner(i));
    ellipse->UpdateExtent();
    Layer().AddShape(ellipse);
    CRadialDimSketcher tool(&m_doc.GetDimensionSettings().m_dimStandard, &m_doc.GetDimensionSettings().m_dimFormats[1],
                            ellipse, false, false, false);
    Start(tool, P(150, 100));
    struct Case {
        int degrees;
        int radius;
    };
    const LongPoint centre = P(100, 100);
    // The choice goes by direction and changes halfway between the axes: 30 degrees is nearer the
    // long axis and gives 40, 60 is nearer the short one and gives 20. Likewise 200 belongs to
    // 180, and 240 to 270.
    for (const Case& c : {Case{30, 40}, Case{60, 20}, Case{120, 20}, Case{150, 40}, Case{200, 40}, Case{240, 20},
                          Case{300, 20}, Case{330, 40}}) {
        SCOPED_TRACE(c.degrees);
        // The pointer stays 30 from the centre at every angle, so a radius of 40 or 20 can come
        // only from the ellipse and not from the pointer's distance.
        Move(tool, RotatePoint(P(130, 100), c.degrees << 16, centre));
        EXPECT_EQ(tool.m_radius, c.radius << 16);
    }
    ASSERT_TRUE(End(tool, P(150, 100)));
    EXPECT_EQ(Dims<CVxRadialDim>().size(), 1u);
}

TEST_F(DimToolTest, ACentreMarkOnAnEllipseTakesItsRotation) {
    auto* ellipse = new CVxEllipse(0);
    const LongRect frame = LongRect::FromPoints(P(60, 80), P(140, 120));
    for (int i = 0; i < 4; ++i) ellipse->SetVertex(i, frame.GetCorner(i));
    ellipse->UpdateExtent();
    ellipse->Rotate(30 << 16, 0, nullptr);
    Layer().AddShape(ellipse);
    m_view->SetTool(ID_TOOL_DIM_CENTRE);
    LongPoint onOutline;
    ellipse->GetVertex(onOutline, 0);
    POINT press;
    LongPoint centre;
    ellipse->GetCenter(centre);
    LongPoint radii;
    ellipse->GetRadii(radii);
    // The press has to hit the turned outline. The end of the horizontal half-axis is therefore
    // rotated about the centre by the ellipse's own 30 degrees, then converted, as the press is
    // given in device coordinates.
    m_view->GetMapper().DocToDevicePoint(&press, RotatePoint({centre.x + radii.x, centre.y}, 30 << 16, centre));
    CRect area;
    m_view->GetDrawingArea(area);
    GroupOf<CDimensionCommands>(*m_view).OnDimensionPress(press, area);
    const auto marks = Dims<CVxCenterDim>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetAngle(), 30 << 16);
}

TEST_F(DimToolTest, AClickOffAStraightEdgeBeepsAndEveryThirdExplains) {
    m_view->SetTool(ID_TOOL_DIM_PERPENDICULAR);
    CRect area;
    m_view->GetDrawingArea(area);
    // This test adds no shape, so every press misses. Three misses must count as three mistakes
    // but give just one prompt.
    for (int i = 0; i < 3; ++i) GroupOf<CDimensionCommands>(*m_view).OnDimensionPress(POINT{150, 150}, area);
    EXPECT_EQ(m_doc.prompts.Texts(), std::vector<std::string>{"You must select the edge of a shape."});
    EXPECT_EQ(m_view->GetMistakes().GetCount(), 3);
}

}  // namespace
