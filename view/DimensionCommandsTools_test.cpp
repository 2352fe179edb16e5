// The dimension tools through the press handler and the real tracking loop: a chained series
// kept between clicks until the palette switches to Single, and the angular tool cancelled by
// the same edge clicked twice, and the snapping a radial dimension leaves behind.
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/DimensionCommands.h"
#include "view/Snapper.h"

#include "annotation/VxLineDim.h"
#include "shapes/VxCircle.h"
#include "shapes/VxLineShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/tools/DimSketcher.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

// Feeds the dimension tools mouse and key messages queued ahead of a Press, so that the tracking
// loop finds the rest of the gesture waiting. Each test queues what follows the press, presses,
// drains the messages left over and then checks what the gesture left behind. The order matters:
// input queued after Press would come too late for the loop that Press starts.
class DimensionPressTest : public DrawingViewToolTest {
protected:
    // The move comes first so that the tool has followed the pointer to p when the button goes
    // down. No release is queued; a test adds one where the gesture goes on.
    void QueueClick(POINT p) {
        Queue(WM_MOUSEMOVE, 0, p);
        Queue(WM_LBUTTONDOWN, MK_LBUTTON, p);
    }
    // Walks from tail to head, which gives the dimensions in the order they were made: the chained
    // test finds its second one at index 1.
    std::vector<CVxLineDim*> Dims() {
        std::vector<CVxLineDim*> out;
        for (POSITION pos = Layer().GetShapes().GetTailPosition(); pos != nullptr;)
            if (auto* d = dynamic_cast<CVxLineDim*>(Layer().GetShapes().GetPrev(pos))) out.push_back(d);
        return out;
    }
};

TEST_F(DimensionPressTest, AChainedSeriesLastsUntilThePaletteSwitchesToSingle) {
    GroupOf<CDimensionCommands>(*m_view).SetDimContinuation(CLineDimSketcher::kChained);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_DIM_HORZ, 0);
    const POINT a = At(20, 20), b = At(120, 20), c = At(200, 20);
    // The first dimension takes three clicks: the press at a, a click at b for the other end, and
    // one at (70, 60) to place the line.
    Queue(WM_LBUTTONUP, 0, a);
    QueueClick(b);
    Queue(WM_LBUTTONUP, 0, b);
    QueueClick(At(70, 60));
    Press(a);
    DrainThreadMessages();
    ASSERT_EQ(Dims().size(), 1u);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNextDimension);
    ASSERT_NE(GroupOf<CDimensionCommands>(*m_view).GetKeptDimTool(), nullptr);

    // The second takes two, the press at c and the placing click, because its start comes from the
    // kept sketcher.
    QueueClick(At(160, 60));
    Press(c);
    DrainThreadMessages();
    const auto dims = Dims();
    ASSERT_EQ(dims.size(), 2u);
    LongPoint start;
    // Vertex 0 lies at b, where the first dimension ended, although b was not clicked again.
    dims[1]->GetVertex(start, 0);
    EXPECT_EQ(start, DocPoint(b));
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNextDimension);

    GroupOf<CDimensionCommands>(*m_view).SetDimContinuation(CLineDimSketcher::kSingle);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(GroupOf<CDimensionCommands>(*m_view).GetKeptDimTool(), nullptr);
}

TEST_F(DimensionPressTest, TheAngularToolCancelsOnTheSameEdgeClickedTwice) {
    // The line runs along y = 100 from x = 20 to 220, so the clicks at x = 100 and x = 150 are
    // different points on one edge.
    auto* line = new CVxLineShape(DocPoint(At(20, 100)), DocPoint(At(220, 100)), 0);
    line->UpdateExtent();
    Layer().AddShape(line);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_DIM_ANGULAR, 0);
    const POINT p = At(100, 100);
    Queue(WM_LBUTTONUP, 0, p);
    Queue(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 100));
    Press(p);
    DrainThreadMessages();
    // The one shape is the line itself. It was added straight to the layer, so the empty history
    // shows that the cancelled tool recorded nothing.
    EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
    EXPECT_EQ(History().GetCount(), 0);
}

// A radial dimension placed keeps the tool, which goes back to clicking shapes unsnapped; one
// given up with Escape gives way to the arrow tool with the arrow tool's own snapping.
TEST_F(DimensionPressTest, ARadialDimensionLeavesTheSnappingOfTheToolThatFollows) {
    const struct {
        bool placed;
        UINT toolAfter;
        int32_t snapAfter;
    } cases[] = {{true, ID_TOOL_DIM_RADIUS, kSnapNone}, {false, ID_TOOL_ARROW, kSnapObjectsThenGrid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        // The two vertices span a diameter from x = 60 to 140: centre (100, 100), radius 40. The
        // press at (140, 100) is therefore on the circle.
        auto* circle = new CVxCircle(CVxCircle::kDiameter);
        circle->SetVertex(0, DocPoint(At(60, 100)));
        circle->SetVertex(1, DocPoint(At(140, 100)));
        circle->UpdateExtent();
        Layer().AddShape(circle);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_DIM_RADIUS, 0);
        const POINT edge = At(140, 100);
        Queue(WM_LBUTTONUP, 0, edge);
        Queue(WM_MOUSEMOVE, 0, At(180, 60));
        if (c.placed) {
            Queue(WM_LBUTTONDOWN, MK_LBUTTON, At(180, 60));
        } else {
            Queue(WM_KEYDOWN, VK_ESCAPE, At(180, 60));
        }
        Press(edge);
        DrainThreadMessages();
        EXPECT_EQ(m_view->GetCurrentTool(), static_cast<int32_t>(c.toolAfter));
        EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), c.snapAfter);
        // Goes back to the arrow so that both cases choose the radius tool from the same starting
        // point.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    }
}

}  // namespace
