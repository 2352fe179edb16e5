// Dragging the selection in the view, driven by messages queued before the drag starts: the axis
// lock, snapping to a feature, cancelling, and the read-outs between drags.
#include "view/SelectionDrag.h"

#include "platform/input/KeyState.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/testing/ArrowDragTest.h"
#include "view/testing/CommandState.h"
#include "view/testing/ViewParts.h"

#include <optional>

namespace {

// The first movement is 10 across and 3 down, so the lock is horizontal. The second, 20 across and
// 15 down, then loses its 15. The messages are queued beforehand because Drag does not return
// until it has read the release.
TEST_F(ArrowDragTest, AShiftDragStaysOnTheAxisOfItsFirstMovement) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 10, press.y + 3);
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 20, press.y + 15);
    Post(WM_LBUTTONUP, 0, press.x + 20, press.y + 15);
    std::optional<LongPoint> moved;
    {
        // The override lives for this block only, so Shift counts as held during the drag and not
        // afterwards.
        CKeyStateOverride shift{VK_SHIFT};
        moved = CViewParts::SelectionDrag(*m_view).Drag(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    LongPoint end;
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    // The expected move is taken through the mapper from the same two pixels, so rounding in the
    // conversion affects both sides alike.
    m_view->GetMapper().DeviceToDocPoint(&end, POINT{press.x + 20, press.y});
    EXPECT_EQ(shape->m_points[0], P(20, 20) + LongPoint(end.x - start.x, 0));
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, LongPoint(end.x - start.x, 0));
    EXPECT_TRUE(m_view->GetMeasureFields().Get(0).IsEmpty());
}

TEST_F(ArrowDragTest, CHeldSnapsTheDragToTheCentreOfTheShapeUnderThePointer) {
    // The expected move is counted from the unsnapped press, so the grid must not pull the press
    // to one of its points.
    m_view->GetSnapper().SetGridRatio({0, 1});
    CTestTrackedShape* dragged = Add(20, 20, 40, 40);
    Add(80, 40, 120, 60);
    m_view->SelectShape(dragged, false);
    const POINT press = Pixel(P(30, 30));
    // The pointer is 3 units off the centre in both directions, so a drag without the snap would
    // end elsewhere.
    const POINT over = Pixel(P(103, 53));
    Post(WM_MOUSEMOVE, MK_LBUTTON, over.x, over.y);
    Post(WM_LBUTTONUP, 0, over.x, over.y);
    std::optional<LongPoint> moved;
    {
        CKeyStateOverride centre{'C'};
        moved = CViewParts::SelectionDrag(*m_view).Drag(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    // The pointer's point became the other shape's centre, (100, 50).
    EXPECT_EQ(dragged->m_points[0], P(20, 20) + (P(100, 50) - start));
}

TEST_F(ArrowDragTest, EscapeLeavesTheShapesAndClearsTheMeasurements) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    // A movement comes before Escape, so the cancel has an offset and filled read-outs to discard.
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
    EXPECT_FALSE(CViewParts::SelectionDrag(*m_view).Drag(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    for (int i = 0; i < CMeasureFields::kCount; ++i) EXPECT_TRUE(m_view->GetMeasureFields().Get(i).IsEmpty());
    // The drag has to let go of the mouse when cancelled too; a capture left behind would keep
    // sending mouse input to the view.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Between drags the show-size fields tell the selection's width and height; with nothing selected
// they are empty, and a drag's read-outs take their place while it lasts.
TEST_F(ArrowDragTest, TheShowSizeFieldsTellTheSelectionsSizeBetweenDrags) {
    // Asks for the text through the command update, the way the field gets it, rather than reading
    // the stored measure fields.
    auto shown = [&](int field) { return QueryCommand(m_view, IDC_MEASURE_FIELD_1 + static_cast<UINT>(field)).text; };
    for (int i = 0; i < CMeasureFields::kCount; ++i) EXPECT_TRUE(shown(i).IsEmpty()) << i;
    m_view->SelectShape(Add(20, 20, 40, 30), false);
    m_view->SelectShape(Add(50, 25, 60, 45), true);
    // Across, the shapes run from 20 to 40 and from 50 to 60, so the whole is 40 wide. Down, they
    // run from 20 to 30 and from 25 to 45, which makes 25.
    EXPECT_EQ(shown(0), m_view->GetMeasureFields().Text(1, 40 << 16));
    EXPECT_EQ(shown(1), m_view->GetMeasureFields().Text(2, 25 << 16));
    EXPECT_TRUE(shown(2).IsEmpty());
    EXPECT_TRUE(shown(3).IsEmpty());
    EXPECT_EQ(shown(0).Find("X = "), 0);
    // Filling one field by hand stands for a drag's read-out. It replaces the size in field 0 and
    // also blanks field 1, so the two kinds of text are never mixed.
    m_view->GetMeasureFields().Set(0, 3, 5 << 16);
    EXPECT_EQ(shown(0), m_view->GetMeasureFields().Text(3, 5 << 16));
    EXPECT_TRUE(shown(1).IsEmpty());
}

}  // namespace
