// Spreading the selection along a drawn line.
#include "view/tools/DistributeSketcher.h"

#include "annotation/VxLineDim.h"
#include "shapes/VxRectangle.h"
#include "view/tools/testing/SketcherTest.h"

namespace {

// Fixture that fills the selection through Box and runs a whole drag through Draw. The order of
// the Box calls is the selection order, and so decides the places the tests expect.
class DistributeTest : public SketcherTest {
protected:
    // A selected 20 x 10 rectangle with its datum at its top-left corner.
    CVxRectangle* Box(int l, int t) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(P(l, t).x, P(l, t).y, P(l + 20, t + 10).x, P(l + 20, t + 10).y);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        rect->SetDatumIndex(0);
        Layer().AddShape(rect);
        m_view->SelectShape(rect, true);
        return rect;
    }
    // Halves the extent with the same shift as the tool, so rounding cannot make the two differ.
    static LongPoint Centre(const CVxShape* s) {
        const LongRect& e = *s->GetExtent();
        return {e.left + ((e.right - e.left) >> 1), e.top + ((e.bottom - e.top) >> 1)};
    }
    static LongPoint Datum(const CVxShape* s) {
        LongPoint p;
        return s->GetDatum(p);
    }
    void Draw(CSketcher& tool, LongPoint a, LongPoint b) {
        Start(tool, a);
        Move(tool, b);
        EXPECT_TRUE(End(tool, b));
    }
};

TEST_F(DistributeTest, FourRectanglesAreCentredAtEqualStepsAlongTheLine) {
    // Selection order, not page order, decides the places.
    CVxRectangle* shapes[] = {Box(50, 70), Box(400, 20), Box(10, 200), Box(130, 5)};
    CDistributeSketcher tool(&m_view->GetSelection(), 0);
    // Four shapes leave three gaps, so the line of 300 gives steps of 100.
    EXPECT_EQ(tool.m_nGaps, 3);
    Draw(tool, P(0, 0), P(300, 0));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Centre(shapes[k]), P(100 * k, 0));
    }
}

// The line lies at y = 30, and the top-left corners have to land on it. If the middles were placed
// instead, each corner would be 10 to the left and 5 above.
TEST_F(DistributeTest, WithAltTheDatumsArePlaced) {
    CVxRectangle* shapes[] = {Box(50, 70), Box(400, 20), Box(10, 200), Box(130, 5)};
    CDistributeSketcher tool(&m_view->GetSelection(), 1);
    Draw(tool, P(0, 30), P(300, 30));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Datum(shapes[k]), P(100 * k, 30));
    }
}

TEST_F(DistributeTest, ALinkedDimensionStaysButCountsInTheSteps) {
    CVxRectangle* a = Box(50, 70);
    CVxRectangle* b = Box(400, 20);
    auto* dim = new CVxLineDim(m_doc.GetDimensionSettings().m_dimStandard, m_doc.GetDimensionSettings().m_dimFormats[0],
                               0, 0, CVxLineDim::kHorizontal, 0);
    dim->UpdateExtent();
    Layer().AddShape(dim);
    m_view->SelectShape(dim, true, true);
    // These links tie the dimension to the first rectangle, which is what makes the tool leave it
    // where it is.
    Layer().AddLink(new CLinkVertex(-1, dim, 0));
    Layer().AddLink(new CLinkVertex(-1, a, 0));
    Layer().AddLink(new CLinkVertex(-1, a, 1));
    // Copied by value, so that it still holds the old extent after the tool has run.
    const LongRect dimBefore = *dim->GetExtent();
    CDistributeSketcher tool(&m_view->GetSelection(), 0);
    // Three selected shapes make two gaps, although only two shapes move. The steps are 200 / 2 =
    // 100, so the rectangles land at 0 and 100 and the place at 200 stays empty.
    EXPECT_EQ(tool.m_nGaps, 2);
    Draw(tool, P(0, 0), P(200, 0));
    EXPECT_EQ(Centre(a), P(0, 0));
    EXPECT_EQ(Centre(b), P(100, 0));
    EXPECT_EQ(*dim->GetExtent(), dimBefore);
}

}  // namespace
