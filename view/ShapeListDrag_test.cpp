// A copy of the selection dropped on another drawing window.
#include "view/ShapeListDrag.h"

#include "platform/mfc/GlobalBlock.h"
#include "view/ClipboardCommands.h"
#include "view/testing/ArrowDragTest.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

namespace {

// Hands a block made from the fixture's selection to the Drop of a view on a second document, then
// checks the shape and the undo step there and the untouched history here.
TEST_F(ArrowDragTest, ADropOnAnotherDrawingAddsACopyThereUnderDuplicate) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const CGlobalBlock block = GroupOf<CClipboardCommands>(*m_view).MakeShapeListData(true);
    ASSERT_TRUE(block);

    // Declared before host, so on an early return the host window, and the view inside it, goes
    // while the document still exists.
    CTestKestraneDoc other;
    other.MakeNewDrawing();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
    auto* target = new CKestraneView;
    CCreateContext context{};
    context.m_pCurrentDoc = &other;
    const RECT rect = {0, 0, 300, 300};
    ASSERT_TRUE(target->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST, &context));
    // No frame sends the first update here, so it is called by hand before the view is used.
    target->OnInitialUpdate();
    const POINT pixel = Pixel(P(60, 50));
    CPoint screen(pixel.x, pixel.y);
    target->ClientToScreen(&screen);
    CViewParts::ShapeListDrag(*target).Drop(block.Get(), screen);

    ASSERT_EQ(other.GetActiveLayer()->GetShapes().GetCount(), 1);
    auto* copy = dynamic_cast<CTestTrackedShape*>(other.GetActiveLayer()->GetShapes().GetHead());
    ASSERT_NE(copy, nullptr);
    // Just the size is compared, 40 - 20 on both axes, not where the copy lands.
    EXPECT_EQ(copy->m_points[1] - copy->m_points[0], P(20, 20));
    ASSERT_EQ(target->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), 1);
    EXPECT_EQ(target->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(0), IDS_ACTION_DUPLICATE);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), 0);
    host.DestroyWindow();
}

}  // namespace
