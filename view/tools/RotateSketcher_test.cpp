// Free rotation: the dial's fields and steps, and a turn the links refuse.
#include "view/tools/RotateSketcher.h"

#include "shapes/VxRectangle.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/SelectionEditCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

namespace {

// Whole degrees as 16.16 fixed point: 30 becomes 30 * 65536.
constexpr int32_t Deg(int d) { return d << 16; }

// Runs the tool on a real view and layer. Keys are simulated in two ways that must not be
// confused: Classify passes a key message, which moves between fields, while Hold sets the key
// state that Update reads for its step size.
class RotateToolTest : public SketcherTest {
protected:
    CVxRectangle* Box(int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
        // The corners must be set before UpdateExtent, which runs before the layer receives the
        // shape.
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    // The pointer at a direction (whole degrees) from the pivot.
    static LongPoint Towards(const CRotateSketcher& tool, int degrees) {
        // Call this only after Start, since Begin sets the pivot. The distance of 100 units is
        // arbitrary, because Update uses only the direction.
        const LongPoint c = tool.m_ptPivot;
        return RotatePoint({c.x + (100 << 16), c.y}, Deg(degrees), c);
    }
    CViewServicesDouble m_keys;
};

// Walks through all three fields and both ends of their range. Own centres are off, so the pivot
// is the press point itself.
TEST_F(RotateToolTest, DegreesInStepsOfFiveThenMinutesWithShiftAndBackWithCtrl) {
    CRotateSketcher tool(0, 0, nullptr, CViewParts::Mover(*m_view), GroupOf<CSelectionEditCommands>(*m_view));
    Start(tool, P(100, 100));
    EXPECT_EQ(tool.m_ptPivot, P(100, 100));
    Move(tool, Towards(tool, 37));
    // 37 / 5 * 5 is 35; with Ctrl held below, the step is 1 and 38 stays 38.
    EXPECT_EQ(tool.m_nDegrees, 35);
    CViewServicesDouble::Hold(VK_CONTROL);
    Move(tool, Towards(tool, 38));
    EXPECT_EQ(tool.m_nDegrees, 38);
    CViewServicesDouble::Hold(VK_CONTROL, false);
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_CONTROL), CSketcher::SketchUpdate);  // no field below degrees

    ASSERT_EQ(Classify(tool, WM_KEYDOWN, VK_SHIFT), CSketcher::SketchAddPoint);
    // Adding a point moves to the next field without updating the angle, so the 38 degrees
    // survive.
    Add(tool, Towards(tool, 38));
    EXPECT_EQ(tool.m_nField, 1);
    Move(tool, Towards(tool, 100));  // 6 degrees of the pointer make a minute
    // 100 / 6 is 16 in whole numbers, and the degrees set earlier remain.
    EXPECT_EQ(tool.m_nMinutes, 16);
    EXPECT_EQ(tool.m_nDegrees, 38);
    EXPECT_EQ(tool.m_nAngle, DMSToAngle(38, 16, 0));
    EXPECT_TRUE(Shows(0, -1, tool.m_nAngle));

    ASSERT_EQ(Classify(tool, WM_KEYDOWN, VK_SHIFT), CSketcher::SketchAddPoint);
    Add(tool, Towards(tool, 100));
    EXPECT_EQ(tool.m_nField, 2);
    EXPECT_EQ(Classify(tool, WM_KEYDOWN, VK_SHIFT), CSketcher::SketchUpdate);  // no field past seconds
    ASSERT_EQ(Classify(tool, WM_KEYDOWN, VK_CONTROL), CSketcher::SketchAddPoint);
    Add(tool, Towards(tool, 100));
    EXPECT_EQ(tool.m_nField, 1);
}

TEST_F(RotateToolTest, AboutOwnCentresThePivotSitsBesideThePress) {
    // Starts at 90 degrees, so the pivot 20 pixels to the left is itself turned by 90 about the
    // press.
    CRotateSketcher tool(Deg(90), 1, nullptr, CViewParts::Mover(*m_view), GroupOf<CSelectionEditCommands>(*m_view));
    Start(tool, P(100, 100));
    int32_t left = 0;
    m_view->GetMapper().DeviceToDocLength(&left, -20);
    EXPECT_EQ(tool.m_ptPivot, RotatePoint({P(100, 100).x + left, P(100, 100).y}, Deg(90), P(100, 100)));
    int32_t angle = 0;
    // Starts at a value GetRotation does not return, so the check for 0 proves that it was
    // written.
    int16_t mode = -1;
    LongPoint centre;
    tool.GetRotation(angle, mode, centre);
    // Nothing was dragged, so the dial still reads 90 and the turn, 90 - 90, is 0.
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(mode, 0);
}

TEST_F(RotateToolTest, TheTurnRotatesTheSelectionUnderOneUndoStep) {
    CVxRectangle* box = Box(0, 0, 20, 10);
    m_view->SelectShape(box, true);
    CRotateSketcher tool(0, 1, nullptr, CViewParts::Mover(*m_view), GroupOf<CSelectionEditCommands>(*m_view));
    Start(tool, P(100, 100));
    // 30 is a multiple of 5, so the default step leaves it exact and the box ends at 30 degrees.
    Move(tool, Towards(tool, 30));
    EXPECT_TRUE(End(tool, Towards(tool, 30)));
    EXPECT_EQ(box->GetAngle(), Deg(30));
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(
                  m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount() - 1),
              IDS_ACTION_ROTATE);
}

// The two boxes share the edge at x = 20 and are linked by a vertex each, so turning the free one
// would pull on the locked one.
TEST_F(RotateToolTest, ATurnTiedToALockedShapeIsUndoneWithItsMessage) {
    CVxRectangle* box = Box(0, 0, 20, 10);
    CVxRectangle* locked = Box(20, 0, 40, 10);
    locked->SetLocked(TRUE);
    Layer().AddLink(new CLinkVertex(1, box, 1));
    Layer().AddLink(new CLinkVertex(1, locked, 0));
    m_view->SelectShape(box, true);
    // Taken after the links and the selection are in place, so any later difference comes from the
    // tool.
    const Bytes before = State();
    const int undo = m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount();
    CRotateSketcher tool(0, 1, nullptr, CViewParts::Mover(*m_view), GroupOf<CSelectionEditCommands>(*m_view));
    Start(tool, P(100, 100));
    Move(tool, Towards(tool, 45));
    // Finish returns true for a refused turn as well; the refusal shows only in the unchanged
    // state, the undo count and the message.
    EXPECT_TRUE(End(tool, Towards(tool, 45)));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), undo);
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_TIED_TO_LOCKED));
}

}  // namespace
